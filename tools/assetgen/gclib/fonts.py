"""The font stage: ships Comfortaa Bold (SIL Open Font License 1.1, Debian package fonts-comfortaa)
unmodified under the resource name the game asks for, "Coalition.ttf", with its license beside it.

The font file is not changed in any way (the license lets it be bundled with software as it is); only
the file name differs, and the font keeps its own internal name.
"""

import gzip
import os
import shutil

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LICENSE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
OUT_FONT = os.path.join("res", "Coalition.ttf")
OUT_LICENSE = os.path.join("res", "Coalition.ttf.LICENSE.txt")


class FontError(RuntimeError):
    pass


def install(assets):
    for path in (FONT, LICENSE):
        if not os.path.isfile(path):
            raise FontError(f"{path} is missing: install the Debian package fonts-comfortaa")
    shutil.copyfile(FONT, os.path.join(assets, OUT_FONT))
    with gzip.open(LICENSE, "rt", encoding="utf-8") as f:
        text = f.read()
    note = ("Coalition.ttf is Comfortaa Bold, unmodified, shipped under this file name.\n"
            "Source: the Debian package fonts-comfortaa (upstream: The Comfortaa Project Authors).\n\n")
    with open(os.path.join(assets, OUT_LICENSE), "w", encoding="utf-8") as f:
        f.write(note + text)
    return [OUT_FONT, OUT_LICENSE]
