"""Turns SVG text into the committed PNG and JPEG files with the machine's converters."""

import os
import shutil
import struct
import subprocess
import tempfile

REQUIRED_TOOLS = ("rsvg-convert", "convert", "lame", "sox")


def missing_tools():
    return [t for t in REQUIRED_TOOLS if shutil.which(t) is None or not _real(t)]


def _real(tool):
    # Some machines carry a stand-in `convert` that only prints pictures; it cannot write a JPEG.
    if tool != "convert":
        return True
    out = subprocess.run(["convert", "-version"], capture_output=True, text=True)
    return out.returncode == 0 and "ImageMagick" in out.stdout


def svg_to_png(svg_text, out_path):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
        src = f.name
    try:
        subprocess.run(["rsvg-convert", "--format=png", "-o", out_path, src], check=True)
    finally:
        os.unlink(src)


def svg_to_jpg(svg_text, out_path, quality=88):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "image.png")
        svg_to_png(svg_text, png)
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        # -strip keeps dates and profiles out, so the same drawing gives the same bytes.
        subprocess.run(["convert", png, "-background", "white", "-flatten", "-strip", "-sampling-factor",
                        "4:2:0", "-interlace", "none", "-quality", str(quality), out_path], check=True)


def image_size(path):
    """Width and height of a PNG or baseline/progressive JPEG, read from its header."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i < len(data):
            marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + length
    raise ValueError(f"not a PNG or JPEG: {path}")
