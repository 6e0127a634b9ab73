"""The desktop icon: the build button's orange gear with the coloring button's pencil across it, the
game's two halves in one picture. Drawn on a 512-unit square; every size is rendered from it."""

from art import icons
from gclib.shapes import PALETTE, gear_button
from gclib.svg import Svg, circle_d

SIZE = 512


def app_icon():
    svg = Svg(SIZE, SIZE)
    cx, cy, r = gear_button(svg, SIZE, PALETTE["orange"], teeth=12)
    drops = [icons.fill(circle_d(-0.3, -0.12, 0.085), PALETTE["yellow"]),
             icons.fill(circle_d(-0.12, -0.34, 0.075), PALETTE["green"]),
             icons.fill(circle_d(0.16, 0.34, 0.07), PALETTE["blue"])]
    parts = drops + icons.pencil(body=PALETTE["blue"], lead=PALETTE["red"], angle=40)
    svg.add(icons.place(icons.sticker(parts), cx + r * 0.04, cy + r * 0.02, r * 1.5))
    return svg
