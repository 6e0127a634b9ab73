"""The sound stage: renders every note list in sounds/ to 16-bit mono and encodes it as MP3 with lame.

A source marked "loop" must leave its last beat quiet: its voices end (release included) before the
last sample, so that the encoder's padding joins silence to silence and the loop never clicks.
"""

import glob
import json
import os
import subprocess
import tempfile
import wave

from . import synth

# Quiet enough at the loop point to be inaudible as a step (about -50 dBFS).
LOOP_EDGE_LIMIT = 0.003
LOOP_EDGE_SECONDS = 0.01
# The largest change between two samples in the first milliseconds: a soft attack, not a click.
LOOP_START_STEP_LIMIT = 0.08


class SoundError(ValueError):
    pass


def check_loop(name, buf):
    """The end must be silent and the start must rise from silence without a step."""
    edge = int(synth.RATE * LOOP_EDGE_SECONDS)
    loudest = max(abs(x) for x in buf[-edge:])
    if loudest > LOOP_EDGE_LIMIT:
        raise SoundError(f"{name}: the loop's last {LOOP_EDGE_SECONDS * 1000:g} ms are not quiet ({loudest:.4f})")
    if abs(buf[0]) > LOOP_EDGE_LIMIT:
        raise SoundError(f"{name}: the loop does not start from silence ({buf[0]:.4f})")
    step = max(abs(b - a) for a, b in zip(buf[:edge], buf[1:edge]))
    if step > LOOP_START_STEP_LIMIT:
        raise SoundError(f"{name}: the loop starts with a step of {step:.4f}")


def render_source(path):
    with open(path, encoding="utf-8") as f:
        source = json.load(f)
    name = os.path.splitext(os.path.basename(path))[0]
    buf = synth.render(source)
    buf = synth.normalise(buf, source.get("peak", 0.7))
    if source.get("loop"):
        check_loop(name, buf)
    return name, source, synth.fade_ends(buf)


def write_mp3(buf, out, loop):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(synth.RATE)
            w.writeframes(synth.to_pcm16(buf))
        # Music in a higher bit rate; effects are short and small anyway.
        rate = "112" if loop else "96"
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", rate, "--cbr", wav, out], check=True)


def build_all(source_dir, assets):
    written = []
    os.makedirs(os.path.join(assets, "sound"), exist_ok=True)
    for path in sorted(glob.glob(os.path.join(source_dir, "*.json"))):
        name, source, buf = render_source(path)
        out = os.path.join("sound", name + ".mp3")
        write_mp3(buf, os.path.join(assets, out), source.get("loop", False))
        written.append(out)
    return written
