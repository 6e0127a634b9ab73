"""Line-art pictures with exact pixel classes, and the checks they must pass.

A picture drawn by rsvg has soft edges; the game's flood fill only stops at exactly (0, 0, 0, 255) and
(0, 0, 0, 0). `quantise` therefore turns every pixel into one of three classes and nothing else:

    line     (0, 0, 0, 255)       alpha >= 128 and dark
    inside   (255, 255, 255, 255) alpha >= 128 and light
    outside  (0, 0, 0, 0)         alpha < 128

then makes every line at least 3 pixels thick, closes the gaps that would let a fill escape (an inside pixel next to an outside one becomes line)
and blackens crumbs: inside specks too small to be meant as areas, left where strokes meet at a sharp
angle. `survey` measures what a child gets: the closed areas, their sizes, and the widest circle each
one holds (a tap aimed at its middle must land inside).
"""

LINE = (0, 0, 0, 255)
INSIDE = (255, 255, 255, 255)
OUTSIDE = (0, 0, 0, 0)
CRUMB = 200


def classes(w, h, pixels):
    """One code per pixel: 0 outside, 1 line, 2 inside."""
    out = bytearray(w * h)
    for i in range(w * h):
        r, g, b, a = pixels[4 * i:4 * i + 4]
        if a < 128:
            out[i] = 0
        elif r + g + b < 384:
            out[i] = 1
        else:
            out[i] = 2
    return out


def neighbours(i, w, h):
    x, y = i % w, i // w
    if x + 1 < w:
        yield i + 1
    if x > 0:
        yield i - 1
    if y + 1 < h:
        yield i + w
    if y > 0:
        yield i - w


def label(w, h, cls, value=2):
    """4-connected components of the pixels of class `value`: (labels, list of pixel lists)."""
    labels = [-1] * (w * h)
    regions = []
    for start in range(w * h):
        if cls[start] != value or labels[start] != -1:
            continue
        n = len(regions)
        labels[start] = n
        stack, members = [start], []
        while stack:
            i = stack.pop()
            members.append(i)
            for j in neighbours(i, w, h):
                if cls[j] == value and labels[j] == -1:
                    labels[j] = n
                    stack.append(j)
        regions.append(members)
    return labels, regions


def thicken(w, h, cls):
    """Fills, for each line pixel in a line thinner than 3 pixels, the 3 x 3 block around it that holds
    the most line already: a nub on a curve becomes solid, a thin stroke becomes 3 pixels wide."""
    for _ in range(8):
        thin = thin_line_pixels(w, h, cls)
        if not thin:
            return
        for i in thin:
            x, y = i % w, i // w
            best, corner = -1, None
            for oy in (-2, -1, 0):
                for ox in (-2, -1, 0):
                    bx, by = x + ox, y + oy
                    if bx < 0 or by < 0 or bx + 2 >= w or by + 2 >= h:
                        continue
                    count = sum(cls[(by + dy) * w + bx + dx] == 1 for dy in range(3) for dx in range(3))
                    if count > best:
                        best, corner = count, (bx, by)
            if corner:
                bx, by = corner
                for dy in range(3):
                    for dx in range(3):
                        cls[(by + dy) * w + bx + dx] = 1


def quantise(w, h, pixels, crumb=CRUMB):
    cls = classes(w, h, pixels)
    thicken(w, h, cls)
    # Nothing inside may touch the outside or the picture's edge: a fill would spill into the blank space.
    for i in range(w * h):
        if cls[i] == 2:
            x, y = i % w, i // w
            edge = x in (0, w - 1) or y in (0, h - 1)
            if edge or any(cls[j] == 0 for j in neighbours(i, w, h)):
                cls[i] = 1
    _, regions = label(w, h, cls)
    for members in regions:
        if len(members) < crumb:
            for i in members:
                cls[i] = 1
    out = bytearray(w * h * 4)
    for i in range(w * h):
        out[4 * i:4 * i + 4] = bytes((OUTSIDE, LINE, INSIDE)[cls[i]])
    return out


def distance_inside(w, h, cls):
    """Chamfer distance (3-4 metric, divided by 3) from each inside pixel to the nearest other pixel."""
    big = 10 ** 6
    d = [0 if c != 2 else big for c in cls]
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if d[i] == 0:
                continue
            best = d[i]
            for dx, dy, cost in ((-1, 0, 3), (0, -1, 3), (-1, -1, 4), (1, -1, 4)):
                nx, ny = x + dx, y + dy
                v = d[ny * w + nx] + cost if 0 <= nx < w and 0 <= ny < h else cost
                best = min(best, v)
            d[i] = best
    for y in range(h - 1, -1, -1):
        for x in range(w - 1, -1, -1):
            i = y * w + x
            if d[i] == 0:
                continue
            best = d[i]
            for dx, dy, cost in ((1, 0, 3), (0, 1, 3), (1, 1, 4), (-1, 1, 4)):
                nx, ny = x + dx, y + dy
                v = d[ny * w + nx] + cost if 0 <= nx < w and 0 <= ny < h else cost
                best = min(best, v)
            d[i] = best
    return [v / 3 for v in d]


def thin_line_pixels(w, h, cls):
    """Line pixels that no 3 x 3 block of line pixels covers: where a line is thinner than 3 pixels."""
    solid = bytearray(w * h)
    for y in range(h - 2):
        for x in range(w - 2):
            if all(cls[(y + dy) * w + x + dx] == 1 for dy in range(3) for dx in range(3)):
                for dy in range(3):
                    for dx in range(3):
                        solid[(y + dy) * w + x + dx] = 1
    return [i for i in range(w * h) if cls[i] == 1 and not solid[i]]


def survey(w, h, pixels):
    """What the picture offers: pixel counts per class, the areas (size, widest circle, centre), thin lines."""
    cls = bytearray(w * h)
    stray = 0
    for i in range(w * h):
        px = tuple(pixels[4 * i:4 * i + 4])
        if px == LINE:
            cls[i] = 1
        elif px == INSIDE:
            cls[i] = 2
        elif px != OUTSIDE:
            stray += 1
    labels, regions = label(w, h, cls)
    dist = distance_inside(w, h, cls)
    areas = []
    for members in regions:
        widest = max(dist[i] for i in members) * 2
        cx = sum(i % w for i in members) / len(members)
        cy = sum(i // w for i in members) / len(members)
        areas.append({"pixels": len(members), "widest": round(widest, 1), "centre": (round(cx), round(cy))})
    return {"stray": stray, "areas": areas, "thin": len(thin_line_pixels(w, h, cls))}
