"""The soak tool against stand-in games that fail on purpose: each failure is detected, kept in its
own folder with its seed and script, and reduced to the lines that cause it."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MONKEY = os.path.join(ROOT, "tools", "monkey", "monkey.py")

# Each stand-in reads its --script and fails when the script holds what it looks for.
GAMES = {
    # A sanitizer report, only for a back key followed later by a trip to the background.
    "report": """awk '/^key back/{k=1} /^background/{ if (k) { print "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1" > "/dev/stderr"; exit 1 } }' "$script" || exit 1""",
    # Stops making progress (no dumps, no trace) at the first pinch.
    "hang": """grep -q '^pinch' "$script" && sleep 60; true""",
    "clean": "true",
}


def stand_in(folder, body):
    path = os.path.join(folder, "gearcolors")
    with open(path, "w") as f:
        f.write("#!/bin/bash\necho \"$@\" >> \"$(dirname \"$0\")/arguments\"\nwhile [ $# -gt 0 ]; do [ \"$1\" = --script ] && script=$2; shift; done\n" + body + "\n")
    os.chmod(path, 0o755)


def soak(game, folder, *extra):
    stand_in(folder, GAMES[game])
    return subprocess.run([sys.executable, MONKEY, "--build", folder, "--seeds", "7", "--work", folder + "/work",
                           "--failures", folder + "/failures", *extra], capture_output=True, text=True)


def kept(folder):
    failures = os.path.join(folder, "failures")
    return [os.path.join(failures, name) for name in sorted(os.listdir(failures))] if os.path.isdir(failures) else []


class MonkeyTest(unittest.TestCase):
    def test_a_report_is_kept_with_its_seed_and_reduced_to_its_cause(self):
        with tempfile.TemporaryDirectory() as folder:
            run = soak("report", folder, "--events", "600", "--round-events", "600")
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            self.assertIn("1 reports", run.stdout)
            [failure] = kept(folder)
            self.assertIn("seed-7-locked-round-0-sanitizer", failure)
            with open(os.path.join(failure, "reduced.txt")) as f:
                self.assertEqual(f.read().split("\n")[:2], ["key back", "background"])
            with open(os.path.join(failure, "README.txt")) as f:
                self.assertIn("seed 7", f.read())
            for name in ("script.txt", "failure.log", "data"):
                self.assertTrue(os.path.exists(os.path.join(failure, name)), name)

    def test_a_game_that_stops_making_progress_is_a_hang(self):
        with tempfile.TemporaryDirectory() as folder:
            run = soak("hang", folder, "--events", "80", "--round-events", "80", "--hang-seconds", "1.5",
                       "--reduce-runs", "12")
            self.assertIn("1 hangs", run.stdout, run.stdout + run.stderr)
            [failure] = kept(folder)
            with open(os.path.join(failure, "reduced.txt")) as f:
                self.assertTrue(f.read().startswith("pinch "))

    def test_a_clean_soak_counts_its_events_and_keeps_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            run = soak("clean", folder, "--events", "300", "--round-events", "100", "--mode", "unlocked")
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertRegex(run.stdout, r"total: 3\d\d events, 3 rounds, 0 screens, 0 reports, 0 hangs")
            self.assertEqual(kept(folder), [])
            with open(os.path.join(folder, "arguments")) as f:
                arguments = f.read().splitlines()
            self.assertEqual(len(arguments), 3)
            for line in arguments:
                self.assertIn("--headless", line)
                self.assertIn("int:assemble_completed_index=3 --setting bool:is_assemble_completed=true", line)


if __name__ == "__main__":
    unittest.main()
