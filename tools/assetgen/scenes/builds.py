"""The four builds' scene files, made from the machine layouts that the image stage writes:

    preview_KEY.csb   the finished machine, every part as a sprite "part_NAME_dest" under "machine"
    step_KEY_N.csb    step N: the machine so far, the outlines "part_NAME_dest" of this step's parts
                      under "node_dest", and the loose parts "part_NAME" on a tray at the right

The root is the 1024 x 768 design area; the game centres it. Nothing in the timeline moves a loose part
(the child's finger owns it); the tray slides in as a whole. The machine sits left of the tray,
outlines and all, and on "leaving" it hops for joy and comes to rest where it stood.
"""

import json
import os

from gclib.scenes import document, node, sprite, track

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = os.path.join(HERE, "layout")
KEYS = ("sjl", "sjlr", "sjlp", "five2one")

MACHINE_CENTRE = (330, 396)
PREVIEW_CENTRE = (512, 400)
# Where loose parts lie: right of the machine, below the top corners' buttons.
TRAY = (585, 56, 1000, 610)
GAP = 18

ENTER = (0, 40)
# The hop's frames, counted from the start of "leaving": up and down, a small second hop, a wiggle.
HOP_UP, HOP_LAND, HOP_SMALL, HOP_SMALL_LAND = 14, 28, 40, 60
WIGGLE = (56, 62, 68, 74, 80)
# "leaving" lasts exactly as long as the hop: the board rests on the last frame of "leaving", so a key
# after it would leave the machine frozen mid-move (tilted) under the completion dialog.
LEAVE = (41, 41 + max(HOP_SMALL_LAND, WIGGLE[-1]))


def load(key):
    with open(os.path.join(LAYOUTS, key + ".json"), encoding="utf-8") as f:
        return json.load(f)


def offset(layout, name):
    """The part's centre relative to the machine's centre, in design units, y up."""
    s = layout["scale"]
    cx, cy = layout["parts"][name]["centre"]
    return round((cx - 245.5) * s, 1), round((320 - cy) * s, 1)


def machine_sprites(layout, names, suffix):
    ordered = sorted(names, key=lambda n: layout["parts"][n]["depth"])
    return [sprite(f"{suffix[0]}{n}{suffix[1]}", layout["parts"][n]["image"], offset(layout, n)) for n in ordered]


def pack(sizes, order_x):
    """Centres for loose parts of the given sizes inside the tray: rows filled biggest first, each row
    ordered left to right as the parts sit on the machine, so the left arm lies left of the right one."""
    x0, y0, x1, y1 = TRAY
    order = sorted(range(len(sizes)), key=lambda i: -sizes[i][1])
    rows, row, width = [], [], 0
    for i in order:
        w = sizes[i][0]
        if row and width + GAP + w > x1 - x0:
            rows.append(row)
            row, width = [], 0
        width += (GAP if row else 0) + w
        row.append(i)
    rows.append(row)
    rows = [sorted(r, key=lambda i: order_x[i]) for r in rows]
    heights = [max(sizes[i][1] for i in r) for r in rows]
    spare = (y1 - y0) - sum(heights)
    gap = max(spare / (len(rows) + 1), -40)
    centres = [None] * len(sizes)
    top = y1 - gap
    for r, h in zip(rows, heights):
        total = sum(sizes[i][0] for i in r)
        space = ((x1 - x0) - total) / (len(r) + 1)
        x = x0 + space
        for i in r:
            centres[i] = (round(x + sizes[i][0] / 2), round(top - h / 2))
            x += sizes[i][0] + space
        top -= h + gap
    return centres


def hop(target, centre):
    """The machine jumps, lands with a squash and wiggles, then stands still where it was."""
    x, y = centre
    a = LEAVE[0]
    w = [a + f for f in WIGGLE]
    return [
        track(target, "position", (a, centre, "sineOut"), (a + HOP_UP, (x, y + 46), "sineIn"),
              (a + HOP_LAND, centre), (a + HOP_SMALL, centre, "sineOut"),
              (a + (HOP_SMALL + HOP_SMALL_LAND) // 2, (x, y + 16), "sineIn"), (a + HOP_SMALL_LAND, centre)),
        track(target, "scale", (a, (1, 1)), (a + HOP_LAND, (1, 1), "sineOut"), (a + HOP_LAND + 5, (1.08, 0.92), "backOut"),
              (a + HOP_LAND + 14, (1, 1)), (LEAVE[1], (1, 1))),
        track(target, "rotation", (w[0], 0, "sineInOut"), (w[1], -4, "sineInOut"), (w[2], 4, "sineInOut"),
              (w[3], -2, "sineInOut"), (w[4], 0)),
    ]


def bounce_in(target):
    return [track(target, "scale", (0, (0.88, 0.88), "backOut"), (22, (1, 1)))]


def step_scene(layout, index):
    steps = layout["steps"]
    current = steps[index]
    done = [n for s in steps[:index] for n in s]
    lowest = min(layout["parts"][n]["depth"] for n in current)
    back = [n for n in done if layout["parts"][n]["depth"] < lowest]
    front = [n for n in done if n not in back]
    groups = [
        node("node_back", MACHINE_CENTRE, children=machine_sprites(layout, back, ("done_", ""))),
        node("node_dest", MACHINE_CENTRE, children=machine_sprites(layout, current, ("part_", "_dest"))),
        node("node_front", MACHINE_CENTRE, children=machine_sprites(layout, front, ("done_", ""))),
    ]
    sizes = [layout["parts"][n]["size"] for n in current]
    order_x = [layout["parts"][n]["centre"][0] for n in current]
    loose = [sprite(f"part_{n}", layout["parts"][n]["image"], c) for n, c in zip(current, pack(sizes, order_x))]
    tray = node("tray", children=loose)
    root = node("root", size=[1024, 768], children=groups + [tray])
    tracks = [track("tray", "position", (0, (460, 0), "backOut"), (30, (0, 0)))]
    for g in ("node_back", "node_dest", "node_front"):
        tracks += bounce_in(g) + hop(g, MACHINE_CENTRE)
    # One track per node and property: the bounce-in and the hop share the scale track.
    merged = {}
    for t in tracks:
        key = (t["target"], t["property"])
        if key in merged:
            merged[key]["keys"] = sorted(merged[key]["keys"] + t["keys"], key=lambda k: k["frame"])
        else:
            merged[key] = t
    last = max(k["frame"] for t in merged.values() for k in t["keys"])
    assert last <= LEAVE[1], f"a key at frame {last} comes after leaving ends at {LEAVE[1]}"
    animations = [("entering",) + ENTER, ("leaving",) + LEAVE]
    return document(root, animations, list(merged.values()))


def preview_scene(layout):
    names = list(layout["parts"])
    machine = node("machine", PREVIEW_CENTRE, children=machine_sprites(layout, names, ("part_", "_dest")))
    return document(node("root", size=[1024, 768], children=[machine]))


def scenes():
    out = {}
    for key in KEYS:
        layout = load(key)
        out[f"preview_{key}"] = preview_scene(layout)
        for i in range(len(layout["steps"])):
            out[f"step_{key}_{i + 1}"] = step_scene(layout, i)
    return out
