"""Writes one round of random touches as a runner script.

A round starts where the game starts. It first replays the known way to a screen that has been played
least, then mixes random input (taps anywhere, also off screen, drags, pinches, the back key, trips to
the background, short waits) with taps and drags aimed at what the model knows is visible on the screen
it believes the game shows. Every aimed tap is framed by two dumps, so that the round's dumps teach the
model where that tap led.
"""

from scenemodel import START, read_dump

# Design units of the game's screen; random input reaches a little beyond every edge.
WIDTH, HEIGHT = 1024.0, 768.0
MARGIN = 120.0
AIMED_SHARE = 0.4
SETTLE_SECONDS = 0.8  # long enough for a scene change or a dialog to show


class Step:
    """What a dump in the round stands for: the screen before or after an aimed tap."""

    def __init__(self, file, role, tap=None, believed=None):
        self.file, self.role, self.tap, self.believed = file, role, tap, believed


class Round:
    def __init__(self):
        self.lines = []
        self.steps = []
        self.events = 0

    def add(self, line, counts=True):
        self.lines.append(line)
        if counts:
            self.events += 1

    def dump(self, folder, role, tap=None, believed=None):
        file = "%s/d%05d.json" % (folder, len(self.steps))
        self.steps.append(Step(file, role, tap, believed))
        self.add("dump " + file, counts=False)


def _f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def _anywhere(rng):
    return rng.uniform(-MARGIN, WIDTH + MARGIN), rng.uniform(-MARGIN, HEIGHT + MARGIN)


def _random_event(rng, r):
    kind = rng.choices(
        ["tap", "drag", "pinch", "back", "background", "wait", "burst"], weights=[40, 20, 8, 6, 2, 14, 10]
    )[0]
    if kind == "tap":
        x, y = _anywhere(rng)
        r.add("tap %s %s" % (_f(x), _f(y)))
    elif kind == "drag":
        (x1, y1), (x2, y2) = _anywhere(rng), _anywhere(rng)
        r.add("drag %s %s %s %s %s" % (_f(x1), _f(y1), _f(x2), _f(y2), _f(rng.uniform(0.0, 0.6))))
    elif kind == "pinch":
        x, y = _anywhere(rng)
        r.add("pinch %s %s %s %s %s" % (_f(x), _f(y), _f(rng.uniform(0, 600)), _f(rng.uniform(0, 600)),
                                       _f(rng.uniform(0.0, 0.6))))
    elif kind == "back":
        r.add("key back")
    elif kind == "background":
        r.add("background")
    elif kind == "wait":
        r.add("wait %s" % _f(rng.choice([0, 0.05, 0.1, 0.3, 0.6, 1.2])))
    else:
        # A child hammering one spot: taps with no time between them.
        x, y = _anywhere(rng)
        for _ in range(rng.randint(2, 6)):
            r.add("tap %s %s" % (_f(x + rng.uniform(-8, 8)), _f(y + rng.uniform(-8, 8))))


def _aimed(model, rng, r, believed, folder):
    target = model.unexplored_first(believed, rng)
    if target is None:
        return believed
    x, y = target.point(rng)
    r.dump(folder, "before", believed=believed)
    if rng.random() < 0.25:
        # Parts are dragged: onto another visible node (an outline, a slot) or anywhere.
        other = model.unexplored_first(believed, rng)
        x2, y2 = other.point(rng) if other is not None and rng.random() < 0.7 else _anywhere(rng)
        r.add("drag %s %s %s %s %s" % (_f(x), _f(y), _f(x2), _f(y2), _f(rng.uniform(0.1, 0.8))))
    else:
        r.add("tap %s %s" % (_f(x), _f(y)))
    r.add("wait %s" % _f(SETTLE_SECONDS))
    tap = (target.name, round(x, 1), round(y, 1))
    r.dump(folder, "after", tap=tap, believed=believed)
    return model.transitions.get((believed, target.name), believed)


def make_round(model, rng, events, folder):
    """A round of about `events` input events whose dumps go to `folder`."""
    r = Round()
    r.add("wait 0.5")
    r.dump(folder, "start")
    goal = model.least_visited_reachable(rng)
    believed = model.transitions.get((START, ""), START)
    for name, x, y in model.recipes.get(goal, []):
        r.dump(folder, "before", believed=believed)
        r.add("tap %s %s" % (_f(x), _f(y)))
        r.add("wait %s" % _f(SETTLE_SECONDS))
        r.dump(folder, "after", tap=(name, x, y), believed=believed)
        believed = model.transitions.get((believed, name), believed)
    while r.events < events:
        if rng.random() < AIMED_SHARE and believed in model.targets:
            believed = _aimed(model, rng, r, believed, folder)
        else:
            before = r.events
            _random_event(rng, r)
            if r.lines[-1] == "key back":
                r.dump(folder, "after", tap=("<back>", 0, 0), believed=believed)
                believed = model.transitions.get((believed, "<back>"), believed)
            model.events_in[believed] = model.events_in.get(believed, 0) + (r.events - before)
    r.dump(folder, "end")
    return r


def learn_round(model, r):
    """Teaches the model what the round's dumps showed; returns the screens seen, in order."""
    seen = []
    previous = None
    for step in r.steps:
        read = read_dump(step.file)
        if read is None:
            previous = None
            continue
        signature, targets = read
        model.learn_screen(signature, targets)
        seen.append(signature)
        if step.role == "start":
            model.learn_start(signature)
        elif step.role == "after" and previous is not None and step.tap is not None:
            if step.believed == previous:
                model.learn_step(previous, step.tap, signature)
        previous = signature
    return seen
