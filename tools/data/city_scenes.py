"""The six tour cities as illustrated scenes: a warm sky, a row of houses in the back, the city's
landmarks, and a street in front with something only that city has. Every shape is filled from the
game's palette and outlined a shade darker.

    scene(stage, w, h, uid)  an SVG fragment filling 0,0 .. w,h (uid keeps gradient ids unique)
"""
import math
import re

IVORY, CREAM, BLUSH, ROSE, WINE = "#fffaf2", "#fbeee4", "#f1d2c6", "#d9738a", "#a63c50"
WALNUT, WALNUT_LIGHT, BRASS, BRASS_LIGHT = "#6b4226", "#8a5a36", "#b58a27", "#d2a54a"
GOLD, GOLD_LIGHT = "#f2b632", "#ffe08a"

# Per city: sky top, sky bottom, house tones (back row), accent, ground.
LOOKS = {
    1: ("#f6c9a8", "#fde9d6", ["#e8b9a0", "#d9a48c", "#f0cdb6", "#c98f7a"], "#3f6fb5", "#e7d3c3"),
    2: ("#e7c2cf", "#f8e6ea", ["#d8b6ae", "#c9a39b", "#e6cbc2", "#b98e86"], "#b5443f", "#ddd0cc"),
    3: ("#f9d49a", "#fff0d2", ["#f0d2b2", "#e3bd98", "#f6dfc4", "#d8ab86"], "#2a9d8f", "#9fd6cd"),
    4: ("#e9c7dd", "#fbeaf0", ["#ead0c0", "#dcbba8", "#f2ddd0", "#cfa894"], "#8c5aa8", "#e9d9cc"),
    5: ("#f7b9c9", "#fde6ec", ["#ecc4c4", "#ddaeb2", "#f4d6d4", "#c99aa2"], "#d94f7a", "#e8d5d3"),
    6: ("#f8d7a0", "#fff1d9", ["#f2dcc0", "#e6c8a6", "#f7e6cf", "#d9b48f"], "#c99a2e", "#eadcc4"),
}


def hexrgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def shade(c, k=0.3):
    r, g, b = hexrgb(c)
    return "#%02x%02x%02x" % tuple(int(v * (1 - k)) for v in (r, g, b))


def tint(c, k=0.3):
    r, g, b = hexrgb(c)
    return "#%02x%02x%02x" % tuple(int(v + (255 - v) * k) for v in (r, g, b))


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def P(d, fill, line=None, sw=2, extra=""):
    """A filled path outlined a shade darker than its fill."""
    line = line or shade(fill, 0.32)
    return f'<path d="{d}" fill="{fill}" stroke="{line}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def R(x, y, w, h, fill, rx=0, line=None, sw=2):
    line = line or shade(fill, 0.32)
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" '
            f'stroke="{line}" stroke-width="{sw}"/>')


def C(x, y, r, fill, line=None, sw=2):
    line = line or shade(fill, 0.32)
    return f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{fill}" stroke="{line}" stroke-width="{sw}"/>'


def L(d, colour, sw=2, extra=""):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round" {extra}/>'


# On screen, a landmark's 2-unit outline is this wide whatever the landmark's scale.
OUTLINE = [2.0]


def at(x, y, s, inner):
    """Places a landmark drawn around its base centre (0, 0), one unit a pixel at scale 1."""
    k = OUTLINE[0] / 2.0 / s
    inner = re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % f(float(m.group(1)) * k), inner)
    return f'<g transform="translate({f(x)} {f(y)}) scale({s:.3f})">{inner}</g>'


def windows(x0, y0, cols, rows, dx, dy, w, h, fill=GOLD_LIGHT):
    out = "".join(f'<rect x="{f(x0 + c * dx)}" y="{f(y0 + r * dy)}" width="{f(w)}" height="{f(h)}" rx="1"/>'
                  for r in range(rows) for c in range(cols))
    return f'<g fill="{fill}" opacity="0.9">{out}</g>'


# ---------------------------------------------------------------- landmarks (base at 0, 0)

def empire_state():
    b = "#e9d3bd"
    return (P("M-34 0 V-70 H-26 V-88 H-18 V-120 H-10 V-138 H10 V-120 H18 V-88 H26 V-70 H34 V0 Z", b)
            + R(-4, -156, 8, 18, b) + L("M0 -156 V-180", shade(b, 0.32), 3)
            + windows(-28, -64, 6, 6, 10, 10, 4, 5) + windows(-12, -114, 3, 4, 9, 9, 3, 5))


def chrysler():
    b = "#d6c3b4"
    out = P("M-22 0 V-96 H22 V0 Z", b)
    out += P("M-16 -96 C-16 -126 16 -126 16 -96 Z", "#e6e0d8")
    out += L("M-11 -100 C-11 -118 11 -118 11 -100 M-6 -104 C-6 -116 6 -116 6 -104", "#a89a8c", 1.5)
    out += L("M0 -122 V-146", "#8a7a6a", 2.5)
    return out + windows(-16, -88, 4, 8, 9, 11, 4, 6)


def brownstone(w, h, fill):
    out = P(f"M{-w / 2} 0 V{-h} H{w / 2} V0 Z", fill)
    out += R(-w / 2 - 2, -h - 5, w + 4, 6, shade(fill, 0.15))
    out += windows(-w / 2 + 5, -h + 8, int((w - 6) // 10), int((h - 20) // 15), 10, 15, 5, 8, IVORY)
    return out


def taxi():
    y = "#f2b632"
    return (P("M-30 -6 V-16 Q-28 -22 -20 -22 L-14 -32 H12 L20 -22 Q30 -22 32 -14 V-6 Z", y)
            + P("M-11 -29 H-1 V-22 H-17 Z M2 -29 H10 L16 -22 H2 Z", "#cfe3ef", "#6b8aa0", 1.2)
            + R(-6, -36, 12, 5, IVORY, 1, WALNUT_LIGHT, 1)
            + '<path d="M-30 -12 H32" stroke="#222" stroke-width="2" stroke-dasharray="3 3"/>'
            + C(-18, -5, 6, "#3b2f2a") + C(20, -5, 6, "#3b2f2a"))


def big_ben():
    s = "#dcc09a"
    out = P("M-14 0 V-120 H14 V0 Z", s)
    out += P("M-17 -120 V-150 H17 V-120 Z", s)
    out += C(0, -135, 11, IVORY, WALNUT_LIGHT) + L("M0 -135 V-142 M0 -135 H6", WALNUT, 1.5)
    out += P("M-15 -150 L0 -192 L15 -150 Z", "#6f7d7a")
    out += L("M0 -192 V-204", "#4f5b59", 2)
    out += windows(-8, -110, 2, 6, 11, 17, 5, 10, "#f5e2b8")
    return out


def tower_bridge():
    s = "#d9c4a4"
    out = ""
    for x in (-50, 50):
        out += P(f"M{x - 12} 0 V-70 H{x + 12} V0 Z", s)
        out += P(f"M{x - 14} -70 L{x} -100 L{x + 14} -70 Z", "#6f7d7a")
        out += R(x - 5, -58, 10, 14, "#f5e2b8", 5, shade(s, 0.32), 1.5)
    out += R(-38, -72, 76, 8, "#7fa3b8")
    out += P("M-38 -30 Q0 -14 38 -30 V-24 Q0 -8 -38 -24 Z", "#7fa3b8")
    out += P("M-100 -30 Q-80 -20 -62 -30 V-24 Q-80 -14 -100 -24 Z M62 -30 Q80 -20 100 -30 V-24 Q80 -14 62 -24 Z", "#7fa3b8")
    return out


def london_eye():
    out = C(0, -70, 62, "none", "#9aa6b4", 3)
    for k in range(12):
        a = k * math.pi / 6
        out += L(f"M0 -70 L{f(62 * math.cos(a))} {f(-70 + 62 * math.sin(a))}", "#b5bec8", 1)
        out += C(62 * math.cos(a), -70 + 62 * math.sin(a), 4.5, IVORY, "#8592a0", 1.5)
    out += L("M-22 0 L0 -70 L22 0", "#8592a0", 3)
    return out


def bus():
    r = "#c8323a"
    out = P("M-40 -6 V-56 Q-40 -62 -34 -62 H36 Q42 -62 42 -56 V-6 Z", r)
    out += windows(-34, -55, 6, 1, 12, 0, 9, 12, "#f6e8d8") + windows(-24, -34, 5, 1, 12, 0, 9, 12, "#f6e8d8")
    out += R(-38, -36, 10, 28, "#f6e8d8", 1, shade(r, 0.3), 1.5)
    out += '<path d="M-40 -40 H42" stroke="#f2b632" stroke-width="2"/>'
    return out + C(-24, -5, 7, "#3b2f2a") + C(26, -5, 7, "#3b2f2a")


def opera_house():
    shell = "#fbf6ee"
    line = "#b9aa98"
    out = R(-92, -14, 184, 14, "#e6c9a6")
    for x, hh, ww in ((-70, 58, 46), (-40, 78, 52), (-8, 60, 42), (22, 66, 44), (52, 44, 36)):
        out += P(f"M{x} -14 Q{x + 2} {-14 - hh} {x + ww * 0.55} {-14 - hh} Q{x + ww * 0.8} {-14 - hh * 0.6} {x + ww} -14 Z",
                 shell, line)
        out += L(f"M{x + 6} -14 Q{x + 8} {-14 - hh * 0.7} {x + ww * 0.5} {-14 - hh * 0.92}", "#ddd2c4", 1.2)
    return out


def harbour_bridge():
    s = "#8e9aa6"
    out = L("M-130 -40 Q0 -150 130 -40", s, 6) + L("M-120 -40 Q0 -128 120 -40", s, 3)
    for k in range(-5, 6):
        x = k * 20
        ytop = -40 - 110 * (1 - (x / 130.0) ** 2) * 0.86
        out += L(f"M{x} -40 L{x} {f(ytop)}", "#a9b3bd", 1.4)
    out += R(-150, -44, 300, 6, "#9aa6b1")
    for x in (-142, 124):
        out += R(x, -66, 18, 66, "#e3cfae")
    return out


def sailboat(c):
    return (P("M-16 -2 H16 L10 6 H-10 Z", IVORY) + L("M0 -2 V-34", WALNUT, 1.5)
            + P("M2 -32 L18 -6 H2 Z", IVORY, "#b9aa98", 1.5) + P("M-2 -28 L-14 -6 H-2 Z", c, None, 1.5))


def palm():
    out = L("M0 0 Q4 -30 -2 -60", WALNUT_LIGHT, 5)
    for dx, dy in ((-24, 8), (24, 6), (-18, -6), (18, -10), (0, -14)):
        out += P(f"M-2 -60 Q{dx * 0.6} {-72 + dy * 0.5} {dx} {-60 + dy} Q{dx * 0.5} {-64 + dy * 0.3} -2 -58 Z", "#5fa86a")
    return out


def duomo():
    m = "#f6ead9"
    out = P("M-70 0 V-60 L0 -96 L70 -60 V0 Z", m)
    for x in range(-66, 70, 12):
        top = -60 - (36 * (1 - abs(x) / 70.0)) - 16
        out += P(f"M{x - 2.5} {f(top + 16)} V{f(top + 4)} L{x} {f(top - 4)} L{x + 2.5} {f(top + 4)} V{f(top + 16)} Z",
                 m, "#b9a48c", 1.2)
    out += P("M-3 -96 V-116 L0 -132 L3 -116 V-96 Z", GOLD, "#b07a12", 1.2)
    for x in (-44, -22, 0, 22, 44):
        out += P(f"M{x - 6} 0 V-24 Q{x} -34 {x + 6} -24 V0 Z", "#d9c2a6", "#b9a48c", 1.2)
    out += C(0, -56, 8, "#e7b9a8", "#b9a48c", 1.5)
    return out


def galleria():
    s = "#eed7bf"
    out = P("M-40 0 V-56 H40 V0 Z", s)
    out += P("M-16 -56 Q0 -90 16 -56 Z", "#c7d4d6", "#8fa0a4", 1.5)
    out += P("M-14 0 V-32 Q0 -48 14 -32 V0 Z", "#fff3d6", shade(s, 0.32), 1.5)
    out += windows(-34, -48, 2, 2, 10, 18, 5, 10, IVORY) + windows(22, -48, 2, 2, 10, 18, 5, 10, IVORY)
    return out


def tram():
    t = "#e58a2e"
    out = P("M-44 -6 V-40 Q-44 -46 -38 -46 H38 Q44 -46 44 -40 V-6 Z", t)
    out += windows(-38, -40, 6, 1, 13, 0, 10, 14, "#f6e8d8")
    out += L("M0 -46 L-8 -60 H10", "#4b4b4b", 1.5)
    return out + C(-26, -5, 6, "#3b2f2a") + C(26, -5, 6, "#3b2f2a")


def tokyo_tower():
    r, w = "#d8453a", IVORY
    out = P("M-40 0 L-6 -150 H6 L40 0 H26 L0 -100 L-26 0 Z", r)
    out += R(-24, -64, 48, 8, w, 1, shade(r, 0.3), 1.5) + R(-12, -112, 24, 7, w, 1, shade(r, 0.3), 1.5)
    out += L("M-30 -40 L20 -64 M30 -40 L-20 -64 M-18 -90 L10 -108 M18 -90 L-10 -108", shade(r, 0.2), 1.2)
    out += L("M0 -150 V-178", shade(r, 0.3), 2)
    return out


def fuji():
    return (P("M-120 0 L-30 -80 Q0 -92 30 -80 L120 0 Z", "#a8a3c8")
            + P("M-30 -80 Q0 -92 30 -80 L44 -68 L30 -62 L18 -70 L4 -60 L-10 -70 L-24 -62 L-42 -70 Z", IVORY, "#9b96b8"))


def pagoda():
    out = ""
    for i, (w, y) in enumerate(((44, 0), (36, -24), (28, -46), (20, -66))):
        out += R(-w / 2 + 6, y - 20, w - 12, 20, "#c9473e")
        out += P(f"M{-w / 2 - 8} {y - 18} Q0 {y - 28} {w / 2 + 8} {y - 18} L{w / 2} {y - 24} H{-w / 2} Z", "#4a3a3a")
    return out + L("M0 -90 V-104", "#4a3a3a", 2)


def blossom_tree():
    out = L("M0 0 Q-2 -20 2 -36 M2 -30 Q12 -40 20 -44 M0 -26 Q-12 -36 -18 -40", "#6b4226", 4)
    for x, y, r in ((-18, -46, 14), (0, -54, 17), (18, -46, 14), (-6, -38, 12), (10, -36, 11)):
        out += C(x, y, r, "#f6b7c8", "#d9738a", 1.5)
    out += '<g fill="#fff3f6">' + "".join(f'<circle cx="{x}" cy="{y}" r="2"/>' for x, y in
                                            ((-20, -50), (-4, -60), (6, -52), (18, -44), (-10, -40), (12, -36))) + "</g>"
    return out


def lantern(c="#d8453a"):
    return L("M0 -40 V-34", WALNUT, 1.5) + P("M-7 -34 Q-10 -22 -7 -10 H7 Q10 -22 7 -34 Z", c) + \
        L("M-6 -28 H6 M-7 -22 H7 M-6 -16 H6", GOLD_LIGHT, 1)


def eiffel():
    b = BRASS
    out = P("M-44 0 Q-20 -40 -10 -90 L-4 -170 H4 L10 -90 Q20 -40 44 0 H30 Q16 -26 0 -30 Q-16 -26 -30 0 Z", b)
    out += R(-22, -64, 44, 7, BRASS_LIGHT, 1) + R(-12, -116, 24, 6, BRASS_LIGHT, 1)
    out += L("M-24 -20 L12 -56 M24 -20 L-12 -56 M-10 -76 L6 -108 M10 -76 L-6 -108", shade(b, 0.25), 1.2)
    out += L("M0 -170 V-190", shade(b, 0.32), 2)
    return out


def arc():
    s = "#efdcc0"
    out = P("M-36 0 V-62 H36 V0 H14 V-28 Q0 -46 -14 -28 V0 Z", s)
    out += R(-38, -70, 76, 10, tint(s, 0.3))
    out += L("M-30 -52 H-18 M18 -52 H30", shade(s, 0.25), 1.5)
    return out


def awning(w, c):
    stripes = ""
    n = int(w // 12)
    for i in range(n):
        stripes += P(f"M{-w / 2 + i * 12} -40 h12 l0 14 q-6 6 -12 0 Z", c if i % 2 == 0 else IVORY, shade(c, 0.3), 1.2)
    return (R(-w / 2, -40, w, 40, "#f7e6cf") + R(-w / 2 + 8, -26, w / 2 - 14, 26, "#cfe3ef", 1, "#8aa0ad", 1.5)
            + R(6, -30, 14, 30, WALNUT_LIGHT, 1) + stripes)


def lamp():
    return (L("M0 0 V-56", "#4b4b4b", 3) + P("M-6 -56 H6 L4 -66 H-4 Z", GOLD_LIGHT, "#4b4b4b", 1.5)
            + '<circle cx="0" cy="-61" r="10" fill="#ffe08a" opacity="0.25"/>')


def planter():
    return (P("M-10 0 L-12 -14 H12 L10 0 Z", WALNUT_LIGHT)
            + C(0, -22, 11, "#6fae74") + C(-6, -18, 3, ROSE, None, 1) + C(5, -25, 3, ROSE, None, 1))


# ---------------------------------------------------------------- the scene

def back_houses(stage, w, ground, s):
    """A row of soft houses along the whole width, in the city's own tones."""
    tones = LOOKS[stage][2]
    out, x, k = "", -4.0, 0
    while x < w:
        bw = (26 + (k * 37) % 22) * s
        bh = (40 + (k * 53) % 46) * s
        fill = tones[k % len(tones)]
        if stage == 4 or stage == 6:  # pitched roofs for the old towns
            roof = f"L{f(x + bw / 2)} {f(ground - bh - 12 * s)}"
        else:
            roof = ""
        out += P(f"M{f(x)} {f(ground)} V{f(ground - bh)} {roof} L{f(x + bw)} {f(ground - bh)} V{f(ground)} Z", fill,
                 sw=max(1.2, 2 * s))
        cols = max(1, int(bw / (11 * s)))
        rows = max(1, int((bh - 10 * s) / (14 * s)))
        out += windows(x + 5 * s, ground - bh + 7 * s, cols, rows, 11 * s, 14 * s, 4.5 * s, 6 * s, IVORY)
        x += bw + 2 * s
        k += 1
    return f'<g opacity="0.85">{out}</g>'


def scene(stage, w, h, uid, ground_at=0.78, cars=(0.3, 0.62), sun=(0.42, 0.3)):
    """City `stage` filling 0,0 .. w,h; the ground line lies at `ground_at` of h, the street below
    it with the city's vehicles at the x fractions `cars`."""
    top, bottom, _, accent, ground_c = LOOKS[stage]
    ground = h * ground_at
    s = ground / 220.0  # landmark scale: a 200 px tall landmark reaches the top of the sky
    g = f"sky{uid}"
    out = (f'<defs><linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
           f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
           f'<rect width="{f(w)}" height="{f(h)}" fill="url(#{g})"/>')
    # Sun low in the sky and a few soft clouds.
    out += f'<circle cx="{f(w * sun[0])}" cy="{f(ground * sun[1])}" r="{f(26 * s)}" fill="{GOLD_LIGHT}" opacity="0.85"/>'
    for cx, cy, r in ((0.3, 0.18, 1.0), (0.62, 0.12, 0.8), (0.86, 0.24, 0.9)):
        rr = 14 * s * r
        out += (f'<g fill="{IVORY}" opacity="0.75"><ellipse cx="{f(w * cx)}" cy="{f(ground * cy)}" rx="{f(rr * 2.4)}" ry="{f(rr)}"/>'
                f'<ellipse cx="{f(w * cx + rr)}" cy="{f(ground * cy - rr * 0.6)}" rx="{f(rr * 1.3)}" ry="{f(rr)}"/></g>')
    if stage == 5:
        out += at(w * 0.78, ground - 30 * s, s * 1.3, fuji())
    out += back_houses(stage, w, ground, s * (0.6 if stage == 3 else 0.9))
    if stage == 3:  # the harbour bridge spans the bay over the low houses
        out += at(w * 0.71, ground - 4 * s, s, harbour_bridge())
    # Landmarks, biggest on the right third so a title fits on the left.
    if stage == 1:
        out += at(w * 0.685, ground, s, chrysler()) + at(w * 0.82, ground, s * 1.08, empire_state())
        out += at(w * 0.47, ground, s, brownstone(40, 60, "#c98f7a")) + at(w * 0.95, ground, s, brownstone(34, 46, "#d9a48c"))
    elif stage == 2:
        out += at(w * 0.66, ground, s * 0.9, london_eye()) + at(w * 0.86, ground, s, big_ben())
        out += at(w * 0.35, ground, s * 0.75, tower_bridge())
    elif stage == 3:
        out += at(w * 0.87, ground, s * 0.95, opera_house()) + at(w * 0.38, ground, s, palm())
        out += at(w * 0.6, ground, s * 0.8, palm())
    elif stage == 4:
        out += at(w * 0.76, ground, s * 1.05, duomo()) + at(w * 0.48, ground, s, galleria())
    elif stage == 5:
        out += at(w * 0.84, ground, s, tokyo_tower()) + at(w * 0.65, ground, s, pagoda())
        out += at(w * 0.4, ground, s * 0.9, blossom_tree())
    else:
        out += at(w * 0.82, ground, s, eiffel()) + at(w * 0.56, ground, s, arc())
    return out + street_front(stage, w, h, ground, s, accent, ground_c, cars)


def street_front(stage, w, h, ground, s, accent, ground_c, cars):
    if stage == 3:  # the harbour's water with a sailing boat
        out = R(-2, ground, w + 4, h - ground + 2, "#8fd0c8", 0, "#5aa89e")
        out += "".join(L(f"M{f(x)} {f(ground + (h - ground) * yy)} q{f(6 * s)} {f(-3 * s)} {f(12 * s)} 0", IVORY, 1.5)
                       for x, yy in ((w * 0.1, 0.4), (w * 0.3, 0.7), (w * 0.6, 0.5), (w * 0.8, 0.8)))
        out += at(w * cars[0] * 0.75, ground + (h - ground) * 0.55, s * 0.9, sailboat(accent))
        out += at(w * cars[1] * 0.94, ground + (h - ground) * 0.65, s * 0.7, sailboat(ROSE))
        return out
    out = R(-2, ground, w + 4, h - ground + 2, ground_c, 0, shade(ground_c, 0.25))
    out += L(f"M0 {f(ground + 6 * s)} H{f(w)}", tint(ground_c, 0.5), max(1.0, 3 * s))
    base = ground + (h - ground) * 0.8
    if stage == 1:
        out += at(w * cars[0], base, s, taxi()) + at(w * cars[1], base, s * 0.9, taxi())
    elif stage == 2:
        out += at(w * (cars[0] + cars[1]) / 2, base, s * 0.9, bus())
    elif stage == 4:
        out += at(w * (cars[0] + cars[1]) / 2, base, s * 0.85, tram())
    elif stage == 5:
        # A string of paper lanterns across the street.
        a, b = cars[0] - 0.08, cars[1] + 0.04
        mid = (a + b) / 2
        out += L(f"M{f(w * a)} {f(ground - 44 * s)} Q{f(w * mid)} {f(ground - 30 * s)} {f(w * b)} {f(ground - 44 * s)}",
                 WALNUT, max(1.0, 1.5 * s))
        for k in range(4):
            x = a + (b - a) * (k + 1) / 5.0
            sag = 1 - ((x - mid) / ((b - a) / 2)) ** 2
            out += at(w * x, ground - 44 * s + 7 * s * sag + 40 * s, s, lantern())
    else:
        out += at(w * (cars[0] + cars[1]) / 2, base, s * 1.1, awning(84, WINE))
    out += at(w * 0.08, base, s, lamp()) + at(w * 0.97, base, s, planter())
    return out


HEROES = {1: (empire_state, 190), 2: (big_ben, 205), 3: (opera_house, 92), 4: (duomo, 132), 5: (tokyo_tower, 178),
          6: (eiffel, 190)}


def thumb(stage, w, h, uid):
    """A small vignette of the city for the tour board: its best-known landmark over a few houses."""
    top, bottom, _, accent, ground_c = LOOKS[stage]
    ground = h - 8
    make, tall = HEROES[stage]
    s = (ground - 4) / float(tall)
    if stage == 3:
        s = min(s, w * 0.8 / 190.0)
    g, clip = f"sky{uid}", f"clip{uid}"
    out = (f'<defs><linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
           f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
           f'<clipPath id="{clip}"><rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="8"/></clipPath></defs>'
           f'<g clip-path="url(#{clip})"><rect width="{w}" height="{h}" fill="url(#{g})"/>')
    out += f'<circle cx="{f(w * 0.2)}" cy="{f(h * 0.3)}" r="{f(h * 0.13)}" fill="{GOLD_LIGHT}"/>'
    old = OUTLINE[0]
    OUTLINE[0] = 1.2
    out += back_houses(stage, w, ground, h / 150.0)
    out += at(w * 0.58, ground, s, make())
    OUTLINE[0] = old
    water = stage == 3
    gc = "#8fd0c8" if water else ground_c
    out += f'<rect x="0" y="{f(ground)}" width="{w}" height="{f(h - ground)}" fill="{gc}" stroke="{shade(gc, 0.25)}" stroke-width="1"/>'
    out += (f'</g><rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="8" fill="none" stroke="{WALNUT_LIGHT}" '
            f'stroke-width="1.5"/>')
    return out
