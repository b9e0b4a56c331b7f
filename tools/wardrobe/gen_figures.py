#!/usr/bin/env python3
"""Makes the model figures: the body template in four skin tones, heads, faces,
hair with back parts, underwear, the figure layout "modelLayout" and the group
"model_assets".

  gen_figures.py --list                 base names of the SVG pictures
  gen_figures.py --svg DIR --xml DIR    writes the pictures and model_assets.xml
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean during builds
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import re

from common import write_if_changed, q, resources, image_list, vector2f, fmtn
from svgkit import FIGURE_SCALE
import body as B


def plan():
    out = []
    for letter, skin in B.SKIN_TONES:
        out.append(("Model_Body_" + letter, lambda s=skin: B.body_svg(s)))
    for i, (letter, skin) in enumerate(B.SKIN_TONES):
        out.append(("Model_Head_%d" % i, lambda s=skin: B.head_svg(s)))
    for i, f in enumerate(B.FACES):
        out.append(("Model_Face_%d" % i, lambda f=f: B.face_svg(f)))
    for i in range(len(B.HAIRS)):
        out.append(("Model_Hair_%02d" % i, lambda i=i: B.hair_front_svg(i)))
        out.append(("Model_HairBack_%02d" % i, lambda i=i: B.hair_back_svg(i)))
    out.append(("Model_UnderwearTop", B.underwear_top_svg))
    out.append(("Model_UnderwearBottom", B.underwear_bottom_svg))
    return out


# Body children, back to front. Layer rows 9 and 10 sit on the figure root, over the head.
BODY_LAYERS = ["Layer1_onbody", "Layer12_outerTights", "Layer2_shoes", "Layer3_pants", "Layer4_boots",
               "Layer5_dresses", "Layer6_tops", "Layer11_accessoryUnder", "Layer13_bulkyJackets",
               "Layer14_accessoryMiddle", "Layer7_accessory", "Layer8_collar"]


# Room above the head for tall hair and hats: the figure's own space starts this far down
# its root, so nothing is drawn above the root (masked figures render from there).
HEADROOM = 16


def model_layout():
    hx, hy = B.HEAD_CANVAS[0], B.HEAD_CANVAS[1] + HEADROOM
    hair = (B.HAIR_CANVAS[0] - B.HEAD_CANVAS[0], B.HAIR_CANVAS[1] - B.HEAD_CANVAS[1])
    ut, ub = B.UNDER_TOP_CANVAS, B.UNDER_BOTTOM_CANVAS
    lines = [
        '  <scenelayout name="modelLayout">',
        '    <scenenode nodeName="model" width="220" height="%d">' % (460 + HEADROOM),
        '      <staticspritenode nodeName="Photo_BG"/>',
        '      <staticspritenode nodeName="hair_behind" srcList="Model_Hair_BackLayer" x="%d" y="%d"/>'
        % (B.HAIR_BACK_CANVAS[0], B.HAIR_BACK_CANVAS[1] + HEADROOM),
        '      <scenenode nodeName="Body" y="%d">' % HEADROOM,
        '        <scenenode nodeName="Layer0_behind"/>',
        '        <animatedspritenode nodeName="body" spriteType="ModelSkinToneA_SpriteType" initialAnimation="Normal"/>',
        '        <staticspritenode nodeName="underwear_bottom" src="Model_UnderwearBottom" x="%d" y="%d"/>' % (ub[0], ub[1]),
        '        <staticspritenode nodeName="underwear_top" src="Model_UnderwearTop" x="%d" y="%d"/>' % (ut[0], ut[1]),
    ]
    lines += ['        <scenenode nodeName="%s"/>' % n for n in BODY_LAYERS]
    lines += [
        '      </scenenode>',
        '      <staticspritenode nodeName="head" srcList="Model_Head" x="%d" y="%d">' % (hx, hy),
        '        <staticspritenode nodeName="face" srcList="Model_Face"/>',
        '        <staticspritenode nodeName="hair" srcList="Model_Hair" x="%d" y="%d"/>' % hair,
        '      </staticspritenode>',
        '      <scenenode nodeName="Layer9_accessoryTop" y="%d"/>' % HEADROOM,
        '      <scenenode nodeName="Layer10_accessoryTop" y="%d"/>' % HEADROOM,
        '      <scenenode nodeName="HintsTopTag" x="150" y="%d"/>' % (140 + HEADROOM),
        '      <scenenode nodeName="HintsBottomTag" x="146" y="%d"/>' % (280 + HEADROOM),
        '      <scenenode nodeName="HintsShoeTag" x="136" y="%d"/>' % (410 + HEADROOM),
        '      <scenenode nodeName="superModelEffectLayer"/>',
        '      <rectnode nodeName="modelImageBounds" x="44" y="%d" width="132" height="452" alpha="0" hitTest="true"/>'
        % HEADROOM,
        '    </scenenode>',
        '  </scenelayout>',
    ]
    # Positions above are in figure space; the layout is at the pictures' size.
    return re.sub(r'\b(x|y|width|height)="(-?[0-9.]+)"',
                  lambda m: '%s="%s"' % (m.group(1), fmtn(float(m.group(2)) * FIGURE_SCALE)),
                  "\n".join(lines) + "\n")


def sprite_type(letter):
    # One pose; the animations the customer figure asks for all show it and lead back to "Normal".
    return ('  <spritetype name="ModelSkinTone%s_SpriteType" images="Model_Body_%s">\n'
            '    <animation name="Normal" frameList="0" duration="1" numPlays="0"/>\n'
            '    <animation name="StartNormal" frameList="0" duration="0.1" linkedAnimation="Normal"/>\n'
            '    <animation name="Enter" frameList="0" duration="0.4" linkedAnimation="Normal"/>\n'
            '    <animation name="StartIdle" frameList="0" duration="1" numPlays="0"/>\n'
            '    <animation name="EndIdle" frameList="0" duration="0.3" linkedAnimation="Normal"/>\n'
            '  </spritetype>\n' % (letter, letter))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--svg")
    ap.add_argument("--xml")
    a = ap.parse_args()
    pics = plan()
    if a.list:
        for name, _ in pics:
            print(name)
        return
    for name, make in pics:
        write_if_changed(os.path.join(a.svg, name + ".svg"), make())
    out = []
    for letter, _ in B.SKIN_TONES:
        out.append(image_list("Model_Body_" + letter, ["Model_Body_" + letter]))
        out.append(sprite_type(letter))
    out.append(image_list("Model_Head", ["Model_Head_%d" % i for i in range(len(B.SKIN_TONES))]))
    out.append(image_list("Model_Face", ["Model_Face_%d" % i for i in range(len(B.FACES))]))
    out.append(image_list("Model_Hair", ["Model_Hair_%02d" % i for i in range(len(B.HAIRS))]))
    out.append(image_list("Model_Hair_BackLayer", ["Model_HairBack_%02d" % i for i in range(len(B.HAIRS))]))
    out.append('  <image name="Model_UnderwearTop" src="Model_UnderwearTop"/>\n')
    out.append('  <image name="Model_UnderwearBottom" src="Model_UnderwearBottom"/>\n')
    # Masked figures draw their content from its root: nothing lies above or left of it.
    out.append(vector2f("modelRenderedImageOffset", 0, 0))
    out.append(model_layout())
    write_if_changed(os.path.join(a.xml, "model_assets.xml"), resources(
        "".join(out), "Model figures: body template in four skin tones, heads, faces, hair "
                      "(made by tools/wardrobe/gen_figures.py)"))


if __name__ == "__main__":
    main()
