"""Shrinks a failing script to a short one that still fails the same way: first the shortest failing
prefix (the lines after the failure cannot matter), then delta debugging over the remaining lines."""


def shortest_prefix(lines, fails, budget):
    low, high = 0, len(lines)  # lines[:high] fails; lines[:low] is not known to
    while high - low > 1 and budget.take():
        middle = (low + high) // 2
        if fails(lines[:middle]):
            high = middle
        else:
            low = middle
    return lines[:high]


def ddmin(lines, fails, budget):
    parts = 2
    while len(lines) >= 2:
        size = -(-len(lines) // parts)
        reduced = False
        for start in range(0, len(lines), size):
            if not budget.take():
                return lines
            complement = lines[:start] + lines[start + size:]
            if complement and fails(complement):
                lines, parts, reduced = complement, max(parts - 1, 2), True
                break
        if not reduced:
            if parts >= len(lines):
                break
            parts = min(len(lines), parts * 2)
    return lines


class Budget:
    """At most `runs` runs of the game for one reduction."""

    def __init__(self, runs):
        self.left = runs

    def take(self):
        self.left -= 1
        return self.left >= 0


def reduce_script(lines, fails, runs):
    budget = Budget(runs)
    return ddmin(shortest_prefix(lines, fails, budget), fails, budget)
