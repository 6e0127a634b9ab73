"""The build selection: three machine cards on the workshop floor, the dinosaur on the left.

The game zooms a chosen card towards the middle, so each card's own anchor point is set by the game;
here the cards only pop up one after the other. The closed builds are darkened by the game when
"entering" ends.
"""

from gclib.scenes import button, document, node, track

CARDS = {"button_dino": ("choose_sjl.png", (200, 372)), "button_robot": ("choose_sjlr.png", (512, 372)),
         "button_fighter": ("choose_sjlp.png", (824, 372))}
ENTER = (0, 56)


def scene():
    buttons = [button(name, image, position) for name, (image, position) in CARDS.items()]
    root = node("root", size=[1024, 768], children=buttons)
    tracks = []
    for i, name in enumerate(CARDS):
        start = i * 8
        keys = ([(0, (0, 0))] if start else []) + [(start, (0, 0), "backOut"), (start + 24, (1, 1))]
        tracks.append(track(name, "scale", *keys))
        tracks.append(track(name, "rotation", (start + 24, 0, "sineInOut"), (start + 30, -3, "sineInOut"),
                            (start + 38, 0)))
    return document(root, [("entering",) + ENTER], tracks)
