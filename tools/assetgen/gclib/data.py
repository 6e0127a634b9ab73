"""The data stage: the property lists the game reads.

    pavo_pencil/pencil_config.xml   the palette: an array of six-digit hex colors, page after page
    pavo_pencil/text_config.xml     the page titles: an array holding one dictionary, color_type_0..4
    equipments/NAME.xml             each build: its preview scene file and its step scene files

The palette comes from data/palette.json; the builds from the machine layouts the image stage wrote.
"""

import json
import os
import re
from xml.sax.saxutils import escape

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n')
HEX = re.compile(r"^[0-9A-F]{6}$")
PAGE_SIZE = 24


class DataError(ValueError):
    pass


def value(v, indent):
    pad = "  " * indent
    if isinstance(v, str):
        return f"{pad}<string>{escape(v)}</string>\n"
    if isinstance(v, list):
        return f"{pad}<array>\n" + "".join(value(x, indent + 1) for x in v) + f"{pad}</array>\n"
    if isinstance(v, dict):
        body = "".join(f"{pad}  <key>{escape(k)}</key>\n" + value(x, indent + 1) for k, x in v.items())
        return f"{pad}<dict>\n{body}{pad}</dict>\n"
    raise DataError(f"no plist form for {v!r}")


def write_plist(path, root):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEAD + value(root, 0) + "</plist>\n")


def palette(source):
    colors, titles = [], {}
    for number, page in enumerate(source["pages"]):
        cells = [c for row in page["rows"] for c in row]
        if len(page["rows"]) != 3 or any(len(row) != 8 for row in page["rows"]):
            raise DataError(f"page {number} is not 3 rows of 8")
        for c in cells:
            if not HEX.match(c):
                raise DataError(f"page {number}: {c!r} is not six hex digits")
        colors += cells
        titles[f"color_type_{number}"] = page["title"]
    if len(set(colors)) != len(colors):
        raise DataError("a color appears twice in the palette")
    return colors, titles


def equipment(layout):
    key = layout["key"]
    steps = [{"name": f"step_{key}_{i}.csb"} for i in range(1, len(layout["steps"]) + 1)]
    return {"preview_layer": f"preview_{key}.csb", "assemble_layer": steps}


def build_all(data_dir, assets, layouts):
    with open(os.path.join(data_dir, "palette.json"), encoding="utf-8") as f:
        colors, titles = palette(json.load(f))
    written = ["pavo_pencil/pencil_config.xml", "pavo_pencil/text_config.xml"]
    write_plist(os.path.join(assets, written[0]), colors)
    write_plist(os.path.join(assets, written[1]), [titles])
    for layout in layouts:
        out = f"equipments/{layout['key']}.xml"
        write_plist(os.path.join(assets, out), equipment(layout))
        written.append(out)
    return written
