#!/usr/bin/env python3
"""Regenerates every committed file under assets/ from the sources beside this script.

    python3 tools/assetgen/build.py                 # everything
    python3 tools/assetgen/build.py --only images   # one stage: images, scenes, sounds, data, fonts
    python3 tools/assetgen/build.py --sheet /tmp/sheet.png   # also a contact sheet of all pictures

Needs rsvg-convert, ImageMagick, lame, sox and the Comfortaa font (Debian: librsvg2-bin, imagemagick,
lame, sox, fonts-comfortaa). The output does not depend on the time or on the machine's locale.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gclib import render  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FOLDERS = ("game", "res", "sound", "equipments", "pavo_image", "pavo_pencil", "pavo_ui")
STAGES = ("fonts", "images", "scenes", "sounds", "data")


def art_modules():
    from art import backgrounds, coloring, dialogs, hint, home, ui
    return [backgrounds, home, ui, coloring, dialogs, hint]


def build_images():
    from art import builds
    written = builds.build(ASSETS)
    for module in art_modules():
        for entry in module.assets():
            path, svg = entry[0], entry[1]
            kinds = entry[2:] if len(entry) > 2 else ()
            out = os.path.join(ASSETS, path)
            if path.endswith(".jpg"):
                render.svg_to_jpg(svg.text(), out)
            else:
                render.svg_to_png(svg.text(), out)
            written.append(path)
            if "button" in kinds:
                pressed = path[:-4] + "_pressed.png"
                render.svg_to_png(svg.text(pressed=True), os.path.join(ASSETS, pressed))
                written.append(pressed)
    return written


def build_fonts():
    from gclib import fonts
    return fonts.install(ASSETS)


def build_scenes():
    from gclib import scenes
    return scenes.build_all(os.path.join(HERE, "scenes"), ASSETS, FOLDERS)


def build_sounds():
    from gclib import sounds
    return sounds.build_all(os.path.join(HERE, "sounds"), ASSETS)


def build_data():
    from art import builds
    from art.machines import parts
    from gclib import data
    layouts = [parts.read_layout(builds.LAYOUT_DIR, m.key) for m in builds.machines()]
    return data.build_all(os.path.join(HERE, "data"), ASSETS, layouts)


def contact_sheet(paths, out):
    pngs = [os.path.join(ASSETS, p) for p in paths if p.endswith(".png")]
    subprocess.run(["montage", "-background", "#d8d8d8", "-font", "DejaVu-Sans", "-label", "%f", "-pointsize", "11", "-geometry",
                    "+6+6", "-tile", "6x"] + pngs + [out], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=STAGES, action="append")
    parser.add_argument("--sheet", help="write a contact sheet of the generated PNG files here")
    args = parser.parse_args()
    missing = render.missing_tools()
    if missing:
        sys.exit("missing tools: " + ", ".join(missing))
    for folder in FOLDERS:
        os.makedirs(os.path.join(ASSETS, folder), exist_ok=True)
    stages = args.only or list(STAGES)
    builders = {"fonts": build_fonts, "images": build_images, "scenes": build_scenes, "sounds": build_sounds,
                "data": build_data}
    written = []
    for stage in STAGES:
        if stage in stages:
            done = builders[stage]()
            print(f"{stage}: {len(done)} files")
            written += done
    if args.sheet:
        contact_sheet(written, args.sheet)


if __name__ == "__main__":
    main()
