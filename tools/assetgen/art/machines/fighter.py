"""The fighter (third build, picture pavo_image_2.png): a chunky toy jet seen from above, nose up, with
striped wings, wing-tip rockets, tail fins and two glowing engines."""

from art.machines.model import Machine, Part, circle, gear, mirror, path, poly, rect, rivet, shine, stroke

CX = 245.5


def on_edge(a, b, x):
    """The point of the straight edge a-b at column x."""
    (x0, y0), (x1, y1) = a, b
    return x, y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def body():
    shapes = [
        path("M245.5 110 C276 110 289 170 289 232 V518 Q289 558 264 562 H227 Q202 558 202 518 V232 "
             "C202 170 215 110 245.5 110 Z", "red"),
        rect(202, 296, 87, 32, 0, "yellow"),
        gear(CX, 404, 34, 9, "yellow"),
        rect(202, 478, 87, 30, 0, "yellow"),
        shine(226, 360, 8, 26),
        rivet(212, 540, 5), rivet(279, 540, 5),
    ]
    return Part("body", 2, shapes)


def nose():
    shapes = [
        path("M245.5 22 C274 22 287 86 289 150 H202 C204 86 217 22 245.5 22 Z", "yellow"),
        path("M245.5 22 C258 22 266 40 270 62 H221 C225 40 233 22 245.5 22 Z", "red"),
        rect(207, 88, 77, 32, 0, "white"),
        path("M245.5 140 C266 140 276 170 276 204 C276 240 264 262 245.5 262 C227 262 215 240 215 204 "
             "C215 170 225 140 245.5 140 Z", "glass"),
        stroke("M216 190 H275", width=0.9),
        stroke("M218 232 H273", width=0.9),
        shine(234, 166, 6, 16, 10),
    ]
    return Part("nose", 3, shapes)


def wing(side):
    lead_a, lead_b = (206, 300), (40, 440)
    trail_a, trail_b = (206, 446), (40, 486)
    band = [on_edge(lead_a, lead_b, 120), on_edge(lead_a, lead_b, 152), on_edge(trail_a, trail_b, 152),
            on_edge(trail_a, trail_b, 120)]
    shapes = [
        poly([lead_a, lead_b, trail_b, trail_a], "blue"),
        poly(band, "yellow"),
        circle(84, 440, 23, "white"),
        rect(16, 378, 32, 128, 16, "white"),
        path("M16 398 Q16 366 32 358 Q48 366 48 398 Z", "red"),
        rivet(190, 330, 5), rivet(190, 430, 5),
    ]
    if side == "right":
        shapes = mirror(shapes, CX)
    return Part("wing" + side, 1, shapes)


def tail():
    a, b, c, d = (206, 470), (100, 540), (100, 584), (206, 560)
    fin = [
        poly([a, b, c, d], "sky"),
        poly([on_edge(a, b, 138), on_edge(a, b, 166), on_edge(d, c, 166), on_edge(d, c, 138)], "white"),
    ]
    return Part("tail", 1, fin + mirror(fin, CX))


def engine():
    shapes = [
        path("M206 592 Q245.5 664 285 592 Z", "flame"),
        rect(208, 530, 34, 68, 10, "steel"),
        rect(249, 530, 34, 68, 10, "steel"),
    ]
    return Part("engine", 0, shapes)


def machine():
    parts = [body(), nose(), wing("left"), wing("right"), tail(), engine()]
    steps = [["body", "engine"], ["wingleft", "wingright"], ["nose", "tail"]]
    return Machine("sjlp", parts, steps)
