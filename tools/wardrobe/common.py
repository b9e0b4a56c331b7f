"""Helpers shared by the data generators."""
import importlib.util
import os
from xml.sax.saxutils import quoteattr


def load_module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def write_if_changed(path, text):
    """Writes text to path unless the file already holds exactly that."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    try:
        with open(path, "r", encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


def q(v):
    return quoteattr(str(v))


def resources(body, comment=None):
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    if comment:
        head += "<!-- %s -->\n" % comment
    return head + "<resources>\n" + body + "</resources>\n"


def image_list(name, srcs):
    return ("  <imagelist name=%s>\n" % q(name) +
            "".join("    <image src=%s/>\n" % q(s) for s in srcs) + "  </imagelist>\n")


def vector2f(name, x, y):
    return "  <vector2f name=%s x=%s y=%s/>\n" % (q(name), q(fmtn(x)), q(fmtn(y)))


def vector2farray(name, items):
    return ("  <vector2farray name=%s>\n" % q(name) +
            "".join("    <v x=%s y=%s/>\n" % (q(fmtn(x)), q(fmtn(y))) for x, y in items) + "  </vector2farray>\n")


def floatarray(name, items):
    return ("  <floatarray name=%s>\n" % q(name) +
            "".join("    <v value=%s/>\n" % q(fmtn(v)) for v in items) + "  </floatarray>\n")


def fmtn(v):
    if float(v) == int(v):
        return str(int(v))
    return ("%.2f" % v).rstrip("0").rstrip(".")
