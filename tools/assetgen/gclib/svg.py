"""A tiny SVG document builder: elements as text, gradients and filters with ids local to one file.

Numbers are written with two decimals at most so that the same drawing always gives the same text.
"""

import math


def num(v):
    """Short, stable text for a coordinate."""
    if isinstance(v, int):
        return str(v)
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def el(tag, content=None, **kw):
    a = attrs(**kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    if content is None:
        return head + "/>"
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return f"{head}>{content}</{tag}>"


def group(content, **kw):
    return el("g", content, **kw)


def translate(x, y):
    return f"translate({num(x)} {num(y)})"


def rotate(deg, cx=0, cy=0):
    return f"rotate({num(deg)} {num(cx)} {num(cy)})"


def scale_about(s, cx, cy):
    return f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate({num(-cx)} {num(-cy)})"


# Colors are "#rrggbb" texts; these helpers mix them without leaving that form.
def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexof(c):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexof(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


class Svg:
    """One drawing of a fixed pixel size; `text(pressed=...)` gives the whole document."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next = 0

    def uid(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.body.extend(item)
            else:
                self.body.append(item)

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, units=None):
        gid = self.uid("lg")
        self.defs.append(el("linearGradient", [self._stop(s) for s in stops], id=gid, x1=x1, y1=y1, x2=x2,
                            y2=y2, gradientUnits=units))
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("rg")
        self.defs.append(el("radialGradient", [self._stop(s) for s in stops], id=gid, cx=cx, cy=cy, r=r,
                            fx=fx, fy=fy, gradientUnits=units))
        return f"url(#{gid})"

    def clip(self, content):
        cid = self.uid("cp")
        self.defs.append(el("clipPath", content, id=cid))
        return f"url(#{cid})"

    def blur(self, deviation):
        fid = self.uid("bl")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=deviation), id=fid, x="-50%",
                            y="-50%", width="200%", height="200%"))
        return f"url(#{fid})"

    @staticmethod
    def _stop(stop):
        offset, color = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        return el("stop", offset=float(offset), stop_color=color, stop_opacity=opacity)

    def text(self, pressed=False):
        body = "".join(self.body)
        defs = list(self.defs)
        if pressed:
            # The pushed-in look of every button: the same drawing a little smaller and darker.
            defs.append(el("filter", el("feColorMatrix", type="matrix",
                                        values="0.78 0 0 0 0 0 0.78 0 0 0 0 0 0.78 0 0 0 0 0 1 0"),
                           id="pressedLook", color_interpolation_filters="sRGB"))
            body = group(body, filter="url(#pressedLook)",
                         transform=scale_about(0.93, self.width / 2, self.height / 2))
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        return head + (el("defs", defs) if defs else "") + body + "</svg>\n"


def polar(cx, cy, r, angle):
    """Point at `angle` radians, measured clockwise from straight up (y grows downwards)."""
    return cx + r * math.sin(angle), cy - r * math.cos(angle)


def poly_d(points, close=True):
    head = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return head + (" Z" if close else "")


def circle_d(cx, cy, r):
    return (f"M{num(cx - r)} {num(cy)} A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)} "
            f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)} Z")


def rounded_rect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)} H{num(x + w - r)} A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)} "
            f"V{num(y + h - r)} A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)} H{num(x + r)} "
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)} V{num(y + r)} "
            f"A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)} Z")
