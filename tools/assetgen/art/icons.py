"""Icons drawn as stickers: bright shapes with one dark outline around the whole group, so that
overlapping parts merge. Every icon is drawn in a unit box centred on (0, 0) and placed with `place`.
"""

import math

from gclib.shapes import OUTLINE, PALETTE, WHITE, gear_d, star_d
from gclib.svg import circle_d, el, group, num, poly_d, rounded_rect_d

EDGE = 0.045


def fill(d, color, opacity=None):
    return ("fill", d, color, opacity)


def line(d, width, color):
    return ("line", d, color, width)


def sticker(parts, edge=EDGE):
    outline, body = [], []
    for kind, d, color, extra in parts:
        if kind == "fill":
            outline.append(el("path", d=d, fill=OUTLINE, stroke=OUTLINE, stroke_width=edge * 2,
                              stroke_linejoin="round"))
            body.append(el("path", d=d, fill=color, opacity=extra, fill_rule="evenodd"))
        else:
            outline.append(el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=extra + edge * 2,
                              stroke_linecap="round", stroke_linejoin="round"))
            body.append(el("path", d=d, fill="none", stroke=color, stroke_width=extra, stroke_linecap="round",
                           stroke_linejoin="round"))
    return group(outline + body)


def place(content, cx, cy, size, angle=0.0):
    return group(content, transform=f"translate({num(cx)} {num(cy)}) rotate({num(angle)}) scale({num(size)})")


def turned(points, angle_deg, dx=0.0, dy=0.0):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(x * ca - y * sa + dx, x * sa + y * ca + dy) for x, y in points]


def wrench(color=WHITE):
    """A spanner lying corner to corner, its open jaw at the upper right."""
    r, w, depth = 0.2, 0.075, 0.04
    a0 = math.asin(w / r)
    head = [(r * math.sin(a0 + (2 * math.pi - 2 * a0) * i / 40), -r * math.cos(a0 + (2 * math.pi - 2 * a0) * i / 40))
            for i in range(41)]
    head += [(-w, -depth), (w, -depth)]
    head = turned(head, 45, 0.17, -0.17)
    handle = "M-0.3 0.3 L0.1 -0.1"
    return [line(handle, 0.17, color), fill(poly_d(head), color),
            fill(circle_d(-0.3, 0.3, 0.045), OUTLINE)]


def small_gear(cx, cy, r, color, teeth=8):
    return fill(gear_d(cx, cy, r, r * 0.76, teeth, hole=r * 0.32), color)


def pencil(body=PALETTE["orange"], lead=PALETTE["red"], angle=45.0):
    """A short fat pencil, point up before turning; `lead` is the color it draws."""
    def t(points):
        return poly_d(turned(points, angle))
    half = 0.13
    parts = [
        fill(t([(-half, 0.2), (-half, 0.36), (half, 0.36), (half, 0.2)]), PALETTE["pink"]),
        fill(t([(-half, 0.14), (-half, 0.22), (half, 0.22), (half, 0.14)]), PALETTE["metal"]),
        fill(t([(-half, -0.16), (-half, 0.15), (half, 0.15), (half, -0.16)]), body),
        fill(t([(-half * 0.3, -0.16), (-half * 0.3, 0.15), (half * 0.3, 0.15), (half * 0.3, -0.16)]), WHITE, 0.35),
        fill(t([(-half, -0.16), (0, -0.44), (half, -0.16)]), "#f6d7a7"),
        fill(t([(-half * 0.42, -0.35), (0, -0.44), (half * 0.42, -0.35)]), lead),
    ]
    return parts


def star(color=PALETTE["yellow"]):
    d = star_d(0, 0.03, 0.42, 0.2)
    return [fill(d, color), fill(star_d(-0.05, -0.02, 0.14, 0.06, 4), WHITE, 0.6)]


def dot_grid():
    colors = [PALETTE["red"], PALETTE["yellow"], PALETTE["blue"], PALETTE["green"]]
    parts = []
    for i, color in enumerate(colors):
        x = -0.19 if i % 2 == 0 else 0.19
        y = -0.19 if i < 2 else 0.19
        parts.append(fill(rounded_rect_d(x - 0.15, y - 0.15, 0.3, 0.3, 0.09), color))
    return parts


def back_arrow(color=WHITE):
    """A fat curved arrow pointing left: "go back" without a word."""
    shaft = "M0.3 0.28 C0.36 -0.02 0.2 -0.12 -0.08 -0.12"
    head = poly_d([(-0.36, -0.12), (-0.06, -0.38), (-0.06, 0.14)])
    return [line(shaft, 0.17, color), fill(head, color)]


def check_mark(color=WHITE):
    return [line("M-0.3 0.02 L-0.08 0.24 L0.32 -0.22", 0.16, color)]


def cross(color=WHITE):
    return [line("M-0.24 -0.24 L0.24 0.24", 0.15, color), line("M0.24 -0.24 L-0.24 0.24", 0.15, color)]


def heart(color=PALETTE["red"]):
    d = ("M0 0.34 C-0.5 0.02 -0.4 -0.4 -0.18 -0.36 C-0.06 -0.34 0 -0.24 0 -0.18 "
         "C0 -0.24 0.06 -0.34 0.18 -0.36 C0.4 -0.4 0.5 0.02 0 0.34 Z")
    return [fill(d, color), fill(circle_d(-0.17, -0.18, 0.07), WHITE, 0.6)]
