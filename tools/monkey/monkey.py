#!/usr/bin/env python3
"""Random-touch soak of the game ("monkey").

Runs the game headless in rounds, each a fresh start on the same data folder (as a child who leaves
and comes back), with a script of random input written by generator.py and aimed by what the dumps of
earlier rounds showed. A round that ends with a sanitizer report, a signal, a non-zero exit or no
progress is a failure: its seed, its script, the data folder it started from and the shortest script
that still fails the same way are kept in a folder of their own under --failures.

    python3 tools/monkey/monkey.py --build build-asan --seeds 1,2,3 --events 30000 --mode unlocked

prints, per seed and in total, the events run, the screens visited, the reports, the hangs and the
resident memory at start, after warm-up and at the end of each round's process.
"""

import argparse
import json
import os
import random
import shutil
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameprocess import run_game, sanitizer_env  # noqa: E402
from generator import learn_round, make_round  # noqa: E402
from reduce import reduce_script  # noqa: E402
from scenemodel import SceneModel  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
UNLOCKED = ["--setting", "int:assemble_completed_index=3", "--setting", "bool:is_assemble_completed=true"]
# The process's memory after this share of its run counts as warmed up.
WARM_SHARE = 0.25


def game_command(args, data_dir, script, trace):
    command = [os.path.join(args.build, "gearcolors"), "--headless", "--data-dir", data_dir,
               "--frame-size", args.frame_size, "--script", script, "--trace", trace]
    if args.assets:
        command += ["--assets", args.assets]
    if args.mode == "unlocked":
        command += UNLOCKED
    return command


def memory_points(rss):
    """Resident kB at start (once started up), after warm-up and at the end of one process."""
    if not rss:
        return None
    settled = [kb for t, kb in rss if t >= 2.0] or [rss[-1][1]]
    warm_at = max(2.0, rss[-1][0] * WARM_SHARE)
    warm = next((kb for t, kb in rss if t >= warm_at), rss[-1][1])
    return {"start": settled[0], "warm": warm, "end": rss[-1][1], "peak": max(kb for _, kb in rss)}


def same_failure(a, b):
    if a.kind != b.kind:
        return False
    if a.kind == "sanitizer":
        # "ERROR: AddressSanitizer: heap-use-after-free on ..." -> the kind of report, not the addresses.
        return a.detail.split(" on ")[0].split(" at ")[0] == b.detail.split(" on ")[0].split(" at ")[0]
    return a.kind != "exit" or a.detail.split(":")[0] == b.detail.split(":")[0]


class Soak:
    def __init__(self, args, seed):
        self.args, self.seed = args, seed
        self.rng = random.Random(seed)
        self.work = os.path.join(args.work, "seed-%d-%s" % (seed, args.mode))
        self.data = os.path.join(self.work, "data")
        self.model = SceneModel()
        self.env = sanitizer_env(ROOT)
        self.stats = {"seed": seed, "mode": args.mode, "events": 0, "rounds": 0, "screens": set(),
                      "reports": 0, "hangs": 0, "failures": [], "memory": []}

    def log(self, text):
        print("[seed %d] %s" % (self.seed, text), flush=True)

    def run_script(self, lines, data_dir, name):
        script = os.path.join(self.work, name + ".script")
        trace = os.path.join(self.work, name + ".trace")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        dumps = os.path.join(self.work, "dumps")
        return run_game(game_command(self.args, data_dir, script, trace), self.env,
                        os.path.join(self.work, name + ".log"), [dumps, trace], self.args.hang_seconds)

    def run(self):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.data)
        while self.stats["events"] < self.args.events:
            self.play_round()
        return self.stats

    def play_round(self):
        number = self.stats["rounds"]
        dumps = os.path.join(self.work, "dumps")
        shutil.rmtree(dumps, ignore_errors=True)
        os.makedirs(dumps)
        snapshot = os.path.join(self.work, "data-at-round-start")
        shutil.rmtree(snapshot, ignore_errors=True)
        shutil.copytree(self.data, snapshot)
        events = min(self.args.round_events, self.args.events - self.stats["events"])
        r = make_round(self.model, self.rng, events, dumps)
        outcome = self.run_script(r.lines, self.data, "round")
        seen = learn_round(self.model, r)
        self.stats["rounds"] += 1
        self.stats["events"] += r.events
        self.stats["screens"].update(seen)
        memory = memory_points(outcome.rss)
        if memory:
            self.stats["memory"].append(memory)
        if self.args.rss_log:
            with self.args.rss_lock, open(self.args.rss_log, "a") as f:
                f.write(json.dumps({"seed": self.seed, "round": number, "events": r.events, "rss_kb": outcome.rss}) + "\n")
        self.log("round %d: %d events, %d screens known, %.0f s, %s%s" % (
            number, r.events, len(self.model.targets), outcome.seconds, outcome.kind,
            "" if not memory else ", RSS %d/%d/%d MB" % (memory["start"] // 1024, memory["warm"] // 1024,
                                                          memory["end"] // 1024)))
        if outcome.failed:
            self.keep_failure(number, r.lines, snapshot, outcome)

    def keep_failure(self, number, lines, snapshot, outcome):
        if outcome.kind == "sanitizer":
            self.stats["reports"] += 1
        elif outcome.kind == "hang":
            self.stats["hangs"] += 1
        folder = os.path.join(self.args.failures, "seed-%d-%s-round-%d-%s" % (self.seed, self.args.mode, number,
                                                                             outcome.kind))
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copytree(snapshot, os.path.join(folder, "data"))
        shutil.copy(os.path.join(self.work, "round.log"), os.path.join(folder, "failure.log"))
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        self.log("round %d failed (%s: %s); reducing into %s" % (number, outcome.kind, outcome.detail, folder))

        def fails(candidate):
            trial = os.path.join(self.work, "reduce-data")
            shutil.rmtree(trial, ignore_errors=True)
            shutil.copytree(snapshot, trial)
            again = self.run_script(candidate, trial, "reduce")
            return same_failure(again, outcome)

        reduced = reduce_script(lines, fails, self.args.reduce_runs)
        with open(os.path.join(folder, "reduced.txt"), "w") as f:
            f.write("\n".join(reduced) + "\n")
        command = game_command(self.args, "data", "reduced.txt", "trace.json")
        with open(os.path.join(folder, "README.txt"), "w") as f:
            f.write("seed %d, mode %s, round %d: %s: %s\n" % (self.seed, self.args.mode, number, outcome.kind,
                                                              outcome.detail))
            f.write("%d script lines reduced to %d; replay from this folder (on a copy of data/):\n  %s\n" % (
                len(lines), len(reduced), " ".join(command)))
        self.stats["failures"].append({"folder": folder, "kind": outcome.kind, "detail": outcome.detail,
                                       "lines": len(lines), "reduced": len(reduced)})


def summarize(results):
    total = {"events": sum(r["events"] for r in results), "rounds": sum(r["rounds"] for r in results),
             "reports": sum(r["reports"] for r in results), "hangs": sum(r["hangs"] for r in results),
             "failures": [f for r in results for f in r["failures"]]}
    screens = set().union(*(r["screens"] for r in results))
    total["screens"] = sorted(screens)
    memory = [m for r in results for m in r["memory"]]
    if memory:
        total["rss_mb"] = {
            key: [min(m[key] for m in memory) // 1024, max(m[key] for m in memory) // 1024]
            for key in ("start", "warm", "end", "peak")
        }
        total["growth_after_warmup_mb"] = max((m["end"] - m["warm"]) for m in memory) // 1024
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-asan"), help="folder holding gearcolors")
    parser.add_argument("--assets", default="", help="resource folder (default: the game's own)")
    parser.add_argument("--seeds", default="1", help="comma-separated seeds, run side by side")
    parser.add_argument("--events", type=int, default=2000, help="input events per seed")
    parser.add_argument("--round-events", type=int, default=2500, help="input events per game process")
    parser.add_argument("--mode", choices=["locked", "unlocked"], default="locked",
                        help="start from a fresh data folder, or with every build finished")
    parser.add_argument("--frame-size", default="512x384")
    parser.add_argument("--hang-seconds", type=float, default=120.0, help="no progress for this long is a hang")
    parser.add_argument("--reduce-runs", type=int, default=120, help="game runs allowed for reducing a failure")
    parser.add_argument("--work", default=os.path.join(ROOT, "build-monkey"), help="scratch folder")
    parser.add_argument("--failures", default=os.path.join(ROOT, "build-monkey", "failures"),
                        help="where each failure's folder goes")
    parser.add_argument("--summary", default="", help="also write the totals as JSON to this file")
    parser.add_argument("--rss-log", default="", help="append each round's resident-memory samples to this file")
    args = parser.parse_args()
    args.rss_lock = threading.Lock()
    args.build = os.path.abspath(args.build)

    seeds = [int(s) for s in args.seeds.split(",") if s]
    results = [None] * len(seeds)

    def one(i):
        results[i] = Soak(args, seeds[i]).run()

    threads = [threading.Thread(target=one, args=(i,)) for i in range(len(seeds))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if any(r is None for r in results):
        print("monkey: a seed did not finish", file=sys.stderr)
        return 1
    total = summarize(results)
    for r in results:
        print("seed %d (%s): %d events in %d rounds, %d screens, %d reports, %d hangs, %d other failures" % (
            r["seed"], r["mode"], r["events"], r["rounds"], len(r["screens"]), r["reports"], r["hangs"],
            len(r["failures"]) - r["reports"] - r["hangs"]))
    print("total: %d events, %d rounds, %d screens, %d reports, %d hangs, %d failures" % (
        total["events"], total["rounds"], len(total["screens"]), total["reports"], total["hangs"],
        len(total["failures"])))
    if "rss_mb" in total:
        m = total["rss_mb"]
        print("resident MB (min-max over rounds): start %d-%d, after warm-up %d-%d, end %d-%d, peak %d-%d; "
              "largest growth after warm-up %d MB" % (*m["start"], *m["warm"], *m["end"], *m["peak"],
                                                        total["growth_after_warmup_mb"]))
    print("screens: " + ", ".join(total["screens"]))
    for f in total["failures"]:
        print("failure: %s (%s: %s), script %d -> %d lines" % (f["folder"], f["kind"], f["detail"], f["lines"],
                                                             f["reduced"]))
    if args.summary:
        with open(args.summary, "w") as f:
            json.dump(total, f, indent=1)
    return 1 if total["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
