"""The dinosaur (first build, picture pavo_image_0.png): a round toy T-rex with armour plates on its
belly, portholes on its side, spikes on its back and a segmented tail."""

from art.machines.model import (Machine, Part, circle, ellipse, gear, ink, path, poly, rect, rivet, shine,
                                stroke)


def spikes():
    shapes = [
        path("M58 392 Q56 330 104 312 Q112 360 112 400 Z", "yellow"),
        path("M96 300 Q104 236 150 226 Q148 276 136 312 Z", "orange"),
        path("M140 250 Q156 180 210 176 Q204 232 186 262 Z", "yellow"),
        path("M200 226 Q226 156 284 160 Q270 214 246 240 Z", "orange"),
    ]
    return Part("spikes", 0, shapes)


def tail():
    shapes = [
        circle(60, 562, 32, "lime"),
        circle(86, 508, 37, "green"),
        circle(116, 450, 44, "lime"),
        poly([(30, 572), (10, 628), (72, 596)], "yellow"),
    ]
    return Part("tail", 1, shapes)


def leg_back():
    shapes = [
        rect(142, 492, 62, 92, 22, "green"),
        circle(173, 530, 19, "yellow"),
        rect(108, 574, 120, 46, 20, "steel"),
    ]
    return Part("legback", 2, shapes)


def body():
    shapes = [
        ellipse(238, 386, 136, 122, "green"),
        circle(150, 380, 24, "glass"),
        circle(176, 444, 20, "glass"),
        gear(196, 312, 34, 9, "yellow"),
        rect(256, 296, 104, 56, 24, "cream"),
        rect(250, 348, 130, 58, 26, "cream"),
        rect(262, 402, 112, 52, 24, "cream"),
        shine(180, 290, 42, 12, -28),
        rivet(150, 380, 6), rivet(176, 444, 5), rivet(196, 312, 7),
    ]
    return Part("body", 3, shapes)


def leg_front():
    shapes = [
        ellipse(318, 498, 58, 60, "teal"),
        circle(318, 496, 21, "yellow"),
        rect(286, 508, 66, 82, 22, "green"),
        rect(256, 578, 142, 48, 22, "steel"),
        rivet(278, 606, 6), rivet(326, 606, 6), rivet(372, 606, 6),
    ]
    return Part("legfront", 4, shapes)


def arm():
    shapes = [
        rect(342, 316, 74, 38, 19, "teal", transform="rotate(24 379 335)"),
        circle(420, 360, 24, "lime"),
        rivet(372, 332, 5),
    ]
    return Part("arm", 5, shapes)


def head():
    shapes = [
        circle(286, 106, 26, "orange"),
        circle(339, 98, 28, "yellow"),
        circle(393, 104, 26, "orange"),
        rect(270, 218, 196, 66, 30, "lime"),
        rect(236, 108, 234, 126, 56, "green"),
        circle(330, 168, 32, "white"),
        ink("M338 172 m-11 0 a11 11 0 1 0 22 0 a11 11 0 1 0 -22 0"),
        circle(420, 196, 18, "pink"),
        rect(252, 160, 40, 52, 18, "yellow"),
        stroke("M300 252 Q370 280 448 246", width=0.9),
        ink("M446 142 m-5 0 a5 5 0 1 0 10 0 a5 5 0 1 0 -10 0"),
        shine(300, 126, 40, 10, -6),
        rivet(272, 186, 5),
    ]
    return Part("head", 6, shapes)


def machine():
    parts = [spikes(), tail(), leg_back(), body(), leg_front(), arm(), head()]
    steps = [["legback", "legfront"], ["body", "tail"], ["head", "arm", "spikes"]]
    return Machine("sjl", parts, steps)
