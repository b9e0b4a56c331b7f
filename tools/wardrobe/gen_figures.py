#!/usr/bin/env python3
"""Makes the model figures: the body template in four skin tones, heads, faces,
hair with back parts, underwear, the figure layout "modelLayout" and the group
"model_assets".

  gen_figures.py --list                 base names of the SVG pictures
  gen_figures.py --svg DIR --xml DIR    writes the pictures and model_assets.xml

With --dressup the same figure is drawn at the dress-up size, every name with
"DressUp" in front ("DressUpModel_Hair", "DressUpModelLayout"), into the group
"DressUpModel_assets".
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean during builds
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import re

from common import write_if_changed, q, resources, image_list, vector2f, fmtn
from svgkit import FIGURE_SCALE, DRESSUP_FIGURE_SCALE, DRESSUP_PREFIX, use_figure_scale, set_name
import body as B


def plan(n):
    out = []
    for letter, skin in B.SKIN_TONES:
        out.append((n("Model_Body_" + letter), lambda s=skin: B.body_svg(s)))
    for i, (letter, skin) in enumerate(B.SKIN_TONES):
        out.append((n("Model_Head_%d" % i), lambda s=skin: B.head_svg(s)))
    for i, f in enumerate(B.FACES):
        out.append((n("Model_Face_%d" % i), lambda f=f: B.face_svg(f)))
    for i in range(len(B.HAIRS)):
        out.append((n("Model_Hair_%02d" % i), lambda i=i: B.hair_front_svg(i)))
        out.append((n("Model_HairBack_%02d" % i), lambda i=i: B.hair_back_svg(i)))
    out.append((n("Model_UnderwearTop"), B.underwear_top_svg))
    out.append((n("Model_UnderwearBottom"), B.underwear_bottom_svg))
    return out


# Body children, back to front. Layer rows 9 and 10 sit on the figure root, over the head.
BODY_LAYERS = ["Layer1_onbody", "Layer12_outerTights", "Layer2_shoes", "Layer3_pants", "Layer4_boots",
               "Layer5_dresses", "Layer6_tops", "Layer11_accessoryUnder", "Layer13_bulkyJackets",
               "Layer14_accessoryMiddle", "Layer7_accessory", "Layer8_collar"]


# Room above the head for tall hair and hats: the figure's own space starts this far down
# its root, so nothing is drawn above the root (masked figures render from there).
HEADROOM = 16


def model_layout(n, scale):
    hx, hy = B.HEAD_CANVAS[0], B.HEAD_CANVAS[1] + HEADROOM
    hair = (B.HAIR_CANVAS[0] - B.HEAD_CANVAS[0], B.HAIR_CANVAS[1] - B.HEAD_CANVAS[1])
    ut, ub = B.UNDER_TOP_CANVAS, B.UNDER_BOTTOM_CANVAS
    lines = [
        '  <scenelayout name="%s">' % n("modelLayout"),
        '    <scenenode nodeName="model" width="220" height="%d">' % (460 + HEADROOM),
        '      <staticspritenode nodeName="Photo_BG"/>',
        '      <staticspritenode nodeName="hair_behind" srcList="%s" x="%d" y="%d"/>'
        % (n("Model_Hair_BackLayer"), B.HAIR_BACK_CANVAS[0], B.HAIR_BACK_CANVAS[1] + HEADROOM),
        '      <scenenode nodeName="Body" y="%d">' % HEADROOM,
        '        <scenenode nodeName="Layer0_behind"/>',
        '        <animatedspritenode nodeName="body" spriteType="%s" initialAnimation="Normal"/>'
        % n("ModelSkinToneA_SpriteType"),
        '        <staticspritenode nodeName="underwear_bottom" src="%s" x="%d" y="%d"/>'
        % (n("Model_UnderwearBottom"), ub[0], ub[1]),
        '        <staticspritenode nodeName="underwear_top" src="%s" x="%d" y="%d"/>' % (n("Model_UnderwearTop"), ut[0], ut[1]),
    ]
    lines += ['        <scenenode nodeName="%s"/>' % n for n in BODY_LAYERS]
    lines += [
        '      </scenenode>',
        '      <staticspritenode nodeName="head" srcList="%s" x="%d" y="%d">' % (n("Model_Head"), hx, hy),
        '        <staticspritenode nodeName="face" srcList="%s"/>' % n("Model_Face"),
        '        <staticspritenode nodeName="hair" srcList="%s" x="%d" y="%d"/>' % ((n("Model_Hair"),) + hair),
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
                  lambda m: '%s="%s"' % (m.group(1), fmtn(float(m.group(2)) * scale)),
                  "\n".join(lines) + "\n")


def sprite_type(n, letter):
    # One pose; the animations the customer figure asks for all show it and lead back to "Normal".
    return ('  <spritetype name="%s" images="%s">\n'
            '    <animation name="Normal" frameList="0" duration="1" numPlays="0"/>\n'
            '    <animation name="StartNormal" frameList="0" duration="0.1" linkedAnimation="Normal"/>\n'
            '    <animation name="Enter" frameList="0" duration="0.4" linkedAnimation="Normal"/>\n'
            '    <animation name="StartIdle" frameList="0" duration="1" numPlays="0"/>\n'
            '    <animation name="EndIdle" frameList="0" duration="0.3" linkedAnimation="Normal"/>\n'
            '  </spritetype>\n' % (n("ModelSkinTone%s_SpriteType" % letter), n("Model_Body_" + letter)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--dressup", action="store_true", help="the dress-up set, drawn at its own size")
    ap.add_argument("--svg")
    ap.add_argument("--xml")
    a = ap.parse_args()
    prefix, scale = (DRESSUP_PREFIX, DRESSUP_FIGURE_SCALE) if a.dressup else ("", FIGURE_SCALE)
    use_figure_scale(scale)

    def n(name):
        return set_name(prefix, name)

    pics = plan(n)
    if a.list:
        for name, _ in pics:
            print(name)
        return
    for name, make in pics:
        write_if_changed(os.path.join(a.svg, name + ".svg"), make())
    out = []
    for letter, _ in B.SKIN_TONES:
        out.append(image_list(n("Model_Body_" + letter), [n("Model_Body_" + letter)]))
        out.append(sprite_type(n, letter))
    out.append(image_list(n("Model_Head"), [n("Model_Head_%d" % i) for i in range(len(B.SKIN_TONES))]))
    out.append(image_list(n("Model_Face"), [n("Model_Face_%d" % i) for i in range(len(B.FACES))]))
    out.append(image_list(n("Model_Hair"), [n("Model_Hair_%02d" % i) for i in range(len(B.HAIRS))]))
    out.append(image_list(n("Model_Hair_BackLayer"), [n("Model_HairBack_%02d" % i) for i in range(len(B.HAIRS))]))
    out.append('  <image name=%s src=%s/>\n' % (q(n("Model_UnderwearTop")), q(n("Model_UnderwearTop"))))
    out.append('  <image name=%s src=%s/>\n' % (q(n("Model_UnderwearBottom")), q(n("Model_UnderwearBottom"))))
    # Masked figures draw their content from its root: nothing lies above or left of it.
    out.append(vector2f(n("modelRenderedImageOffset"), 0, 0))
    if not a.dressup:
        # The photographs' backdrop (tools/data/dressup_pictures.py), one for both sets, with the
        # figure that loads at start-up: the outro's photos render their figures a little right
        # and down inside it, and without it their feet fall off the picture.
        out.append('  <image name=%s src=%s/>\n' % (q("DressUp_photoBG"), q("DressUp_photoBG")))
    out.append(model_layout(n, scale))
    group = "DressUpModel_assets" if a.dressup else "model_assets"
    what = "the dress-up figure at its own size" if a.dressup else "body template in four skin tones, heads, faces, hair"
    write_if_changed(os.path.join(a.xml, group + ".xml"), resources(
        "".join(out), "Model figures: %s (made by tools/wardrobe/gen_figures.py)" % what))


if __name__ == "__main__":
    main()
