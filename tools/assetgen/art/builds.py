"""Everything drawn from the four machines: the parts of each build (with the layout the scene files
are made from), the three coloring pictures, the build buttons and the picture cards."""

import os

from art.machines import dino, fighter, five2one, lineart, parts, robot
from gclib import render
from gclib.shapes import PALETTE, WHITE, bolt, outlined, shadow
from gclib.svg import Svg, darker, el, lighter, num, rounded_rect_d

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT_DIR = os.path.join(HERE, "..", "scenes", "layout")

# The regular builds in game order: machine module, build button, picture file, card color.
REGULAR = [
    (dino, "button_dino", "pavo_image_0.png", PALETTE["green"]),
    (robot, "button_robot", "pavo_image_1.png", PALETTE["blue"]),
    (fighter, "button_fighter", "pavo_image_2.png", PALETTE["red"]),
]
BUTTON_W, BUTTON_H = 300, 400
CARD_W, CARD_H = 282, 427


def machines():
    return [m.machine() for m, _, _, _ in REGULAR] + [five2one.machine()]


def build_button(machine, color, number):
    """A build to choose: the finished machine standing on a gear, on a card with 1 to 3 lights."""
    svg = Svg(BUTTON_W, BUTTON_H)
    w = 5.0
    card = rounded_rect_d(8, 8, BUTTON_W - 16, BUTTON_H - 26, 34)
    svg.add(shadow(card, 0, 10, 0.2))
    svg.add(outlined(card, darker(color, 0.3), w, transform="translate(0 8)"))
    face = svg.linear([(0, lighter(color, 0.55)), (1, lighter(color, 0.2))])
    svg.add(outlined(card, face, w))
    svg.add(el("path", d=rounded_rect_d(22, 22, BUTTON_W - 44, BUTTON_H - 54, 24), fill=WHITE, opacity=0.55))
    # The pedestal: a big flat gear under the machine's feet.
    svg.add(el("ellipse", cx=BUTTON_W / 2, cy=BUTTON_H - 80, rx=110, ry=22, fill=darker(color, 0.25), opacity=0.35))
    scale = 0.5
    svg.add(machine.color_group(svg, None, scale, (BUTTON_W - 491 * scale) / 2, 26))
    for i in range(number):
        x = BUTTON_W / 2 + (i - (number - 1) / 2) * 34
        svg.add(outlined(f"M{num(x - 11)} {num(BUTTON_H - 44)} a11 11 0 1 0 22 0 a11 11 0 1 0 -22 0",
                         PALETTE["yellow"], 3.5))
    return svg


def picture_card(color, number):
    """The frame of a picture to color, with as many lights as its build button; the game lays the
    live picture over its middle."""
    svg = Svg(CARD_W, CARD_H)
    w = 5.0
    card = rounded_rect_d(2.5, 2.5, CARD_W - 5, CARD_H - 5, 26)
    face = svg.linear([(0, lighter(color, 0.3)), (1, darker(color, 0.08))])
    svg.add(outlined(card, face, w))
    # The window where the picture shows (270 x 352 around the middle).
    svg.add(el("path", d=rounded_rect_d(4, 35, CARD_W - 8, 357, 6), fill=WHITE))
    for x in (30, CARD_W - 30):
        for y in (19, CARD_H - 19):
            svg.add(bolt(svg, x, y, 10, 3.0))
    for i in range(number):
        x = CARD_W / 2 + (i - (number - 1) / 2) * 30
        y = CARD_H - 18
        svg.add(outlined(f"M{num(x - 10)} {num(y)} a10 10 0 1 0 20 0 a10 10 0 1 0 -20 0", PALETTE["yellow"], 3.0))
    return svg


def build(assets):
    written = []
    for machine in machines():
        layout = parts.build(machine, assets)
        parts.write_layout(layout, LAYOUT_DIR)
        written += [os.path.join("equipments", p["image"]) for p in layout["parts"].values()]
    for number, (module, button, picture, color) in enumerate(REGULAR, start=1):
        machine = module.machine()
        out = os.path.join("pavo_image", picture)
        lineart.build(machine, os.path.join(assets, out))
        written.append(out)
        name = f"equipments/choose_{machine.key}.png"
        svg = build_button(machine, color, number)
        render.svg_to_png(svg.text(), os.path.join(assets, name))
        render.svg_to_png(svg.text(pressed=True), os.path.join(assets, name[:-4] + "_pressed.png"))
        card = f"pavo_ui/pick_card_{number}.png"
        render.svg_to_png(picture_card(color, number).text(), os.path.join(assets, card))
        written += [out, name, name[:-4] + "_pressed.png", card]
    return written
