"""The home screen's own art: the title, the menu buttons, the five-in-one robot and the portal."""

import math

from art import icons
from gclib.shapes import (OUTLINE, PALETTE, WHITE, bolt, gear_button, metal_gear, outlined, round_button,
                          shadow, star_d)
from gclib.svg import Svg, circle_d, darker, el, lighter, num, rounded_rect_d

TITLE_FONT = "Comfortaa"


def title_word(word, colors, font_size, width, height):
    """A toy-logo word: each letter its own color, a white rim and a dark outline, on a soft shadow."""
    svg = Svg(width, height)
    fills = [svg.linear([(0, lighter(c, 0.35)), (0.6, c), (1, darker(c, 0.1))]) for c in colors]
    baseline = height * 0.72

    def text(spans, **kw):
        return el("text", spans, x=width / 2, y=baseline, font_family=TITLE_FONT, font_weight="bold",
                  font_size=font_size, text_anchor="middle", letter_spacing=font_size * 0.02, **kw)

    plain = "".join(f"<tspan>{ch}</tspan>" for ch in word)
    coloured = "".join(f'<tspan fill="{f}">{ch}</tspan>' for ch, f in zip(word, fills))
    edge = font_size * 0.17
    svg.add(text(plain, fill=OUTLINE, stroke=OUTLINE, stroke_width=edge, stroke_linejoin="round", opacity=0.25,
                 transform=f"translate(0 {num(font_size * 0.06)})"))
    svg.add(text(plain, fill=OUTLINE, stroke=OUTLINE, stroke_width=edge, stroke_linejoin="round"))
    svg.add(text(plain, fill=WHITE, stroke=WHITE, stroke_width=edge * 0.5, stroke_linejoin="round"))
    svg.add(text(coloured))
    return svg


def title_cog(size, color, teeth):
    svg = Svg(size, size)
    svg.add(metal_gear(svg, size / 2, size / 2, size * 0.45, teeth, color, max(3.0, size * 0.03)))
    return svg


def build_button(size=230):
    """Build a machine: a gear-shaped orange button with a spanner and a small gear."""
    svg = Svg(size, size)
    cx, cy, r = gear_button(svg, size, PALETTE["orange"], teeth=12)
    parts = icons.wrench() + [icons.small_gear(-0.25, -0.22, 0.15, PALETTE["yellow"])]
    svg.add(icons.place(icons.sticker(parts), cx + r * 0.05, cy + r * 0.02, r * 1.45))
    return svg


def color_button(size=230):
    """Color a picture: a round blue button with a pencil and three paint drops."""
    svg = Svg(size, size)
    cx, cy, r = round_button(svg, size, PALETTE["blue"])
    drops = [icons.fill(circle_d(-0.3, -0.12, 0.085), PALETTE["yellow"]),
             icons.fill(circle_d(-0.12, -0.34, 0.075), PALETTE["green"]),
             icons.fill(circle_d(0.16, 0.34, 0.07), PALETTE["red"])]
    parts = drops + icons.pencil(body=PALETTE["orange"], lead=PALETTE["red"], angle=40)
    svg.add(icons.place(icons.sticker(parts), cx + r * 0.06, cy + r * 0.02, r * 1.5))
    return svg


def small_button(size, color, parts, scale=1.35):
    svg = Svg(size, size)
    cx, cy, r = round_button(svg, size, color)
    svg.add(icons.place(icons.sticker(parts, edge=0.055), cx, cy, r * scale))
    return svg


def hold_dot(size=20):
    """One bead of the ring that fills while the parents' corner button is held."""
    svg = Svg(size, size)
    svg.add(el("circle", cx=size / 2, cy=size / 2, r=size * 0.42, fill=PALETTE["yellow"], stroke=OUTLINE,
               stroke_width=size * 0.12))
    return svg


def robot_face(size=140):
    """The five-in-one button: a cheerful robot head with five colored lights, one per machine."""
    svg = Svg(size, size)
    w = max(3.0, size * 0.035)
    cx = size / 2
    head_w, head_h = size * 0.78, size * 0.6
    hx, hy = cx - head_w / 2, size * 0.3
    # Antenna with a star on top.
    svg.add(el("path", d=f"M{num(cx)} {num(hy)} V{num(size * 0.14)}", stroke=OUTLINE, stroke_width=w * 2.6,
               stroke_linecap="round"))
    svg.add(el("path", d=f"M{num(cx)} {num(hy)} V{num(size * 0.14)}", stroke=PALETTE["metal"], stroke_width=w,
               stroke_linecap="round"))
    svg.add(outlined(star_d(cx, size * 0.11, size * 0.1, size * 0.045), PALETTE["yellow"], w))
    # Ear bolts.
    for side in (-1, 1):
        ex = cx + side * (head_w / 2 + size * 0.03)
        svg.add(outlined(rounded_rect_d(ex - size * 0.06, hy + head_h * 0.3, size * 0.12, head_h * 0.4,
                                        size * 0.04), PALETTE["metal"], w))
    head = rounded_rect_d(hx, hy, head_w, head_h, size * 0.16)
    face = svg.linear([(0, lighter(PALETTE["teal"], 0.35)), (1, PALETTE["teal"])])
    svg.add(shadow(head, 0, size * 0.04, 0.2))
    svg.add(outlined(head, darker(PALETTE["teal"], 0.3), w, transform=f"translate(0 {num(size * 0.03)})"))
    svg.add(outlined(head, face, w))
    # Five lights across the forehead: the five machines that make it.
    lights = [PALETTE["red"], PALETTE["orange"], PALETTE["yellow"], PALETTE["green"], PALETTE["purple"]]
    for i, c in enumerate(lights):
        lx = cx + (i - 2) * size * 0.115
        svg.add(outlined(circle_d(lx, hy + head_h * 0.17, size * 0.042), c, w * 0.7))
    # Big eyes with a shine, rosy cheeks and a wide smile.
    for side in (-1, 1):
        ex, ey = cx + side * size * 0.16, hy + head_h * 0.5
        svg.add(outlined(circle_d(ex, ey, size * 0.1), WHITE, w))
        svg.add(el("circle", cx=ex + size * 0.012, cy=ey + size * 0.01, r=size * 0.055, fill=OUTLINE))
        svg.add(el("circle", cx=ex + size * 0.03, cy=ey - size * 0.012, r=size * 0.018, fill=WHITE))
        svg.add(el("circle", cx=ex + side * size * 0.05, cy=ey + size * 0.12, r=size * 0.035, fill=PALETTE["pink"],
                   opacity=0.8))
    my = hy + head_h * 0.78
    svg.add(el("path", d=f"M{num(cx - size * 0.11)} {num(my - size * 0.02)} q{num(size * 0.11)} "
                         f"{num(size * 0.1)} {num(size * 0.22)} 0", stroke=OUTLINE, stroke_width=w * 1.2,
               fill="none", stroke_linecap="round"))
    svg.add(el("ellipse", cx=cx - head_w * 0.18, cy=hy + head_h * 0.12, rx=head_w * 0.18, ry=head_h * 0.06,
               fill=WHITE, opacity=0.35))
    return svg


def portal(size=160):
    """A glowing swirl in a bolted metal ring: the door to the maker's world."""
    svg = Svg(size, size)
    c = size / 2
    glow = svg.radial([(0, "#ffffff", 0.95), (0.55, "#f3e8ff", 0.95), (0.78, "#c9a8ff", 0.6), (1, "#c9a8ff", 0)])
    svg.add(el("circle", cx=c, cy=c, r=c, fill=glow))
    ring_r, w = size * 0.36, max(3.0, size * 0.03)
    inner = svg.radial([(0, "#ffffff"), (0.25, "#e0c8ff"), (0.6, PALETTE["purple"]), (1, "#4b2a9b")])
    svg.add(outlined(circle_d(c, c, ring_r), inner, w))
    # Swirl arms: spirals from the middle out, alternately light and cyan.
    for k in range(4):
        pts = []
        for i in range(30):
            t = i / 29
            a = k * math.pi / 2 + t * 2.6
            r = ring_r * (0.08 + 0.85 * t)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
        color = "#ffffff" if k % 2 == 0 else "#7ee8ff"
        svg.add(el("path", d=d, stroke=color, stroke_width=size * 0.035, fill="none", stroke_linecap="round",
                   opacity=0.85))
    svg.add(el("path", d=circle_d(c, c, ring_r + w * 1.6), fill="none", stroke=OUTLINE, stroke_width=w * 4.2))
    svg.add(el("path", d=circle_d(c, c, ring_r + w * 1.6), fill="none", stroke=PALETTE["metal"],
               stroke_width=w * 2.2))
    for i in range(6):
        a = i * math.pi / 3 + math.pi / 6
        bx, by = c + (ring_r + w * 1.6) * math.cos(a), c + (ring_r + w * 1.6) * math.sin(a)
        svg.add(bolt(svg, bx, by, size * 0.045, w * 0.7))
    for sx, sy, r in [(0.2, 0.18, 0.05), (0.84, 0.26, 0.04), (0.78, 0.86, 0.05), (0.14, 0.8, 0.035)]:
        svg.add(el("path", d=star_d(size * sx, size * sy, size * r, size * r * 0.35, 4), fill=WHITE))
    return svg


def assets():
    yield "game/title_gear.png", title_word("Gear", [PALETTE["orange"], PALETTE["yellow"], PALETTE["green"],
                                                     PALETTE["blue"]], 150, 420, 200)
    yield "game/title_colors.png", title_word("Colors", [PALETTE["red"], PALETTE["orange"], PALETTE["yellow"],
                                                         PALETTE["green"], PALETTE["blue"], PALETTE["purple"]],
                                              124, 520, 180)
    yield "game/title_cog_big.png", title_cog(130, PALETTE["yellow"], 12)
    yield "game/title_cog_small.png", title_cog(84, PALETTE["teal"], 8)
    yield "game/home_build_btn.png", build_button(), "button"
    yield "game/home_color_btn.png", color_button(), "button"
    yield "game/home_rate_btn.png", small_button(116, PALETTE["pink"], icons.star()), "button"
    yield "game/home_more_btn.png", small_button(116, PALETTE["purple"], icons.dot_grid(), scale=1.3), "button"
    yield "game/five2one_btn.png", robot_face(), "button"
    # The parents' corner: small and quiet, opened by a long press, with the ring that fills meanwhile.
    yield "game/home_parents_btn.png", small_button(72, "#9aa5b8", icons.gear_icon(), scale=1.2)
    yield "game/hold_dot.png", hold_dot()
    yield "game/alien.png", portal()
