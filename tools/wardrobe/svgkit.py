"""Small SVG toolkit shared by the garment and figure generators.

Everything is drawn in figure coordinates (the body template's space); a picture
is cut out of that space by giving its canvas rectangle as the viewBox.
"""
import math

# One palette for the whole game.
PALETTE = {
    "ivory": "#FBF3E6", "blush": "#F4D6CF", "walnut": "#6B4330", "brass": "#C9A24B",
    "black": "#2B2628", "white": "#F7F4EE", "navy": "#23345E", "red": "#C8283A",
    "pink": "#F28DB2", "pastelpink": "#F7C6D6", "pastelblue": "#BFD9F2",
    "mint": "#BDE8D2", "lilac": "#D6C4EE", "butter": "#F7E7A6", "neonpink": "#FF3FA4",
    "neongreen": "#9BF23A", "neonyellow": "#F4F23A", "neonorange": "#FF8A1E",
    "gold": "#D9A93A", "silver": "#C4CAD3", "champagne": "#EBD6B0",
    "tan": "#C58E5A", "rust": "#B4532E", "olive": "#7C7A3A", "mustard": "#D3A02E",
    "khaki": "#BFAF7F", "sand": "#E3D2AA", "oat": "#E8DCC6", "brown": "#7A4B2E",
    "denim": "#3E6396", "lightdenim": "#7FA2C8", "burgundy": "#6E1F35",
    "plum": "#4A2240", "teal": "#2F8F8A", "grey": "#8A8790", "charcoal": "#4A4850",
    "camel": "#C39A63", "cream": "#F2E8D5", "cobalt": "#2D5BD7", "emerald": "#1F8A5B",
}


def rgb(c):
    c = PALETTE.get(c, c)
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, f):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * f for i in range(3)))


def shade(c, f=0.28):
    """A darker shade of c (the outline colour is shade(fill))."""
    return mix(c, "#1E1014", f)


def tint(c, f=0.3):
    return mix(c, "#FFFFFF", f)


def col(c):
    return hexc(rgb(c))


def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def smooth_path(points, closed=True, tension=0.5):
    """Catmull-Rom through the points, as cubic Bezier path data."""
    n = len(points)
    if n < 3:
        return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    d = ["M%s,%s" % (fmt(points[0][0]), fmt(points[0][1]))]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        k = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        d.append("C%s,%s %s,%s %s,%s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]),
                                          fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def poly_path(points, closed=True):
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if closed else "")


def mirror(points, cx=110.0):
    return [(2 * cx - x, y) for x, y in points]


def lerp(a, b, t):
    return a + (b - a) * t


def interp(table, y):
    """Linear interpolation in a sorted (key, value) table, clamped at the ends."""
    if y <= table[0][0]:
        return table[0][1]
    for (y0, v0), (y1, v1) in zip(table, table[1:]):
        if y <= y1:
            return lerp(v0, v1, (y - y0) / float(y1 - y0))
    return table[-1][1]


class Defs:
    """Collects gradient, pattern and clip definitions with unique ids."""

    def __init__(self, prefix="d"):
        self.items = []
        self.n = 0
        self.prefix = prefix

    def new_id(self, kind):
        self.n += 1
        return "%s%s%d" % (self.prefix, kind, self.n)

    def add(self, text):
        self.items.append(text)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.new_id("g")
        u = ' gradientUnits="%s"' % units if units else ""
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, col(c), a)
                    for o, c, a in stops)
        self.add('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                 % (gid, x1, y1, x2, y2, u, s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.new_id("r")
        f = ' fx="%s" fy="%s"' % (fx, fy) if fx is not None else ""
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, col(c), a)
                    for o, c, a in stops)
        self.add('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                 % (gid, cx, cy, r, f, s))
        return "url(#%s)" % gid

    def pattern(self, w, h, content, transform=None):
        pid = self.new_id("p")
        t = ' patternTransform="%s"' % transform if transform else ""
        self.add('<pattern id="%s" width="%s" height="%s" patternUnits="userSpaceOnUse"%s>%s</pattern>'
                 % (pid, fmt(w), fmt(h), t, content))
        return "url(#%s)" % pid

    def clip(self, d):
        cid = self.new_id("c")
        self.add('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def text(self):
        return "".join(self.items)


SHADOW_FILTER = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%" '
                 'color-interpolation-filters="sRGB">'
                 '<feGaussianBlur in="SourceAlpha" stdDeviation="1.3"/>'
                 '<feOffset dx="0.6" dy="1.6" result="o"/>'
                 '<feFlood flood-color="#3A2418" flood-opacity="0.30"/>'
                 '<feComposite in2="o" operator="in" result="s"/>'
                 '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


# Size of the model figures' pictures against the figure space they are drawn in (220 x 460, the
# dress-up size): the body, heads, hair and every garment on the body, and with them the
# positions of "modelLayout" and the on-body offsets. Node scale reaches neither child positions
# nor hit tests, so a figure drawn as plain nodes (the customers in their booths) shows at the
# size of these pictures. The dress-up set is drawn at DRESSUP_FIGURE_SCALE from the same sources.
FIGURE_SCALE = 0.5
DRESSUP_FIGURE_SCALE = 1.0
# What the dress-up set's resources are called: this in front of the booth set's names.
DRESSUP_PREFIX = "DressUp"

_figure_scale = FIGURE_SCALE


def use_figure_scale(scale):
    """Draws the figure pictures that follow at scale (a generator picks its set once)."""
    global _figure_scale
    _figure_scale = scale


def figure_scale():
    return _figure_scale


def set_name(prefix, name):
    """The name of a figure resource in the set with prefix ("" for the booth set):
    "modelLayout" -> "DressUpModelLayout", "Model_Hair" -> "DressUpModel_Hair"."""
    return prefix + name[0].upper() + name[1:] if prefix else name


def figure_document(canvas, body, defs):
    """An SVG picture of a part of the model figure, at the current set's scale."""
    return document(canvas, body, defs, _figure_scale)


def document(canvas, body, defs, scale=1.0):
    """An SVG picture of the figure-space rectangle canvas = (x, y, w, h)."""
    x, y, w, h = canvas
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
            '<defs>%s%s</defs>%s</svg>\n'
            % (int(round(w * scale)), int(round(h * scale)), fmt(x), fmt(y), fmt(w), fmt(h),
               SHADOW_FILTER, defs.text(), body))


# ---------------------------------------------------------------- patterns

def pat_stripes(defs, color, width=5, gap=5, angle=0, alpha=1.0):
    p = width + gap
    return defs.pattern(p, p, '<rect x="0" y="0" width="%s" height="%s" fill="%s" fill-opacity="%s"/>'
                        % (fmt(p), fmt(width), col(color), alpha),
                        transform="rotate(%s)" % angle if angle else None)


def pat_checks(defs, c1, c2, size=12, angle=0):
    s = size
    body = ('<rect x="0" y="0" width="%s" height="%s" fill="%s" fill-opacity="0.55"/>'
            '<rect x="0" y="0" width="%s" height="%s" fill="%s" fill-opacity="0.55"/>'
            '<rect x="0" y="%s" width="%s" height="1.2" fill="%s" fill-opacity="0.7"/>'
            '<rect x="%s" y="0" width="1.2" height="%s" fill="%s" fill-opacity="0.7"/>'
            % (fmt(s), fmt(s / 2.0), col(c1), fmt(s / 2.0), fmt(s), col(c1),
               fmt(s * 0.75), fmt(s), col(c2), fmt(s * 0.75), fmt(s), col(c2)))
    return defs.pattern(s, s, body, transform="rotate(%s)" % angle if angle else None)


def pat_dots(defs, color, r=2.6, step=11):
    body = ('<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            % (fmt(step / 4.0), fmt(step / 4.0), fmt(r), col(color),
               fmt(step * 0.75), fmt(step * 0.75), fmt(r), col(color)))
    return defs.pattern(step, step, body)


def flower(x, y, r, petal, center):
    out = []
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.5"/>'
                   % (fmt(x + math.cos(a) * r * 0.62), fmt(y + math.sin(a) * r * 0.62), fmt(r * 0.5),
                      col(petal), shade(petal, 0.25)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r * 0.32), col(center)))
    return "".join(out)


def pat_floral(defs, petal, center, leaf="#5E9A4E", step=18, r=4.2, petal2=None):
    petal2 = petal2 or tint(petal, 0.35)
    body = ('<path d="M%s,%s q3,-4 7,-2 q-3,4 -7,2 Z" fill="%s"/>'
            % (fmt(step * 0.55), fmt(step * 0.2), leaf, ) +
            '<path d="M%s,%s q-3,4 -7,3 q2,-5 7,-3 Z" fill="%s"/>' % (fmt(step * 0.15), fmt(step * 0.72), leaf) +
            flower(step * 0.25, step * 0.25, r, petal, center) +
            flower(step * 0.75, step * 0.72, r * 0.85, petal2, center))
    return defs.pattern(step, step, body)


def pat_sequins(defs, base, step=5.0):
    """Overlapping sequin discs in staggered rows, light and dark, with glints."""
    light, mid, dark = tint(base, 0.6), tint(base, 0.2), shade(base, 0.3)
    h = step * 0.86
    discs = [(step * 0.25, h * 0.25, light), (step * 0.75, h * 0.25, dark),
             (0, h * 0.75, mid), (step * 0.5, h * 0.75, light), (step, h * 0.75, mid)]
    body = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.35"/>'
                   % (fmt(x), fmt(y), fmt(step * 0.3), c, shade(base, 0.45)) for x, y, c in discs)
    body += '<circle cx="%s" cy="%s" r="0.55" fill="#FFFFFF" fill-opacity="0.95"/>' % (fmt(step * 0.18), fmt(h * 0.18))
    return defs.pattern(step, h, body)


def pat_glints(defs, step=23):
    star = "M0,-4 L1,-1 L4,0 L1,1 L0,4 L-1,1 L-4,0 L-1,-1 Z"
    body = ('<path d="%s" transform="translate(6 5)" fill="#FFFFFF" fill-opacity="0.95"/>'
            '<path d="%s" transform="translate(17 15) scale(0.7)" fill="#FFFFFF" fill-opacity="0.85"/>' % (star, star))
    return defs.pattern(step, step, body)


def pat_denim(defs, base):
    body = ('<path d="M0,4 L4,0" stroke="%s" stroke-width="0.9" stroke-opacity="0.55"/>'
            '<path d="M-1,1 L1,-1 M3,5 L5,3" stroke="%s" stroke-width="0.9" stroke-opacity="0.55"/>'
            '<path d="M0,2 L2,0" stroke="%s" stroke-width="0.5" stroke-opacity="0.35"/>'
            % (tint(base, 0.35), tint(base, 0.35), shade(base, 0.3)))
    return defs.pattern(4, 4, body)


def pat_knit(defs, base, step=7):
    d = shade(base, 0.22)
    body = ('<path d="M0,0 l%s,%s l%s,%s" fill="none" stroke="%s" stroke-width="1.1"/>'
            % (fmt(step / 2.0), fmt(step / 2.0), fmt(step / 2.0), fmt(-step / 2.0), d) +
            '<path d="M0,%s l%s,%s l%s,%s" fill="none" stroke="%s" stroke-width="0.7" stroke-opacity="0.6"/>'
            % (fmt(step / 2.0), fmt(step / 2.0), fmt(step / 2.0), fmt(step / 2.0), fmt(-step / 2.0), tint(base, 0.3)))
    return defs.pattern(step, step * 0.8, body)


def pat_lace(defs, color, step=8):
    body = ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="0.9"/>'
            '<circle cx="0" cy="0" r="1.2" fill="%s"/><circle cx="%s" cy="%s" r="1.2" fill="%s"/>'
            % (fmt(step / 2.0), fmt(step / 2.0), fmt(step / 2.6), col(color), col(color),
               fmt(step), fmt(step), col(color)))
    return defs.pattern(step, step, body)


def pat_fishnet(defs, color, step=6):
    body = ('<path d="M0,0 L%s,%s M%s,0 L0,%s" stroke="%s" stroke-width="0.9"/>'
            % (fmt(step), fmt(step), fmt(step), fmt(step), col(color)))
    return defs.pattern(step, step, body)


def pat_velvet(defs, base):
    body = ('<rect width="6" height="6" fill="%s" fill-opacity="0.12"/>'
            '<circle cx="3" cy="3" r="2" fill="%s" fill-opacity="0.15"/>' % (tint(base, 0.4), shade(base, 0.4)))
    return defs.pattern(6, 6, body)


def pat_tweed(defs, base):
    body = ('<path d="M0,1 h2 M3,3 h2 M1,5 h2" stroke="%s" stroke-width="0.8" stroke-opacity="0.45"/>'
            '<path d="M2,0 v2 M5,2 v2 M0,3 v2" stroke="%s" stroke-width="0.8" stroke-opacity="0.35"/>'
            % (tint(base, 0.4), shade(base, 0.35)))
    return defs.pattern(6, 6, body)


def pat_camo(defs, base):
    a, b = shade(base, 0.2), tint(base, 0.25)
    body = ('<path d="M2,3 q5,-3 8,1 q-2,5 -7,3 Z" fill="%s" fill-opacity="0.55"/>'
            '<path d="M11,11 q5,-2 6,3 q-4,3 -7,0 Z" fill="%s" fill-opacity="0.55"/>' % (a, b))
    return defs.pattern(18, 18, body)
