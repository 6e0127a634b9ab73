"""Large scenery pictures. Each is 1800 x 1840 so that the centred 1024 x 768 design area can grow to
the widest (about 1792 x 768) and the tallest (1024 x about 1821) visible areas without showing an edge.
The horizon sits a little under the middle: landscape frames see sky, hills and some grass; portrait
frames see more sky above and a meadow below.
"""

import math
import random

from gclib.shapes import OUTLINE, PALETTE, gear_d, star_d
from gclib.svg import Svg, circle_d, darker, el, group, num

WIDTH, HEIGHT = 1800, 1840
CENTRE_Y = HEIGHT / 2


def cloud(x, y, s, tint="#ffffff"):
    puffs = [(-70, 0, 48), (-20, -30, 62), (45, -18, 55), (90, 6, 38), (10, 10, 50)]
    shade = [el("circle", cx=x + dx * s, cy=y + dy * s + 10 * s, r=r * s, fill="#b9ddf7") for dx, dy, r in puffs]
    light = [el("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill=tint) for dx, dy, r in puffs]
    base = el("rect", x=x - 110 * s, y=y, width=220 * s, height=46 * s, rx=23 * s, fill=tint)
    base_shade = el("rect", x=x - 110 * s, y=y + 10 * s, width=220 * s, height=46 * s, rx=23 * s,
                    fill="#b9ddf7")
    return group(shade + [base_shade] + light + [base])


def hill_d(y_base, amplitude, waves, phase, bottom=HEIGHT + 10):
    """A soft wavy ridge from the left edge to the right edge, filled down to the bottom."""
    pts = []
    n = 48
    for i in range(n + 1):
        x = -20 + (WIDTH + 40) * i / n
        y = y_base + amplitude * math.sin(phase + waves * 2 * math.pi * i / n) \
            + amplitude * 0.35 * math.sin(phase * 1.7 + waves * 5.1 * math.pi * i / n)
        pts.append((x, y))
    d = f"M{num(pts[0][0])} {num(bottom)} L" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
    return d + f" L{num(pts[-1][0])} {num(bottom)} Z"


def flower(x, y, r, petal, rng):
    petals = []
    for i in range(5):
        a = i * 2 * math.pi / 5 + rng.uniform(0, 1)
        petals.append(el("circle", cx=x + math.sin(a) * r, cy=y - math.cos(a) * r, r=r * 0.85, fill=petal,
                         stroke=OUTLINE, stroke_width=2, stroke_opacity=0.35))
    stem = el("path", d=f"M{num(x)} {num(y)} q{num(-r * 0.4)} {num(r * 2)} 0 {num(r * 3.4)}",
              stroke="#3d9b3a", stroke_width=max(2, r * 0.35), fill="none", stroke_linecap="round")
    centre = el("circle", cx=x, cy=y, r=r * 0.6, fill=PALETTE["yellow"], stroke=OUTLINE, stroke_width=2,
                stroke_opacity=0.35)
    return group([stem] + petals + [centre])


def tuft(x, y, s, color):
    d = (f"M{num(x - 14 * s)} {num(y)} q{num(2 * s)} {num(-22 * s)} {num(-8 * s)} {num(-30 * s)} "
         f"q{num(14 * s)} {num(6 * s)} {num(14 * s)} {num(22 * s)} q{num(2 * s)} {num(-20 * s)} {num(10 * s)} "
         f"{num(-34 * s)} q{num(4 * s)} {num(20 * s)} {num(4 * s)} {num(34 * s)} q{num(8 * s)} {num(-14 * s)} "
         f"{num(18 * s)} {num(-20 * s)} q{num(-4 * s)} {num(12 * s)} {num(-6 * s)} {num(28 * s)} Z")
    return el("path", d=d, fill=color)


def sky(svg, top, middle, horizon):
    fill = svg.linear([(0, top), (0.5, middle), (0.62, horizon), (1, horizon)])
    svg.add(el("rect", width=WIDTH, height=HEIGHT, fill=fill))


def sun(svg, x, y, r):
    glow = svg.radial([(0, "#fff6b0", 0.9), (0.5, "#fff3a0", 0.35), (1, "#fff3a0", 0)])
    svg.add(el("circle", cx=x, cy=y, r=r * 2.6, fill=glow))
    rays = gear_d(x, y, r * 1.35, r * 1.08, 14)
    svg.add(el("path", d=rays, fill="#ffe066", stroke="#f5b700", stroke_width=5, stroke_linejoin="round"))
    face = svg.radial([(0, "#fff7c2"), (1, "#ffd23f")], cx=0.4, cy=0.35, r=0.7)
    svg.add(el("circle", cx=x, cy=y, r=r, fill=face, stroke="#f5b700", stroke_width=5))
    # A sleepy smile keeps the sun a friend rather than a lamp.
    svg.add(el("path", d=f"M{num(x - r * 0.42)} {num(y + r * 0.18)} q{num(r * 0.42)} {num(r * 0.42)} "
                         f"{num(r * 0.84)} 0", stroke="#c98a00", stroke_width=7, fill="none",
               stroke_linecap="round"))
    for ex in (-0.34, 0.34):
        svg.add(el("circle", cx=x + ex * r, cy=y - r * 0.16, r=r * 0.08, fill="#c98a00"))
    for ex in (-0.58, 0.58):
        svg.add(el("circle", cx=x + ex * r, cy=y + r * 0.16, r=r * 0.13, fill="#ffab76", opacity=0.6))


def far_gear(x, y, r, teeth, color, angle=0.0):
    d = gear_d(x, y, r, r * 0.84, teeth, hole=r * 0.28, phase=math.radians(angle))
    spokes = el("path", d=circle_d(x, y, r * 0.62), fill="none", stroke=darker(color, 0.06), stroke_width=r * 0.07)
    return group([el("path", d=d, fill=color, fill_rule="evenodd"), spokes])


def meadow(svg, rng, top, count, colors):
    """Flowers, tufts and lost bolts spread over the grass from `top` to the bottom edge."""
    items = []
    for _ in range(count):
        x = rng.uniform(20, WIDTH - 20)
        y = rng.uniform(top, HEIGHT - 20)
        depth = (y - top) / (HEIGHT - top)
        pick = rng.random()
        if pick < 0.45:
            items.append((y, flower(x, y, 9 + 10 * depth, rng.choice(colors), rng)))
        elif pick < 0.85:
            items.append((y, tuft(x, y, 0.9 + depth, "#58b847")))
        else:
            r = 8 + 8 * depth
            items.append((y, group([el("circle", cx=x, cy=y, r=r, fill=PALETTE["metal"], stroke=OUTLINE,
                                       stroke_width=2, stroke_opacity=0.4),
                                    el("path", d=f"M{num(x - r * 0.5)} {num(y)} h{num(r)}", stroke=OUTLINE,
                                       stroke_width=2.5, stroke_opacity=0.5)])))
    svg.add([item for _, item in sorted(items, key=lambda t: t[0])])


def sparkles(svg, rng, region, count, color="#ffffff"):
    x0, y0, x1, y1 = region
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(6, 14)
        svg.add(el("path", d=star_d(x, y, r, r * 0.38, 4), fill=color, opacity=round(rng.uniform(0.5, 0.9), 2)))


def home_background():
    """Sunny hills in a toy-workshop land: big soft gears stand in the far hills."""
    rng = random.Random(1903)
    svg = Svg(WIDTH, HEIGHT)
    sky(svg, "#4fb9f5", "#9fdfff", "#d6f4ff")
    sparkles(svg, rng, (0, 0, WIDTH, 560), 26)
    # At the design area's (250, 690), clear of every button in all frame shapes: on the picture
    # selection right of the back button and above the first card (the corner button would hide its
    # face at the top right), on the home screen above the title and, in tall frames, left of the
    # raised menu's bottom row. The cloud that was there moved to the top right.
    sun(svg, 638, 614, 72)
    for x, y, s in [(1300, 640, 0.95), (1590, 790, 0.8), (230, 860, 0.7), (980, 330, 1.1), (380, 170, 0.9),
                    (1520, 360, 1.0), (1180, 120, 0.7), (120, 520, 0.8), (870, 760, 0.6)]:
        svg.add(cloud(x, y, s))
    svg.add(far_gear(330, 1090, 200, 12, "#a9d0ee", 8))
    svg.add(far_gear(620, 1120, 110, 9, "#c2e0f5", 20))
    svg.add(far_gear(1560, 1070, 165, 10, "#a9d0ee", 3))
    svg.add(far_gear(1290, 1110, 80, 8, "#c2e0f5", 14))
    svg.add(el("path", d=hill_d(1085, 26, 2.2, 0.6), fill="#a8e27c"))
    svg.add(el("path", d=hill_d(1150, 34, 1.4, 2.2), fill="#8fd865"))
    grass = svg.linear([(0, "#7ccf55"), (1, "#5fb944")])
    svg.add(el("path", d=hill_d(1235, 22, 1.1, 4.0), fill=grass))
    meadow(svg, rng, 1250, 150, [PALETTE["pink"], PALETTE["red"], "#ffffff", PALETTE["purple"],
                                 PALETTE["orange"]])
    return svg




def pegboard(svg, rng, color, hole, top, bottom):
    svg.add(el("rect", width=WIDTH, height=bottom - top, y=top, fill=color))
    dots = []
    for y in range(int(top) + 30, int(bottom) - 10, 44):
        for x in range(22 + (y // 44 % 2) * 22, WIDTH, 44):
            dots.append(f"M{x - 4} {y} a4 4 0 1 0 8 0 a4 4 0 1 0 -8 0")
    svg.add(el("path", d=" ".join(dots), fill=hole, opacity=0.55))


def floor(svg, top, plank="#e0a96d", seam="#b97d45"):
    fill = svg.linear([(0, plank), (1, darker(plank, 0.12))])
    svg.add(el("rect", y=top, width=WIDTH, height=HEIGHT - top, fill=fill))
    svg.add(el("rect", y=top - 14, width=WIDTH, height=22, fill="#8a5a35"))
    svg.add(el("rect", y=top - 14, width=WIDTH, height=7, fill="#a8744a"))
    lines = []
    y = top + 46
    row = 0
    while y < HEIGHT:
        lines.append(f"M0 {num(y)} H{WIDTH}")
        off = (row % 3) * 170
        for x in range(off, WIDTH, 520):
            lines.append(f"M{x} {num(y - 46)} V{num(y)}")
        y += 46 + row * 4
        row += 1
    svg.add(el("path", d=" ".join(lines), stroke=seam, stroke_width=4, opacity=0.6, fill="none"))


def wall_gears(svg, color, spots):
    for x, y, r, teeth, angle in spots:
        svg.add(far_gear(x, y, r, teeth, color, angle))


def tool_shadows(svg, color, items):
    """Silhouettes of tools hanging on the wall: a spanner, a hammer, a screwdriver."""
    for kind, x, y, s in items:
        if kind == "spanner":
            d = (f"M{num(x)} {num(y)} m-10 0 v{num(150 * s)} a10 10 0 0 0 20 0 v-{num(150 * s)} z "
                 f"M{num(x)} {num(y - 10)} m-26 0 a26 26 0 1 0 52 0 a26 26 0 1 0 -52 0 z")
        elif kind == "hammer":
            d = (f"M{num(x - 8)} {num(y)} h16 v{num(160 * s)} h-16 z M{num(x - 40)} {num(y - 30)} "
                 f"h80 v36 h-80 z")
        else:
            d = (f"M{num(x - 14)} {num(y)} h28 v{num(70 * s)} h-28 z M{num(x - 4)} {num(y + 70 * s)} "
                 f"h8 v{num(80 * s)} h-8 z")
        svg.add(el("path", d=d, fill=color, opacity=0.35))


def workshop():
    """The assembly scene: a bright workshop wall with a pegboard and a wooden floor that the parts of
    the preview tumble onto; the floor starts a little above the design area's bottom edge."""
    rng = random.Random(77)
    svg = Svg(WIDTH, HEIGHT)
    floor_top = CENTRE_Y + 384 - 70
    wall = svg.linear([(0, "#7fd3e8"), (1, "#b9ecf5")])
    svg.add(el("rect", width=WIDTH, height=floor_top, fill=wall))
    pegboard(svg, rng, "#f2d6a2", "#9a7446", CENTRE_Y - 300, floor_top)
    svg.add(el("rect", y=CENTRE_Y - 300, width=WIDTH, height=10, fill="#c79a5c"))
    wall_gears(svg, "#e6c48c", [(200, CENTRE_Y - 120, 120, 12, 5), (1640, CENTRE_Y + 40, 140, 12, 12),
                                (1520, CENTRE_Y - 200, 70, 9, 0)])
    tool_shadows(svg, "#9a7446", [("spanner", 430, CENTRE_Y - 200, 1.0), ("hammer", 1380, CENTRE_Y - 180, 1.0),
                                  ("driver", 560, CENTRE_Y - 190, 1.0), ("spanner", 1250, CENTRE_Y - 210, 0.8)])
    sparkles(svg, rng, (0, 0, WIDTH, CENTRE_Y - 320), 18)
    floor(svg, floor_top)
    return svg


def garage():
    """The build selection: a sunny workshop with bunting and three spotlights on the floor."""
    rng = random.Random(41)
    svg = Svg(WIDTH, HEIGHT)
    floor_top = CENTRE_Y + 384 - 120
    wall = svg.linear([(0, "#ffe08a"), (1, "#fff3c4")])
    svg.add(el("rect", width=WIDTH, height=floor_top, fill=wall))
    stripes = " ".join(f"M{x} 0 h60 v{num(floor_top)} h-60 z" for x in range(0, WIDTH, 120))
    svg.add(el("path", d=stripes, fill="#ffffff", opacity=0.25))
    wall_gears(svg, "#f5cf6a", [(260, CENTRE_Y - 60, 150, 12, 8), (1560, CENTRE_Y - 100, 170, 14, 3),
                                (900, CENTRE_Y - 330, 90, 10, 10)])
    colors = [PALETTE["red"], PALETTE["orange"], PALETTE["green"], PALETTE["blue"], PALETTE["purple"]]
    for row, y0 in enumerate((CENTRE_Y - 430, CENTRE_Y - 520)):
        pts = []
        for i in range(0, 31):
            x = i * WIDTH / 30
            pts.append((x, y0 + 40 * math.sin(i / 30 * math.pi * 3 + row)))
        svg.add(el("path", d="M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts), stroke="#8a5a35",
                   stroke_width=4, fill="none"))
        for i, (x, y) in enumerate(pts[:-1]):
            svg.add(el("path", d=f"M{num(x + 8)} {num(y + 2)} l44 0 l-22 48 z", fill=colors[(i + row) % 5],
                       stroke=OUTLINE, stroke_width=2, stroke_opacity=0.3))
    floor(svg, floor_top, "#f0b878", "#c58a52")
    for x in (WIDTH / 2 - 330, WIDTH / 2, WIDTH / 2 + 330):
        light = svg.radial([(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
        svg.add(el("ellipse", cx=x, cy=floor_top + 40, rx=190, ry=46, fill=light))
    sparkles(svg, rng, (0, 0, WIDTH, CENTRE_Y - 300), 14)
    return svg


def assets():
    yield "game/background.jpg", home_background()
    yield "equipments/bg_equipments.jpg", workshop()
    yield "equipments/bg_equipments1.jpg", garage()
