"""The shared look of every picture: outline color, palette, gears, bolts, stars and candy buttons."""

import math

from .svg import (circle_d, darker, el, group, lighter, num, polar, poly_d, rounded_rect_d, translate)

OUTLINE = "#2e2348"
WHITE = "#ffffff"
PALETTE = {
    "red": "#ff5a5f",
    "orange": "#ff9f1c",
    "yellow": "#ffd23f",
    "green": "#6fd35a",
    "teal": "#2ec4b6",
    "blue": "#3fa7ff",
    "purple": "#9b6cff",
    "pink": "#ff7eb6",
    "metal": "#c3cedd",
}


def gear_d(cx, cy, r_tip, r_root, teeth, hole=0.0, phase=0.0):
    """Outline of a gear with trapezoid teeth; `hole` > 0 cuts a round axle hole (even-odd fill)."""
    step = 2 * math.pi / teeth
    pts = []
    for i in range(teeth):
        a = phase + i * step
        pts.append(polar(cx, cy, r_root, a - step * 0.27))
        pts.append(polar(cx, cy, r_tip, a - step * 0.16))
        pts.append(polar(cx, cy, r_tip, a + step * 0.16))
        pts.append(polar(cx, cy, r_root, a + step * 0.27))
    d = poly_d(pts)
    if hole > 0:
        d += " " + circle_d(cx, cy, hole)
    return d


def star_d(cx, cy, r_out, r_in, points=5, phase=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, phase + i * math.pi / points))
    return poly_d(pts)


def outlined(d, fill, width, outline=OUTLINE, **kw):
    return el("path", d=d, fill=fill, stroke=outline, stroke_width=width, stroke_linejoin="round",
              stroke_linecap="round", **kw)


def shadow(d, dx, dy, opacity=0.22):
    return el("path", d=d, fill=OUTLINE, opacity=opacity, transform=translate(dx, dy))


def gloss(svg, d, x, y, w, h, opacity=0.38):
    """A soft white shine over the upper part of a shape, kept inside it."""
    clip = svg.clip(el("path", d=d))
    shine = svg.linear([(0, WHITE, opacity), (1, WHITE, 0)])
    return group(el("ellipse", cx=x + w / 2, cy=y + h / 2, rx=w / 2, ry=h / 2, fill=shine), clip_path=clip)


def bolt(svg, cx, cy, r, width, angle=35.0):
    """A round screw head with a slot, the toy-machine rivet seen everywhere."""
    face = svg.radial([(0, lighter(PALETTE["metal"], 0.6)), (1, darker(PALETTE["metal"], 0.15))],
                      cx=0.35, cy=0.3, r=0.8)
    a = math.radians(angle)
    dx, dy = math.cos(a) * r * 0.55, math.sin(a) * r * 0.55
    return group([
        outlined(circle_d(cx, cy, r), face, width),
        el("path", d=f"M{num(cx - dx)} {num(cy - dy)} L{num(cx + dx)} {num(cy + dy)}", stroke=OUTLINE,
           stroke_width=max(1.5, width * 0.9), stroke_linecap="round"),
    ])


def metal_gear(svg, cx, cy, r, teeth, color, width, hole_color=None):
    """A gear in a given color with a rim highlight and a bolt in the middle."""
    d = gear_d(cx, cy, r, r * 0.8, teeth)
    fill = svg.radial([(0, lighter(color, 0.35)), (0.75, color), (1, darker(color, 0.12))], cx=0.4, cy=0.35,
                      r=0.75)
    parts = [shadow(d, 0, r * 0.07), outlined(d, fill, width)]
    parts.append(el("path", d=circle_d(cx, cy, r * 0.55), fill="none", stroke=darker(color, 0.18),
                    stroke_width=width * 0.8, opacity=0.6))
    parts.append(bolt(svg, cx, cy, r * 0.24, width * 0.8))
    return group(parts)


def candy_face(svg, d, color, width, lip, box):
    """The body of every button: a darker lip below, a face lit from above, an outline and a shine."""
    x, y, w, h = box
    face = svg.linear([(0, lighter(color, 0.3)), (0.55, color), (1, darker(color, 0.08))])
    return group([
        shadow(d, 0, lip * 1.9, 0.18),
        outlined(d, darker(color, 0.32), width, transform=translate(0, lip)),
        outlined(d, face, width),
        gloss(svg, d, x + w * 0.14, y + h * 0.04, w * 0.72, h * 0.42),
    ])


def round_button(svg, size, color, width=None, margin=None):
    """A round candy button filling an image of `size`; returns the centre and the face radius."""
    width = width or max(3.0, size * 0.035)
    margin = margin if margin is not None else size * 0.06
    lip = size * 0.045
    r = (size - 2 * margin - lip * 2) / 2
    cx, cy = size / 2, margin + r
    d = circle_d(cx, cy, r)
    svg.add(candy_face(svg, d, color, width, lip, (cx - r, cy - r, 2 * r, 2 * r)))
    return cx, cy, r


def gear_button(svg, size, color, teeth=12, width=None):
    """A candy button shaped like a gear: the build button's own outline."""
    width = width or max(3.0, size * 0.032)
    margin = size * 0.05
    lip = size * 0.045
    r = (size - 2 * margin - lip * 2) / 2
    cx, cy = size / 2, margin + r
    d = gear_d(cx, cy, r, r * 0.86, teeth, phase=math.pi / teeth)
    svg.add(candy_face(svg, d, color, width, lip, (cx - r, cy - r, 2 * r, 2 * r)))
    inner = r * 0.8
    svg.add(el("path", d=circle_d(cx, cy, inner), fill="none", stroke=lighter(color, 0.45),
               stroke_width=width * 0.9, opacity=0.7))
    return cx, cy, inner


def pill_button(svg, w, h, color, width=None):
    """A wide rounded candy button (for dialog actions); returns the face box."""
    width = width or max(3.0, h * 0.045)
    margin = h * 0.07
    lip = h * 0.06
    x, y, fw, fh = margin, margin, w - 2 * margin, h - 2 * margin - lip * 2
    d = rounded_rect_d(x, y, fw, fh, fh * 0.45)
    svg.add(candy_face(svg, d, color, width, lip, (x, y, fw, fh)))
    return x, y, fw, fh


def rounded_rect(x, y, w, h, r):
    return rounded_rect_d(x, y, w, h, r)
