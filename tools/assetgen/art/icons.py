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


def undo_arrow(color=WHITE):
    """A round arrow turning back to the left: take the last tap back."""
    return [(kind, f"{d}", c, extra) for kind, d, c, extra in _mirrored(restart(color))]


def _mirrored(parts):
    return [(kind, _mirror_d(d), c, extra) for kind, d, c, extra in parts]


def _mirror_d(d):
    """Reflects a path made of M, L, H, V, C, Q, Z commands with absolute coordinates about x = 0."""
    out, tokens = [], d.replace(",", " ").split()
    mode, index = None, 0
    for tok in tokens:
        head = tok[0]
        if head.isalpha():
            mode, index = head, 0
            tok = tok[1:]
            out.append(head)
            if not tok:
                continue
        value = float(tok)
        if mode in "MLCQ" and index % 2 == 0 or mode == "H":
            value = -value
        out.append(num(value))
        index += 1
    return " ".join(out)


def arrow_left(color=WHITE):
    """A big straight arrow to the left: leave this picture."""
    return [line("M0.32 0 H-0.1", 0.18, color), fill(poly_d([(-0.38, 0), (-0.06, -0.3), (-0.06, 0.3)]), color)]


def trash(color=WHITE):
    """A bin with a lid: throw the whole coloring away."""
    body = "M-0.24 -0.12 H0.24 L0.2 0.36 Q0.19 0.4 0.15 0.4 H-0.15 Q-0.19 0.4 -0.2 0.36 Z"
    lid = rounded_rect_d(-0.3, -0.24, 0.6, 0.1, 0.04)
    knob = rounded_rect_d(-0.08, -0.34, 0.16, 0.12, 0.04)
    return [fill(knob, color), fill(lid, color), fill(body, color),
            line("M-0.09 -0.02 L-0.07 0.3", 0.05, PALETTE["red"]),
            line("M0.09 -0.02 L0.07 0.3", 0.05, PALETTE["red"])]


def play(color=WHITE):
    return [fill(poly_d([(-0.2, -0.3), (0.32, 0), (-0.2, 0.3)]), color)]


def restart(color=WHITE):
    """Three quarters of a circle ending in an arrow head: round again."""
    a0, a1, r = math.radians(150), math.radians(420), 0.25
    pts = [(r * math.cos(a0 + (a1 - a0) * i / 24), r * math.sin(a0 + (a1 - a0) * i / 24)) for i in range(25)]
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
    ex, ey = pts[-1]
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    head = poly_d([(ex + tx * 0.16, ey + ty * 0.16), (ex + nx * 0.15, ey + ny * 0.15), (ex - nx * 0.15, ey - ny * 0.15)])
    return [line(d, 0.12, color), fill(head, color)]


def house(color=WHITE):
    roof = poly_d([(-0.4, 0.0), (0, -0.36), (0.4, 0.0)])
    walls = "M-0.28 -0.04 H0.28 V0.34 H0.08 V0.12 H-0.08 V0.34 H-0.28 Z"
    return [line(poly_d([(-0.4, 0.0), (0, -0.36), (0.4, 0.0)], close=False), 0.1, color), fill(roof, color),
            fill(walls, color)]


def speaker(color=WHITE, on=True):
    box = poly_d([(-0.36, -0.1), (-0.2, -0.1), (0.02, -0.3), (0.02, 0.3), (-0.2, 0.1), (-0.36, 0.1)])
    parts = [fill(box, color)]
    if on:
        parts += [line("M0.12 -0.12 Q0.2 0 0.12 0.12", 0.07, color),
                  line("M0.22 -0.24 Q0.38 0 0.22 0.24", 0.07, color)]
    else:
        parts += [line("M0.12 -0.14 L0.36 0.14", 0.08, PALETTE["red"]),
                  line("M0.36 -0.14 L0.12 0.14", 0.08, PALETTE["red"])]
    return parts


def padlock(color=PALETTE["yellow"]):
    shackle = "M-0.16 -0.02 V-0.16 C-0.16 -0.4 0.16 -0.4 0.16 -0.16 V-0.02"
    return [line(shackle, 0.09, "#c3cedd"), fill(rounded_rect_d(-0.26, -0.06, 0.52, 0.42, 0.08), color),
            fill(circle_d(0, 0.12, 0.06), OUTLINE)]


def trophy(color=PALETTE["yellow"]):
    cup = "M-0.26 -0.34 H0.26 V-0.16 C0.26 0.06 0.12 0.14 0 0.14 C-0.12 0.14 -0.26 0.06 -0.26 -0.16 Z"
    handles = [line("M-0.26 -0.26 C-0.44 -0.26 -0.42 -0.02 -0.2 0.0", 0.06, color),
               line("M0.26 -0.26 C0.44 -0.26 0.42 -0.02 0.2 0.0", 0.06, color)]
    return handles + [fill(cup, color), fill(rounded_rect_d(-0.06, 0.12, 0.12, 0.14, 0.02), color),
                      fill(rounded_rect_d(-0.2, 0.24, 0.4, 0.12, 0.04), color),
                      fill(star_d(0, -0.12, 0.12, 0.05), WHITE, 0.8)]


def gear_icon(color=WHITE):
    return [fill(gear_d(0, 0, 0.38, 0.3, 10, hole=0.12), color)]


def music_note(color=WHITE, on=True):
    """Two quavers joined by a beam; crossed out in red when the music is off."""
    parts = [fill(circle_d(-0.2, 0.22, 0.11), color), fill(circle_d(0.2, 0.14, 0.11), color),
             line("M-0.11 0.22 V-0.26 L0.29 -0.34 V0.14", 0.07, color)]
    if not on:
        parts += [line("M-0.36 -0.36 L0.36 0.36", 0.09, PALETTE["red"])]
    return parts


def folder(color=PALETTE["yellow"]):
    """A paper folder: its back with a tab, a front flap a little lower."""
    back = "M-0.4 -0.26 H-0.12 L-0.04 -0.18 H0.4 V0.3 H-0.4 Z"
    front = "M-0.4 -0.08 H0.4 V0.3 H-0.4 Z"
    return [fill(back, color), fill(front, "#ffd866")]


def folder_keep(color=PALETTE["yellow"]):
    """A folder with a picture going into it: keeping the pictures."""
    card = rounded_rect_d(-0.2, -0.42, 0.4, 0.44, 0.04)
    return [fill(card, WHITE), fill(circle_d(-0.06, -0.28, 0.06), PALETTE["red"]),
            fill(poly_d([(-0.16, -0.04), (0.0, -0.2), (0.16, -0.04)]), PALETTE["green"])] + folder(color)
