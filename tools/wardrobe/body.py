"""The body template: one figure drawn at the dress-up size (220 x 460), with the
anchor points every garment is fitted to. Other figures scale the same pictures.

Coordinates: x to the right, y down; the figure's centre line is x = 110. "Right"
below means the viewer's right (larger x); the left side is its mirror.
"""
import math
from svgkit import (Defs, figure_document as document, smooth_path, mirror, interp, shade, tint, col, fmt, lerp)

FIGURE = (0, 0, 220, 460)
CX = 110.0

ANCHORS = {
    "head": (110, 54), "headTop": (110, 16), "chin": (110, 90),
    "neck": (110, 98), "shoulderL": (74, 114), "shoulderR": (146, 114),
    "chest": (110, 152), "waist": (110, 196), "hipL": (79, 236), "hipR": (141, 236),
    "crotch": (110, 266), "kneeL": (96, 334), "kneeR": (124, 334),
    "ankleL": (97, 418), "ankleR": (123, 418), "elbowL": (69, 188), "elbowR": (151, 188),
    "wristL": (63, 246), "wristR": (157, 246), "handR": (160, 266), "handL": (60, 266),
    "eyeL": (99, 57), "eyeR": (121, 57),
}

# Half width of the torso (without arms) at a height.
TORSO = [(88, 8), (100, 9), (104, 14), (108, 24), (112, 31), (118, 33), (128, 28), (140, 24),
         (152, 25), (164, 24), (180, 21), (196, 19), (212, 23), (228, 29), (240, 31), (252, 31),
         (266, 30)]


def torso_w(y, ease=0.0):
    return interp(TORSO, y) + ease


# Right arm centre line and radius; the left arm is its mirror.
ARM = [((140, 118), 10.5), ((147, 150), 9.0), ((151, 188), 7.6), ((155, 220), 6.6),
       ((157, 246), 5.4)]
HAND = (160, 262)

# Right leg centre line and radius, from the hip joint down.
LEG = [((125, 246), 15.5), ((125, 266), 15.0), ((125, 300), 12.6), ((124, 334), 9.6),
       ((124.5, 362), 10.6), ((124, 392), 8.2), ((123, 418), 6.4)]


def chain_point(chain, t):
    """Point, radius and unit normal (pointing right/outward) at t in 0..1 of a chain."""
    n = len(chain) - 1
    f = max(0.0, min(1.0, t)) * n
    i = min(int(f), n - 1)
    u = f - i
    (x0, y0), r0 = chain[i]
    (x1, y1), r1 = chain[i + 1]
    x, y, r = lerp(x0, x1, u), lerp(y0, y1, u), lerp(r0, r1, u)
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = dy / ln, -dx / ln
    if nx < 0:
        nx, ny = -nx, -ny
    return x, y, r, nx, ny


def chain_t_at_y(chain, y):
    ys = [p[0][1] for p in chain]
    if y <= ys[0]:
        return 0.0
    n = len(chain) - 1
    for i in range(n):
        if y <= ys[i + 1]:
            return (i + (y - ys[i]) / float(ys[i + 1] - ys[i])) / n
    return 1.0


def chain_sides(chain, t0, t1, ease=0.0, flare=0.0, steps=8):
    """Outer and inner edges of a chain between t0 and t1; flare widens towards t1."""
    outer, inner = [], []
    for k in range(steps + 1):
        t = lerp(t0, t1, k / float(steps))
        x, y, r, nx, ny = chain_point(chain, t)
        rr = r + ease + flare * (k / float(steps)) ** 2
        outer.append((x + nx * rr, y + ny * rr))
        inner.append((x - nx * rr, y - ny * rr))
    return outer, inner


def leg_x(y, side=1, ease=0.0):
    """Outer and inner x of the right leg at height y."""
    t = chain_t_at_y(LEG, y)
    x, yy, r, nx, ny = chain_point(LEG, t)
    return x + r + ease, x - r - ease


def silhouette():
    """The body outline (neck to feet, both arms) as one closed point list."""
    right = []
    for y in (88, 100, 106):
        right.append((CX + torso_w(y), y))
    # shoulder into the arm
    right.append((CX + 30, 110))
    out, inn = chain_sides(ARM, 0.04, 1.0, steps=10)
    right += out[:]
    hx, hy = HAND
    right += [(hx + 5.5, hy - 6), (hx + 5, hy + 5), (hx + 1, hy + 12), (hx - 4, hy + 11),
              (hx - 6, hy + 2), (hx - 5.5, hy - 10)]
    right += list(reversed(inn))[:-1]
    right.append((CX + 24, 142))
    for y in (156, 176, 196, 216, 236):
        right.append((CX + torso_w(y), y))
    out, inn = chain_sides(LEG, 0.08, 1.0, steps=12)
    right += out
    ax, ay, ar = 123, 418, 6.4
    right += [(ax + 8, ay + 12), (ax + 8, ay + 21), (ax + 2, ay + 24), (ax - 6, ay + 23),
              (ax - 8, ay + 14)]
    right += list(reversed(inn))[:-2]
    right.append((CX + 1.5, 268))
    left = mirror(list(reversed(right)))
    return right + left


SKIN_TONES = [("A", "#F6D5BC"), ("B", "#E3AC82"), ("C", "#B97A50"), ("D", "#7B4B31")]


def body_svg(skin):
    d = Defs("b")
    fill = d.linear([(0, tint(skin, 0.18), 1), (0.55, skin, 1), (1, shade(skin, 0.08), 1)], 0, 0, 1, 1)
    outline = shade(skin, 0.32)
    sil = smooth_path(silhouette(), tension=0.45)
    s = shade(skin, 0.18)
    details = [
        # collarbones
        '<path d="M97,111 q7,3 11,1 M123,111 q-7,3 -11,1" fill="none" stroke="%s" stroke-width="1.2" stroke-linecap="round" stroke-opacity="0.6"/>' % s,
        # navel and waist shading
        '<ellipse cx="110" cy="214" rx="1.3" ry="2.2" fill="%s" fill-opacity="0.7"/>' % s,
        # knees
        '<path d="M90,338 q6,4 12,0 M118,338 q6,4 12,0" fill="none" stroke="%s" stroke-width="1.1" stroke-linecap="round" stroke-opacity="0.5"/>' % s,
        # inner thigh shadow
        '<path d="M110,270 L110,300" stroke="%s" stroke-width="1.2" stroke-opacity="0.35"/>' % s,
        # thumbs
        '<path d="M155,258 q-2,6 1,10 M65,258 q2,6 -1,10" fill="none" stroke="%s" stroke-width="1" stroke-linecap="round"/>' % s,
        # elbows
        '<path d="M149,190 q3,2 6,0 M71,190 q-3,2 -6,0" fill="none" stroke="%s" stroke-width="0.9" stroke-opacity="0.45"/>' % s,
    ]
    # soft side shading of the torso
    shadeg = d.linear([(0, shade(skin, 0.3), 0.35), (0.25, skin, 0), (0.75, skin, 0), (1, shade(skin, 0.3), 0.35)],
                      0, 0, 1, 0)
    body = ('<g filter="url(#soft)"><path d="%s" fill="%s"/>'
            '<path d="%s" fill="%s"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/></g>%s'
            % (sil, fill, sil, shadeg, sil, outline, "".join(details)))
    # The underwear is part of the body picture too, so that the figure is never bare while
    # an animation hides the underwear nodes.
    body += underwear_bottom(d) + underwear_top(d)
    return document(FIGURE, body, d)


# ---------------------------------------------------------------- head, face, hair

# Heads, faces and back hair are drawn from the figure's top-left corner, 16 px above the
# head's room (so "ModelHeadBaseLoc" and "ModelHairBackLoc" are the figure root, 0, 0).
HEAD_CANVAS = (0, -16, 220, 120)
HAIR_CANVAS = (36, 0, 148, 240)       # front hair, child of the head node
HAIR_BACK_CANVAS = (0, -16, 184, 266)  # back hair, "hair_behind" at the figure root


def head_shape():
    return [(110, 19), (123, 22), (132, 32), (135, 48), (134, 62), (129, 76), (121, 87), (110, 91),
            (99, 87), (91, 76), (86, 62), (85, 48), (88, 32), (97, 22)]


def head_svg(skin):
    d = Defs("h")
    fill = d.radial([(0, tint(skin, 0.2), 1), (0.7, skin, 1), (1, shade(skin, 0.1), 1)], 0.42, 0.38, 0.65)
    o = shade(skin, 0.32)
    ears = ('<ellipse cx="85" cy="58" rx="4.5" ry="8" fill="%s" stroke="%s" stroke-width="1.6"/>'
            '<ellipse cx="135" cy="58" rx="4.5" ry="8" fill="%s" stroke="%s" stroke-width="1.6"/>'
            % (col(skin), o, col(skin), o))
    hp = smooth_path(head_shape(), tension=0.5)
    body = ('<g filter="url(#soft)">%s<path d="%s" fill="%s" stroke="%s" stroke-width="2"/></g>'
            % (ears, hp, fill, o))
    return document(HEAD_CANVAS, body, d)


FACES = [
    # eye colour, lip colour, lash, blush, brow shape
    {"iris": "#5A3A22", "lips": "#D0606E", "liner": False, "blush": 0.35, "brow": 0},
    {"iris": "#3C6E8F", "lips": "#C23B4E", "liner": True, "blush": 0.25, "brow": 1},
    {"iris": "#4F7A3A", "lips": "#E08A8A", "liner": False, "blush": 0.45, "brow": 2},
    {"iris": "#2E2220", "lips": "#8E2B45", "liner": True, "blush": 0.2, "brow": 1},
    {"iris": "#6B4A2A", "lips": "#E2707F", "liner": True, "blush": 0.4, "brow": 0},
    {"iris": "#3A4E7A", "lips": "#B8485C", "liner": False, "blush": 0.3, "brow": 2},
]


def face_svg(f, mood=None, mouth=0):
    """A face; mood "happy" or "cross" with mouth 0 (closed) to 2 (open) draws a talking portrait's."""
    d = Defs("f")
    parts = []
    for ex, sgn in ((99, -1), (121, 1)):
        ey = 57
        parts.append('<ellipse cx="%s" cy="%s" rx="5.6" ry="3.9" fill="#FFFFFF" stroke="#3A2622" stroke-width="1"/>' % (ex, ey))
        parts.append('<circle cx="%s" cy="%s" r="2.9" fill="%s"/>' % (ex + 0.4 * sgn, ey + 0.3, f["iris"]))
        parts.append('<circle cx="%s" cy="%s" r="1.3" fill="#1A1012"/>' % (ex + 0.4 * sgn, ey + 0.3))
        parts.append('<circle cx="%s" cy="%s" r="0.9" fill="#FFFFFF"/>' % (ex + 1.3 * sgn - 0.4, ey - 0.8))
        lid = "M%s,%s q5.6,-5.4 11.2,0" % (fmt(ex - 5.6), fmt(ey - 0.4))
        parts.append('<path d="%s" fill="none" stroke="#2A1A1A" stroke-width="%s" stroke-linecap="round"/>'
                     % (lid, "2.2" if f["liner"] else "1.5"))
        if f["liner"]:
            wx = ex + 5.6 * sgn
            parts.append('<path d="M%s,%s l%s,-2.2" stroke="#2A1A1A" stroke-width="1.6" stroke-linecap="round"/>'
                         % (fmt(wx), fmt(ey - 0.6), fmt(2.4 * sgn)))
        by = 49
        if f["brow"] == 0:
            bp = "M%s,%s q6,-3.5 11,0" % (fmt(ex - 5.5), by)
        elif f["brow"] == 1:
            bp = ("M%s,%s q5,-4 11,-1" % (fmt(ex - 5.5), by + 0.5)) if sgn > 0 else ("M%s,%s q6,-3 11,1" % (fmt(ex - 5.5), by - 0.5))
        else:
            bp = "M%s,%s l5.5,-2.2 l5.5,1.6" % (fmt(ex - 5.5), by + 0.4)
        if mood == "cross":  # brows drawn down towards the nose
            bp = "M%s,%s L%s,%s" % (fmt(ex - 5.5 * sgn), by + 3, fmt(ex + 5.5 * sgn), by - 2)
        parts.append('<path d="%s" fill="none" stroke="#4A2E24" stroke-width="1.9" stroke-linecap="round"/>' % bp)
        bl = d.radial([(0, "#F07A86", f["blush"]), (1, "#F07A86", 0)])
        parts.append('<ellipse cx="%s" cy="69" rx="7" ry="4.5" fill="%s"/>' % (ex + 3 * sgn, bl))
    parts.append('<path d="M110,61 q-2.5,8 -2,10 q2,1.5 4,0" fill="none" stroke="#8A5A48" stroke-width="1.2" stroke-linecap="round" stroke-opacity="0.8"/>')
    lc = f["lips"]
    if mood:
        parts.append(_mouth(lc, mood, mouth))
        return document(HEAD_CANVAS, "".join(parts), d)
    parts.append('<path d="M102,78 q4,-3.2 8,-1.4 q4,-1.8 8,1.4 q-4,5.2 -8,5.2 q-4,0 -8,-5.2 Z" fill="%s" stroke="%s" stroke-width="0.9"/>' % (lc, shade(lc, 0.3)))
    parts.append('<path d="M102.5,78.2 q7.5,2.4 15,0" fill="none" stroke="%s" stroke-width="0.8"/>' % shade(lc, 0.45))
    parts.append('<ellipse cx="112.5" cy="80.6" rx="2" ry="0.8" fill="#FFFFFF" fill-opacity="0.45"/>')
    return document(HEAD_CANVAS, "".join(parts), d)


def _mouth(lc, mood, mouth):
    o = shade(lc, 0.3)
    if mood == "cross":
        if mouth == 0:
            return '<path d="M103,81 q7,-4 14,0 q-7,-1.6 -14,0 Z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % (lc, o)
        return ('<path d="M103,82 q7,-%s 14,0 q-7,%s -14,0 Z" fill="#5A1E28" stroke="%s" stroke-width="1.2"/>'
                % (fmt(3 + 2 * mouth), fmt(1 + 1.5 * mouth), o))
    if mouth == 0:
        return ('<path d="M101,77 q9,8 18,0 q-9,3.4 -18,0 Z" fill="%s" stroke="%s" stroke-width="1.1" stroke-linejoin="round"/>'
                % (lc, o))
    open_ = 3 + 2.5 * mouth
    return ('<path d="M101,77 q9,%s 18,0 Z" fill="#5A1E28" stroke="%s" stroke-width="1.1" stroke-linejoin="round"/>'
            '<path d="M103,77.6 h14 l-1,2.2 h-12 Z" fill="#FFFFFF"/>' % (fmt(open_ * 2), o))


def _hair_paint(d, color):
    return d.linear([(0, tint(color, 0.25), 1), (0.5, color, 1), (1, shade(color, 0.18), 1)], 0, 0, 0.3, 1)


def _shine(color):
    return ('<path d="M96,30 q12,-8 26,-2" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-opacity="0.55"/>'
            % tint(color, 0.55))


def _strands(color, lines):
    return "".join('<path d="%s" fill="none" stroke="%s" stroke-width="1.1" stroke-linecap="round" stroke-opacity="0.6"/>'
                   % (p, shade(color, 0.3)) for p in lines)


# Hair styles: front part (over the forehead and face sides) and an optional back part.
# Each entry: (name, colour, front point list or path, back point list or None, extra)
CAP = [(84, 50), (85, 34), (92, 22), (102, 15), (112, 13), (123, 16), (131, 23), (136, 35), (136, 50)]


def _cap(fringe):
    """Hair cap over the top of the head, with a fringe line given as points from right to left."""
    return CAP + fringe


HAIRS = [
    ("pixie", "#3B2418", _cap([(133, 42), (124, 31), (114, 34), (104, 29), (94, 36), (87, 46)]), None),
    ("bob", "#2A1B16", [(80, 84), (80, 44), (86, 26), (98, 15), (112, 12), (126, 16), (136, 27), (141, 44), (141, 84),
                        (132, 86), (132, 48), (120, 33), (104, 38), (92, 44), (89, 86)], None),
    ("long straight", "#5C3A22", [(79, 150), (79, 44), (86, 24), (100, 13), (114, 12), (128, 17), (138, 30), (142, 48), (143, 150),
                                  (134, 152), (133, 56), (126, 36), (112, 30), (98, 36), (88, 56), (87, 150)],
     [(76, 60), (84, 30), (110, 18), (136, 30), (146, 60), (150, 190), (70, 190)]),
    ("long wavy", "#C98A3C", [(78, 140), (74, 110), (79, 80), (78, 46), (86, 24), (100, 13), (114, 12), (128, 17), (138, 30), (142, 48),
                               (141, 80), (147, 110), (142, 142), (134, 144), (136, 112), (132, 84), (133, 56), (124, 34), (110, 31), (95, 38),
                               (88, 56), (88, 84), (85, 112), (87, 142)],
     [(74, 60), (84, 28), (110, 16), (138, 28), (148, 60), (154, 120), (150, 200), (70, 200), (66, 120)]),
    ("ponytail", "#8A4B24", _cap([(134, 44), (126, 30), (110, 27), (94, 30), (86, 44)]),
     [(126, 22), (150, 18), (160, 40), (158, 90), (150, 150), (142, 150), (146, 90), (140, 40)]),
    ("top bun", "#1E1412", _cap([(134, 44), (128, 32), (112, 28), (96, 31), (86, 44)]) , None),
    ("afro", "#241612", [(72, 60), (70, 36), (80, 14), (96, 2), (112, 0), (130, 3), (144, 14), (152, 36), (150, 62), (144, 76), (136, 70),
                         (132, 46), (122, 34), (110, 36), (96, 34), (88, 46), (84, 70), (76, 76)], None),
    ("braids", "#3A2418", _cap([(134, 44), (122, 30), (110, 34), (98, 30), (86, 44)]), None),
    ("side swept", "#E2C27A", [(80, 100), (80, 44), (88, 22), (102, 13), (118, 13), (132, 20), (140, 36), (142, 60), (140, 100),
                               (133, 100), (133, 58), (128, 42), (112, 40), (96, 48), (90, 60), (88, 100)],
     [(76, 60), (86, 28), (110, 18), (134, 28), (146, 60), (146, 130), (74, 130)]),
    ("curly", "#6E2E1E", [(74, 104), (76, 80), (72, 60), (78, 36), (90, 18), (108, 10), (126, 14), (140, 26), (146, 46), (146, 70), (148, 92),
                          (144, 108), (134, 104), (136, 80), (132, 56), (124, 36), (108, 34), (94, 42), (88, 60), (86, 84), (84, 106)],
     [(72, 60), (84, 26), (110, 14), (138, 26), (150, 60), (156, 120), (64, 120)]),
    ("space buns", "#D45A8E", _cap([(134, 44), (124, 32), (110, 35), (96, 32), (86, 44)]), None),
    ("pigtails", "#B5662C", _cap([(134, 44), (124, 30), (110, 33), (96, 30), (86, 44)]), None),
    ("undercut", "#2B2B33", [(86, 40), (90, 22), (104, 10), (122, 10), (136, 18), (140, 32), (132, 44), (118, 34), (100, 40), (90, 46)], None),
    ("beehive", "#7A3A1E", [(84, 52), (84, 26), (92, 6), (110, -2), (128, 6), (136, 26), (136, 52), (128, 38), (110, 30), (94, 38)], None),
    ("long bangs", "#151012", [(80, 150), (79, 44), (86, 24), (100, 13), (114, 12), (128, 17), (138, 30), (142, 48), (142, 150), (134, 150),
                               (134, 52), (122, 50), (110, 52), (98, 50), (87, 52), (88, 150)],
     [(76, 60), (84, 30), (110, 18), (136, 30), (146, 60), (148, 196), (72, 196)]),
    ("chignon", "#4A2C1E", _cap([(134, 44), (127, 30), (114, 26), (98, 28), (86, 44)]),
     [(92, 70), (96, 58), (110, 54), (124, 58), (128, 70), (124, 82), (110, 86), (96, 82)]),
    ("platinum bob", "#EDE3C8", [(81, 80), (80, 44), (86, 26), (98, 15), (112, 12), (126, 16), (136, 27), (141, 44), (140, 80),
                                  (131, 84), (132, 46), (114, 30), (100, 40), (92, 44), (90, 84)], None),
    ("red waves", "#A8321F", [(78, 130), (76, 100), (79, 70), (78, 46), (86, 24), (100, 13), (114, 12), (128, 17), (138, 30), (142, 48),
                              (141, 72), (145, 100), (142, 132), (134, 134), (136, 102), (132, 76), (133, 56), (124, 36), (100, 42),
                              (88, 56), (88, 76), (85, 102), (87, 132)],
     [(74, 60), (84, 28), (110, 16), (138, 28), (148, 60), (152, 120), (148, 176), (72, 176), (68, 120)]),
]


def hair_front_svg(i, color=None):
    name, color0, front, back = HAIRS[i]
    color = color or color0
    d = Defs("hf")
    paint = _hair_paint(d, color)
    o = shade(color, 0.35)
    extra = []
    if name == "top bun":
        extra.append('<circle cx="110" cy="6" r="13" fill="%s" stroke="%s" stroke-width="2"/>' % (paint, o))
        extra.append('<path d="M100,4 q10,-8 20,0" fill="none" stroke="%s" stroke-width="1.2"/>' % shade(color, 0.3))
    if name == "space buns":
        for x in (88, 132):
            extra.append('<circle cx="%s" cy="14" r="11" fill="%s" stroke="%s" stroke-width="2"/>' % (x, paint, o))
    if name == "braids":
        for x in (84, 136):
            for k in range(6):
                extra.append('<ellipse cx="%s" cy="%s" rx="6" ry="8" fill="%s" stroke="%s" stroke-width="1.5"/>'
                             % (x + (1 if k % 2 else -1), 58 + k * 13, paint, o))
            extra.append('<rect x="%s" y="134" width="8" height="4" rx="2" fill="#E0507A"/>' % (x - 4))
    if name == "pigtails":
        for x, s in ((80, -1), (140, 1)):
            extra.append('<path d="M%s,40 q%s,10 %s,40 q%s,30 %s,50 q%s,-20 %s,-48 q%s,-20 %s,-34 Z" fill="%s" stroke="%s" stroke-width="2"/>'
                         % (x, 14 * s, 10 * s, 4 * s, -6 * s, -4 * s, -4 * s, -2 * s, -6 * s, paint, o))
            extra.append('<circle cx="%s" cy="42" r="4" fill="#3FA0D8"/>' % (x + 3 * s))
    if name == "chignon":
        pass
    front_d = smooth_path(front, tension=0.5)
    lines = ["M98,20 q-8,10 -10,24", "M112,16 q-2,10 -6,20", "M124,20 q6,8 8,22"]
    body = ('<g filter="url(#soft)">%s<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/></g>%s%s'
            % ("".join(extra[:0]), front_d, paint, o, _strands(color, lines), _shine(color)))
    body = "".join(extra) + body if name in ("top bun", "space buns") else body + "".join(extra)
    if name == "undercut":
        body = ('<path d="M86,44 q0,-18 6,-26 L86,30 Z M134,44 q0,-18 -6,-26 L134,30 Z" fill="%s" fill-opacity="0.5"/>' % color) + body
    return document(HAIR_CANVAS, body, d)


def hair_back_svg(i, color=None):
    name, color0, front, back = HAIRS[i]
    color = color or color0
    d = Defs("hb")
    if not back:
        return document(HAIR_BACK_CANVAS, "", d)
    paint = d.linear([(0, shade(color, 0.05), 1), (1, shade(color, 0.25), 1)], 0, 0, 0, 1)
    o = shade(color, 0.4)
    body = ('<g filter="url(#soft)"><path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/></g>'
            % (smooth_path(back, tension=0.5), paint, o))
    return document(HAIR_BACK_CANVAS, body, d)


def has_back(i):
    return HAIRS[i][3] is not None


# ---------------------------------------------------------------- underwear

UNDER_TOP_CANVAS = (84, 126, 52, 46)
UNDER_BOTTOM_CANVAS = (76, 222, 68, 56)


def underwear_top(d):
    c = "#E8B7B0"
    fill = d.linear([(0, tint(c, 0.2), 1), (1, shade(c, 0.05), 1)], 0, 0, 0, 1)
    w1, w2 = torso_w(140), torso_w(164)
    path = smooth_path([(CX - w1 + 1, 140), (CX - 12, 136), (CX, 146), (CX + 12, 136), (CX + w1 - 1, 140),
                        (CX + w2 - 0.5, 164), (CX, 166), (CX - w2 + 0.5, 164)], tension=0.35)
    body = ('<g filter="url(#soft)"><path d="%s" fill="%s" stroke="%s" stroke-width="1.8"/></g>'
            % (path, fill, shade(c, 0.3)))
    return body


def underwear_top_svg():
    d = Defs("ut")
    return document(UNDER_TOP_CANVAS, underwear_top(d), d)


def underwear_bottom(d):
    c = "#E8B7B0"
    fill = d.linear([(0, tint(c, 0.2), 1), (1, shade(c, 0.05), 1)], 0, 0, 0, 1)
    w = torso_w(232)
    path = smooth_path([(CX - w, 230), (CX, 233), (CX + w, 230), (CX + w + 1, 242), (CX + 10, 268), (CX, 272),
                        (CX - 10, 268), (CX - w - 1, 242)], tension=0.35)
    body = ('<g filter="url(#soft)"><path d="%s" fill="%s" stroke="%s" stroke-width="1.8"/></g>'
            % (path, fill, shade(c, 0.3)))
    return body


def underwear_bottom_svg():
    d = Defs("ub")
    return document(UNDER_BOTTOM_CANVAS, underwear_bottom(d), d)
