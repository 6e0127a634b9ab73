"""The home screen: the title on the left, the menu column that the game places at two thirds across.

The root is the 1024 x 768 design area; the game centres it in whatever is visible. "menu" is a column
whose own origin is the point the game moves it to, so every child is placed around (0, 0). The
timeline never moves "menu" itself (the game owns that position): the buttons pop in, the build button
breathes to invite a tap, and on leaving every button flies out to the right.
"""

from gclib.scenes import button, document, node, sprite, track

# Low enough that in a tall frame, where the game lifts "menu" by half the extra height, the menu's
# bottom row (the five-in-one button, rate, more games) stays clear of the title's cogs.
TITLE = (285, 380)
# Far enough up to be out of sight even in the tallest portrait frame.
TITLE_AWAY = (285, 1700)
MENU = {
    "menu_start": (0, 150),
    "menu_battle": (0, -75),
    "button_rate": (-68, -262),
    "button_more_game": (68, -262),
    "node_purchase": (-265, -250),
}
GEAR_WORD = (-60, 62)
COLORS_WORD = (0, -70)

ENTER = (0, 45)
LOOP = (46, 166)
LEAVE = (167, 197)


def tree():
    title = node("title", TITLE, children=[
        sprite("title_cog_big", "title_cog_big.png", (185, 75)),
        sprite("title_cog_small", "title_cog_small.png", (242, 140)),
        sprite("title_gear", "title_gear.png", GEAR_WORD),
        sprite("title_colors", "title_colors.png", COLORS_WORD),
    ])
    menu = node("menu", (683, 384), children=[
        button("menu_start", "home_build_btn.png", MENU["menu_start"]),
        button("menu_battle", "home_color_btn.png", MENU["menu_battle"]),
        button("button_rate", "home_rate_btn.png", MENU["button_rate"]),
        button("button_more_game", "home_more_btn.png", MENU["button_more_game"]),
        node("node_purchase", MENU["node_purchase"]),
    ])
    return node("root", size=[1024, 768], children=[title, menu])


def entering():
    tracks = [track("title", "opacity", (0, 0), (8, 255))]
    pops = {"menu_start": 8, "menu_battle": 12, "button_rate": 18, "button_more_game": 22, "node_purchase": 26}
    for name, start in pops.items():
        entries = [(0, (0, 0)), (start, (0, 0), "backOut"), (start + 19, (1, 1))]
        if name == "menu_start":
            # The build button then breathes: the one thing to press first.
            entries += [(LOOP[0], (1, 1), "sineInOut"), (106, (1.06, 1.06), "sineInOut"), (LOOP[1], (1, 1))]
        tracks.append(track(f"menu/{name}", "scale", *entries))
    return tracks


def title_motion():
    return [
        track("title", "position", (0, TITLE_AWAY, "backOut"), (38, TITLE), (LOOP[0], TITLE, "sineInOut"),
              (106, (TITLE[0], TITLE[1] + 12), "sineInOut"), (LOOP[1], TITLE), (LEAVE[0], TITLE, "backIn"),
              (LEAVE[0] + 24, TITLE_AWAY)),
        track("title", "rotation", (LOOP[0], 0, "sineInOut"), (76, -1.5, "sineInOut"), (136, 1.5, "sineInOut"),
              (LOOP[1], 0)),
        track("title/title_gear", "scale", (LOOP[0], (1, 1), "sineInOut"), (76, (1.05, 1.05), "sineInOut"),
              (106, (1, 1))),
        track("title/title_colors", "scale", (106, (1, 1), "sineInOut"), (136, (1.05, 1.05), "sineInOut"),
              (LOOP[1], (1, 1))),
        # 12 and 8 teeth: the big cog turns one tooth (30 degrees) and the small one one tooth the other
        # way (45 degrees) per pass, so the loop joins up and the teeth stay in mesh.
        track("title/title_cog_big", "rotation", (0, -120, "sineOut"), (ENTER[1], 0), (LOOP[0], 0),
              (LOOP[1], 30)),
        track("title/title_cog_small", "rotation", (0, 180, "sineOut"), (ENTER[1], 0), (LOOP[0], 0),
              (LOOP[1], -45)),
    ]


def leaving():
    tracks = []
    for i, (name, (x, y)) in enumerate(MENU.items()):
        start = LEAVE[0] + [0, 3, 6, 6, 9][i]
        tracks.append(track(f"menu/{name}", "position", (start, (x, y), "backIn"), (start + 21, (x + 900, y))))
    return tracks


def scene():
    animations = [("entering",) + ENTER, ("looping",) + LOOP, ("leaving",) + LEAVE]
    return document(tree(), animations, entering() + title_motion() + leaving())
