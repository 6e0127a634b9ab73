"""The combined machine: five small machines, one per color light of the five-in-one button, that join
into one giant robot. Two tanks are the legs, a truck with a face is the body, a rocket and a drill
are the arms. It has no coloring picture."""

from art.machines.model import (Machine, Part, circle, gear, ink, mirror, path, poly, rect, rivet, shine,
                                star, stroke)

CX = 245.5


def tank(side, color):
    """A tank standing on end: a tread with wheels, a turret on top of it."""
    shapes = [
        rect(140, 430, 96, 196, 40, "steel"),
        rect(152, 444, 72, 168, 30, color),
        circle(188, 476, 20, "metal"),
        circle(188, 528, 20, "metal"),
        circle(188, 580, 20, "metal"),
        rivet(188, 476, 6), rivet(188, 528, 6), rivet(188, 580, 6),
        rect(156, 404, 64, 40, 14, color),
        shine(168, 452, 8, 26),
    ]
    if side == "right":
        shapes = mirror(shapes, CX)
    return Part("leg" + side, 1, shapes)


def truck():
    shapes = [
        rect(130, 210, 231, 214, 40, "red"),
        rect(150, 232, 191, 70, 22, "glass"),
        circle(200, 267, 22, "white"),
        circle(291, 267, 22, "white"),
        ink("M205 270 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0"),
        ink("M296 270 m-8 0 a8 8 0 1 0 16 0 a8 8 0 1 0 -16 0"),
        stroke("M222 292 Q245.5 306 269 292", width=0.8),
        star(CX, 362, 42, "yellow"),
        rect(150, 396, 36, 18, 8, "yellow"),
        rect(305, 396, 36, 18, 8, "yellow"),
        rect(196, 150, 99, 68, 22, "red"),
        rect(212, 164, 67, 34, 12, "yellow"),
        stroke(f"M{CX} 150 V120", width=1.2),
        circle(CX, 112, 14, "pink"),
        shine(190, 222, 36, 8, -4),
        rivet(150, 330), rivet(341, 330),
    ]
    return Part("torso", 2, shapes)


def rocket():
    """The left arm: an orange rocket pointing down, its fist a round thruster."""
    shapes = [
        circle(110, 232, 40, "orange"),
        rect(50, 236, 72, 196, 34, "orange"),
        rect(50, 300, 72, 26, 0, "white"),
        poly([(50, 380), (26, 430), (50, 430)], "yellow"),
        circle(86, 456, 34, "steel"),
        circle(86, 456, 18, "flame"),
        shine(70, 270, 7, 20),
    ]
    return Part("armleft", 3, shapes)


def drill():
    """The right arm: a yellow digger with a spinning drill for a hand."""
    shapes = [
        circle(381, 232, 40, "yellow"),
        rect(369, 236, 72, 170, 34, "yellow"),
        gear(405, 330, 24, 8, "metal"),
        path("M371 404 H439 L405 500 Z", "steel"),
        stroke("M380 428 L430 440", width=0.8),
        stroke("M388 456 L422 464", width=0.8),
        rivet(405, 330, 6),
    ]
    return Part("armright", 3, shapes)


def machine():
    parts = [tank("left", "green"), tank("right", "purple"), truck(), rocket(), drill()]
    steps = [["legleft", "legright", "torso"], ["armleft", "armright"]]
    return Machine("five2one", parts, steps)
