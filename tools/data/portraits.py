"""The three characters' portraits, drawn from the model figures' body template: its heads in the
four skin tones, its faces (with a mood and a talking mouth) and its hair styles, over a bust in
each character's own outfit. The intro's and the runway's portraits use the same drawing.

    bust(name, mood, mouth, crop, size)  an SVG fragment showing the figure-space rectangle crop
                                         (x, y, w, h) at size (w, h)
"""
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wardrobe"))

import body as B  # noqa: E402

# name: skin tone, face, face colour overrides, hair style, hair colour, outfit, trim, glasses
CHARACTERS = {
    # Vexa, who owns the boutique: auburn waves, a wine blazer and a gold pendant.
    "Vexa": (0, 1, {}, 17, "#8E3A22", "#a63c50", "#f2b632", False),
    # Qel, the critic: a high bun, round glasses, a navy jacket with an ivory collar.
    "Qel": (2, 3, {}, 5, "#1E1412", "#2f4a6b", "#fffaf2", True),
    # Orvendo, the designer: a silver undercut, a green jacket and a blush cravat.
    "Orvendo": (1, 0, {"lips": "#B86A5E", "blush": 0.15}, 12, "#B8B4B0", "#3b5d4a", "#f1d2c6", False),
}


def nest(document, canvas):
    """An SVG document of the body template placed at its own figure-space canvas."""
    x, y, w, h = canvas
    return re.sub(r'^<svg [^>]*>', '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s" overflow="visible">'
                  % (x, y, w, h, x, y, w, h), document.strip())


def shade(c, k):
    c = c.lstrip("#")
    return "#%02x%02x%02x" % tuple(int(int(c[i:i + 2], 16) * (1 - k)) for i in (0, 2, 4))


def outfit(name, skin, coat, trim):
    o = shade(coat, 0.35)
    neck = ('<path d="M100,78 V106 Q110,112 120,106 V78 Z" fill="%s" stroke="%s" stroke-width="2"/>'
            '<path d="M100,96 Q110,104 120,96" fill="none" stroke="%s" stroke-width="1.2" stroke-opacity="0.5"/>'
            % (skin, shade(skin, 0.32), shade(skin, 0.32)))
    bust = ('<path d="M52,190 C52,128 68,110 96,110 Q110,116 124,110 C152,110 168,128 168,190 Z" fill="%s" stroke="%s" '
            'stroke-width="2" stroke-linejoin="round"/>' % (coat, o))
    if name == "Vexa":
        extra = ('<path d="M96,110 L110,142 L124,110" fill="%s" stroke="%s" stroke-width="1.5"/>'
                 '<path d="M96,110 L104,150 L84,128 Z M124,110 L116,150 L136,128 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                 '<path d="M101,112 Q110,130 119,112" fill="none" stroke="%s" stroke-width="1.5"/>'
                 '<circle cx="110" cy="130" r="4" fill="%s" stroke="#b07a12" stroke-width="1.2"/>'
                 % (skin, shade(skin, 0.32), shade(coat, 0.15), o, trim, trim))
    elif name == "Qel":
        extra = ('<path d="M94,110 L110,128 L126,110 L122,106 L110,118 L98,106 Z" fill="%s" stroke="#b9aa98" stroke-width="1.5"/>'
                 '<path d="M110,128 V190" stroke="%s" stroke-width="1.5"/>'
                 '<circle cx="110" cy="142" r="2.2" fill="%s"/><circle cx="110" cy="158" r="2.2" fill="%s"/>'
                 % (trim, o, trim, trim))
    else:
        extra = ('<path d="M96,110 L110,124 L124,110 L118,150 H102 Z" fill="#fffaf2" stroke="#b9aa98" stroke-width="1.2"/>'
                 '<path d="M102,112 Q110,122 118,112 L114,128 Q110,132 106,128 Z" fill="%s" stroke="%s" stroke-width="1.2"/>'
                 '<path d="M96,110 L104,150 L86,126 Z M124,110 L116,150 L134,126 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                 % (trim, shade(trim, 0.3), shade(coat, 0.12), o))
    return neck + bust + extra


def glasses():
    frame = "#3A2622"
    return ('<g fill="#ffffff" fill-opacity="0.18" stroke="%s" stroke-width="1.6">'
            '<circle cx="99" cy="58" r="8.5"/><circle cx="121" cy="58" r="8.5"/></g>'
            '<path d="M107.5,57 Q110,55 112.5,57 M90.5,56 L86,54 M129.5,56 L134,54" fill="none" stroke="%s" '
            'stroke-width="1.6" stroke-linecap="round"/>' % (frame, frame))


def bust(name, mood, mouth, crop, size):
    tone, face, face_over, hair, hair_colour, coat, trim, specs = CHARACTERS[name]
    skin = B.SKIN_TONES[tone][1]
    f = dict(B.FACES[face])
    f.update(face_over)
    cx, cy, cw, ch = crop
    w, h = size
    s = w / float(cw)
    parts = [nest(B.hair_back_svg(hair, hair_colour), B.HAIR_BACK_CANVAS), outfit(name, skin, coat, trim),
             nest(B.head_svg(skin), B.HEAD_CANVAS), nest(B.face_svg(f, mood, mouth), B.HEAD_CANVAS),
             nest(B.hair_front_svg(hair, hair_colour), B.HAIR_CANVAS)]
    if specs:
        parts.append(glasses())
    if name == "Vexa":  # gold stud earrings
        parts.append('<circle cx="85" cy="68" r="2.6" fill="#f2b632" stroke="#b07a12" stroke-width="1"/>'
                     '<circle cx="135" cy="68" r="2.6" fill="#f2b632" stroke="#b07a12" stroke-width="1"/>')
    # The template's long fashion neck is shortened for a bust: the head sits 8 units lower.
    parts[2:] = ['<g transform="translate(0 8)">%s</g>' % "".join(parts[2:])]
    parts[0] = '<g transform="translate(0 8)">%s</g>' % parts[0]
    return ('<g transform="scale(%.4f) translate(%s %s)">%s</g>' % (s, -cx, -cy, "".join(parts)))
