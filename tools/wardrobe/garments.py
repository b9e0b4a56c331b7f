"""Parametric garment templates, fitted to the body template's anchors.

Every template draws in figure space and returns (front, back): SVG content of the
garment on the body and of its back part (None when it has none). The same content
is drawn twice: on the body at the type's canvas, and on a hanger, scaled into the
rack picture. A fabric is a dict: colour, pattern, pattern colour, material.
"""
import math
from svgkit import (smooth_path, poly_path, mirror, shade, tint, mix, col, fmt, lerp, flower,
                    pat_stripes, pat_checks, pat_dots, pat_floral, pat_sequins, pat_denim,
                    pat_knit, pat_lace, pat_fishnet, pat_velvet, pat_tweed, pat_glints)
from body import (CX, torso_w, ARM, LEG, chain_sides, chain_t_at_y, chain_point)

# Canvas of each type on the body (figure space) and on its hanger.
BODY_CANVAS = {
    "tops": (36, 84, 148, 216), "bottoms": (58, 184, 104, 270), "shoes": (84, 318, 52, 136),
    "suit": (36, 84, 148, 372), "glasses": (82, 42, 56, 28), "necklace": (70, 84, 80, 120),
    "bracelet": (140, 226, 28, 30), "handbag": (68, 100, 134, 230), "stockings": (80, 226, 60, 226),
    "headpiece": (44, -12, 132, 104),
}
BACK_CANVAS = (0, 0, 220, 460)                 # garment back parts ("Model_backLayers")
ACC_BACK_CANVAS = BODY_CANVAS["headpiece"]      # accessory back parts (hat brims behind the head)

# Hanger pictures: (width, height, scale, figure point that lands on (55, top)).
HANGER = {
    "tops": (110, 160, 0.72, (110, 110), 8), "bottoms": (110, 170, 0.6, (110, 196), 10),
    "shoes": (110, 130, 0.95, (110, 322), 4), "suit": (110, 200, 0.52, (110, 110), 8),
    "glasses": (110, 60, 1.7, (110, 46), 8), "necklace": (110, 130, 1.2, (110, 92), 6),
    "bracelet": (110, 70, 3.0, (157, 229), 8), "handbag": (110, 150, 0.9, (128, 112), 6),
    "stockings": (110, 150, 0.62, (110, 232), 6), "headpiece": (110, 100, 0.9, (110, 8), 8),
}


# ---------------------------------------------------------------- fabrics

def fabric_fill(defs, d, fab, bbox_grad=True):
    """Base fill, pattern, sheen and outline of one garment part."""
    c = fab["color"]
    mat = fab.get("material")
    pat = fab.get("pattern")
    out = []
    if mat == "metal":
        g = defs.linear([(0, tint(c, 0.6), 1), (0.3, c, 1), (0.5, shade(c, 0.25), 1), (0.7, tint(c, 0.4), 1),
                         (1, shade(c, 0.2), 1)], 0, 0, 1, 1)
    elif mat == "leather":
        g = defs.linear([(0, tint(c, 0.12), 1), (0.6, c, 1), (1, shade(c, 0.3), 1)], 0, 0, 0.4, 1)
    else:
        g = defs.linear([(0, tint(c, 0.16), 1), (0.6, c, 1), (1, shade(c, 0.12), 1)], 0, 0, 0.3, 1)
    out.append('<path d="%s" fill="%s"/>' % (d, g))
    if pat:
        pc = fab.get("pc", "#FFFFFF")
        if pat == "hstripes":
            p = pat_stripes(defs, pc, fab.get("sw", 4), fab.get("sg", 5))
        elif pat == "vstripes":
            p = pat_stripes(defs, pc, fab.get("sw", 3), fab.get("sg", 6), angle=90)
        elif pat == "checks":
            p = pat_checks(defs, pc, fab.get("pc2", "#1E1A1C"), fab.get("size", 12), fab.get("angle", 0))
        elif pat == "dots":
            p = pat_dots(defs, pc, fab.get("r", 2.6), fab.get("step", 11))
        elif pat == "floral":
            p = pat_floral(defs, pc, fab.get("center", "#F4D03F"), step=fab.get("step", 18))
        elif pat == "sequins":
            p = pat_sequins(defs, c)
        elif pat == "denim":
            p = pat_denim(defs, c)
        elif pat == "knit":
            p = pat_knit(defs, c, fab.get("step", 7))
        elif pat == "lace":
            p = pat_lace(defs, pc, fab.get("step", 8))
        elif pat == "velvet":
            p = pat_velvet(defs, c)
        elif pat == "tweed":
            p = pat_tweed(defs, c)
        elif pat == "fishnet":
            p = pat_fishnet(defs, pc)
        else:
            raise ValueError("unknown pattern " + pat)
        out.append('<path d="%s" fill="%s"/>' % (d, p))
    if pat == "sequins":
        out.append('<path d="%s" fill="%s"/>' % (d, pat_glints(defs)))
    if mat == "leather":
        s = defs.linear([(0, "#FFFFFF", 0), (0.28, "#FFFFFF", 0), (0.34, "#FFFFFF", 0.38), (0.4, "#FFFFFF", 0),
                         (0.62, "#FFFFFF", 0), (0.67, "#FFFFFF", 0.22), (0.72, "#FFFFFF", 0), (1, "#FFFFFF", 0)],
                        0, 0, 1, 0.6)
        out.append('<path d="%s" fill="%s"/>' % (d, s))
    elif mat == "silk":
        s = defs.linear([(0, "#FFFFFF", 0), (0.35, "#FFFFFF", 0.35), (0.55, "#FFFFFF", 0), (0.8, "#FFFFFF", 0.18),
                         (1, "#FFFFFF", 0)], 0, 0, 1, 0.3)
        out.append('<path d="%s" fill="%s"/>' % (d, s))
    elif mat == "velvet":
        s = defs.radial([(0, "#FFFFFF", 0.22), (0.6, "#FFFFFF", 0), (1, "#000000", 0.25)], 0.4, 0.35, 0.7)
        out.append('<path d="%s" fill="%s"/>' % (d, s))
    elif mat == "suede":
        s = defs.linear([(0, "#FFFFFF", 0.1), (1, "#000000", 0.1)], 0, 0, 1, 1)
        out.append('<path d="%s" fill="%s"/>' % (d, s))
    outline = fab.get("outline") or shade(c, 0.35)
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, outline))
    return "".join(out)


def piece(defs, d, fab):
    return '<g filter="url(#soft)">%s</g>' % fabric_fill(defs, d, fab)


def line(d, color, w=1.2, opacity=1.0, dash=None, cap="round"):
    da = ' stroke-dasharray="%s"' % dash if dash else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="%s" stroke-linecap="%s"%s/>'
            % (d, col(color), w, opacity, cap, da))


def stud(x, y, r=1.9, metal="#D8DDE3"):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.6"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.85"/>'
            % (fmt(x), fmt(y), r, metal, shade(metal, 0.45), fmt(x - r * 0.3), fmt(y - r * 0.3), fmt(r * 0.35)))


def button(x, y, r=1.8, c="#F2EDE4"):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.7"/>'
            % (fmt(x), fmt(y), r, col(c), shade(c, 0.45)))


def fringe(points, color, length=12, step=3.2):
    """Fringe strands hanging from a polyline."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        for k in range(n):
            x, y = lerp(x0, x1, k / float(n)), lerp(y0, y1, k / float(n))
            out.append('M%s,%s l%s,%s' % (fmt(x), fmt(y), fmt((k % 3 - 1) * 0.8), fmt(length + (k % 2) * 2)))
    return line(" ".join(out), shade(color, 0.1), 1.6) + line(" ".join(out), tint(color, 0.2), 0.7)


def ruffle(points, color, depth=4):
    """A scalloped ruffle band following a polyline (left to right)."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / 7))
        for k in range(n):
            ax, ay = lerp(x0, x1, k / float(n)), lerp(y0, y1, k / float(n))
            bx, by = lerp(x0, x1, (k + 1) / float(n)), lerp(y0, y1, (k + 1) / float(n))
            out.append('<path d="M%s,%s Q%s,%s %s,%s" fill="%s" stroke="%s" stroke-width="1.1"/>'
                       % (fmt(ax), fmt(ay), fmt((ax + bx) / 2), fmt((ay + by) / 2 + depth * 2), fmt(bx), fmt(by),
                          tint(color, 0.15), shade(color, 0.35)))
    return "".join(out)


def scallop_lace(points, color, depth=3.5):
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / 5))
        for k in range(n):
            ax, ay = lerp(x0, x1, k / float(n)), lerp(y0, y1, k / float(n))
            bx, by = lerp(x0, x1, (k + 1) / float(n)), lerp(y0, y1, (k + 1) / float(n))
            out.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.2"/>'
                       '<circle cx="%s" cy="%s" r="0.9" fill="%s"/>'
                       % (fmt(ax), fmt(ay), fmt((ax + bx) / 2), fmt((ay + by) / 2 + depth * 2), fmt(bx), fmt(by),
                          col(color), fmt((ax + bx) / 2), fmt((ay + by) / 2 + depth * 0.8), col(color)))
    return "".join(out)


# ---------------------------------------------------------------- torso and sleeves

NECKS = {
    # (opening half width, depth below the neck base at 104)
    "crew": (10, 6), "scoop": (14, 22), "v": (12, 40), "turtle": (9, -14), "boat": (20, 4),
    "collar": (9, 4), "deepv": (13, 60), "square": (14, 18), "cowl": (14, 20),
}


def torso_outline(top, hem, ease=2.0, flare=0.0, neck="crew", waist_in=0.0, shoulder=True):
    """Closed point list of a top's body from its neckline to its hem."""
    nw, nd = NECKS.get(neck, (10, 6))
    right = []
    if shoulder:
        ny = 104 if neck != "turtle" else 92
        right.append((CX + nw + (0 if neck != "turtle" else 1), ny))
        right.append((CX + 28 + ease * 0.3, 111))
        right.append((CX + 34 + ease * 0.8, 118))
        start = 142
    else:
        right.append((CX + torso_w(top) + ease, top))
        start = top + 10
    ys = list(range(start, int(hem), 10)) + [hem]
    for y in ys:
        w = torso_w(y) + ease
        if y > 176 and waist_in:
            w -= waist_in * max(0.0, 1 - abs(y - 196) / 26.0)
        if y > 200 and hem > 200:
            w += flare * ((y - 200) / float(hem - 200)) ** 1.6
        right.append((CX + w, y))
    bottom = [(CX, hem + 2.5)]
    left = mirror(list(reversed(right)))
    pts = right + bottom + left
    if shoulder:
        neck_pts = []
        if neck == "v" or neck == "deepv":
            neck_pts = [(CX, 104 + nd)]
        elif neck == "turtle":
            neck_pts = [(CX, 94)]
        elif neck == "square":
            neck_pts = [(CX - nw, 104 + nd), (CX + nw, 104 + nd)]
        else:
            neck_pts = [(CX - nw * 0.6, 104 + nd * 0.8), (CX, 104 + nd), (CX + nw * 0.6, 104 + nd * 0.8)]
        pts = pts + neck_pts
    return pts


def sleeve(side, length_y, ease=2.0, flare=0.0, puff=0.0):
    """Closed point list of one sleeve from the shoulder to length_y (side 1 right, -1 left)."""
    t1 = chain_t_at_y(ARM, length_y)
    out, inn = chain_sides(ARM, 0.0, t1, ease=ease, flare=flare, steps=8)
    if puff:
        out = [(x + puff * math.sin(math.pi * k / 8.0), y) for k, (x, y) in enumerate(out)]
    pts = [(CX + 24, 108)] + out + list(reversed(inn)) + [(CX + 24, 142)]
    if side < 0:
        pts = mirror(pts)
    return pts


def sleeves(defs, fab, length_y, ease=2.0, flare=0.0, puff=0.0, cuff=None):
    out = []
    for side in (1, -1):
        p = sleeve(side, length_y, ease, flare, puff)
        out.append(piece(defs, smooth_path(p, tension=0.35), fab))
        if cuff:
            t1 = chain_t_at_y(ARM, length_y)
            x, y, r, nx, ny = chain_point(ARM, t1)
            rr = r + ease + flare
            a, b = (x + nx * rr, y + ny * rr), (x - nx * rr, y - ny * rr)
            if side < 0:
                a, b = mirror([a, b])
            out.append(line("M%s,%s L%s,%s" % (fmt(a[0]), fmt(a[1] - 4), fmt(b[0]), fmt(b[1] - 4)), cuff, 1.6))
    return "".join(out)


def collar_points(kind):
    if kind == "pointed":
        return [[(CX - 10, 103), (CX - 3, 118), (CX - 16, 116)], [(CX + 10, 103), (CX + 3, 118), (CX + 16, 116)]]
    if kind == "peter":
        return [[(CX - 12, 103), (CX - 1, 112), (CX - 6, 119), (CX - 15, 116)],
                [(CX + 12, 103), (CX + 1, 112), (CX + 6, 119), (CX + 15, 116)]]
    return []


# ---------------------------------------------------------------- top template

def top(defs, p):
    """Tops: shirts, blouses, tees, sweaters, jackets, vests."""
    fab = p["fabric"]
    hem = p.get("hem", 246)
    ease = p.get("ease", 3)
    parts = []
    sl = p.get("sleeve")
    slfab = p.get("sleeve_fabric", fab)
    if sl:
        parts.append(sleeves(defs, slfab, sl, ease=p.get("sleeve_ease", ease * 0.6 + 1),
                             flare=p.get("sleeve_flare", 0), puff=p.get("puff", 0), cuff=p.get("cuff")))
    strapless = p.get("strapless")
    outline = torso_outline(128 if strapless else 0, hem, ease, p.get("flare", 0), p.get("neck", "crew"),
                            p.get("waist_in", 0), shoulder=not strapless)
    d = smooth_path(outline, tension=0.3)
    if p.get("straps"):
        for sx in (-1, 1):
            parts.append(line("M%s,140 L%s,106" % (fmt(CX + sx * 13), fmt(CX + sx * 16)), shade(fab["color"], 0.1), 2.4))
    parts.append(piece(defs, d, fab))
    det = []
    c = fab["color"]
    if p.get("open"):
        inner = p["open"]
        v = smooth_path([(CX - 10, 104), (CX, 106), (CX + 10, 104), (CX + 6, 150), (CX + 2, hem + 1), (CX - 2, hem + 1),
                         (CX - 6, 150)], tension=0.2)
        det.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (v, col(inner), shade(inner, 0.3)))
        lap = p.get("lapel", c)
        for s in (1, -1):
            lp = [(CX + s * 10, 104), (CX + s * 20, 130), (CX + s * 13, 138), (CX + s * 7, 168)]
            det.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.4"/>'
                       % (poly_path(lp), shade(lap, 0.12), shade(lap, 0.45)))
    if p.get("collar"):
        for cp in collar_points(p["collar"]):
            cc = p.get("collar_color", tint(c, 0.2))
            det.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (poly_path(cp), col(cc), shade(cc, 0.4)))
    if p.get("turtle"):
        det.append(line("M%s,100 q10,3 20,0" % fmt(CX - 10), shade(c, 0.3), 1))
    if p.get("buttons"):
        for y in range(120, int(hem) - 6, 16):
            det.append(button(CX + (8 if p.get("open") else 0), y, c=p.get("button_color", "#F2EDE4")))
    if p.get("placket"):
        det.append(line("M%s,108 L%s,%s" % (fmt(CX), fmt(CX), fmt(hem)), shade(c, 0.3), 1))
    if p.get("zip"):
        det.append(line("M%s,%s L%s,%s" % (fmt(CX), 100 if p.get("neck") == "turtle" else 108, fmt(CX), fmt(hem)),
                        "#C9CDD3", 2.2))
        det.append(line("M%s,104 L%s,%s" % (fmt(CX), fmt(CX), fmt(hem)), "#7A7F88", 0.8, dash="1.2,1.2"))
    if p.get("pockets"):
        for s in (1, -1):
            x = CX + s * 16
            det.append('<rect x="%s" y="136" width="14" height="14" rx="1.5" fill="%s" stroke="%s" stroke-width="1.1"/>'
                       % (fmt(x - 7), shade(c, 0.06), shade(c, 0.4)))
            det.append('<path d="M%s,136 h16 l-2,6 h-12 Z" fill="%s" stroke="%s" stroke-width="1"/>'
                       % (fmt(x - 8), shade(c, 0.12), shade(c, 0.4)))
            det.append(button(x, 139, 1.2, shade(c, 0.4)))
    if p.get("lower_pockets"):
        for s in (1, -1):
            x = CX + s * 20
            det.append(line("M%s,%s h14" % (fmt(x - 7), fmt(hem - 26)), shade(c, 0.45), 1.3))
    if p.get("belt"):
        bc = p["belt"]
        det.append('<rect x="%s" y="192" width="%s" height="7" fill="%s" stroke="%s" stroke-width="1"/>'
                   % (fmt(CX - torso_w(195) - ease), fmt(2 * (torso_w(195) + ease)), col(bc), shade(bc, 0.4)))
        det.append('<rect x="%s" y="191" width="9" height="9" rx="1" fill="none" stroke="#D9B04A" stroke-width="1.6"/>'
                   % fmt(CX - 4.5))
    if p.get("studs"):
        for s in (1, -1):
            for k in range(6):
                det.append(stud(CX + s * (12 + k * 1.6), 108 + k * 5.5))
            for k in range(5):
                det.append(stud(CX + s * (34 + ease * 0.8), 120 + k * 0 + k * 0.01, 1.7) if k == 0 else "")
        for k in range(7):
            det.append(stud(CX - 18 + k * 6, hem - 4, 1.5))
    if p.get("fringe"):
        det.append(fringe([(CX - torso_w(150) - ease, 150), (CX - 20, 156), (CX, 158), (CX + 20, 156),
                           (CX + torso_w(150) + ease, 150)], p.get("fringe_color", c), 14))
        det.append(fringe([(CX - torso_w(hem) - ease - 2, hem), (CX + torso_w(hem) + ease + 2, hem)],
                          p.get("fringe_color", c), 14))
    if p.get("ruffle_neck"):
        det.append(ruffle([(CX - 16, 108), (CX - 8, 114), (CX, 116), (CX + 8, 114), (CX + 16, 108)], p["ruffle_neck"], 3))
    if p.get("ruffle_top"):
        w = torso_w(130) + ease
        det.append(ruffle([(CX - w, 129), (CX + w, 129)], p["ruffle_top"], 3))
    if p.get("ruffle_hem"):
        w = torso_w(hem) + ease + p.get("flare", 0)
        det.append(ruffle([(CX - w, hem - 2), (CX + w, hem - 2)], p["ruffle_hem"], 4))
    if p.get("lace_trim"):
        w = torso_w(hem) + ease + p.get("flare", 0)
        det.append(scallop_lace([(CX - w, hem), (CX + w, hem)], p["lace_trim"]))
        det.append(scallop_lace([(CX - 12, 106), (CX, 112), (CX + 12, 106)], p["lace_trim"], 2.5))
    if p.get("sleeve_stripes"):
        for side in (1, -1):
            t1 = chain_t_at_y(ARM, sl)
            o, i = chain_sides(ARM, 0.05, t1, ease=p.get("sleeve_ease", ease * 0.6 + 1), steps=6)
            pts_ = [(lerp(a[0], b[0], 0.15), lerp(a[1], b[1], 0.15)) for a, b in zip(o, i)]
            if side < 0:
                pts_ = mirror(pts_)
            det.append(line(poly_path(pts_, closed=False), p["sleeve_stripes"], 2.4, cap="butt"))
            pts2 = [(lerp(a[0], b[0], 0.38), lerp(a[1], b[1], 0.38)) for a, b in zip(o, i)]
            if side < 0:
                pts2 = mirror(pts2)
            det.append(line(poly_path(pts2, closed=False), p["sleeve_stripes"], 2.4, cap="butt"))
    if p.get("epaulettes"):
        for s in (1, -1):
            det.append('<rect x="%s" y="109" width="13" height="5" rx="1.5" fill="%s" stroke="%s" stroke-width="0.9" transform="rotate(%s %s 111)"/>'
                       % (fmt(CX + s * 27 - 6.5), shade(c, 0.1), shade(c, 0.45), 18 * s, fmt(CX + s * 27)))
    if p.get("bow"):
        bc = p["bow"]
        det.append('<path d="M%s,118 l-9,-5 v10 Z M%s,118 l9,-5 v10 Z" fill="%s" stroke="%s" stroke-width="1"/><circle cx="%s" cy="118" r="2.4" fill="%s"/>'
                   % (fmt(CX), fmt(CX), col(bc), shade(bc, 0.4), fmt(CX), shade(bc, 0.15)))
    if p.get("emblem"):
        ec = p["emblem"]
        det.append('<path d="M%s,140 l4,-7 l4,7 Z" fill="%s"/>' % (fmt(CX + 10), col(ec)))
    if p.get("embroidery"):
        for k, x in enumerate((CX - 9, CX, CX + 9)):
            det.append(flower(x, 118 + (k % 2) * 3, 4, p["embroidery"], "#F4D03F"))
    if p.get("cable"):
        for x in (CX - 14, CX, CX + 14):
            det.append(line(" ".join("M%s,%s q3,4 0,8" % (fmt(x), y) for y in range(118, int(hem) - 6, 8)), shade(c, 0.3), 1.3))
            det.append(line(" ".join("M%s,%s q-3,4 0,8" % (fmt(x), y) for y in range(118, int(hem) - 6, 8)), tint(c, 0.25), 1.0))
        det.append(line("M%s,%s L%s,%s" % (fmt(CX - torso_w(hem) - ease), fmt(hem - 8), fmt(CX + torso_w(hem) + ease), fmt(hem - 8)),
                        shade(c, 0.3), 1.2))
    if p.get("hem_band"):
        w = torso_w(hem) + ease
        det.append(line("M%s,%s L%s,%s" % (fmt(CX - w), fmt(hem - 6), fmt(CX + w), fmt(hem - 6)), shade(c, 0.3), 1.2))
    front = "".join(parts) + "".join(det)
    back = None
    if p.get("back") == "collar":
        back = piece(defs, smooth_path([(CX - 20, 108), (CX - 16, 92), (CX, 88), (CX + 16, 92), (CX + 20, 108)], tension=0.4), fab)
    elif p.get("back") == "hood":
        back = piece(defs, smooth_path([(CX - 30, 112), (CX - 34, 80), (CX - 26, 58), (CX, 52), (CX + 26, 58), (CX + 34, 80),
                                        (CX + 30, 112)], tension=0.45), fab)
    return front, back


# ---------------------------------------------------------------- bottoms

def pants_outline(waist, hem, ease=2.0, flare=0.0, crotch=272):
    right = []
    for y in range(int(waist), 250, 9):
        right.append((CX + torso_w(y) + ease, y))
    t0 = chain_t_at_y(LEG, 256)
    t1 = chain_t_at_y(LEG, hem)
    o, i = chain_sides(LEG, t0, t1, ease=ease, flare=flare, steps=10)
    right += o
    inn = list(reversed(i))
    right += inn
    right.append((CX + 1.2, crotch))
    left = mirror(list(reversed(right)))
    return right + left


def skirt_outline(waist, hem, ease=2.0, flare=10.0, tulip=0.0):
    right = []
    for y in range(int(waist), 238, 10):
        right.append((CX + torso_w(y) + ease, y))
    hip = torso_w(236) + ease + 1
    for k in range(1, 7):
        y = lerp(236, hem, k / 6.0)
        lx, _ = leg_outer(y)
        base = max(hip, lx - CX + ease + 2)
        right.append((CX + base + flare * (k / 6.0) ** 1.3 - tulip * math.sin(math.pi * k / 6.0), y))
    right.append((CX + 8, hem + 3))
    left = mirror(list(reversed(right)))
    return right + left


def leg_outer(y):
    t = chain_t_at_y(LEG, y)
    x, yy, r, nx, ny = chain_point(LEG, t)
    return x + r, x - r


def bottom(defs, p):
    fab = p["fabric"]
    c = fab["color"]
    waist = p.get("waist", 196)
    hem = p.get("hem", 420)
    ease = p.get("ease", 2.5)
    parts, det = [], []
    kind = p.get("kind", "pants")
    if kind == "pants":
        d = smooth_path(pants_outline(waist, hem, ease, p.get("flare", 0), p.get("crotch", 272)), tension=0.25)
        parts.append(piece(defs, d, fab))
        det.append(line("M%s,%s L%s,%s" % (fmt(CX), fmt(waist + 8), fmt(CX + 0.5), fmt(waist + 40)), shade(c, 0.35), 1.1))
        if p.get("crease"):
            for s in (1, -1):
                det.append(line("M%s,262 L%s,%s" % (fmt(CX + s * 15), fmt(CX + s * 14), fmt(hem - 2)), shade(c, 0.25), 0.9, 0.8))
    else:
        d = smooth_path(skirt_outline(waist, hem, ease, p.get("flare", 10), p.get("tulip", 0)), tension=0.25)
        parts.append(piece(defs, d, fab))
    w0 = torso_w(waist) + ease
    if p.get("waistband", True):
        det.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>'
                   % (poly_path([(CX - w0, waist), (CX + w0, waist), (CX + w0 + 0.5, waist + 6), (CX - w0 - 0.5, waist + 6)]),
                      p.get("band_color", shade(c, 0.1)), shade(c, 0.4)))
    if p.get("belt"):
        bc = p["belt"]
        det.append('<rect x="%s" y="%s" width="%s" height="6" fill="%s" stroke="%s" stroke-width="1"/>'
                   % (fmt(CX - w0), fmt(waist), fmt(2 * w0), col(bc), shade(bc, 0.4)))
        det.append('<rect x="%s" y="%s" width="8" height="8" rx="1" fill="none" stroke="%s" stroke-width="1.6"/>'
                   % (fmt(CX - 4), fmt(waist - 1), p.get("buckle", "#D9B04A")))
    if p.get("denim_stitch"):
        st = "#E0A040"
        det.append(line("M%s,%s q8,14 18,16" % (fmt(CX - w0 + 3), fmt(waist + 8)), st, 0.9, dash="2,1.5"))
        det.append(line("M%s,%s q-8,14 -18,16" % (fmt(CX + w0 - 3), fmt(waist + 8)), st, 0.9, dash="2,1.5"))
        det.append(line("M%s,%s L%s,%s" % (fmt(CX + 3), fmt(waist + 8), fmt(CX + 3.5), fmt(waist + 38)), st, 0.9, dash="2,1.5"))
        for s in (1, -1):
            det.append(button(CX + s * 0, waist + 3, 1.6, "#C9A24B") if s == 1 else "")
    if p.get("side_stripes"):
        sc = p["side_stripes"]
        for side in (1, -1):
            t0 = chain_t_at_y(LEG, 240)
            t1 = chain_t_at_y(LEG, hem - 2)
            o, i = chain_sides(LEG, t0, t1, ease=ease - 2.2, flare=p.get("flare", 0), steps=8)
            pp = o if side > 0 else mirror(o)
            det.append(line(poly_path(pp, closed=False), sc, 2.6, cap="butt"))
            o2, _ = chain_sides(LEG, t0, t1, ease=ease - 5.6, flare=p.get("flare", 0), steps=8)
            pp2 = o2 if side > 0 else mirror(o2)
            det.append(line(poly_path(pp2, closed=False), p.get("side_stripes2", "#FFFFFF"), 1.6, cap="butt"))
    if p.get("cargo"):
        for s in (1, -1):
            lx, ix = leg_outer(312)
            x = CX + s * (lx - CX - 6)
            det.append('<rect x="%s" y="300" width="12" height="17" rx="1.5" fill="%s" stroke="%s" stroke-width="1.1"/>'
                       % (fmt(x - 6), shade(c, 0.08), shade(c, 0.4)))
            det.append('<path d="M%s,300 h14 v5 h-14 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (fmt(x - 7), shade(c, 0.15), shade(c, 0.4)))
    if p.get("pleats"):
        n = p["pleats"]
        hw = torso_w(236) + ease + p.get("flare", 10) * 0.9
        for k in range(1, n):
            f = k / float(n)
            det.append(line("M%s,%s L%s,%s" % (fmt(CX - w0 + 2 * w0 * f), fmt(waist + 7), fmt(CX - hw - 4 + 2 * (hw + 4) * f), fmt(hem - 1)),
                            shade(c, 0.3), 1.0, 0.8))
    if p.get("tiers"):
        for k in range(1, p["tiers"]):
            y = lerp(waist + 8, hem, k / float(p["tiers"]))
            lx, _ = leg_outer(y)
            hw = max(torso_w(236) + ease, lx - CX + ease) + p.get("flare", 10) * ((y - waist) / float(hem - waist)) ** 1.3
            det.append(ruffle([(CX - hw, y), (CX + hw, y)], c, 3))
    if p.get("fringe_hem"):
        lx, _ = leg_outer(hem)
        hw = max(torso_w(236) + ease, lx - CX + ease) + p.get("flare", 10)
        det.append(fringe([(CX - hw + 2, hem), (CX + hw - 2, hem)], c, p.get("fringe_len", 12)))
    if p.get("frayed"):
        for side in (1, -1):
            lx, ix = leg_outer(hem)
            a, b = ix - ease, lx + ease
            if side < 0:
                a, b = 2 * CX - b, 2 * CX - a
            det.append(fringe([(a, hem), (b, hem)], tint(c, 0.35), 4, 2.0))
    if p.get("lace_hem"):
        lx, _ = leg_outer(hem)
        hw = max(torso_w(236) + ease, lx - CX + ease) + p.get("flare", 10)
        det.append(scallop_lace([(CX - hw, hem + 1), (CX + hw, hem + 1)], p["lace_hem"]))
    if p.get("studs"):
        for k in range(9):
            det.append(stud(CX - w0 + 3 + k * (2 * w0 - 6) / 8.0, waist + 3, 1.5))
    if p.get("buttons"):
        for s in (1, -1):
            for k in range(2):
                det.append(button(CX + s * 12, waist + 14 + k * 10, 1.8, p["buttons"]))
    if p.get("safety_pins"):
        for x, y in ((CX - 14, 238), (CX + 10, 250)):
            det.append(line("M%s,%s l7,-4" % (fmt(x), y), "#D8DDE3", 1.4))
    if p.get("pockets"):
        for s in (1, -1):
            det.append(line("M%s,%s q%s,6 %s,14" % (fmt(CX + s * (w0 - 2)), fmt(waist + 8), fmt(-s * 4), fmt(-s * 10)), shade(c, 0.45), 1.1))
    back = None
    if p.get("back") == "train":
        back = piece(defs, smooth_path([(CX - 34, 300), (CX + 34, 300), (CX + 60, 452), (CX - 60, 452)], tension=0.2), fab)
    return "".join(parts) + "".join(det), back


# ---------------------------------------------------------------- suits (dresses, jumpsuits, two-piece suits)

def suit(defs, p):
    """A suit is a top and a bottom in one item; the parts are the same templates."""
    tp = dict(p.get("top", {}))
    bp = dict(p.get("bottom", {}))
    tp.setdefault("fabric", p["fabric"])
    bp.setdefault("fabric", p["fabric"])
    b_front, b_back = bottom(defs, bp)
    t_front, t_back = top(defs, tp)
    front = b_front + t_front
    if p.get("sash"):
        sc = p["sash"]
        front += '<rect x="%s" y="190" width="%s" height="8" rx="2" fill="%s" stroke="%s" stroke-width="1"/>' % (
            fmt(CX - torso_w(194) - tp.get("ease", 2)), fmt(2 * (torso_w(194) + tp.get("ease", 2))), col(sc), shade(sc, 0.4))
    if p.get("bib"):
        # overall straps and bib over a bare torso
        bc = p["fabric"]["color"]
        bib = poly_path([(CX - 16, 150), (CX + 16, 150), (CX + 18, 200), (CX - 18, 200)])
        front = (b_front + piece(defs, bib, p["fabric"]) +
                 line("M%s,152 L%s,110 M%s,152 L%s,110" % (fmt(CX - 14), fmt(CX - 22), fmt(CX + 14), fmt(CX + 22)), shade(bc, 0.05), 4.5) +
                 button(CX - 14, 154, 2.2, "#C9A24B") + button(CX + 14, 154, 2.2, "#C9A24B") +
                 '<rect x="%s" y="162" width="14" height="12" rx="1.5" fill="none" stroke="#E0A040" stroke-width="0.9" stroke-dasharray="2,1.5"/>' % fmt(CX - 7))
        if p.get("tee"):
            tee_fab = {"color": p["tee"]}
            tee, _ = top(defs, {"fabric": tee_fab, "hem": 200, "sleeve": 150, "neck": "crew", "ease": 2})
            front = tee + front
    back = t_back or b_back
    if p.get("back") == "train":
        _, back = bottom(defs, dict(bp, back="train"))
    elif p.get("back") == "cape":
        back = piece(defs, smooth_path([(CX - 30, 106), (CX + 30, 106), (CX + 52, 330), (CX, 340), (CX - 52, 330)], tension=0.3),
                     p.get("cape_fabric", p["fabric"]))
    return front, back


# ---------------------------------------------------------------- shoes

SHOE_TOP = {"sneaker": 412, "pump": 420, "flat": 422, "sandal": 421, "loafer": 418, "espadrille": 420,
            "boat": 418, "ankle": 386, "knee": 330, "cowboy": 356, "combat": 372, "hiking": 394}


def shoe_one(defs, p, side):
    fab = p["fabric"]
    c = fab["color"]
    kind = p["kind"]
    top_y = SHOE_TOP[kind]
    ax = 123
    ease = p.get("ease", 2.2 if kind in ("knee", "cowboy", "combat", "hiking", "ankle") else 1.0)
    parts, det = [], []
    sole_h = {"combat": 6, "hiking": 6, "sneaker": 5, "espadrille": 5}.get(kind, 3)
    toe_w = 9.5 if kind not in ("combat", "hiking", "sneaker") else 11
    bottom_y = 446
    right = []
    if top_y < 410:
        t0 = chain_t_at_y(LEG, top_y)
        t1 = chain_t_at_y(LEG, 412)
        o, i = chain_sides(LEG, t0, t1, ease=ease, steps=8)
        shaft = o
        inner = list(reversed(i))
        right = shaft + [(ax + toe_w, 432), (ax + toe_w - 1, bottom_y - 2), (ax, bottom_y), (ax - toe_w + 1, bottom_y - 2),
                         (ax - toe_w, 432)] + inner
    else:
        right = [(ax + 7, top_y), (ax + toe_w, 432), (ax + toe_w - 1, bottom_y - 2), (ax, bottom_y),
                 (ax - toe_w + 1, bottom_y - 2), (ax - toe_w, 432), (ax - 7, top_y)]
    if kind == "cowboy":
        right = right[:]
    pts = right
    if side < 0:
        pts = mirror(pts)
    d = smooth_path(pts, tension=0.35)
    if kind == "sandal":
        # sole and straps only, the foot shows through
        sole = [(ax - toe_w, bottom_y - 4), (ax + toe_w, bottom_y - 4), (ax + toe_w - 1, bottom_y), (ax - toe_w + 1, bottom_y)]
        if side < 0:
            sole = mirror(sole)
        parts.append(piece(defs, poly_path(sole), {"color": p.get("sole", "#8A5A36")}))
        for y in (424, 432, 439):
            a, b = (ax - toe_w + 1, y), (ax + toe_w - 1, y - 2)
            if side < 0:
                a, b = mirror([a, b])
            det.append(line("M%s,%s L%s,%s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])), shade(c, 0.3), 3.4))
            det.append(line("M%s,%s L%s,%s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])), c, 2.4))
        if p.get("flower"):
            fx = ax if side > 0 else 2 * CX - ax
            det.append(flower(fx, 424, 5, p["flower"], "#F4D03F"))
        return "".join(parts) + "".join(det)
    parts.append(piece(defs, d, fab))
    # sole band
    sole = [(ax - toe_w - 0.5, bottom_y - sole_h), (ax + toe_w + 0.5, bottom_y - sole_h), (ax + toe_w, bottom_y), (ax, bottom_y + 1.5),
            (ax - toe_w, bottom_y)]
    if side < 0:
        sole = mirror(sole)
    sc = p.get("sole", shade(c, 0.45))
    parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (smooth_path(sole, tension=0.2), col(sc), shade(sc, 0.4)))
    fx = ax if side > 0 else 2 * CX - ax
    if kind in ("pump", "flat"):
        det.append('<path d="M%s,%s q%s,7 %s,0 Z" fill="%s" fill-opacity="0.85"/>'
                   % (fmt(fx - 6.5), fmt(top_y + 1), 6.5, 13, p.get("skin", "#E8C0A0")))
        if p.get("bow"):
            det.append('<path d="M%s,428 l-5,-3 v6 Z M%s,428 l5,-3 v6 Z" fill="%s"/><circle cx="%s" cy="428" r="1.6" fill="%s"/>'
                       % (fmt(fx), fmt(fx), p["bow"], fmt(fx), shade(p["bow"], 0.2)))
    if kind in ("sneaker", "combat", "hiking"):
        for k in range(4 if kind == "sneaker" else 6):
            y = (top_y + 6 if kind != "sneaker" else 420) + k * (5 if kind == "sneaker" else (426 - top_y) / 6.0)
            det.append(line("M%s,%s l8,0" % (fmt(fx - 4), fmt(y)), p.get("laces", "#F7F4EE"), 1.4))
    if kind == "sneaker" and p.get("swoosh"):
        det.append(line("M%s,436 q%s,-1 %s,-8" % (fmt(fx - side * 8), fmt(side * 8), fmt(side * 14)), p["swoosh"], 2.2))
    if kind in ("knee", "cowboy", "ankle", "combat"):
        det.append(line("M%s,%s q%s,10 0,24" % (fmt(fx + 4 * side), fmt(top_y + 6), fmt(3 * side)), shade(c, 0.35), 0.9, 0.7))
    if kind == "cowboy":
        det.append(line("M%s,%s q-4,12 0,22 q4,8 0,16" % (fmt(fx), fmt(top_y + 10)), p.get("stitch", "#E8C27A"), 1.2, dash="2,1.5"))
        det.append(line("M%s,%s l%s,-6 l%s,6" % (fmt(fx - 8), fmt(top_y + 1), 8, 8), shade(c, 0.35), 1.3))
    if kind == "espadrille":
        det.append(line(" ".join("M%s,%s l2,3" % (fmt(ax - toe_w + k * 2.6 if side > 0 else 2 * CX - ax - toe_w + k * 2.6), bottom_y - 5)
                                 for k in range(8)), "#A57A48", 1.0))
    if kind == "loafer":
        det.append('<rect x="%s" y="424" width="10" height="3" rx="1" fill="%s"/>' % (fmt(fx - 5), p.get("strap", shade(c, 0.3))))
    if kind == "boat":
        det.append(line("M%s,425 q7,-4 14,0" % fmt(fx - 7), p.get("laces", "#C58E5A"), 1.6))
    if p.get("studs"):
        for k in range(4):
            det.append(stud(fx - 6 + k * 4, top_y + 4, 1.4))
    if p.get("fringe"):
        det.append(fringe([(fx - 9, top_y + 6), (fx + 9, top_y + 6)], c, 10))
    if p.get("glitter"):
        pass
    if p.get("lace_up"):
        for k in range(5):
            y = top_y + 5 + k * 6
            det.append(line("M%s,%s l6,4 M%s,%s l-6,4" % (fmt(fx - 3), fmt(y), fmt(fx + 3), fmt(y)), p["lace_up"], 1.0))
    return "".join(parts) + "".join(det)


def shoes(defs, p):
    return shoe_one(defs, p, -1) + shoe_one(defs, p, 1), None


# ---------------------------------------------------------------- shoes in profile (the rack)

BOOT_SHAFT = {"ankle": 40, "hiking": 42, "combat": 56, "cowboy": 78, "knee": 112}
HEEL = {"pump": 24, "cowboy": 10, "ankle": 7, "loafer": 4, "sandal": 3}
SOLE = {"sneaker": 7, "combat": 6, "hiking": 6, "espadrille": 7, "boat": 4}


def _shoe_upper(kind):
    """The upper's outline in profile: heel at x 0, toe to the right, standing on y 0."""
    hh = HEEL.get(kind, 1)
    if kind == "pump":
        # Arched foot on a stiletto: the sole falls from the heel seat to the ball, pointed toe.
        return [(1, -hh - 14), (0, -hh - 4), (3, -hh), (20, -hh + 8), (38, -2), (52, 0), (68, -1), (64, -6),
                (50, -10), (38, -12), (20, -hh - 4)]
    if kind in BOOT_SHAFT:
        sh = BOOT_SHAFT[kind]
        toe = 70 if kind == "cowboy" else 64
        top = [(2, -sh), (10, -sh + (8 if kind == "cowboy" else 0)), (24, -sh)]
        front = [(26, -sh + 10), (27, -24), (36, -16), (52, -12), (toe - 2, -8), (toe, -3), (toe - 6, -hh)]
        return [(0, -hh - 2), (-1, -20)] + top + front + [(10, -hh)]
    if kind == "sneaker":
        return [(0, -7), (-1, -28), (8, -32), (20, -28), (34, -22), (50, -17), (64, -13), (70, -8), (68, -5)]
    # Flats, loafers, boat shoes, espadrilles: low all round.
    return [(1, -hh - 14), (0, -hh - 3), (4, -hh), (60, -1), (66, -3), (64, -9), (50, -13), (30, -12), (16, -hh - 11)]


def shoe_side(defs, p):
    """One shoe in profile, heel at x 0, toe to the right, standing on y 0."""
    fab = p["fabric"]
    c = fab["color"]
    kind = p["kind"]
    sc = p.get("sole", shade(c, 0.45))
    so = shade(sc, 0.4)
    hh = HEEL.get(kind, 1)
    out = []
    if kind == "sandal":
        out.append('<path d="M0,-4 L2,0 H62 Q68,-1 66,-4 Z" fill="%s" stroke="%s" stroke-width="1.6"/>' % (col(sc), so))
        for d in ("M4,-4 C4,-22 16,-22 18,-4", "M22,-4 C26,-18 36,-18 38,-4", "M42,-4 C46,-16 58,-16 60,-4",
                  "M2,-6 C4,-26 10,-28 18,-20"):
            out.append(line(d, shade(c, 0.35), 4.6))
            out.append(line(d, c, 3.2))
        if p.get("flower"):
            out.append(flower(51, -14, 6, p["flower"], "#F4D03F"))
        return "".join(out)
    up = _shoe_upper(kind)
    if kind == "pump":
        out.append('<path d="M1,-%s H9 L6,0 H4 Z" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>'
                   % (hh, col(sc), so))
    elif hh >= 4:
        out.append('<path d="M0,-%s H12 L11,0 H1 Z" fill="%s" stroke="%s" stroke-width="1.4"/>' % (hh + 1, col(sc), so))
    out.append(piece(defs, smooth_path(up, tension=0.3), fab))
    # The sole band under the foot.
    st = SOLE.get(kind, 2.5)
    x0 = 0 if hh < 4 else 10
    toe = max(x for x, _ in up)
    if kind == "pump":
        out.append(line("M22,-%s Q34,-3 50,0 L66,-1" % fmt(hh - 7), shade(sc, 0.1), 2.2))
    else:
        sole = [(x0, -st - (hh if hh >= 4 else 0)), (toe - 2, -st), (toe + 1, -st * 0.4), (toe - 3, 0), (x0, 0)]
        if hh >= 4:
            sole = [(x0, -st), (toe - 2, -st), (toe + 1, -st * 0.4), (toe - 3, 0), (x0, 0)]
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                   % (poly_path(sole), col(sc), so))
        if kind in ("combat", "hiking"):
            out.append(line(" ".join("M%s,0 v-3" % fmt(x0 + 4 + k * 6) for k in range(int((toe - x0 - 6) / 6))), so, 1.6))
        if kind == "espadrille":
            out.append(line(" ".join("M%s,-1 l3,-5" % fmt(2 + k * 4) for k in range(16)), "#A57A48", 1.1))
    # The opening and the details.
    if kind in BOOT_SHAFT:
        sh = BOOT_SHAFT[kind]
        if kind == "cowboy":
            out.append(line("M6,-%s q8,14 2,28 q-6,10 6,18 M18,-%s q-6,14 2,26" % (sh - 10, sh - 6), p.get("stitch", "#E8C27A"),
                            1.3, dash="2.5,2"))
            out.append(line("M30,-20 q12,-4 26,2", shade(c, 0.35), 1.4))
        if p.get("laces") or p.get("lace_up"):
            lc = p.get("lace_up") or p.get("laces")
            n = int((sh - 20) / 7)
            for k in range(n):
                y = -sh + 8 + k * 7
                out.append(line("M%s,%s l-6,4 M%s,%s l-4,-3" % (fmt(27), fmt(y), fmt(27), fmt(y + 4)), lc, 1.6))
                out.append('<circle cx="27" cy="%s" r="1.3" fill="%s"/>' % (fmt(y), shade(c, 0.5)))
        if kind == "hiking":
            out.append('<path d="M0,-%s q12,-5 24,0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                       % (sh - 2, tint(c, 0.3)))
        if p.get("studs"):
            for k in range(5):
                out.append(stud(3 + k * 5, -sh + 5, 1.6))
        if p.get("fringe"):
            out.append(fringe([(0, -sh + 12), (24, -sh + 14)], c, 10))
    elif kind == "sneaker":
        out.append('<path d="M2,-28 q8,-4 16,-1 q-6,4 -16,1 Z" fill="%s"/>' % shade(c, 0.45))
        for k in range(4):
            out.append(line("M%s,%s l8,2" % (fmt(24 + k * 7), fmt(-27 + k * 3)), p.get("laces", "#F7F4EE"), 2.0))
        if p.get("swoosh"):
            out.append(line("M18,-12 q20,6 40,-10", shade(p["swoosh"], 0.3), 4))
            out.append(line("M18,-12 q20,6 40,-10", p["swoosh"], 2.6))
    else:
        top_y = -hh - 14 if kind != "pump" else -hh - 14
        if kind == "pump":
            out.append('<path d="M3,-%s Q20,-%s 40,-12 Q22,-%s 3,-%s Z" fill="%s"/>'
                       % (hh + 12, hh - 2, hh + 2, hh + 10, shade(c, 0.45)))
        else:
            out.append('<path d="M3,%s Q16,%s 30,-11 Q16,%s 3,%s Z" fill="%s"/>'
                       % (fmt(top_y + 1.5), fmt(top_y + 6), fmt(top_y + 4), fmt(top_y + 3), shade(c, 0.45)))
        if p.get("bow"):
            out.append('<path d="M48,-12 l-6,-4 v8 Z M48,-12 l6,-4 v8 Z" fill="%s" stroke="%s" stroke-width="0.8"/>'
                       '<circle cx="48" cy="-12" r="2" fill="%s"/>' % (p["bow"], shade(p["bow"], 0.3), shade(p["bow"], 0.2)))
        if kind == "flat" and p.get("bow") and p["fabric"].get("pattern") == "dots":
            out.append(line("M22,-12 Q24,-20 14,-18", shade(c, 0.3), 3))  # the Mary Jane's strap
        if kind == "loafer":
            out.append('<rect x="38" y="-14" width="14" height="4" rx="1.5" fill="%s" stroke="%s" stroke-width="0.8"/>'
                       % (p.get("strap", shade(c, 0.3)), shade(p.get("strap", c), 0.4)))
        if kind == "boat":
            out.append(line("M4,-13 Q20,-8 36,-12 M40,-12 l6,-4 M40,-12 l7,1", p.get("laces", "#C58E5A"), 1.6))
    return "".join(out)


def shoes_rack(defs, p):
    """A pair in profile on a hanging tray, the picture's own size (110 x 130): strings from the
    hanger's bar, a walnut tray, the far shoe behind the near one."""
    tall = BOOT_SHAFT.get(p["kind"], 34)
    s = min(1.2, 86.0 / (tall + 8))
    length = 72 * s
    x = 55 - length / 2 - 4 * s
    wood = "#8A5A3C"
    out = [line("M38,6 L14,116 M72,6 L96,116", "#B58A27", 1.4),
           '<rect x="8" y="114" width="94" height="7" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (wood, shade(wood, 0.35))]
    shoe = shoe_side(defs, p)
    out.append('<filter id="farshoe"><feColorMatrix type="matrix" values="0.8 0 0 0 0 0 0.8 0 0 0 0 0 0.8 0 0 0 0 0 1 0"/>'
               '</filter><g transform="translate(%s 112) scale(%s)" filter="url(#farshoe)">%s</g>'
               % (fmt(x + 12 * s), fmt(s), shoe))
    out.append('<g transform="translate(%s 114) scale(%s)">%s</g>' % (fmt(x), fmt(s), shoe))
    return "".join(out)


# ---------------------------------------------------------------- accessories

def lens_points(kind, ex):
    """Right-eye lens outline around the eye at (ex, 57)."""
    if kind == "round":
        return [(ex + 7 * math.cos(a), 57 + 7 * math.sin(a)) for a in [k * math.pi / 8 for k in range(16)]]
    if kind == "cateye":
        return [(ex - 7, 53), (ex, 52), (ex + 7, 51), (ex + 10, 47), (ex + 8, 56), (ex + 3, 62), (ex - 4, 62), (ex - 8, 58)]
    if kind == "aviator":
        return [(ex - 7, 52), (ex + 7, 52), (ex + 7.5, 57), (ex + 3, 63), (ex - 3, 63), (ex - 7.5, 57)]
    if kind == "star":
        return [(ex + (9 if k % 2 == 0 else 4.2) * math.cos(-math.pi / 2 + k * math.pi / 5),
                 57 + (9 if k % 2 == 0 else 4.2) * math.sin(-math.pi / 2 + k * math.pi / 5)) for k in range(10)]
    raise ValueError(kind)


def glasses(defs, p):
    c = p["color"]
    lens = p.get("lens", "#2A2830")
    la = p.get("lens_alpha", 0.75)
    kind = p["kind"]
    out = []
    if kind == "sport":
        d = smooth_path([(84, 54), (110, 50), (136, 54), (134, 62), (122, 64), (110, 59), (98, 64), (86, 62)], tension=0.3)
        g = defs.linear([(0, lens, 0.9), (0.5, tint(lens, 0.5), 0.8), (1, lens, 0.9)], 0, 0, 1, 0)
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2.2"/>' % (d, g, col(c)))
        out.append(line("M90,53 l10,-1", "#FFFFFF", 1.2, 0.7))
    else:
        for side in (1, -1):
            pts = lens_points(kind, 121)
            if side < 0:
                pts = mirror(pts)
            sm = kind in ("round", "aviator", "cateye")
            d = smooth_path(pts, tension=0.4) if sm else poly_path(pts)
            out.append('<path d="%s" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
                       % (d, col(lens), la, col(c)))
            ex = 121 if side > 0 else 99
            out.append('<path d="M%s,54 l4,-1.2" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="1.2" stroke-linecap="round"/>'
                       % fmt(ex - 4))
        out.append(line("M106,56 q4,-3 8,0", c, 2))
        out.append(line("M92,55 L85,54 M128,55 L135,54", c, 2))
    if p.get("gems"):
        for x in (91, 129):
            out.append('<circle cx="%s" cy="51" r="1.8" fill="#FFFFFF" stroke="%s" stroke-width="0.6"/>' % (x, shade(c, 0.3)))
    return '<g filter="url(#soft)">%s</g>' % "".join(out), None


def necklace(defs, p):
    kind = p["kind"]
    c = p.get("color") or p["fabric"]["color"]
    out, back = [], None
    if kind == "pearls":
        for k in range(21):
            a = math.pi * k / 20.0
            x, y = CX - 15 * math.cos(a), 104 + 22 * math.sin(a)
            g = defs.radial([(0, "#FFFFFF", 1), (0.7, c, 1), (1, shade(c, 0.2), 1)], 0.35, 0.35, 0.7)
            out.append('<circle cx="%s" cy="%s" r="2.3" fill="%s" stroke="%s" stroke-width="0.5"/>' % (fmt(x), fmt(y), g, shade(c, 0.35)))
    elif kind == "chain":
        out.append(line("M%s,104 Q%s,150 %s,104" % (fmt(CX - 14), fmt(CX), fmt(CX + 14)), c, 1.6))
        out.append(line("M%s,104 Q%s,150 %s,104" % (fmt(CX - 14), fmt(CX), fmt(CX + 14)), tint(c, 0.5), 0.6, dash="1.5,1.5"))
        pc = p.get("pendant", c)
        out.append('<path d="M%s,126 l5,6 l-5,8 l-5,-8 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (fmt(CX), col(pc), shade(pc, 0.4)))
    elif kind == "choker":
        out.append('<rect x="%s" y="96" width="18" height="6" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>'
                   % (fmt(CX - 9), col(c), shade(c, 0.4)))
        if p.get("studs"):
            for k in range(4):
                out.append(stud(CX - 6 + k * 4, 99, 1.3))
        if p.get("ring"):
            out.append('<circle cx="%s" cy="105" r="3" fill="none" stroke="#D8DDE3" stroke-width="1.4"/>' % fmt(CX))
        if p.get("lace"):
            out.append(scallop_lace([(CX - 9, 102), (CX + 9, 102)], p["lace"], 2))
    elif kind == "beads":
        cols = p.get("beads", [c, "#E0A040", "#2F8F8A"])
        for k in range(27):
            a = math.pi * k / 26.0
            x, y = CX - 16 * math.cos(a), 104 + 56 * math.sin(a)
            bc = cols[k % len(cols)]
            out.append('<circle cx="%s" cy="%s" r="2.5" fill="%s" stroke="%s" stroke-width="0.6"/>' % (fmt(x), fmt(y), col(bc), shade(bc, 0.4)))
        out.append(fringe([(CX - 3, 161), (CX + 3, 161)], p.get("tassel", "#C58E5A"), 14, 1.5))
    elif kind == "scarf":
        fab = p["fabric"]
        wrap = smooth_path([(CX - 20, 100), (CX, 108), (CX + 20, 100), (CX + 22, 110), (CX, 120), (CX - 22, 110)], tension=0.4)
        tail1 = smooth_path([(CX - 4, 112), (CX + 10, 114), (CX + 12, 190), (CX + 2, 192), (CX - 6, 130)], tension=0.3)
        tail2 = smooth_path([(CX - 12, 112), (CX, 118), (CX - 2, 176), (CX - 12, 178), (CX - 14, 126)], tension=0.3)
        out.append(piece(defs, tail2, fab))
        out.append(piece(defs, tail1, fab))
        out.append(piece(defs, wrap, fab))
        out.append(fringe([(CX + 2, 191), (CX + 12, 190)], fab.get("pc", "#F7F4EE"), 6, 2))
        out.append(fringe([(CX - 12, 177), (CX - 2, 176)], fab.get("pc", "#F7F4EE"), 6, 2))
        back = piece(defs, smooth_path([(CX - 22, 110), (CX - 20, 96), (CX, 90), (CX + 20, 96), (CX + 22, 110), (CX, 104)], tension=0.4), fab)
    elif kind == "lacecollar":
        for cp in collar_points("peter"):
            out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (poly_path(cp), col(c), shade(c, 0.4)))
            out.append('<path d="%s" fill="%s"/>' % (poly_path(cp), pat_lace(defs, shade(c, 0.35), 5)))
    return '<g filter="url(#soft)">%s</g>' % "".join(out), back


def bracelet(defs, p):
    kind = p["kind"]
    c = p["color"]
    x, y = 157, 240
    out = []
    if kind == "bangles":
        for k, dy in enumerate((-4, 0, 4)):
            g = defs.linear([(0, tint(c, 0.5), 1), (0.5, c, 1), (1, shade(c, 0.3), 1)], 0, 0, 1, 0)
            out.append('<ellipse cx="%s" cy="%s" rx="9" ry="3" fill="none" stroke="%s" stroke-width="3.4"/>'
                       '<ellipse cx="%s" cy="%s" rx="9" ry="3" fill="none" stroke="%s" stroke-width="0.6"/>'
                       % (fmt(x + 0.4 * dy), fmt(y + dy), g, fmt(x + 0.4 * dy), fmt(y + dy - 1.7), shade(c, 0.45)))
    elif kind == "cuff":
        out.append('<rect x="%s" y="%s" width="17" height="11" rx="3" fill="%s" stroke="%s" stroke-width="1.4"/>'
                   % (fmt(x - 8.5), fmt(y - 6), col(c), shade(c, 0.4)))
        for k in range(3):
            out.append(stud(x - 5 + k * 5, y - 0.5, 1.5))
    elif kind == "band":
        out.append('<rect x="%s" y="%s" width="16" height="9" rx="3" fill="%s" stroke="%s" stroke-width="1.3"/>'
                   % (fmt(x - 8), fmt(y - 5), col(c), shade(c, 0.35)))
        out.append(line("M%s,%s h14" % (fmt(x - 7), fmt(y - 0.5)), p.get("stripe", "#FFFFFF"), 1.6))
    elif kind == "charm":
        out.append('<ellipse cx="%s" cy="%s" rx="8.5" ry="2.6" fill="none" stroke="%s" stroke-width="2.2"/>' % (fmt(x), fmt(y), col(c)))
        for k, cc in enumerate(p.get("charms", ["#F28DB2", "#BFD9F2", "#F4D03F"])):
            out.append('<circle cx="%s" cy="%s" r="2.8" fill="%s" stroke="%s" stroke-width="0.8"/>' % (fmt(x - 6 + k * 6), fmt(y + 4.5), cc, shade(cc, 0.4)))
    elif kind == "beaded":
        for k in range(9):
            bc = p.get("beads", [c, "#E0A040"])[k % 2]
            out.append('<circle cx="%s" cy="%s" r="2.6" fill="%s" stroke="%s" stroke-width="0.7"/>' % (fmt(x - 9.6 + k * 2.4), fmt(y + math.sin(k / 8.0 * math.pi) * 3), col(bc), shade(bc, 0.4)))
    return '<g filter="url(#soft)">%s</g>' % "".join(out), None


def handbag(defs, p):
    kind = p["kind"]
    fab = p["fabric"]
    c = fab["color"]
    out = []
    hx, hy = 160, 262
    if kind == "clutch":
        d = smooth_path([(hx - 16, hy - 6), (hx + 18, hy - 6), (hx + 18, hy + 14), (hx - 16, hy + 14)], tension=0.12)
        out.append(piece(defs, d, fab))
        out.append(line("M%s,%s L%s,%s L%s,%s" % (fmt(hx - 16), fmt(hy - 6), fmt(hx + 1), fmt(hy + 5), fmt(hx + 18), fmt(hy - 6)), shade(c, 0.35), 1.2))
        out.append('<rect x="%s" y="%s" width="6" height="3" rx="1" fill="#D9B04A"/>' % (fmt(hx - 2), fmt(hy + 3)))
    elif kind == "tote":
        out.append(line("M%s,%s q10,-30 22,0" % (fmt(hx - 14), fmt(hy - 6)), shade(c, 0.2), 3))
        d = smooth_path([(hx - 20, hy - 6), (hx + 24, hy - 6), (hx + 28, hy + 36), (hx - 22, hy + 36)], tension=0.12)
        out.append(piece(defs, d, fab))
        if p.get("stripes_trim"):
            out.append(line("M%s,%s h48" % (fmt(hx - 22), fmt(hy + 28)), p["stripes_trim"], 3, cap="butt"))
        out.append('<rect x="%s" y="%s" width="8" height="4" rx="1" fill="#D9B04A"/>' % (fmt(hx), fmt(hy)))
    elif kind in ("crossbody", "satchel"):
        out.append(line("M78,114 Q110,170 %s,%s" % (fmt(hx - 6), fmt(226)), shade(c, 0.25), 3.4))
        out.append(line("M78,114 Q110,170 %s,%s" % (fmt(hx - 6), fmt(226)), c, 2))
        w, h = (30, 24) if kind == "crossbody" else (32, 28)
        d = smooth_path([(hx - 20, 224), (hx - 20 + w, 224), (hx - 18 + w, 224 + h), (hx - 22, 224 + h)], tension=0.15)
        out.append(piece(defs, d, fab))
        if kind == "satchel":
            out.append('<path d="M%s,224 h%s v12 q-%s,5 -%s,0 Z" fill="%s" stroke="%s" stroke-width="1.2"/>'
                       % (fmt(hx - 20), w, w / 2.0, w, shade(c, 0.1), shade(c, 0.4)))
            out.append('<rect x="%s" y="233" width="5" height="6" rx="1" fill="#C9A24B"/>' % fmt(hx - 20 + w / 2.0 - 2.5))
        if p.get("fringe"):
            out.append(fringe([(hx - 22, 224 + h), (hx - 18 + w, 224 + h)], c, 12))
        if p.get("beads"):
            for k in range(5):
                out.append('<circle cx="%s" cy="%s" r="1.6" fill="%s"/>' % (fmt(hx - 14 + k * 5), fmt(232), ["#2F8F8A", "#E0A040"][k % 2]))
    return "".join(out), None


def stockings(defs, p):
    kind = p["kind"]
    fab = p["fabric"]
    top_y = {"tights": 234, "knee": 326, "socks": 372, "warmers": 352}[kind]
    out = []
    for side in (1, -1):
        t0 = chain_t_at_y(LEG, max(246, top_y))
        o, i = chain_sides(LEG, t0, 1.0, ease=p.get("ease", 0.8), steps=10)
        if kind == "warmers":
            t1 = chain_t_at_y(LEG, 420)
            o, i = chain_sides(LEG, t0, t1, ease=4.5, steps=8)
            pts = o + list(reversed(i))
        else:
            ax = 123
            pts = o + [(ax + 8.5, 430), (ax + 8, 440), (ax + 2, 444), (ax - 6, 443), (ax - 8.5, 432)] + list(reversed(i))
            if kind == "tights":
                pts = [(CX + torso_w(234) + 0.8, 234)] + pts + [(CX + 1, 270), (CX, 268)]
        if side < 0:
            pts = mirror(pts)
        d = smooth_path(pts, tension=0.3)
        if kind in ("tights",) and fab.get("sheer"):
            g = defs.linear([(0, fab["color"], fab["sheer"]), (0.5, fab["color"], fab["sheer"] * 0.75), (1, fab["color"], fab["sheer"])], 0, 0, 1, 0)
            out.append('<path d="%s" fill="%s"/>' % (d, g))
            if fab.get("pattern"):
                f2 = dict(fab)
                out.append('<path d="%s" fill="%s"/>' % (d, pat_fishnet(defs, f2.get("pc", "#1A1416")) if fab["pattern"] == "fishnet"
                                                        else pat_lace(defs, f2.get("pc", "#FFFFFF"), 6)))
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.3" stroke-opacity="0.7"/>' % (d, shade(fab["color"], 0.2)))
        else:
            out.append(piece(defs, d, fab))
        if kind in ("knee", "socks"):
            y = top_y + 4
            lo, li = leg_outer(y)
            a, b = li - 0.8, lo + 0.8
            if side < 0:
                a, b = 2 * CX - b, 2 * CX - a
            out.append(line("M%s,%s L%s,%s" % (fmt(a), fmt(y), fmt(b), fmt(y)), shade(fab["color"], 0.3), 1.3))
            if p.get("bands"):
                for k, bc in enumerate(p["bands"]):
                    yy = top_y + 9 + k * 5
                    lo, li = leg_outer(yy)
                    a, b = li - 0.8, lo + 0.8
                    if side < 0:
                        a, b = 2 * CX - b, 2 * CX - a
                    out.append(line("M%s,%s L%s,%s" % (fmt(a + 0.5), fmt(yy), fmt(b - 0.5), fmt(yy)), bc, 2.6, cap="butt"))
    return "".join(out), None


def headpiece(defs, p):
    kind = p["kind"]
    fab = p["fabric"]
    c = fab["color"]
    out, back = [], None
    if kind == "mohawk":
        cap = smooth_path([(82, 48), (83, 30), (92, 17), (110, 11), (128, 17), (137, 30), (138, 48), (128, 42), (110, 38), (92, 42)], tension=0.45)
        # a tall, narrow crest of spikes rising from the middle of the cap
        tips = [(99, 2), (103.5, -6), (108, -10), (112, -10), (116.5, -6), (121, 2)]
        crest = [(101, 20)]
        for k, (x, y) in enumerate(tips):
            crest.append((x, y))
            if k + 1 < len(tips):
                crest.append(((x + tips[k + 1][0]) / 2.0, 12))
        crest.append((119, 20))
        cc = p.get("crest", "#E8306E")
        out.append(piece(defs, cap, fab))
        out.append(piece(defs, poly_path(crest), {"color": cc}))
        out.append(line("M104,14 L104,-2 M110,14 L110,-6 M116,14 L116,-2", tint(cc, 0.45), 1.1, 0.8))
        for k in range(9):
            a = math.pi * (0.08 + 0.84 * k / 8.0)
            out.append(stud(110 - 25 * math.cos(a), 44 - 4 * math.sin(a), 1.7))
    elif kind == "cowboy":
        brim = smooth_path([(62, 34), (86, 30), (110, 32), (134, 30), (158, 34), (150, 40), (110, 42), (70, 40)], tension=0.4)
        crown = smooth_path([(88, 32), (90, 14), (102, 6), (110, 10), (118, 6), (130, 14), (132, 32)], tension=0.4)
        out.append(piece(defs, crown, fab))
        out.append(piece(defs, brim, fab))
        out.append('<rect x="89" y="25" width="42" height="5" fill="%s"/>' % p.get("band", shade(c, 0.35)))
        back = piece(defs, smooth_path([(60, 34), (84, 22), (110, 20), (136, 22), (160, 34), (110, 30)], tension=0.4), fab)
    elif kind == "sunhat":
        brim = smooth_path([(46, 38), (70, 26), (110, 24), (150, 26), (174, 38), (160, 46), (110, 40), (60, 46)], tension=0.4)
        crown = smooth_path([(88, 30), (90, 12), (110, 6), (130, 12), (132, 30)], tension=0.4)
        out.append(piece(defs, crown, fab))
        out.append(piece(defs, brim, fab))
        out.append('<path d="M89,24 q21,5 42,0 v6 q-21,5 -42,0 Z" fill="%s"/>' % p.get("band", "#C8283A"))
        for x in (96, 104):
            out.append(flower(x, 26, 5.5, p.get("flower", "#F28DB2"), "#F4D03F"))
        back = piece(defs, smooth_path([(46, 38), (74, 18), (110, 14), (146, 18), (174, 38), (110, 30)], tension=0.4), fab)
    elif kind == "beret":
        d = smooth_path([(80, 30), (90, 14), (112, 8), (136, 14), (144, 26), (130, 30), (110, 28), (90, 32)], tension=0.45)
        out.append(piece(defs, d, fab))
        out.append('<rect x="109" y="5" width="3" height="5" rx="1" fill="%s"/>' % shade(c, 0.3))
    elif kind == "beanie":
        d = smooth_path([(84, 38), (86, 16), (110, 6), (134, 16), (136, 38)], tension=0.45)
        out.append(piece(defs, d, fab))
        out.append(piece(defs, poly_path([(83, 30), (137, 30), (137, 40), (83, 40)]), dict(fab, color=shade(c, 0.08))))
        for k in range(11):
            out.append(line("M%s,31 v8" % fmt(86 + k * 5), shade(c, 0.3), 1))
        pom = p.get("pompom", tint(c, 0.4))
        out.append('<circle cx="110" cy="4" r="7" fill="%s" stroke="%s" stroke-width="1.6"/>' % (col(pom), shade(pom, 0.35)))
    elif kind == "cap":
        crown = smooth_path([(84, 34), (86, 16), (110, 8), (134, 16), (136, 34)], tension=0.45)
        visor = smooth_path([(86, 32), (110, 30), (134, 32), (130, 42), (110, 44), (90, 42)], tension=0.4)
        out.append(piece(defs, crown, fab))
        out.append(piece(defs, visor, dict(fab, color=p.get("visor", shade(c, 0.1)))))
        out.append('<circle cx="110" cy="9" r="2" fill="%s"/>' % shade(c, 0.3))
        if p.get("logo"):
            out.append('<path d="M104,24 l6,-8 l6,8 Z" fill="%s"/>' % p["logo"])
    elif kind == "tiara":
        pts = [(90, 26), (94, 14), (99, 22), (104, 8), (110, 18), (116, 8), (121, 22), (126, 14), (130, 26)]
        out.append(piece(defs, poly_path(pts + [(128, 28), (110, 25), (92, 28)]), fab))
        for x, y in ((104, 13), (110, 20), (116, 13)):
            out.append('<circle cx="%s" cy="%s" r="2" fill="#E84A8A" stroke="#FFFFFF" stroke-width="0.6"/>' % (x, y))
    elif kind == "sailor":
        d = smooth_path([(86, 30), (88, 16), (110, 12), (132, 16), (134, 30)], tension=0.4)
        out.append(piece(defs, d, fab))
        out.append(piece(defs, poly_path([(86, 26), (134, 26), (134, 33), (86, 33)]), dict(fab, color=p.get("band", "#23345E"))))
    elif kind == "pith":
        d = smooth_path([(82, 32), (84, 14), (110, 4), (136, 14), (138, 32)], tension=0.45)
        out.append(piece(defs, smooth_path([(74, 34), (110, 28), (146, 34), (140, 40), (110, 38), (80, 40)], tension=0.4), fab))
        out.append(piece(defs, d, fab))
        out.append('<rect x="83" y="25" width="54" height="4" fill="%s"/>' % shade(c, 0.35))
    return "".join(out), back


TEMPLATES = {"tops": top, "bottoms": bottom, "shoes": shoes, "suit": suit, "glasses": glasses,
             "necklace": necklace, "bracelet": bracelet, "handbag": handbag, "stockings": stockings,
             "headpiece": headpiece}
