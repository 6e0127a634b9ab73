"""The colored art of a build: one picture per part, cut to its own size, and where it sits.

The same picture serves a part everywhere: as the loose part the child drags, as its outline in the
step (the game shows it faint until the part is placed, then fully) and as the part of the finished
machine in the preview. `layout` gives each part's centre in the machine's 491 x 640 space (y down) so
that the scene files can put the pieces back together exactly.
"""

import json
import os
import subprocess
import tempfile

from gclib import render

# The size of the machines in the build scenes: 640 picture pixels become 512 design units.
BUILD_SCALE = 0.8
PAD = 8


def trimmed(svg_text, out_path):
    """Renders, cuts away the transparent border and returns (width, height, left, top) of what is left."""
    with tempfile.TemporaryDirectory() as tmp:
        full = os.path.join(tmp, "full.png")
        render.svg_to_png(svg_text, full)
        box = subprocess.run(["convert", full, "-format", "%@", "info:"], capture_output=True, text=True,
                             check=True).stdout.strip()
        size, left, top = box.split("+")
        w, h = (int(v) for v in size.split("x"))
        subprocess.run(["convert", full, "-crop", f"{w}x{h}+{left}+{top}", "+repage", "-strip",
                        "-define", "png:exclude-chunks=date,time", out_path], check=True)
        return w, h, int(left), int(top)


def part_image(machine, name):
    return f"{machine.key}_{name}.png"


def build(machine, assets, scale=BUILD_SCALE):
    """Writes every part picture under equipments/ and returns the layout of the machine."""
    layout = {"key": machine.key, "scale": scale, "steps": machine.steps, "parts": {}}
    for part in machine.by_depth():
        svg = machine.color_svg([part.name], scale, PAD)
        image = part_image(machine, part.name)
        w, h, left, top = trimmed(svg.text(), os.path.join(assets, "equipments", image))
        centre = ((left + w / 2 - PAD) / scale, (top + h / 2 - PAD) / scale)
        layout["parts"][part.name] = {"image": image, "size": [w, h], "centre": [round(c, 2) for c in centre],
                                      "depth": part.depth}
    return layout


def write_layout(layout, directory):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, layout["key"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(layout, f, indent=1, sort_keys=True)
        f.write("\n")


def read_layout(directory, key):
    with open(os.path.join(directory, key + ".json"), encoding="utf-8") as f:
        return json.load(f)
