"""One drawing of each machine, three uses: the colored parts of the build, the whole machine on its
selection button, and the black-and-white line art that the child colors afterwards.

A machine is drawn in a 491 x 640 space (the line-art picture's own size, y down) as parts; a part is an
ordered list of shapes. Every shape with `line=True` is also an area or a line of the line art, so the
picture and the build show the same machine, area for area. Decorations (`line=False`) such as shine and
small rivets only appear in color.
"""

import math

from gclib.shapes import OUTLINE, gear_d, star_d
from gclib.svg import Svg, circle_d, darker, el, group, lighter, num, poly_d, rounded_rect_d

WIDTH, HEIGHT = 491, 640
# Line width of the line art in picture pixels, and of the colored outline at scale 1.
LINE_WIDTH = 5.5
COLOR_OUTLINE = 5.0

COLORS = {
    "red": "#ff5a5f", "orange": "#ff9f1c", "yellow": "#ffd23f", "lime": "#b5e655", "green": "#5cc94a",
    "teal": "#2ec4b6", "sky": "#62c6ff", "blue": "#3d8bff", "navy": "#3558c9", "purple": "#9b6cff",
    "pink": "#ff7eb6", "metal": "#c3cedd", "steel": "#8e9bb3", "white": "#fbfbff", "glass": "#9ff0ff",
    "cream": "#fff1c9", "brown": "#c97c4a", "flame": "#ffb347", "dark": OUTLINE,
}


class Shape:
    """A closed area (kind "fill"), an open stroke ("line") or a solid dark spot ("ink")."""

    def __init__(self, d, color="white", kind="fill", line=True, transform=None, width=1.0, opacity=None):
        self.d, self.color, self.kind, self.line = d, color, kind, line
        self.transform, self.width, self.opacity = transform, width, opacity


def rect(x, y, w, h, r=0.0, color="white", **kw):
    return Shape(rounded_rect_d(x, y, w, h, r) if r else poly_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]),
                 color, **kw)


def circle(cx, cy, r, color="white", **kw):
    return Shape(circle_d(cx, cy, r), color, **kw)


def ellipse(cx, cy, rx, ry, color="white", **kw):
    d = (f"M{num(cx - rx)} {num(cy)} A{num(rx)} {num(ry)} 0 1 0 {num(cx + rx)} {num(cy)} "
         f"A{num(rx)} {num(ry)} 0 1 0 {num(cx - rx)} {num(cy)} Z")
    return Shape(d, color, **kw)


def poly(points, color="white", **kw):
    return Shape(poly_d(points), color, **kw)


def path(d, color="white", **kw):
    return Shape(d, color, **kw)


def gear(cx, cy, r, teeth, color="metal", phase=0.0, **kw):
    return Shape(gear_d(cx, cy, r, r * 0.8, teeth, phase=phase), color, **kw)


def star(cx, cy, r, color="yellow", **kw):
    return Shape(star_d(cx, cy, r, r * 0.48), color, **kw)


def stroke(d, width=1.0, **kw):
    return Shape(d, "dark", kind="line", width=width, **kw)


def ink(d, **kw):
    return Shape(d, "dark", kind="ink", **kw)


def rivet(cx, cy, r=6.0):
    """A small bolt head: color only (too small to be an area of its own)."""
    return Shape(circle_d(cx, cy, r), "metal", line=False)


def shine(cx, cy, rx, ry, angle=0.0):
    """A soft highlight: color only."""
    d = (f"M{num(cx - rx)} {num(cy)} A{num(rx)} {num(ry)} 0 1 0 {num(cx + rx)} {num(cy)} "
         f"A{num(rx)} {num(ry)} 0 1 0 {num(cx - rx)} {num(cy)} Z")
    return Shape(d, "shine", line=False, transform=f"rotate({num(angle)} {num(cx)} {num(cy)})")


def mirror(shapes, axis_x):
    """The same shapes reflected about the vertical line x = axis_x."""
    out = []
    for s in shapes:
        t = f"translate({num(2 * axis_x)} 0) scale(-1 1)" + (f" {s.transform}" if s.transform else "")
        out.append(Shape(s.d, s.color, s.kind, s.line, t, s.width, s.opacity))
    return out


class Part:
    def __init__(self, name, depth, shapes):
        self.name, self.depth, self.shapes = name, depth, shapes


class Machine:
    """`steps` lists the part names of each build step, in the order they are played."""

    def __init__(self, key, parts, steps, colors=None):
        self.key, self.parts, self.steps = key, {p.name: p for p in parts}, steps
        self.colors = dict(COLORS, **(colors or {}))
        names = [n for step in steps for n in step]
        if sorted(names) != sorted(self.parts):
            raise ValueError(f"{key}: every part must be in exactly one step")

    def by_depth(self, names=None):
        chosen = [self.parts[n] for n in (names or self.parts)]
        return sorted(chosen, key=lambda p: p.depth)

    # Color art.
    def color_shapes(self, svg, part, scale):
        out = []
        for s in part.shapes:
            out.append(self._color_shape(svg, s, scale))
        return out

    def _color_shape(self, svg, s, scale):
        width = COLOR_OUTLINE * s.width
        if s.kind == "line":
            return el("path", d=s.d, fill="none", stroke=OUTLINE, stroke_width=width, stroke_linecap="round",
                      stroke_linejoin="round", transform=s.transform)
        if s.kind == "ink":
            return el("path", d=s.d, fill=OUTLINE, stroke=OUTLINE, stroke_width=width * 0.6,
                      stroke_linejoin="round", transform=s.transform)
        if s.color == "shine":
            return el("path", d=s.d, fill="#ffffff", opacity=0.45, transform=s.transform)
        base = self.colors[s.color]
        fill = svg.linear([(0, lighter(base, 0.28)), (0.6, base), (1, darker(base, 0.1))])
        stroke_w = width if s.line else width * 0.6
        return el("path", d=s.d, fill=fill, stroke=OUTLINE, stroke_width=stroke_w, stroke_linejoin="round",
                  transform=s.transform, opacity=s.opacity)

    def color_group(self, svg, names, scale, left, top):
        """The named parts (all when None) in color at `scale`, the machine's corner at (left, top)."""
        body = []
        for part in self.by_depth(names):
            body += self.color_shapes(svg, part, scale)
        return group(body, transform=f"translate({num(left)} {num(top)}) scale({num(scale)})")

    def color_svg(self, names, scale, pad=8):
        """The named parts in color at `scale`, on a transparent page with `pad` pixels of margin."""
        svg = Svg(math.ceil(WIDTH * scale + 2 * pad), math.ceil(HEIGHT * scale + 2 * pad))
        svg.add(self.color_group(svg, names, scale, pad, pad))
        return svg

    # Line art.
    def line_svg(self):
        svg = Svg(WIDTH, HEIGHT)
        body = []
        for part in self.by_depth():
            for s in part.shapes:
                if not s.line:
                    continue
                if s.kind == "fill":
                    body.append(el("path", d=s.d, fill="#ffffff", stroke="#000000", stroke_width=LINE_WIDTH * s.width,
                                   stroke_linejoin="round", transform=s.transform))
                elif s.kind == "line":
                    body.append(el("path", d=s.d, fill="none", stroke="#000000", stroke_width=LINE_WIDTH * s.width,
                                   stroke_linecap="round", stroke_linejoin="round", transform=s.transform))
                else:
                    body.append(el("path", d=s.d, fill="#000000", stroke="#000000", stroke_width=LINE_WIDTH * 0.6,
                                   stroke_linejoin="round", transform=s.transform))
        svg.add(group(body))
        return svg
