#!/usr/bin/env python3
"""Writes the SVG sources of the slider and check box families into Data/Pictures.

They share the button family's look (cream body, walnut and gold lines, soft shadow): the
slider channel as a three-brush cut from one whole groove, the slider thumb and the check box
as one picture per state (normal, hover, pressed, disabled); the check box's checked pictures
carry a rose tick.

    python3 tools/data/control_pictures.py [Data/Pictures]
"""
import os
import sys

from frame_pictures import BUTTON_STATES, HEADER

# Channel: caps of CAP px and a middle tile of TILE px, HEIGHT px high (the thumb's height).
CAP, TILE, HEIGHT = 14, 8, 30
CHANNEL = 2 * CAP + TILE
THUMB_W = 22
BOX = 30


def svg(w, h, body, comment, view=None):
    view = view or f"0 0 {w} {h}"
    return (HEADER + f'<!-- {comment} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">\n'
            f'{body}</svg>\n')


def defs(s):
    return f"""  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{s['top']}"/>
      <stop offset="1" stop-color="{s['bottom']}"/>
    </linearGradient>
    <filter id="soft" x="-30%" y="-30%" width="160%" height="160%">
      <feGaussianBlur stdDeviation="1.5"/>
    </filter>
  </defs>
"""


def channel_shape():
    y, h = HEIGHT / 2 - 5, 10
    return f"""  <defs>
    <linearGradient id="groove" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#d9b9a6"/>
      <stop offset="1" stop-color="#f6e4d8"/>
    </linearGradient>
  </defs>
  <rect x="2" y="{y}" width="{CHANNEL - 4}" height="{h}" rx="5" fill="url(#groove)" stroke="#8a5a36" stroke-width="1.5"/>
  <rect x="5" y="{y + 2}" width="{CHANNEL - 10}" height="2" rx="1" fill="#6b4226" opacity="0.25"/>
"""


def thumb(state):
    s = BUTTON_STATES[state]
    d = s["drop"]
    glow = ""
    if state == "Hover":
        glow = f'<rect x="2" y="{2 + d}" width="{THUMB_W - 4}" height="{HEIGHT - 6}" rx="8" fill="none" stroke="#f3d98f" stroke-width="4" opacity="0.6"/>'
    return defs(s) + f"""  <rect x="3" y="{4 + d}" width="{THUMB_W - 5}" height="{HEIGHT - 6}" rx="8" fill="#4f2f1a" opacity="{s['shadow']}" filter="url(#soft)"/>
  <rect x="2" y="{2 + d}" width="{THUMB_W - 4}" height="{HEIGHT - 6}" rx="8" fill="url(#body)" stroke="{s['line']}" stroke-width="2"/>
  {glow}
  <line x1="{THUMB_W / 2}" y1="{9 + d}" x2="{THUMB_W / 2}" y2="{HEIGHT - 11 + d}" stroke="{s['line']}" stroke-width="2" stroke-linecap="round"/>
"""


def box(state, checked):
    s = BUTTON_STATES[state]
    d = s["drop"]
    glow = ""
    if state == "Hover":
        glow = f'<rect x="2" y="{2 + d}" width="{BOX - 6}" height="{BOX - 6}" rx="6" fill="none" stroke="#f3d98f" stroke-width="4" opacity="0.6"/>'
    tick = ""
    if checked:
        colour = "#bfb2a5" if state == "Disabled" else "#a63c50"
        tick = (f'<path d="M8 {15 + d} L13 {20 + d} L22 {8 + d}" fill="none" stroke="{colour}" '
                f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return defs(s) + f"""  <rect x="3" y="{4 + d}" width="{BOX - 6}" height="{BOX - 6}" rx="6" fill="#4f2f1a" opacity="{s['shadow']}" filter="url(#soft)"/>
  <rect x="2" y="{2 + d}" width="{BOX - 6}" height="{BOX - 6}" rx="6" fill="url(#body)" stroke="{s['line']}" stroke-width="2"/>
  {glow}
  {tick}
"""


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Data", "Pictures")
    files = {}
    shape = channel_shape()
    for part, x, w in (("L", 0, CAP), ("M", CAP, TILE), ("R", CAP + TILE, CAP)):
        files[f"Slider_Channel_{part}"] = svg(w, HEIGHT, shape, f"The slider's groove: piece {part} of its three-brush.",
                                              f"{x} 0 {w} {HEIGHT}")
    for state in BUTTON_STATES:
        files[f"Slider_Thumb_{state}"] = svg(THUMB_W, HEIGHT, thumb(state), f"The slider's thumb, {state.lower()} state.")
        for checked, name in ((False, "Off"), (True, "On")):
            files[f"CheckBox_{name}_{state}"] = svg(
                BOX, BOX, box(state, checked), f"The check box, {'checked' if checked else 'unchecked'}, {state.lower()} state.")
    for name, text in files.items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
