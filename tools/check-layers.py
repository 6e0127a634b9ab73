#!/usr/bin/env python3
"""Checks the #include lines of the production code against the layer table (tools/layers.txt).

Fails, printing each offending include as file:line, when a folder includes one of a higher layer,
when folders of a `peers` layer include one another, when folders include each other in a cycle
(also within a layer), when a folder includes a header its `forbid` line names, when a folder of
sources (each engine folder; each top folder with C or C++ files but tests/, bench/, tools/) or one an
include reaches is missing from the table, and when docs/engine.md does not show the table as it
stands.

    python3 tools/check-layers.py [--root DIR] [--layers FILE]
    python3 tools/check-layers.py --markdown     # the table, as docs/engine.md shows it
"""

import argparse
import re
import sys
from collections import defaultdict
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp", ".mm"}
# Top folders whose code is not the product: the checks do not read them.
NOT_PRODUCTION = {"tests", "bench", "tools", "cmake", "assets", "docs"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


class Layers:
    """The table: layers lowest first, each with its folders and whether they are peers."""

    def __init__(self, path):
        self.layers = []  # (name, kind, [folders])
        self.level = {}  # folder -> index into layers
        self.forbidden = {}  # folder -> [header prefixes]
        for number, raw in enumerate(Path(path).read_text().splitlines(), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            match = re.fullmatch(r"(layer|peers|forbid)\s+([^:]+?)\s*:\s*(.+)", line)
            if not match:
                sys.exit(f"{path}:{number}: cannot read '{raw}'")
            kind, name, rest = match.group(1), match.group(2), match.group(3).split()
            if kind == "forbid":
                for folder in name.split():
                    self.forbidden.setdefault(folder.rstrip("/"), []).extend(rest)
                continue
            if " " in name:
                sys.exit(f"{path}:{number}: a layer's name is one word")
            for folder in rest:
                folder = folder.rstrip("/")
                if folder in self.level:
                    sys.exit(f"{path}:{number}: {folder} is in two layers")
                self.level[folder] = len(self.layers)
            self.layers.append((name, kind, [f.rstrip("/") for f in rest]))
        for folder in self.forbidden:
            if folder not in self.level:
                sys.exit(f"{path}: forbid names {folder}, which is in no layer")

    def owner(self, path):
        """The table's folder holding a root-relative path ('engine/base/Log.h' -> 'engine/base')."""
        best = None
        for folder in self.level:
            if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def markdown(self):
        rows = ["| Layer (lowest first) | Folders | Between its folders | Never includes |", "|---|---|---|---|"]
        for name, kind, folders in self.layers:
            rule = "no includes" if kind == "peers" else ("—" if len(folders) == 1 else "no cycle")
            prefixes = dict.fromkeys(prefix for folder in folders for prefix in self.forbidden.get(folder, []))
            banned = ", ".join(f"`{prefix}`" for prefix in prefixes)
            rows.append(f"| {name} | {', '.join(f'`{f}/`' for f in folders)} | {rule} | {banned or '—'} |")
        return "\n".join(rows)


def sources(root, folders):
    for folder in sorted(folders):
        base = root / folder
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.suffix in SOURCE_SUFFIXES and path.is_file():
                    yield path


def target_of(root, source, header):
    """The root-relative path a quoted include names: beside the includer first, else from the root."""
    beside = source.parent / header
    if beside.is_file():
        return beside.resolve().relative_to(root.resolve()).as_posix()
    return Path(header).as_posix()


def check(root, layers):
    problems = defaultdict(list)  # heading -> lines
    edges = defaultdict(list)  # (from folder, to folder) -> ["file:line: text"]
    top_dirs = {p.name for p in root.iterdir() if p.is_dir()}
    count = 0

    # Every engine folder, and every other top folder with C or C++ sources, is in the table.
    engine = root / "engine"
    candidates = [f"engine/{p.name}" for p in engine.iterdir() if p.is_dir()] if engine.is_dir() else []
    candidates += [name for name in top_dirs
                   if name not in NOT_PRODUCTION and not name.startswith(("build", ".")) and name != "engine"
                   and any(p.suffix in SOURCE_SUFFIXES for p in (root / name).rglob("*"))]
    for folder in sorted(candidates):
        if folder not in layers.level:
            problems["folders missing from the layer table"].append(folder)

    for source in sources(root, layers.level):
        count += 1
        relative = source.relative_to(root).as_posix()
        here = layers.owner(relative)
        for number, text in enumerate(source.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            where = f"{relative}:{number}: {text.strip()}"
            quote, header = match.groups()
            target = header if quote == "<" else target_of(root, source, header)
            if any(target.startswith(prefix) for prefix in layers.forbidden.get(here, [])):
                problems[f"headers {here}/ must not include"].append(where)
            if quote == "<":
                continue
            there = layers.owner(target)
            if there is None:
                if target.split("/", 1)[0] in top_dirs:
                    problems["includes of folders outside the layer table"].append(where)
                continue  # a library's header written with quotes
            if there == here:
                continue
            edges[(here, there)].append(where)
            from_level, to_level = layers.level[here], layers.level[there]
            if to_level > from_level:
                problems["includes from a lower layer to a higher one"].append(
                    f"{where}   ({here} is below {there})")
            elif to_level == from_level and layers.layers[to_level][1] == "peers":
                problems[f"includes between peers of the '{layers.layers[to_level][0]}' layer"].append(where)

    for cycle in cycles(edges):
        heading = "a cycle between " + ", ".join(cycle)
        members = set(cycle)
        for (a, b), lines in sorted(edges.items()):
            if a in members and b in members:
                problems[heading].extend(f"{line}   ({a} -> {b})" for line in lines)
    return count, len(edges), problems


def cycles(edges):
    """The folders of each strongly connected group of more than one (Tarjan's algorithm)."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for after in sorted(graph[node]):
            if after not in index:
                visit(after)
                low[node] = min(low[node], low[after])
            elif after in on_stack:
                low[node] = min(low[node], index[after])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Checks the includes against the layer table.")
    parser.add_argument("--root", type=Path, default=here.parent, help="the source tree (default: this one)")
    parser.add_argument("--layers", type=Path, default=here / "layers.txt", help="the layer table")
    parser.add_argument("--markdown", action="store_true", help="print the table as Markdown and stop")
    args = parser.parse_args()

    layers = Layers(args.layers)
    if args.markdown:
        print(layers.markdown())
        return 0
    files, edge_count, problems = check(args.root, layers)
    docs = args.root / "docs" / "engine.md"
    if docs.is_file() and layers.markdown() not in docs.read_text():
        problems["docs/engine.md does not show the layer table as it stands"].append(
            "paste in the output of: python3 tools/check-layers.py --markdown")
    if not problems:
        print(f"check-layers: {files} files, {edge_count} folder-to-folder includes, all downward, no cycle")
        return 0
    for heading, lines in problems.items():
        print(f"check-layers: {heading}:", file=sys.stderr)
        for line in lines:
            print(f"  {line}", file=sys.stderr)
    print(f"check-layers: FAILED (layer table: {args.layers})", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
