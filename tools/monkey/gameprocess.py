"""Runs the game on one script and tells how it ended: cleanly, with a sanitizer report, killed by a
signal, with a non-zero exit, or hung (nothing new in its dump folder or trace for too long). Samples
the process's resident memory from /proc while it runs."""

import os
import re
import signal
import subprocess
import time

SANITIZER = re.compile(
    r"ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer|MemorySanitizer)|runtime error:|"
    r"SUMMARY: UndefinedBehaviorSanitizer"
)
SAMPLE_SECONDS = 0.5


class Outcome:
    def __init__(self, kind, detail, rss, seconds):
        self.kind = kind        # "ok", "sanitizer", "signal", "exit", "hang"
        self.detail = detail    # the first report line, the signal, the exit code
        self.rss = rss          # [(seconds since start, resident kB)]
        self.seconds = seconds

    @property
    def failed(self):
        return self.kind != "ok"


def resident_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def _progress_mark(paths):
    mark = 0
    for path in paths:
        try:
            if os.path.isdir(path):
                mark += len(os.listdir(path))
            else:
                mark += os.path.getsize(path)
        except OSError:
            pass
    return mark


def sanitizer_env(root):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # Software GL draws on the game's own thread: one core per game, so that seeds can run side by side.
    env.setdefault("LP_NUM_THREADS", "0")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    env.setdefault("LSAN_OPTIONS", "suppressions=%s/tools/lsan.supp" % root)
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    return env


def run_game(command, env, log_path, watch, hang_seconds):
    """Runs `command`; `watch` are the files and folders whose growth counts as progress."""
    start = time.monotonic()
    rss = []
    with open(log_path, "wb") as log:
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log, env=env, start_new_session=True)
        mark, last_progress = _progress_mark(watch), start
        hung = False
        while proc.poll() is None:
            time.sleep(SAMPLE_SECONDS)
            now = time.monotonic()
            kb = resident_kb(proc.pid)
            if kb is not None:
                rss.append((round(now - start, 1), kb))
            new_mark = _progress_mark(watch)
            if new_mark != mark:
                mark, last_progress = new_mark, now
            elif now - last_progress > hang_seconds:
                hung = True
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
                break
    seconds = time.monotonic() - start
    with open(log_path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    match = SANITIZER.search(text)
    if match:
        line = text[match.start():].splitlines()[0]
        return Outcome("sanitizer", line.strip(), rss, seconds)
    if hung:
        return Outcome("hang", "no progress for %d s" % hang_seconds, rss, seconds)
    if proc.returncode < 0:
        return Outcome("signal", signal.Signals(-proc.returncode).name, rss, seconds)
    if proc.returncode != 0:
        return Outcome("exit", "exit code %d: %s" % (proc.returncode, text.strip()[-300:]), rss, seconds)
    return Outcome("ok", "", rss, seconds)
