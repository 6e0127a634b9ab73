"""The five-in-one button: a robot face that bobs and swells gently to say "press me".

The game adds the root at the origin of the spot it has picked, so the button is centred on (0, 0).
"""

from gclib.scenes import button, document, node, track

LOOP = (0, 89)


def scene():
    root = node("root", children=[button("button_purchase", "five2one_btn.png")])
    tracks = [
        track("button_purchase", "scale", (0, (1, 1), "sineInOut"), (45, (1.08, 1.08), "sineInOut"),
              (LOOP[1], (1, 1))),
        track("button_purchase", "position", (0, (0, 0), "sineInOut"), (45, (0, 6), "sineInOut"),
              (LOOP[1], (0, 0))),
        track("button_purchase", "rotation", (0, 0, "sineInOut"), (22, -4, "sineInOut"), (67, 4, "sineInOut"),
              (LOOP[1], 0)),
    ]
    return document(root, [("looping",) + LOOP], tracks)
