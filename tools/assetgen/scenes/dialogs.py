"""The dialogs: a bolted panel ("panel_bg", or "panel_bg_2" for the timed game's two) with a title in
its header band, a picture that says what it is about, and big icon buttons.

The game scales the root in from the bottom edge and centres it, so the panel is centred on the root's
origin (but for the completion dialog's narrow card, which stands beside the machine just built).
Children of the panel are placed in the panel's own 640 x 430 picture (origin lower left): the header
band is at the top (y about 380), the cream area holds the picture and the buttons (y 54 to 338).
"""

from gclib.scenes import button, document, node, sprite, text

WHITE = (255, 255, 255)
INK = (46, 35, 72)
TITLE_Y = 378
# The outline's width in design units, drawn as copies of the words shifted around them; the lowest
# copies lie deeper, a drop shadow that lifts the words off the band.
RIM = 2
RIM_OFFSETS = [(-RIM, 0), (RIM, 0), (0, RIM), (-RIM, RIM), (RIM, RIM), (0, -RIM - 1), (-RIM, -RIM - 1),
               (RIM, -RIM - 1)]
ROW_Y = 196


def title(words, size=36, x=320, y=TITLE_Y):
    """White words in the dark outline every sticker of the game has: on the bright header band plain
    white would be too pale to read. The outline is the same words drawn around them."""
    rim = [text(f"title_rim_{i}", words, (x + dx, y + dy), size=size, color=INK)
           for i, (dx, dy) in enumerate(RIM_OFFSETS)]
    return rim + [text("title", words, (x, y), size=size, color=WHITE)]


def panel(name, color, children):
    flat = []
    for child in children:
        flat += child if isinstance(child, list) else [child]
    return document(node("root", children=[sprite(name, f"dialog_panel_{color}.png", children=flat)]))


def picture(image, x=165):
    return sprite("picture", image, (x, ROW_Y))


def two_choice(color, words, image, first, second):
    """A picture and two buttons: (name, image) each, the first the main choice."""
    return panel("panel_bg", color, [
        title(words), picture(image),
        button(first[0], first[1], (392, ROW_Y)),
        button(second[0], second[1], (534, ROW_Y)),
    ])


def one_choice(color, words, image, only):
    return panel("panel_bg", color, [title(words), picture(image, 220), button(only[0], only[1], (440, ROW_Y))])


# The completion dialog leaves the machine just built in view: a narrow card at the right, where the
# loose parts lay, under the corner button, its two buttons one above the other. They stay clear of the
# rating and more-games prompts, which may open over it in the same frame: those prompts' cards span
# 192 to 832 across the design area, these buttons 848 to 976, so a child can still tap "next machine"
# while a prompt is open.
CONFIRM_W, CONFIRM_H = 200, 440
# The card's centre on the 1024 x 768 design area, whose middle is the root's origin.
CONFIRM_AT = (912, 370)
# In the card's cream (54 to 348 high), the main choice on top.
CONFIRM_BUTTON_Y = (274, 128)


def confirm():
    x, y = CONFIRM_AT
    top, bottom = CONFIRM_BUTTON_Y
    card = sprite("panel_bg", "dialog_panel_green_narrow.png", (x - 512, y - 384), children=[
        *title("Hooray!", size=30, x=CONFIRM_W // 2, y=CONFIRM_H - 52),
        button("newform_btn", "dlg_build_btn.png", (CONFIRM_W // 2, top)),
        button("battle_btn", "dlg_color_btn.png", (CONFIRM_W // 2, bottom)),
    ])
    return document(node("root", children=[card]))


def pause():
    xs = (110, 250, 390, 530)
    return panel("panel_bg_2", "blue", [
        title("Paused"),
        button("resume_btn", "dlg_resume_btn.png", (xs[0], ROW_Y)),
        button("restart_btn", "dlg_restart_btn.png", (xs[1], ROW_Y)),
        button("sound_on_btn", "dlg_sound_on_btn.png", (xs[2], ROW_Y)),
        button("sound_off_btn", "dlg_sound_off_btn.png", (xs[2], ROW_Y), visible=False),
        button("home_btn", "dlg_home_btn.png", (xs[3], ROW_Y)),
    ])


def game_over():
    return panel("panel_bg_2", "green", [
        title("Well done!"),
        sprite("picture", "dlg_pic_trophy.png", (130, ROW_Y), scale=0.9),
        text("label_score", "Score", (282, 280), size=28, color=INK),
        text("text_score", "0", (282, 196), size=64, color=INK),
        text("label_best", "Best", (408, 280), size=28, color=INK),
        text("text_best", "0", (408, 196), size=64, color=INK),
        # A finger's width from the card's rim on the right.
        button("home_btn", "dlg_home_btn.png", (532, 262), scale=0.85),
        button("restart_btn", "dlg_restart_btn.png", (532, 128), scale=0.85),
    ])


def scenes():
    return {
        "dialog_comment": two_choice("orange", "Do you like this game?", "dlg_pic_heart.png",
                                     ("comment_btn", "dlg_rate_btn.png"), ("back_btn", "dlg_close_btn.png")),
        "dialog_moregame": two_choice("purple", "More games to play!", "dlg_pic_games.png",
                                      ("moregame_btn", "dlg_more_btn.png"), ("back_btn", "dlg_close_btn.png")),
        "dialog_confirm": confirm(),
        "dialog_prompt": one_choice("orange", "Build this one first!", "dlg_pic_lock.png",
                                    ("go_btn", "dlg_go_btn.png")),
        "dialog_top_clean_all": two_choice("blue", "Clear the whole picture?", "dlg_pic_trash.png",
                                           ("go", "dlg_clear_btn.png"), ("cancel", "dlg_close_btn.png")),
        "dialog_top_clean_last": one_choice("blue", "Nothing to undo!", "dlg_pic_undo.png",
                                            ("cancel", "dlg_ok_btn.png")),
        "dialog_game_pause": pause(),
        "dialog_game_over": game_over(),
    }
