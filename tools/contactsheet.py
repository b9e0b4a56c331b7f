#!/usr/bin/env python3
"""Contact sheets of the clothing catalogue: every item of a type on the body
template and on its hanger, one PNG per type, so the catalogue can be looked over
at a glance.

  tools/contactsheet.py [--data build/game/Data] [--out build/contactsheets] [--type tops]

Reads the built data set as the game does (item resources, image lists, offsets
and "modelLayout" positions) and composes the pictures with ImageMagick
(`convert`, `montage`). A missing picture or list is reported and drawn empty.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TYPES = ["tops", "bottoms", "shoes", "suit", "glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"]
ELEMENT = {"shirt": "tops", "pants": "bottoms", "shoes": "shoes", "suit": "suit", "acc_glasses": "glasses",
           "acc_necklace": "necklace", "acc_bracelet": "bracelet", "acc_handbag": "handbag",
           "acc_stocking": "stockings", "acc_headpiece": "headpiece"}
BG = "#FBF3E6"
FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu-Sans"]


def font():
    for f in FONTS:
        if os.path.exists(f):
            return f
    return FONTS[-1]


class Data:
    def __init__(self, root):
        self.root = root
        self.files = {}
        for d, _, names in os.walk(root):
            for n in names:
                self.files.setdefault(n.lower(), os.path.join(d, n))
        self.lists, self.values, self.items, self.images = {}, {}, {}, {}
        self.faults = []
        for n, path in sorted(self.files.items()):
            if n.endswith(".xml"):
                self.read(path)

    def read(self, path):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            return  # not a resource file (a text fragment, say)
        for el in root:
            name = el.get("name")
            if not name:
                continue
            key = name.lower()
            if el.tag == "imagelist":
                self.lists[key] = [c.get("src") for c in el if c.tag == "image"]
            elif el.tag == "image":
                self.images[key] = el.get("src")
            elif el.tag == "vector2f":
                self.values[key] = (float(el.get("x", 0)), float(el.get("y", 0)))
            elif el.tag == "vector2farray":
                self.values[key] = [(float(c.get("x", 0)), float(c.get("y", 0))) for c in el.iter() if c is not el]
            elif el.tag in ELEMENT:
                self.items[name] = {"type": ELEMENT[el.tag], "index": int(el.get("index", 0)),
                                    "layer": int(el.get("layer", 0)), "backIndex": int(el.get("backIndex", -1)),
                                    "attrs": [c.get("id") for c in el if c.tag in ("attribute", "topAtt", "bottomAtt")]}
            elif el.tag == "scenelayout" and key == "modellayout":
                self.layout = el

    def png(self, src):
        p = self.files.get((src or "").lower() + ".png")
        if not p:
            self.faults.append("picture %s.png not found" % src)
        return p

    def frame(self, lst, i):
        frames = self.lists.get(lst.lower())
        if frames is None:
            self.faults.append("image list %s missing" % lst)
            return None
        if not 0 <= i < len(frames):
            self.faults.append("image list %s has no frame %d" % (lst, i))
            return None
        return self.png(frames[i])

    def vec(self, name):
        v = self.values.get(name.lower())
        if v is None:
            self.faults.append("value %s missing" % name)
            return (0.0, 0.0)
        return v


def layer(args, png, x, y):
    if png:
        args += [png, "-geometry", "%+d%+d" % (round(x), round(y)), "-composite"]


def node_pos(data, name):
    for el in data.layout.iter():
        if el.get("nodeName") == name:
            return float(el.get("x", 0)), float(el.get("y", 0))
    return 0.0, 0.0


def figure_cell(data, item, name, out, hair=1):
    t = item["type"]
    off = data.vec("ClothingOffset-" + t)
    args = ["convert", "-size", "220x490", "xc:" + BG]
    bx, by = node_pos(data, "Body")
    tx, ty = node_pos(data, "Layer10_accessoryTop")
    hb = node_pos(data, "hair_behind")
    hx, hy = node_pos(data, "head")
    rx, ry = node_pos(data, "hair")
    if not (t == "headpiece" and name == "Model_headpiece_MohawkHat"):
        layer(args, data.frame("Model_Hair_BackLayer", hair), *hb)
    garment = TYPES.index(t) < 4
    back = None
    if item["backIndex"] >= 0:
        if garment:
            back = (data.frame("Model_backLayers", item["backIndex"]), data.vec("ClothingOffset-backLayer"), 0)
        elif name == "Model_necklace_BrownWhiteStripeScarf":
            back = (data.frame("Model_AccessoryBackLayers", item["backIndex"]), off, 0)
        else:
            back = (data.frame("Model_AccessoryBackLayers", item["backIndex"]), data.vec("AccessoryOffset-backLayer"), 1)
    if back and back[2] == 0:
        layer(args, back[0], bx + back[1][0], by + back[1][1])
    layer(args, data.png(data.lists.get("model_body_a", ["Model_Body_A"])[0]), bx, by)
    ux, uy = node_pos(data, "underwear_bottom")
    layer(args, data.png(data.images.get("model_underwearbottom")), bx + ux, by + uy)
    ux, uy = node_pos(data, "underwear_top")
    layer(args, data.png(data.images.get("model_underweartop")), bx + ux, by + uy)
    if back and back[2] == 1:
        layer(args, back[0], bx + back[1][0], by + back[1][1])
    front = data.frame("Model_" + t, item["index"])
    if item["layer"] not in (9, 10):
        layer(args, front, bx + off[0], by + off[1])
    layer(args, data.frame("Model_Head", 0), hx, hy)
    layer(args, data.frame("Model_Face", 0), hx, hy)
    if not (t == "headpiece" and name == "Model_headpiece_MohawkHat"):
        layer(args, data.frame("Model_Hair", hair), hx + rx, hy + ry)
    if item["layer"] in (9, 10):
        layer(args, front, tx + off[0], ty + off[1])
    subprocess.check_call(args + [out])


def hanger_cell(data, item, out):
    t = item["type"]
    k = TYPES.index(t)
    offs = data.vec("hangerClothingImageOffsets")
    off = offs[k] if isinstance(offs, list) and k < len(offs) else (0, 0)
    args = ["convert", "-size", "130x250", "xc:#EFE2CC"]
    # rack rail
    args += ["-fill", "#8A5A3C", "-draw", "rectangle 0,6 130,11"]
    hanger = data.frame("Hanger_images", k)
    pic_list = "Hanger_" + t
    frames = data.lists.get(pic_list.lower(), [])
    pic = data.frame(pic_list if item["index"] < len(frames) else "Model_" + t, item["index"])
    if t != "bottoms":
        layer(args, hanger, 10, 6)
    layer(args, pic, 10 + off[0], 6 + off[1])
    if t == "bottoms":
        layer(args, hanger, 10, 6)
    subprocess.check_call(args + [out])


def sheet(data, t, outdir, tmp):
    todo = [(name, item) for name, item in sorted(data.items.items(), key=lambda kv: kv[1]["index"])
            if item["type"] == t]

    def make(entry):
        name, item = entry
        f = os.path.join(tmp, "%s_fig.png" % name)
        h = os.path.join(tmp, "%s_hang.png" % name)
        c = os.path.join(tmp, "%s_cell.png" % name)
        figure_cell(data, item, name, f, hair=0 if t == "headpiece" else 1)
        hanger_cell(data, item, h)
        subprocess.check_call(["convert", f, h, "-background", BG, "-gravity", "north", "+append", c])
        return c

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        made = list(pool.map(make, todo))
    cells = []
    for (name, item), c in zip(todo, made):
        label = "%d %s\n%s" % (item["index"], name.replace("Model_headpiece_", "").replace("Model_necklace_", ""),
                               ", ".join(item["attrs"]))
        cells += ["-label", label, c]
    if not cells:
        data.faults.append("no items of type %s" % t)
        return None
    out = os.path.join(outdir, "contact_%s.png" % t)
    subprocess.check_call(["montage"] + cells + ["-tile", "6x", "-geometry", "+6+6", "-font", font(), "-pointsize", "13",
                                                 "-background", "#F4E9D8", "-title", "Strutvale catalogue: " + t, out])
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--data", default=os.path.join(here, "..", "build", "game", "Data"))
    ap.add_argument("--out", default=os.path.join(here, "..", "build", "contactsheets"))
    ap.add_argument("--type", action="append", choices=TYPES)
    a = ap.parse_args()
    data = Data(a.data)
    if not hasattr(data, "layout"):
        sys.exit("contactsheet: no modelLayout in %s (build the data first)" % a.data)
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for t in a.type or TYPES:
            out = sheet(data, t, a.out, tmp)
            if out:
                print(out)
    for f in sorted(set(data.faults)):
        print("contactsheet: " + f, file=sys.stderr)
    sys.exit(1 if data.faults else 0)


if __name__ == "__main__":
    main()
