"""What the monkey knows about the game's screens, learned from the runner's `dump` files.

A screen is told apart by the classes of the scenes and layers that are visible in it (the home scene
alone, the home scene with the rating prompt over it, a build step, ...). For every screen the model keeps
the visible named nodes a finger can hit, which aimed tap led from one screen to another, and the
shortest known chain of aimed taps that reaches a screen from the start of the game.
"""

import json

# Nodes at least this large are backdrops: a tap on them is as good as a random one.
BACKDROP_AREA = 0.6 * 1024 * 768
START = "<start>"


class Target:
    def __init__(self, name, box):
        self.name = name
        x, y, w, h = box
        self.x, self.y, self.w, self.h = x, y, w, h

    def point(self, rng):
        """A point inside the middle half of the node's box."""
        return (self.x + self.w * rng.uniform(0.25, 0.75), self.y + self.h * rng.uniform(0.25, 0.75))


def _is_layer(cls):
    return cls.endswith("Scene") or cls.endswith("Layer")


def read_dump(path):
    """The screen signature and the tappable targets of one dump file, or None when it cannot be read."""
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
    except (OSError, ValueError):
        return None
    layers = []
    targets = []

    def walk(node, visible):
        shown = visible and node.get("visible", False) and node.get("opacity", 0) > 0
        if not shown:
            return
        cls = node.get("class", "")
        if _is_layer(cls):
            layers.append(cls)
        box = node.get("box")
        name = node.get("name", "")
        if name and box and box[2] > 1 and box[3] > 1 and box[2] * box[3] < BACKDROP_AREA:
            cx, cy = box[0] + box[2] / 2, box[1] + box[3] / 2
            if -50 <= cx <= 1074 and -50 <= cy <= 818:
                targets.append(Target(name, box))
        for child in node.get("children", []):
            walk(child, shown)

    walk(root, True)
    return "+".join(sorted(set(layers))) or "<empty>", targets


class SceneModel:
    def __init__(self):
        self.targets = {}      # signature -> [Target]
        self.events_in = {}    # signature -> events spent there (as far as the model can tell)
        self.transitions = {}  # (signature, target name) -> signature
        self.recipes = {START: []}  # signature -> [(name, x, y)] aimed taps from the start of the game

    def screens(self):
        return sorted(self.targets)

    def learn_screen(self, signature, targets):
        if targets or signature not in self.targets:
            self.targets[signature] = targets
        self.events_in.setdefault(signature, 0)

    def learn_step(self, before, tap, after):
        """An aimed tap `tap` = (name, x, y) made on screen `before` showed screen `after`."""
        self.transitions[(before, tap[0])] = after
        if before in self.recipes and after != before:
            recipe = self.recipes[before] + [tap]
            if after not in self.recipes or len(recipe) < len(self.recipes[after]):
                self.recipes[after] = recipe

    def learn_start(self, signature):
        """The screen the game shows at start: reached by no tap at all."""
        self.recipes[signature] = []
        self.transitions[(START, "")] = signature

    def least_visited_reachable(self, rng):
        """A screen with a known way there, the less played ones first."""
        reachable = [s for s in self.recipes if s in self.targets]
        if not reachable:
            return START
        fewest = min(self.events_in.get(s, 0) for s in reachable)
        choices = [s for s in reachable if self.events_in.get(s, 0) <= fewest * 1.5 + 50]
        return rng.choice(sorted(choices))

    def unexplored_first(self, signature, rng):
        """A target of the screen, one whose tap was never seen leading anywhere half of the time."""
        targets = self.targets.get(signature, [])
        if not targets:
            return None
        fresh = [t for t in targets if (signature, t.name) not in self.transitions]
        if fresh and rng.random() < 0.5:
            return rng.choice(fresh)
        return rng.choice(targets)
