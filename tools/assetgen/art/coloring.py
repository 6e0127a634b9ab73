"""The coloring screen's own pictures: the pencils, the palette button, the color swatch, the four menu
buttons and the white sheet under every picture."""

from art import icons
from art.home import small_button
from gclib.shapes import OUTLINE, PALETTE, WHITE, round_button
from gclib.svg import Svg, circle_d, el, group, num, poly_d, rounded_rect_d

# The pencil stands upright, point at the top; the game turns it a quarter left so the point faces the
# picture. Only the point half shows out of the panel.
PENCIL_W, PENCIL_H = 76, 250
WOOD = "#f3c98b"


def _pencil_outline():
    """(body, cone, lead) outlines of the upright pencil."""
    w, h = PENCIL_W, PENCIL_H
    m, cone_top, lead_top = 7, 78, 24
    body = rounded_rect_d(m, cone_top - 2, w - 2 * m, h - cone_top - 4, 12)
    cone = poly_d([(m, cone_top), (w / 2, 6), (w - m, cone_top)])
    # The lead: the tip of the cone down to where the wood starts.
    t = (lead_top - 6) / (cone_top - 6)
    lead = poly_d([(w / 2 - (w / 2 - m) * t, lead_top), (w / 2, 6), (w / 2 + (w / 2 - m) * t, lead_top)])
    return body, cone, lead


def pencil_body():
    """Pure white wherever the pencil's color shows (the body and the lead), so the tint is exact."""
    svg = Svg(PENCIL_W, PENCIL_H)
    body, _, lead = _pencil_outline()
    svg.add(el("path", d=body, fill=WHITE))
    svg.add(el("path", d=lead, fill=WHITE, stroke=WHITE, stroke_width=3, stroke_linejoin="round"))
    return svg


def pencil_overlay():
    """Drawn over the tinted body, never tinted: the wood, the facets, the outline and a shine."""
    svg = Svg(PENCIL_W, PENCIL_H)
    w, h = PENCIL_W, PENCIL_H
    body, cone, lead = _pencil_outline()
    width = 4.0
    clip = svg.clip(el("path", d=body))
    facets = group([
        el("rect", x=w * 0.36, y=0, width=w * 0.28, height=h, fill=WHITE, opacity=0.28),
        el("rect", x=w * 0.68, y=0, width=w * 0.3, height=h, fill=OUTLINE, opacity=0.16),
        el("rect", x=0, y=0, width=w * 0.3, height=h, fill=OUTLINE, opacity=0.07),
    ], clip_path=clip)
    svg.add(facets)
    svg.add(el("path", d=body, fill="none", stroke=OUTLINE, stroke_width=width, stroke_linejoin="round"))
    # The wood of the sharpened end, leaving the lead free for the tint.
    wood = el("path", d=cone, fill=WOOD, stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")
    scallop = "".join(f"<circle cx='{num(7 + i * (w - 14) / 4 + (w - 14) / 8)}' cy='78' r='{num((w - 14) / 8)}' "
                      f"fill='{WOOD}'/>" for i in range(4))
    svg.add(wood, scallop)
    svg.add(el("path", d=lead, fill="none", stroke=OUTLINE, stroke_width=width * 0.8, stroke_linejoin="round"))
    svg.add(el("path", d=f"M{num(w * 0.42)} 40 L{num(w * 0.5)} 22", stroke=WHITE, stroke_width=3, opacity=0.6,
               stroke_linecap="round"))
    # A band near the end and the maker's little gear, as on a real pencil.
    svg.add(el("rect", x=7, y=h - 56, width=w - 14, height=12, fill=OUTLINE, opacity=0.22))
    return svg


def swatch(size=68):
    """The color button: a white paint blob with a soft rim; its tint is the palette color."""
    svg = Svg(size, size)
    c, r = size / 2, size * 0.42
    svg.add(el("circle", cx=c, cy=c + size * 0.03, r=r, fill=OUTLINE, opacity=0.25))
    svg.add(el("circle", cx=c, cy=c, r=r, fill=WHITE, stroke="#3c3c46", stroke_width=size * 0.05))
    ring = svg.radial([(0, WHITE, 0), (0.78, WHITE, 0), (1, "#b9b9c4", 0.7)])
    svg.add(el("circle", cx=c, cy=c, r=r * 0.96, fill=ring))
    svg.add(el("ellipse", cx=c - r * 0.3, cy=c - r * 0.38, rx=r * 0.28, ry=r * 0.16, fill=WHITE,
               transform=f"rotate(-30 {num(c - r * 0.3)} {num(c - r * 0.38)})"))
    return svg


def palette_button(size=150):
    """Opens the color pages: a painter's palette with six bright blobs, on a white round button."""
    svg = Svg(size, size)

    cx, cy, r = round_button(svg, size, "#ffffff")
    board = ("M-0.38 0.02 C-0.42 -0.3 -0.08 -0.44 0.18 -0.38 C0.42 -0.32 0.46 -0.02 0.36 0.14 "
             "C0.28 0.26 0.12 0.16 0.06 0.26 C0 0.38 -0.08 0.42 -0.2 0.36 C-0.32 0.3 -0.36 0.16 -0.38 0.02 Z")
    parts = [icons.fill(board + " " + circle_d(-0.12, 0.16, 0.07), "#f6d7a7")]
    blobs = [(-0.2, -0.12, PALETTE["red"]), (0.0, -0.24, PALETTE["yellow"]), (0.2, -0.18, PALETTE["green"]),
             (0.26, 0.02, PALETTE["blue"]), (-0.24, 0.08, PALETTE["purple"]), (0.05, -0.03, PALETTE["pink"])]
    parts += [icons.fill(circle_d(x, y, 0.075), color) for x, y, color in blobs]
    svg.add(icons.place(icons.sticker(parts, edge=0.035), cx, cy, r * 1.75))
    return svg


def sheet():
    """Under every picture: plain white, so the stored background color shows exactly."""
    svg = Svg(491, 640)
    svg.add(el("rect", width=491, height=640, fill=WHITE))
    return svg


def menu_button(color, parts, size=100):
    return small_button(size, color, parts, scale=1.3)


def assets():
    yield "pavo_pencil/pencil_color.png", pencil_body()
    yield "pavo_pencil/pencil.png", pencil_overlay()
    yield "pavo_pencil/color_btn.png", swatch()
    yield "pavo_pencil/rgb_btn.png", palette_button()
    yield "pavo_image/image_base.png", sheet()
    yield "pavo_ui/menu_back_btn.png", menu_button(PALETTE["teal"], icons.arrow_left())
    yield "pavo_ui/menu_clear_btn.png", menu_button(PALETTE["red"], icons.trash())
    yield "pavo_ui/menu_cancel_btn.png", menu_button(PALETTE["purple"], icons.undo_arrow())
    yield "pavo_ui/menu_save_btn.png", menu_button(PALETTE["green"], icons.check_mark())
