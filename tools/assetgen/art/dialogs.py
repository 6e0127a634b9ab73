"""The dialogs' pictures: bolted panels in three colors, big round icon buttons and the pictures that
tell a child what a dialog is about without reading."""

from art import icons
from art.home import small_button
from gclib.shapes import OUTLINE, PALETTE, WHITE, bolt, gear_d, outlined, shadow
from gclib.svg import Svg, darker, el, lighter, rounded_rect_d

PANEL_W, PANEL_H = 640, 430
NARROW_PANEL = (200, 440)
BUTTON = 128
PANELS = {"orange": PALETTE["orange"], "blue": PALETTE["blue"], "green": PALETTE["green"],
          "purple": PALETTE["purple"]}


def panel(color, width=PANEL_W, height=PANEL_H, top_bolts=True):
    """A cream card with a colored frame, a header band and a bolt in each corner (a narrow card leaves
    its band's corners free for the title)."""
    svg = Svg(width, height)
    w = 6.0
    outer = rounded_rect_d(8, 8, width - 16, height - 28, 44)
    svg.add(shadow(outer, 0, 14, 0.25))
    svg.add(outlined(outer, darker(color, 0.3), w, transform="translate(0 10)"))
    frame = svg.linear([(0, lighter(color, 0.3)), (1, color)])
    svg.add(outlined(outer, frame, w))
    inner = rounded_rect_d(34, 92, width - 68, height - 146, 28)
    svg.add(el("path", d=inner, fill="#fff8e7"))
    # Soft gears in the cream: the workshop look. Clipped to the card, so none pokes through its rim.
    cream = svg.clip(el("path", d=inner))
    gears = [el("path", d=gear_d(cx, cy, r, r * 0.8, 10, hole=r * 0.3), fill=lighter(color, 0.75),
                fill_rule="evenodd", opacity=0.6) for cx, cy, r in ((width - 96, height - 110, 60), (92, 150, 40))]
    svg.add(el("g", gears, clip_path=cream))
    svg.add(el("path", d=inner, fill="none", stroke=OUTLINE, stroke_width=w * 0.8))
    # The gloss sits on the rim above the title, not behind it, so the white words keep their contrast.
    svg.add(el("path", d=rounded_rect_d(70, 15, width - 140, 9, 4.5), fill=WHITE, opacity=0.4))
    for x in (34, width - 34):
        for y in (34, height - 54) if top_bolts else (height - 54,):
            svg.add(bolt(svg, x, y, 13, 3.5))
    return svg


def picture(parts, size=170, color=None):
    """A large sticker icon on a soft round backing."""
    svg = Svg(size, size)
    c = size / 2
    if color:
        svg.add(el("circle", cx=c, cy=c, r=c * 0.92, fill=color, opacity=0.25))
    svg.add(icons.place(icons.sticker(parts, edge=0.03), c, c, size * 0.95))
    return svg


def stars_row(size=(300, 70)):
    w, h = size
    svg = Svg(w, h)
    for i in range(5):
        x = w * (i + 0.5) / 5
        svg.add(icons.place(icons.sticker(icons.star()), x, h / 2, h * 1.05))
    return svg


def assets():
    for name, color in PANELS.items():
        yield f"res/dialog_panel_{name}.png", panel(color)
    # The completion dialog's card, narrow enough to leave the machine just built in view.
    yield "res/dialog_panel_green_narrow.png", panel(PALETTE["green"], *NARROW_PANEL, top_bolts=False)
    buttons = {
        "dlg_rate_btn": (PALETTE["pink"], icons.heart(WHITE)),
        "dlg_more_btn": (PALETTE["purple"], icons.dot_grid()),
        "dlg_close_btn": (PALETTE["teal"], icons.cross()),
        "dlg_build_btn": (PALETTE["orange"], icons.wrench()),
        "dlg_color_btn": (PALETTE["blue"], icons.pencil(body=PALETTE["yellow"], lead=PALETTE["red"], angle=40)),
        "dlg_go_btn": (PALETTE["green"], icons.play()),
        "dlg_clear_btn": (PALETTE["red"], icons.trash()),
        "dlg_ok_btn": (PALETTE["green"], icons.check_mark()),
        "dlg_resume_btn": (PALETTE["green"], icons.play()),
        "dlg_restart_btn": (PALETTE["blue"], icons.restart()),
        "dlg_sound_on_btn": (PALETTE["yellow"], icons.speaker(on=True)),
        "dlg_sound_off_btn": ("#a0a0b0", icons.speaker(on=False)),
        "dlg_home_btn": (PALETTE["teal"], icons.house()),
    }
    for name, (color, parts) in buttons.items():
        yield f"res/{name}.png", small_button(BUTTON, color, parts, scale=1.3), "button"
    yield "res/dlg_pic_heart.png", picture(icons.heart(), color=PALETTE["pink"])
    yield "res/dlg_pic_games.png", picture(icons.dot_grid(), color=PALETTE["purple"])
    yield "res/dlg_pic_trophy.png", picture(icons.trophy(), color=PALETTE["yellow"])
    yield "res/dlg_pic_lock.png", picture(icons.padlock(), color=PALETTE["orange"])
    yield "res/dlg_pic_trash.png", picture(icons.trash(PALETTE["red"]), color=PALETTE["red"])
    yield "res/dlg_pic_undo.png", picture(icons.undo_arrow(PALETTE["purple"]), color=PALETTE["purple"])
    yield "res/dlg_pic_pause.png", picture([icons.fill(rounded_rect_d(-0.24, -0.3, 0.16, 0.6, 0.05), WHITE),
                                             icons.fill(rounded_rect_d(0.08, -0.3, 0.16, 0.6, 0.05), WHITE)],
                                            color=PALETTE["blue"])
    yield "res/dlg_stars.png", stars_row()

