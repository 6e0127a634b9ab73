"""The hand that shows a stuck child where a part goes: a white cartoon glove with a teal cuff, its
index finger pointing up and a little to the left. The game glides it from a loose part to that part's
outline, so the fingertip, not the middle of the picture, is the point it shows: the fingertip lies at
TIP of the picture (fractions of its width and height, from the lower left as the game counts)."""

import math

from art import icons
from gclib.shapes import OUTLINE, PALETTE, WHITE
from gclib.svg import Svg, el, group, num, rounded_rect_d

SIZE = 140
TIP = (0.22, 0.94)
TURN = -22.0

# The glove in a unit box centred on (0, 0), pointing straight up; y grows downwards.
FINGERTIP = (-0.085, -0.47)
GLOVE = "#fdfcf7"


def _glove():
    cuff = PALETTE["teal"]
    return [
        icons.fill(rounded_rect_d(-0.17, -0.47, 0.17, 0.56, 0.085), GLOVE),
        # The thumb lies along the palm's left side, tip raised.
        icons.fill(rounded_rect_d(-0.36, -0.02, 0.22, 0.15, 0.075), GLOVE),
        icons.fill(rounded_rect_d(-0.25, -0.06, 0.52, 0.42, 0.14), GLOVE),
        icons.fill(rounded_rect_d(-0.19, 0.31, 0.42, 0.15, 0.05), cuff),
    ]


def _creases():
    """The folded fingers' joints and the glove's stitches, drawn over the merged outline."""
    lines = ["M0.0 0.0 v0.12", "M0.09 0.02 v0.11", "M0.18 0.04 v0.1"]
    return [el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=0.028, stroke_linecap="round")
            for d in lines] + [el("path", d="M-0.13 -0.36 v0.12", fill="none", stroke=WHITE,
                                   stroke_width=0.04, stroke_linecap="round", opacity=0.9)]


def hand():
    svg = Svg(SIZE, SIZE)
    scale = SIZE * 0.9
    a = math.radians(TURN)
    tx, ty = FINGERTIP
    # Where the turned, scaled fingertip lands relative to the drawing's centre.
    dx = (tx * math.cos(a) - ty * math.sin(a)) * scale
    dy = (tx * math.sin(a) + ty * math.cos(a)) * scale
    cx = TIP[0] * SIZE - dx
    cy = (1.0 - TIP[1]) * SIZE - dy
    body = group([icons.sticker(_glove(), edge=0.035)] + _creases())
    svg.add(el("g", body, transform=f"translate({num(cx)} {num(cy)}) rotate({num(TURN)}) scale({num(scale)})"))
    return svg


def assets():
    yield "equipments/build_hint_hand.png", hand()
