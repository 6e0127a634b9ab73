"""Scene files: small builders for the Python descriptions, a checker of the documented format, and the
writer of the ".csb" files (JSON text) into their resource folders.

A scene source is either `scenes/NAME.json` (a finished document) or `scenes/NAME.py`, a module whose
`scene()` returns the document, or whose `scenes()` returns several as {file name: document} (the build
steps, the dialogs). `scenes/outputs.json` names the resource folder of each source.
"""

import importlib.util
import json
import os
import sys

FORMAT = "gearcolors-scene"
TYPES = ("node", "sprite", "button", "text", "panel", "pageview")
COMMON = {"type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "opacity", "color",
          "visible", "z", "children"}
PER_TYPE = {
    "node": set(),
    "sprite": {"image"},
    "button": {"normal", "pressed", "disabled", "enabled", "title", "font", "fontSize", "textColor"},
    "text": {"text", "font", "fontSize", "textColor", "align"},
    "panel": {"clip", "background", "touchable"},
    "pageview": {"clip", "background", "touchable"},
}
IMAGE_FIELDS = ("image", "normal", "pressed", "disabled")
PROPERTIES = {"position": 2, "scale": 2, "rotation": 1, "opacity": 1, "visible": 1, "color": 3}
EASES = ("linear", "sineIn", "sineOut", "sineInOut", "backIn", "backOut", "step")


# Builders used by the Python descriptions; they only leave out what the defaults already say.
def node(name, position=(0, 0), children=(), **fields):
    return _node("node", name, position, children, fields)


def sprite(name, image, position=(0, 0), children=(), **fields):
    return _node("sprite", name, position, children, dict(fields, image=image))


def button(name, image, position=(0, 0), children=(), pressed=True, **fields):
    extra = {"normal": image}
    if pressed:
        extra["pressed"] = image[:-4] + "_pressed.png"
    return _node("button", name, position, children, dict(extra, **fields))


def text(name, value, position=(0, 0), size=40, color=(46, 35, 72), font="Coalition.ttf", **fields):
    return _node("text", name, position, (), dict({"text": value, "font": font, "fontSize": size,
                                                  "textColor": list(color)}, **fields))


def _node(kind, name, position, children, fields):
    out = {"type": kind, "name": name}
    if tuple(position) != (0, 0):
        out["position"] = list(position)
    out.update(fields)
    if children:
        out["children"] = list(children)
    return out


def keys(*entries):
    """(frame, value) or (frame, value, ease) triples as documented keys."""
    out = []
    for entry in entries:
        frame, value = entry[0], entry[1]
        key = {"frame": frame, "value": list(value) if isinstance(value, tuple) else value}
        if len(entry) > 2 and entry[2] != "linear":
            key["ease"] = entry[2]
        out.append(key)
    return out


def track(target, prop, *entries):
    return {"target": target, "property": prop, "keys": keys(*entries)}


def document(root, animations=None, tracks=None, fps=60):
    doc = {"format": FORMAT, "version": 1, "root": root}
    if animations is not None:
        doc["timeline"] = {"fps": fps, "animations": [{"name": n, "from": a, "to": b} for n, a, b in animations],
                           "tracks": tracks or []}
    return doc


class SceneError(ValueError):
    pass


def resolve(name, assets, folders):
    for base in ("",) + tuple(folders):
        path = os.path.join(assets, base, name)
        if os.path.isfile(path):
            return path
    return None


def _pair(value, what):
    if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, (int, float)) for v in value)):
        raise SceneError(f"{what}: expected [x, y]")


def check_node(n, assets, folders, path="root"):
    if not isinstance(n, dict):
        raise SceneError(f"{path}: a node must be an object")
    kind = n.get("type", "node")
    if kind not in TYPES:
        raise SceneError(f"{path}: unknown type {kind!r}")
    unknown = set(n) - COMMON - PER_TYPE[kind]
    if unknown:
        raise SceneError(f"{path}: fields not in the format: {sorted(unknown)}")
    for key in ("position", "anchor", "size"):
        if key in n:
            _pair(n[key], f"{path}.{key}")
    if "opacity" in n and not (isinstance(n["opacity"], int) and 0 <= n["opacity"] <= 255):
        raise SceneError(f"{path}.opacity: expected 0..255")
    for key in IMAGE_FIELDS:
        if key in n and resolve(n[key], assets, folders) is None:
            raise SceneError(f"{path}.{key}: no picture named {n[key]!r}")
    if kind == "button" and "normal" not in n:
        raise SceneError(f"{path}: a button needs a normal image")
    if kind in ("text", "button") and n.get("font"):
        if resolve(n["font"], assets, folders) is None:
            raise SceneError(f"{path}.font: no font named {n['font']!r}")
    names = {}
    for child in n.get("children", []):
        check_node(child, assets, folders, f"{path}/{child.get('name', '?')}")
        names.setdefault(child.get("name", ""), child)
    return names


def find(root, target):
    nodeat = root
    for part in [p for p in target.split("/") if p] if target else []:
        nodeat = next((c for c in nodeat.get("children", []) if c.get("name") == part), None)
        if nodeat is None:
            return None
    return nodeat


def check_timeline(t, root, path):
    names = [a["name"] for a in t.get("animations", [])]
    if len(names) != len(set(names)):
        raise SceneError(f"{path}: animation names repeat")
    for a in t.get("animations", []):
        if not (isinstance(a.get("from"), int) and isinstance(a.get("to"), int) and a["from"] <= a["to"]):
            raise SceneError(f"{path}: animation {a.get('name')!r} needs from <= to")
    seen = set()
    for tr in t.get("tracks", []):
        where = f"{path}: track {tr.get('target')!r} {tr.get('property')!r}"
        if find(root, tr.get("target", "")) is None:
            raise SceneError(f"{where}: no such node")
        prop = tr.get("property")
        if prop not in PROPERTIES:
            raise SceneError(f"{where}: unknown property")
        if (tr["target"], prop) in seen:
            raise SceneError(f"{where}: one track per node and property")
        seen.add((tr["target"], prop))
        frames = [k["frame"] for k in tr.get("keys", [])]
        if not frames or frames != sorted(frames) or len(frames) != len(set(frames)):
            raise SceneError(f"{where}: keys must be sorted by frame, without repeats")
        for k in tr["keys"]:
            v = k["value"]
            width = PROPERTIES[prop]
            ok = isinstance(v, bool) if prop == "visible" else (
                isinstance(v, (int, float)) if width == 1 else isinstance(v, list) and len(v) == width)
            if not ok:
                raise SceneError(f"{where}: key at frame {k['frame']} has a value of the wrong shape")
            if k.get("ease", "linear") not in EASES:
                raise SceneError(f"{where}: unknown ease {k['ease']!r}")


def check_document(doc, assets, folders, path):
    if doc.get("format") != FORMAT or doc.get("version") != 1:
        raise SceneError(f"{path}: not a {FORMAT} version 1 document")
    check_node(doc["root"], assets, folders, f"{path}:root")
    if "timeline" in doc:
        check_timeline(doc["timeline"], doc["root"], path)


def load_source(path, name):
    """{file name: document} of one source."""
    if path.endswith(".json"):
        with open(path, encoding="utf-8") as f:
            return {name: json.load(f)}
    folder, file_name = os.path.split(path)
    if folder not in sys.path:
        sys.path.insert(0, folder)
    module = importlib.import_module(file_name[:-3])
    if hasattr(module, "scenes"):
        return module.scenes()
    return {name: module.scene()}


def build_all(source_dir, assets, folders):
    with open(os.path.join(source_dir, "outputs.json"), encoding="utf-8") as f:
        outputs = json.load(f)
    written = []
    for name, folder in sorted(outputs.items()):
        candidates = [os.path.join(source_dir, name + ext) for ext in (".json", ".py")]
        source = next((c for c in candidates if os.path.isfile(c)), None)
        if source is None:
            raise SceneError(f"no source for {name}")
        for file_name, doc in sorted(load_source(source, name).items()):
            check_document(doc, assets, folders, file_name)
            out = os.path.join(folder, file_name + ".csb")
            with open(os.path.join(assets, out), "w", encoding="utf-8") as f:
                json.dump(doc, f, indent=1, ensure_ascii=False)
                f.write("\n")
            written.append(out)
    return written
