"""The picture selection: three picture cards side by side. The game lays a live preview of each
picture over the middle of its card (at 141, 213.5 of the 282 x 427 card) and darkens the pictures
that are not available yet when "entering" ends."""

from gclib.scenes import button, document, node, track

CARDS = {"button_1": ("pick_card_1.png", (182, 384)), "button_2": ("pick_card_2.png", (512, 384)),
         "button_3": ("pick_card_3.png", (842, 384))}
ENTER = (0, 40)


def scene():
    buttons = [button(name, image, position, pressed=False) for name, (image, position) in CARDS.items()]
    root = node("root", size=[1024, 768], children=buttons)
    tracks = []
    for i, name in enumerate(CARDS):
        start = i * 7
        x, y = CARDS[name][1]
        away = (x, y - 1300)
        keys = ([(0, away)] if start else []) + [(start, away, "backOut"), (start + 26, (x, y))]
        tracks.append(track(name, "position", *keys))
    return document(root, [("entering",) + ENTER], tracks)
