#!/usr/bin/env python3
"""assemble_text: joins the text fragments into the "LocalizedText" resource group.

    assemble_text.py OUT.xml FRAGMENT.xml...

Each fragment holds "string" elements, either under a root element (a resource file) or as
a bare list of elements. The output holds every element of every fragment, in file-name order. A key defined twice stops the build, naming
both files.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def read_fragment(path):
    """The named elements of a fragment, with or without a root element."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"^\s*<\?xml[^>]*\?>", "", text)
    try:
        wrapper = ET.fromstring("<fragment>" + text + "</fragment>")
    except ET.ParseError as error:
        raise SystemExit(f"{path}: {error}")
    children = list(wrapper)
    if len(children) == 1 and not children[0].get("name"):
        children = list(children[0])  # a root element around the texts
    return children


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: assemble_text.py OUT.xml FRAGMENT.xml...")
    out, fragments = sys.argv[1], sorted(sys.argv[2:], key=os.path.basename)
    root = ET.Element("resources")
    seen = {}
    for path in fragments:
        for element in read_fragment(path):
            name = element.get("name", "")
            if not name:
                continue
            key = name.lower()
            if key in seen:
                raise SystemExit(f"{path}: text key \"{name}\" is also defined in {seen[key]}")
            seen[key] = path
            element.tail = "\n"
            root.append(element)
    root.text = "\n"
    os.makedirs(os.path.dirname(out), exist_ok=True)
    body = ET.tostring(root, encoding="unicode")
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("<!-- Made by the build from Data/Text; edit the fragments there. -->\n")
        f.write(body + "\n")


if __name__ == "__main__":
    main()
