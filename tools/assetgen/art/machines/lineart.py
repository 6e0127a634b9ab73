"""Turns a machine's line drawing into its coloring picture and holds the picture to the rules the
game's flood fill and a small child's finger need."""

import os
import tempfile

from gclib import lineart, png, render
from art.machines.model import HEIGHT, WIDTH

MIN_AREAS = 30
# At scale 1 a five-year-old's fingertip covers about 40 design units on a tablet; a tap aimed at the
# middle of an area must land in it, so every area holds a circle of this diameter and this many pixels.
MIN_WIDEST = 20
MIN_PIXELS = 600


class PictureError(ValueError):
    pass


def render_picture(machine):
    """(width, height, exact RGBA pixels) of the machine's coloring picture."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.png")
        render.svg_to_png(machine.line_svg().text(), raw)
        w, h, pixels = png.read_rgba(raw)
    if (w, h) != (WIDTH, HEIGHT):
        raise PictureError(f"{machine.key}: rendered {w} x {h}")
    return w, h, lineart.quantise(w, h, pixels)


def problems(report):
    out = []
    if report["stray"]:
        out.append(f"{report['stray']} pixels outside the three classes")
    if report["thin"]:
        out.append(f"{report['thin']} line pixels in lines thinner than 3 pixels")
    if len(report["areas"]) < MIN_AREAS:
        out.append(f"only {len(report['areas'])} areas")
    for a in report["areas"]:
        if a["pixels"] < MIN_PIXELS or a["widest"] < MIN_WIDEST:
            out.append(f"area at {a['centre']} too small: {a['pixels']} pixels, widest {a['widest']}")
    return out


def build(machine, out_path, strict=True):
    w, h, pixels = render_picture(machine)
    report = lineart.survey(w, h, pixels)
    found = problems(report)
    if found and strict:
        raise PictureError(f"{machine.key}: " + "; ".join(found))
    png.write_rgba(out_path, w, h, pixels)
    return report, found
