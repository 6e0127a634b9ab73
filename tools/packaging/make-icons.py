#!/usr/bin/env python3
"""Regenerates the desktop icon in tools/packaging/icons/: the SVG and the PNG sizes of the hicolor theme.

    python3 tools/packaging/make-icons.py

Needs rsvg-convert (Debian: librsvg2-bin; bash tools/install-deps.sh --asset-tools).
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "assetgen"))

from art.app_icon import app_icon  # noqa: E402

APP_ID = "com.briotoys.gearcolors"
SIZES = (48, 64, 128, 256, 512)


def main():
    out = os.path.join(HERE, "icons")
    svg_path = os.path.join(out, APP_ID + ".svg")
    os.makedirs(out, exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(app_icon().text())
    for size in SIZES:
        folder = os.path.join(out, str(size))
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--format=png",
                        "-o", os.path.join(folder, APP_ID + ".png"), svg_path], check=True)


if __name__ == "__main__":
    main()
