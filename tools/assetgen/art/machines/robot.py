"""The robot (second build, picture pavo_image_1.png): a friendly square-headed robot with a gear for a
heart, big hands and boots."""

from art.machines.model import (Machine, Part, circle, ellipse, gear, ink, mirror, path, rect, rivet, shine,
                                stroke)

CX = 245.5


def head():
    shapes = [
        stroke(f"M{CX} 58 V34", width=1.3),
        circle(CX, 30, 17, "red"),
        rect(106, 86, 56, 66, 18, "orange"),
        rect(329, 86, 56, 66, 18, "orange"),
        rect(140, 50, 211, 136, 34, "sky"),
        rect(161, 68, 169, 80, 28, "glass"),
        circle(207, 108, 27, "white"),
        circle(284, 108, 27, "white"),
        ink("M213 113 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0"),
        ink("M290 113 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0"),
        rect(192, 152, 107, 30, 12, "white"),
        stroke(f"M{CX} 154 V180", width=0.9),
        shine(190, 62, 28, 7, -8),
        rivet(152, 170), rivet(339, 170),
    ]
    return Part("head", 5, shapes)


def torso():
    shapes = [
        rect(212, 180, 67, 42, 8, "steel"),
        rect(128, 214, 235, 182, 40, "blue"),
        rect(154, 234, 183, 96, 24, "white"),
        circle(184, 360, 18, "red"),
        circle(CX, 360, 18, "yellow"),
        circle(307, 360, 18, "green"),
        shine(175, 226, 30, 7, -6),
        rivet(146, 232), rivet(345, 232), rivet(146, 380), rivet(345, 380),
    ]
    return Part("torso", 4, shapes)


def heart():
    """The gear that goes into the chest last: the robot's heart."""
    shapes = [
        gear(CX, 282, 44, 10, "yellow"),
        circle(CX, 282, 11, "orange", line=False),
        rivet(CX, 282, 5),
    ]
    return Part("heart", 5, shapes)


def arm(side):
    # Drawn for the left arm (on the picture's left); the right arm is its mirror image.
    shapes = [
        circle(122, 232, 30, "orange"),
        rect(76, 246, 46, 76, 20, "sky"),
        rect(62, 316, 54, 80, 22, "blue"),
        path("M50 396 H128 V420 Q128 452 96 452 H82 Q50 452 50 420 Z", "steel"),
        ellipse(89, 448, 24, 14, "yellow"),
        rivet(98, 282), rivet(89, 356),
    ]
    return Part("arm" + side, 6 if side == "left" else 7, shapes if side == "left" else mirror(shapes, CX))


def hips():
    shapes = [
        rect(150, 388, 191, 54, 20, "steel"),
        rect(214, 398, 63, 36, 10, "yellow"),
    ]
    return Part("hips", 3, shapes)


def leg(side):
    shapes = [
        rect(160, 430, 68, 70, 18, "sky"),
        circle(194, 508, 24, "orange"),
        rect(164, 522, 60, 56, 16, "blue"),
        rect(128, 596, 128, 34, 12, "steel"),
        path("M138 578 Q138 566 150 566 H232 Q246 566 246 580 V604 H138 Z", "red"),
    ]
    if side == "right":
        shapes = mirror(shapes, CX)
    return Part("leg" + side, 2, shapes)


def machine():
    parts = [head(), torso(), heart(), arm("left"), arm("right"), hips(), leg("left"), leg("right")]
    steps = [["legleft", "legright", "hips"], ["torso", "armleft", "armright"], ["head", "heart"]]
    return Machine("sjlr", parts, steps)
