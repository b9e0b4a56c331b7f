#!/usr/bin/env python3
"""Makes the clothing data from Data/Clothing/catalogue.py.

  gen_clothing.py --catalogue FILE --list
      prints the base names of the SVG pictures it makes, one a line
  gen_clothing.py --catalogue FILE --svg DIR --xml DIR
      writes the SVG pictures into the first folder and the resource files
      (items, image lists, on-body and hanger offsets) into the second

Each item is drawn twice from one template call: on the body at its type's canvas
and scaled onto its hanger. Files are only rewritten when their text changes.

  gen_clothing.py --catalogue FILE --dressup ...
      the items on the body once more, at the dress-up figure's own size, with their
      lists, offsets and click areas, every name with "DressUp" in front, in the
      group "DressUpModel_Clothing_assets"
"""
import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean during builds
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (load_module, write_if_changed, q, resources, image_list, vector2f, vector2farray,
                    floatarray)
from svgkit import (Defs, document, figure_document, shade, tint, fmt, FIGURE_SCALE, DRESSUP_FIGURE_SCALE,
                    DRESSUP_PREFIX, use_figure_scale, figure_scale, set_name)
import garments as G

TYPES = ["tops", "bottoms", "shoes", "suit", "glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"]
ELEMENT = {"tops": "shirt", "bottoms": "pants", "shoes": "shoes", "suit": "suit", "glasses": "acc_glasses",
           "necklace": "acc_necklace", "bracelet": "acc_bracelet", "handbag": "acc_handbag",
           "stockings": "acc_stocking", "headpiece": "acc_headpiece"}
GARMENTS = TYPES[:4]
SCARF = "Model_necklace_BrownWhiteStripeScarf"

# Click rectangles over a worn item, relative to its picture (x, y, w, h).
CLICK = {
    "tops": (26, 20, 96, 150), "bottoms": (18, 14, 68, 230), "shoes": (6, 90, 40, 42), "suit": (26, 20, 96, 320),
    "glasses": (2, 4, 52, 22), "necklace": (22, 14, 36, 90), "bracelet": (2, 4, 24, 22), "handbag": (74, 110, 56, 100),
    "stockings": (6, 100, 48, 120), "headpiece": (34, 6, 64, 44),
}
ACC_BACK_CLICK = (10, 26, 30, 22)


def plan(cat, prefix=""):
    """The pictures of the catalogue: list of (base name, kind, type, item or hanger type). The
    dress-up set (a prefix) has the pictures on the body only."""
    out = []
    gb, ab = 0, 0
    n = lambda name: set_name(prefix, name)
    for t in TYPES:
        for i, it in enumerate(cat.CATALOGUE[t]):
            out.append((n("Model_%s_%02d" % (t, i)), "body", t, it))
            if not prefix:
                out.append(("Hanger_%s_%02d" % (t, i), "hanger", t, it))
            if it.get("back"):
                if t in GARMENTS:
                    out.append((n("Model_back_%02d" % gb), "back", t, it))
                    gb += 1
                else:
                    out.append((n("Model_accback_%02d" % ab), "accback", t, it))
                    ab += 1
    if not prefix:
        for k, t in enumerate(TYPES):
            out.append(("Hanger_image_%02d" % k, "hangerimage", t, None))
    return out


def draw(t, it):
    defs = Defs("i")
    front, back = G.TEMPLATES[t](defs, it["p"])
    return defs, front, back


def body_svg(t, it):
    defs, front, _ = draw(t, it)
    return figure_document(G.BODY_CANVAS[t], front, defs)


def back_svg(t, it):
    defs, _, back = draw(t, it)
    if t in GARMENTS:
        canvas = G.BACK_CANVAS
    elif it["name"] == SCARF:
        canvas = G.BODY_CANVAS["necklace"]
    else:
        canvas = G.ACC_BACK_CANVAS
    return figure_document(canvas, back or "", defs)


def hanger_svg(t, it):
    if t == "shoes":  # on the rack a pair shows in profile, so that boots, heels and flats differ
        defs = Defs("i")
        body = G.shoes_rack(defs, it["p"])
        return document((0, 0) + G.HANGER[t][:2], body, defs)
    defs, front, back = draw(t, it)
    w, h, s, (ax, ay), top = G.HANGER[t]
    kind = it["p"].get("kind")
    if t == "handbag" and kind in STRAPLESS_BAGS:
        # A bag without a shoulder strap hangs larger, by a fine chain from the ring.
        (ax, ay), s, top, chain = STRAPLESS_BAGS[kind]
        body = ('<g transform="translate(%s %s) scale(%s)">%s</g>%s'
                % (fmt(55 - ax * s), fmt(top - ay * s), s, front, chain))
        return document((0, 0, w, h), body, defs)
    if t == "handbag" and kind in ("crossbody", "satchel"):
        # The long strap is folded over the ring: the bag hangs under it at a legible size.
        c = it["p"]["fabric"]["color"]
        bag = re.sub(r'<path d="M78,114 [^>]*/>', "", front)
        s, (ax, ay), top = 1.8, (153, 224), 40
        strap = "M%s,%s Q30,2 55,4 Q80,2 %s,%s" % (fmt(55 - 15 * s), top + 4, fmt(55 + 15 * s), top + 4)
        body = ('<path d="%s" fill="none" stroke="%s" stroke-width="4.2" stroke-linecap="round"/>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>'
                '<g transform="translate(%s %s) scale(%s)">%s</g>'
                % (strap, shade(c, 0.3), strap, c, fmt(55 - ax * s), fmt(top - ay * s), s, bag))
        return document((0, 0, w, h), body, defs)
    if t == "shoes":
        ay = G.SHOE_TOP[it["p"]["kind"]] - 6
    if t == "necklace" and kind == "choker":
        s = 3.0  # a narrow band at the neck: larger on its hook, to be seen and picked like the rest
    content = (back or "") + front if t in ("suit", "tops", "headpiece", "necklace") else front
    body = '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(55 - ax * s), fmt(top - ay * s), s, content)
    return document((0, 0, w, h), body, defs)


# Handbags without a shoulder strap on their hooks: the figure point hung under the ring, the
# scale, its height in the picture and the chain drawn from the ring.
STRAPLESS_BAGS = {
    "clutch": ((161, 256), 1.8, 30, '<path d="M28,31 L55,4 L86,31" fill="none" stroke="#C9A24B" stroke-width="1.6" '
                                    'stroke-dasharray="2.4 1.2"/>'),
    "tote": ((163, 241), 1.45, 10, '<path d="M55,4 V11" stroke="#C9A24B" stroke-width="1.6"/>'),
}

WOOD = "#8A5A3C"
BRASS = "#C9A24B"


def hanger_image_svg(t):
    d = Defs("hg")
    hook = ('<path d="M55,18 L55,9 q0,-6 6,-6 q5,0 5,5" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>'
            % shade(BRASS, 0.1))
    wood = d.linear([(0, tint(WOOD, 0.25), 1), (1, shade(WOOD, 0.15), 1)], 0, 0, 0, 1)
    if t in ("tops", "suit"):
        bar = ('<path d="M6,38 Q30,26 55,16 Q80,26 104,38 Q106,42 102,42 Q80,32 55,22 Q30,32 8,42 Q4,42 6,38 Z" fill="%s" '
               'stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (wood, shade(WOOD, 0.35)))
        body = hook + '<g filter="url(#soft)">%s</g>' % bar
    elif t == "bottoms":
        bar = ('<rect x="14" y="18" width="82" height="6" rx="3" fill="%s" stroke="%s" stroke-width="1.6"/>' % (wood, shade(WOOD, 0.35)) +
               "".join('<rect x="%s" y="20" width="8" height="12" rx="1.5" fill="%s" stroke="%s" stroke-width="1.2"/>'
                       % (x, tint(BRASS, 0.2), shade(BRASS, 0.4)) for x in (22, 80)))
        body = hook + '<g filter="url(#soft)">%s</g>' % bar
    elif t == "shoes":
        bar = ('<rect x="30" y="16" width="50" height="5" rx="2.5" fill="%s" stroke="%s" stroke-width="1.4"/>' % (wood, shade(WOOD, 0.35)) +
               '<path d="M40,21 L38,40 M70,21 L72,40" stroke="%s" stroke-width="1.4"/>' % shade(BRASS, 0.2))
        body = hook + '<g filter="url(#soft)">%s</g>' % bar
    else:
        ring = ('<circle cx="55" cy="22" r="5" fill="none" stroke="%s" stroke-width="2.2"/>' % shade(BRASS, 0.1) +
                '<rect x="40" y="26" width="30" height="4" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>' % (wood, shade(WOOD, 0.35)))
        body = hook + '<g filter="url(#soft)">%s</g>' % ring
    return document((0, 0, 110, 44), body, d)


# Where the item picture sits against the hanger picture on a rack spot.
HANGER_OFFSETS = {"tops": (0, 12), "bottoms": (0, 14), "shoes": (0, 34), "suit": (0, 12), "glasses": (0, 22),
                  "necklace": (0, 22), "bracelet": (0, 22), "handbag": (0, 22), "stockings": (0, 26), "headpiece": (0, 24)}


def items_xml(cat, types, comment):
    out = []
    for t in types:
        out.append("  <!-- %s -->\n" % t)
        for i, it in enumerate(cat.CATALOGUE[t]):
            back = -1
            if it.get("back"):
                back = it["_back"]
            out.append("  <%s name=%s index=\"%d\" layer=\"%d\" backIndex=\"%d\">\n"
                       % (ELEMENT[t], q(it["name"]), i, it["layer"], back))
            for a in it["attrs"]:
                out.append("    <attribute id=%s/>\n" % q(a))
            for a in it.get("top", []):
                out.append("    <topAtt id=%s/>\n" % q(a))
            for a in it.get("bottom", []):
                out.append("    <bottomAtt id=%s/>\n" % q(a))
            for style, reason in it.get("cancel", []):
                out.append("    <cancel style=%s reason=%s/>\n" % (q(style), q(reason)))
            out.append("  </%s>\n" % ELEMENT[t])
    return resources("".join(out), comment)


def on_body_xml(n, names, lists):
    """The pictures on the body: image lists, offsets and click areas, at the set's scale."""
    body = "".join(image_list(n("Model_" + t), lists["Model_" + t]) for t in GARMENTS)
    body += image_list(n("Model_backLayers"), names["back"])
    x = G.BACK_CANVAS
    f = figure_scale()  # figure space to the pictures' size

    def pt(px, py):
        return px * f, py * f

    offsets = "".join(vector2f(n("ClothingOffset-" + t), *pt(G.BODY_CANVAS[t][0], G.BODY_CANVAS[t][1])) for t in TYPES)
    offsets += vector2f(n("ClothingOffset-backLayer"), *pt(x[0], x[1]))
    offsets += vector2f(n("AccessoryOffset-backLayer"), *pt(G.ACC_BACK_CANVAS[0], G.ACC_BACK_CANVAS[1]))
    offsets += vector2farray(n("clothingClickRectWidthHeight"), [pt(CLICK[t][2], CLICK[t][3]) for t in TYPES])
    offsets += vector2farray(n("clothingClickRectOffsets"), [pt(CLICK[t][0], CLICK[t][1]) for t in TYPES])
    offsets += vector2f(n("AccessoryClickRectBack_size"), *pt(ACC_BACK_CLICK[2], ACC_BACK_CLICK[3]))
    offsets += vector2f(n("AccessoryClickRectBack_offset"), *pt(ACC_BACK_CLICK[0], ACC_BACK_CLICK[1]))
    acc = "".join(image_list(n("Model_" + t), lists["Model_" + t]) for t in TYPES[4:])
    acc += image_list(n("Model_AccessoryBackLayers"), names["accback"])
    return body + offsets, acc


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--catalogue", required=True)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--dressup", action="store_true", help="the pictures on the body at the dress-up size")
    ap.add_argument("--svg")
    ap.add_argument("--xml")
    a = ap.parse_args()
    prefix = DRESSUP_PREFIX if a.dressup else ""
    use_figure_scale(DRESSUP_FIGURE_SCALE if a.dressup else FIGURE_SCALE)

    def n(name):
        return set_name(prefix, name)

    cat = load_module(a.catalogue, "catalogue")
    check(cat)
    pics = plan(cat, prefix)
    if a.list:
        for name, *_ in pics:
            print(name)
        return
    gb = ab = 0
    for t in TYPES:
        for it in cat.CATALOGUE[t]:
            if it.get("back"):
                if t in GARMENTS:
                    it["_back"] = gb
                    gb += 1
                else:
                    it["_back"] = ab
                    ab += 1
    for name, kind, t, it in pics:
        if kind == "body":
            svg = body_svg(t, it)
        elif kind == "hanger":
            svg = hanger_svg(t, it)
        elif kind in ("back", "accback"):
            svg = back_svg(t, it)
        else:
            svg = hanger_image_svg(t)
        write_if_changed(os.path.join(a.svg, name + ".svg"), svg)

    names = {k: [p[0] for p in pics if p[1] == k] for k in ("back", "accback", "hangerimage")}
    lists = {}
    for t in TYPES:
        lists["Model_" + t] = [n("Model_%s_%02d" % (t, i)) for i in range(len(cat.CATALOGUE[t]))]
        lists["Hanger_" + t] = ["Hanger_%s_%02d" % (t, i) for i in range(len(cat.CATALOGUE[t]))]

    clothing, accessories = on_body_xml(n, names, lists)
    if a.dressup:
        write_if_changed(os.path.join(a.xml, "DressUpModel_Clothing_assets.xml"), resources(
            clothing + accessories, "Garments and accessories on the dress-up figure, at its own size "
                                    "(made by tools/wardrobe/gen_clothing.py from Data/Clothing/catalogue.py)"))
        return
    write_if_changed(os.path.join(a.xml, "Model_Clothing_assets.xml"), resources(
        clothing, "Garments on the body (made by tools/wardrobe/gen_clothing.py from Data/Clothing/catalogue.py)"))

    acc = TYPES[4:]
    write_if_changed(os.path.join(a.xml, "Model_Accessories_assets.xml"), resources(
        accessories, "Accessories on the body (made by tools/wardrobe/gen_clothing.py)"))

    hang = "".join(image_list("Hanger_" + t, lists["Hanger_" + t]) for t in GARMENTS)
    hang += image_list("Hanger_images", names["hangerimage"])
    hang += vector2farray("hangerClothingImageOffsets", [HANGER_OFFSETS[t] for t in TYPES])
    hang += floatarray("rackItemClickRectHeight", [G.HANGER[t][1] + HANGER_OFFSETS[t][1] for t in TYPES])
    write_if_changed(os.path.join(a.xml, "Hanger_Clothing_assets.xml"), resources(
        hang, "Garments on hangers; Hanger_images frame = clothing type (made by tools/wardrobe/gen_clothing.py)"))
    write_if_changed(os.path.join(a.xml, "Hanger_Accessories_assets.xml"), resources(
        "".join(image_list("Hanger_" + t, lists["Hanger_" + t]) for t in acc),
        "Accessories on their hooks (made by tools/wardrobe/gen_clothing.py)"))

    write_if_changed(os.path.join(a.xml, "ClothingItems.xml"),
                     items_xml(cat, GARMENTS, "Garments (made by tools/wardrobe/gen_clothing.py from Data/Clothing/catalogue.py)"))
    write_if_changed(os.path.join(a.xml, "ClothingAccessories.xml"),
                     items_xml(cat, acc, "Accessories (made by tools/wardrobe/gen_clothing.py from Data/Clothing/catalogue.py)"))


def check(cat):
    """Refuses a catalogue with a broken item, naming every fault."""
    faults = []
    seen = set()
    for t in TYPES:
        for it in cat.CATALOGUE.get(t, []):
            n = it.get("name", "?")
            if n in seen:
                faults.append("%s: name used twice" % n)
            seen.add(n)
            if not 0 <= it.get("layer", -1) <= 14:
                faults.append("%s: layer outside 0-14" % n)
            k = len(it.get("attrs", [])) + len(set(it.get("top", [])) | set(it.get("bottom", [])))
            if not 1 <= k <= 5:
                faults.append("%s: %d attributes (1-5 wanted)" % (n, k))
            if it.get("back") and t in ("glasses", "bracelet", "handbag", "stockings"):
                faults.append("%s: no back part is drawn for %s" % (n, t))
    if faults:
        sys.exit("catalogue faults:\n  " + "\n  ".join(faults))


if __name__ == "__main__":
    main()
