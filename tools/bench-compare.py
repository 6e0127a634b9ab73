#!/usr/bin/env python3
"""Compares two folders of benchmark results, or lists one.

Each folder holds one Google Benchmark JSON file per program, as written by

    build/bench/NAME --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_format=json > DIR/NAME.json

(`bash tools/bench-run.sh DIR` runs them all so). The table shows each benchmark's median wall and CPU
time in milliseconds; with two folders also the ratio after / before (above 1: slower). Results without
repetitions count their single run as the median. The last line is the geometric mean of the ratios
over the benchmarks found in both.

    python3 tools/bench-compare.py BEFORE_DIR AFTER_DIR [--markdown]
    python3 tools/bench-compare.py DIR [--markdown]
"""

import argparse
import json
import math
import signal
import sys
from pathlib import Path

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def medians(folder):
    """{(program, benchmark): (wall ms, cpu ms)} of every JSON file in the folder."""
    result = {}
    files = sorted(Path(folder).glob("*.json"))
    if not files:
        sys.exit(f"bench-compare: no *.json in {folder}")
    for path in files:
        try:
            data = json.loads(path.read_text())
        except (OSError, json.JSONDecodeError) as error:
            sys.exit(f"bench-compare: {path}: {error}")
        singles = {}
        for bench in data.get("benchmarks", []):
            if bench.get("error_occurred"):
                continue
            scale = TO_MS[bench.get("time_unit", "ns")]
            times = (bench["real_time"] * scale, bench["cpu_time"] * scale)
            name = bench.get("run_name", bench["name"])
            if bench.get("run_type") == "aggregate":
                if bench.get("aggregate_name") == "median":
                    result[(path.stem, name)] = times
            else:
                singles.setdefault(name, times)
        for name, times in singles.items():
            result.setdefault((path.stem, name), times)
    return result


def fmt(ms):
    return f"{ms:.4g}"


def ratio(after, before):
    return f"{after / before:.2f}" if before > 0 else "-"


def print_table(header, rows, markdown):
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for row in rows:
            print("| " + " | ".join(row) + " |")
        return
    widths = [max(len(cell) for cell in column) for column in zip(header, *rows)]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) if i < 2 else cell.rjust(width)
                        for i, (cell, width) in enumerate(zip(row, widths))))


def main():
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quietly stop when piped into head
    parser = argparse.ArgumentParser(description="Median benchmark times of one folder, or two compared.")
    parser.add_argument("before")
    parser.add_argument("after", nargs="?")
    parser.add_argument("--markdown", action="store_true", help="print a Markdown table")
    args = parser.parse_args()

    before = medians(args.before)
    if args.after is None:
        header = ["program", "benchmark", "wall ms", "cpu ms"]
        rows = [[p, b, fmt(w), fmt(c)] for (p, b), (w, c) in sorted(before.items())]
        print_table(header, rows, args.markdown)
        return 0

    after = medians(args.after)
    header = ["program", "benchmark", "wall before", "wall after", "ratio", "cpu before", "cpu after",
              "ratio"]
    rows = []
    for key in sorted(before.keys() | after.keys()):
        if key in before and key in after:
            (wb, cb), (wa, ca) = before[key], after[key]
            rows.append([*key, fmt(wb), fmt(wa), ratio(wa, wb), fmt(cb), fmt(ca), ratio(ca, cb)])
        elif key in before:
            rows.append([*key, fmt(before[key][0]), "gone", "-", fmt(before[key][1]), "gone", "-"])
        else:
            rows.append([*key, "new", fmt(after[key][0]), "-", "new", fmt(after[key][1]), "-"])
    print_table(header, rows, args.markdown)
    both = [key for key in before if key in after and min(before[key]) > 0]
    if both:
        wall = math.exp(sum(math.log(after[k][0] / before[k][0]) for k in both) / len(both))
        cpu = math.exp(sum(math.log(after[k][1] / before[k][1]) for k in both) / len(both))
        print(f"\ngeometric mean of the ratios over {len(both)} benchmarks: wall {wall:.2f}, cpu {cpu:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
