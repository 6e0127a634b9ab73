#!/usr/bin/env python3
"""Draws a generated scene file as the player would roughly see it, to check layouts by eye.

    python3 tools/assetgen/preview.py home --visible 1792x768 --frame 100 -o /tmp/home.png
    python3 tools/assetgen/preview.py res/node_back_button.csb -o /tmp/back.png
    python3 tools/assetgen/preview.py coloring:pavo_image_1.png -o /tmp/coloring.png

"home" places the home scene the way the game does (background, root centred, menu at two thirds
across and half way up, the five-in-one button on "node_purchase", the portal at (100, 100)); a
".csb" path draws that file's tree alone in a 1024 x 768 area. Only the node kinds that carry pictures
are drawn; panels show their background color. This is an approximation for artists, not the engine.
"""

import argparse
import base64
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gclib import render  # noqa: E402
from gclib.scenes import find, resolve  # noqa: E402

ASSETS = os.path.abspath(os.path.join(HERE, "..", "..", "assets"))
FOLDERS = ("game", "res", "sound", "equipments", "pavo_image", "pavo_pencil", "pavo_ui")


def ease(name, t):
    s = 1.70158
    return {
        "linear": lambda: t,
        "sineIn": lambda: 1 - math.cos(t * math.pi / 2),
        "sineOut": lambda: math.sin(t * math.pi / 2),
        "sineInOut": lambda: -(math.cos(math.pi * t) - 1) / 2,
        "backIn": lambda: t * t * ((s + 1) * t - s),
        "backOut": lambda: 1 + (t - 1) ** 2 * ((s + 1) * (t - 1) + s),
        "step": lambda: 0.0,
    }[name]()


def value_at(keys, frame):
    if frame <= keys[0]["frame"]:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= frame < b["frame"]:
            t = ease(a.get("ease", "linear"), (frame - a["frame"]) / (b["frame"] - a["frame"]))
            va, vb = a["value"], b["value"]
            if isinstance(va, bool):
                return va
            if isinstance(va, list):
                return [x + (y - x) * t for x, y in zip(va, vb)]
            return va + (vb - va) * t
    return keys[-1]["value"]


def apply_timeline(doc, frame):
    for tr in doc.get("timeline", {}).get("tracks", []):
        n = find(doc["root"], tr["target"])
        if n is None:
            continue
        v = value_at(tr["keys"], frame)
        n["scale" if tr["property"] == "scale" else tr["property"]] = v


def image_of(n):
    name = n.get("image") or n.get("normal")
    return resolve(name, ASSETS, FOLDERS) if name else None


def draw(n, out):
    kind = n.get("type", "node")
    if n.get("visible", True) is False:
        return
    path = image_of(n) if kind in ("sprite", "button") else None
    size = n.get("size")
    if size is None:
        size = list(render.image_size(path)) if path else [0, 0]
    default_anchor = [0.5, 0.5] if kind in ("sprite", "button", "text") else [0, 0]
    ax, ay = n.get("anchor", default_anchor)
    px, py = n.get("position", [0, 0])
    s = n.get("scale", 1)
    sx, sy = (s, s) if isinstance(s, (int, float)) else s
    rot = n.get("rotation", 0)
    opacity = n.get("opacity", 255) / 255
    transform = (f"translate({px} {py}) rotate({-rot}) scale({sx} {sy}) "
                 f"translate({-ax * size[0]} {-ay * size[1]})")
    out.append(f'<g transform="{transform}" opacity="{opacity:.3f}">')
    background = n.get("background", {})
    if kind in ("panel", "pageview") and "color" in background:
        r, g, b = background["color"]
        out.append(f'<rect width="{size[0]}" height="{size[1]}" fill="rgb({r},{g},{b})" '
                   f'opacity="{background.get("opacity", 255) / 255:.3f}"/>')
    if path:
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        mime = "image/jpeg" if path.endswith(".jpg") else "image/png"
        tint = ""
        r, g, b = n.get("color", [255, 255, 255])
        if (r, g, b) != (255, 255, 255):
            fid = f"tint{r}_{g}_{b}"
            out.append(f'<filter id="{fid}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                       f'values="{r / 255:.3f} 0 0 0 0 0 {g / 255:.3f} 0 0 0 0 0 {b / 255:.3f} 0 0 0 0 0 1 0"/>'
                       f'</filter>')
            tint = f' filter="url(#{fid})"'
        out.append(f'<image width="{size[0]}" height="{size[1]}" transform="translate(0 {size[1]}) scale(1 -1)" '
                   f'href="data:{mime};base64,{data}"{tint}/>')
    if kind == "text" and n.get("text"):
        r, g, b = n.get("textColor", [255, 255, 255])
        size_pt = n.get("fontSize", 24)
        anchor = {"left": "start", "right": "end"}.get(n.get("align"), "middle")
        out.append(f'<text transform="scale(1 -1)" x="0" y="{size_pt * 0.35:.1f}" font-family="Comfortaa" '
                   f'font-weight="bold" font-size="{size_pt}" text-anchor="{anchor}" '
                   f'fill="rgb({r},{g},{b})">{n["text"]}</text>')
    clipped = n.get("clip") and kind in ("panel", "pageview")
    if clipped:
        cid = f"clip{len(out)}"
        out.append(f'<clipPath id="{cid}"><rect width="{size[0]}" height="{size[1]}"/></clipPath>'
                   f'<g clip-path="url(#{cid})">')
    for child in sorted(n.get("children", []), key=lambda c: c.get("z", 0)):
        draw(child, out)
    if clipped:
        out.append("</g>")
    out.append("</g>")


def load(name):
    with open(resolve(name, ASSETS, FOLDERS) or name, encoding="utf-8") as f:
        return json.load(f)


def home(w, h, frame, portal):
    doc = load("scene_home.csb")
    apply_timeline(doc, frame)
    root = doc["root"]
    root["anchor"] = [0.5, 0.5]
    root["position"] = [w / 2, h / 2]
    menu = find(root, "menu")
    menu["position"] = [w / 3 + w / 3, h / 2]
    five = load("node_combine_character.csb")
    apply_timeline(five, frame % 90)
    find(root, "menu/node_purchase").setdefault("children", []).append(five["root"])
    layer = [{"type": "sprite", "image": "background.jpg", "position": [w / 2, h / 2]}, root]
    if portal:
        layer.append({"type": "sprite", "image": "alien.png", "position": [100, 100]})
    return {"type": "node", "children": layer}


def coloring(w, h, picture, pencil_colors):
    """The coloring screen as the game lays it out: backdrop, canvas, left menu strip, pencil strip."""
    backdrop = {"type": "panel", "size": [w, h], "background": {"color": [246, 236, 120]}}
    canvas = {"type": "node", "position": [w / 2 - 40 - 245.5, h / 2 - 320], "children": [
        {"type": "sprite", "image": "image_base.png", "anchor": [0, 0]},
        {"type": "sprite", "image": picture, "anchor": [0, 0]}]}
    menu = {"type": "panel", "size": [120, h], "background": {"color": [248, 164, 51]}, "children": [
        {"type": "sprite", "image": f"menu_{n}_btn.png", "position": [60, f * h]}
        for n, f in (("back", 0.2), ("clear", 0.4), ("cancel", 0.6), ("save", 0.8))]}
    pencils = []
    for i, color in enumerate(pencil_colors):
        x = 200 - (15 if i == 0 else 0)
        pencils.append({"type": "sprite", "image": "pencil_color.png", "position": [x, (0.1 + 0.13 * i) * h],
                        "rotation": -90, "color": color, "children": [
                            {"type": "sprite", "image": "pencil.png", "anchor": [0, 0]}]})
    strip = {"type": "panel", "position": [w - 200, 0], "size": [200, h], "clip": True,
             "background": {"color": [248, 164, 51]},
             "children": [{"type": "sprite", "image": "rgb_btn.png", "anchor": [0.5, 1], "position": [108, h - 20]}]
             + pencils}
    return {"type": "node", "children": [backdrop, canvas, menu, strip]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what")
    parser.add_argument("--visible", default="1024x768")
    parser.add_argument("--frame", type=int, default=60)
    parser.add_argument("--no-portal", action="store_true")
    parser.add_argument("--under", default="background.jpg", help="the picture under a dialog")
    parser.add_argument("--hide", action="append", default=[], help="node path to hide, e.g. menu/menu_battle")
    parser.add_argument("-o", "--out", required=True)
    args = parser.parse_args()
    w, h = (int(v) for v in args.visible.split("x"))
    if args.what.startswith("coloring:"):
        tree = root = coloring(w, h, args.what.split(":", 1)[1],
                               [[255, 59, 48], [255, 214, 10], [52, 199, 89], [10, 132, 255], [155, 48, 255]])
    elif args.what == "home":
        tree = home(w, h, args.frame, not args.no_portal)
        root = tree["children"][1]
    else:
        doc = copy.deepcopy(load(args.what))
        apply_timeline(doc, args.frame)
        tree = root = doc["root"]
        if os.path.basename(args.what).startswith("dialog_"):
            # As the game shows a dialog: over a scene, under a dark veil, centred.
            root["position"] = [w / 2, h / 2]
            veil = {"type": "panel", "size": [w, h], "background": {"color": [0, 0, 0], "opacity": 180}}
            under = {"type": "sprite", "image": args.under, "position": [w / 2, h / 2]}
            tree = {"type": "node", "children": [under, veil, root]}
    for path in args.hide:
        find(root, path)["visible"] = False
    out = []
    draw(tree, out)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
           f'<rect width="{w}" height="{h}" fill="#777"/>'
           f'<g transform="translate(0 {h}) scale(1 -1)">' + "".join(out) + "</g></svg>")
    render.svg_to_png(svg, os.path.abspath(args.out))


if __name__ == "__main__":
    main()
