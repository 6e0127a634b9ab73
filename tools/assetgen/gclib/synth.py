"""A small additive synthesizer in plain Python: note lists in, 16-bit mono samples out.

A sound source (tools/assetgen/sounds/NAME.json) gives a tempo and a list of voices. Each voice has an
instrument and a note text, a sequence of tokens "PITCH:BEATS" played one after the other:

    "C5:1 E5:0.5 r:0.5 C4+G4:2"     C5 for a beat, E5 for half a beat, a half-beat rest, a two-note chord

PITCH is a note name with octave (C4 is middle C, sharps as "C#4", flats as "Bb3"), "r" for a rest, or
"N" for an unpitched hit (the drum instruments). A voice may also give "at" (beats to wait before its
first note), "repeat" (plays the note text that many times), "volume", "gate" (the part of each note's
length that it is held before its release) and envelope overrides.
"""

import math
import random

RATE = 44100
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(pitch):
    """Hz of a note name such as "A4" (440 Hz), "C#5" or "Bb3"."""
    letter, rest = pitch[0].upper(), pitch[1:]
    semis = NAMES[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse_notes(text):
    """[(start_beat, beats, [pitches])]; rests advance the time and produce nothing."""
    out, t = [], 0.0
    for token in text.split():
        pitch, _, beats = token.partition(":")
        beats = float(beats or 1)
        if pitch != "r":
            out.append((t, beats, pitch.split("+")))
        t += beats
    return out, t


# Instruments: (attack s, decay time constant s, sustain level, release s) and a waveform.
INSTRUMENTS = {
    # A round marimba-like tone: sine with a soft octave, a quick decay; the melody.
    "mallet": {"attack": 0.004, "decay": 0.35, "sustain": 0.0, "release": 0.06},
    # A bell: sine partials with inharmonic overtones that fade faster than the fundamental.
    "bell": {"attack": 0.002, "decay": 0.6, "sustain": 0.0, "release": 0.08},
    # A warm bass: triangle with a slight decay.
    "bass": {"attack": 0.008, "decay": 0.9, "sustain": 0.45, "release": 0.05},
    # Soft chords: a filtered square (odd partials, quickly falling).
    "pad": {"attack": 0.03, "decay": 1.2, "sustain": 0.5, "release": 0.12},
    # A bright pluck for fast arpeggios.
    "pluck": {"attack": 0.002, "decay": 0.12, "sustain": 0.0, "release": 0.04},
    # Drums (pitch ignored).
    "kick": {"attack": 0.001, "decay": 0.09, "sustain": 0.0, "release": 0.02},
    "hat": {"attack": 0.001, "decay": 0.025, "sustain": 0.0, "release": 0.01},
    "wood": {"attack": 0.001, "decay": 0.05, "sustain": 0.0, "release": 0.015},
    "thump": {"attack": 0.002, "decay": 0.08, "sustain": 0.0, "release": 0.03},
    # A short rising or falling blip: "sweep" gives the end pitch as a ratio of the start.
    "blip": {"attack": 0.003, "decay": 0.05, "sustain": 0.0, "release": 0.03},
}


def held_level(i, attack, decay, sustain):
    """Level at sample i while the note is held: a linear attack, then a decay towards the sustain."""
    t = i / RATE
    if t < attack:
        return t / attack
    return sustain + (1 - sustain) * math.exp(-(t - attack) / decay)


def envelope(i, n_hold, attack, decay, sustain, release, released_from):
    """Level at sample i of a note held for n_hold samples, then released linearly to zero."""
    if i < n_hold:
        return held_level(i, attack, decay, sustain)
    r = (i - n_hold) / RATE
    return released_from * max(0.0, 1 - r / release)


def wave(kind, phase, t, freq):
    """One sample of the instrument's waveform at the given phase (radians)."""
    if kind == "mallet":
        return math.sin(phase) + 0.25 * math.sin(2 * phase) * math.exp(-t * 18) + 0.1 * math.sin(4 * phase) \
            * math.exp(-t * 40)
    if kind == "bell":
        return (math.sin(phase) + 0.45 * math.sin(2.76 * phase) * math.exp(-t * 6)
                + 0.25 * math.sin(5.4 * phase) * math.exp(-t * 12)) / 1.4
    if kind == "bass":
        x = (phase / (2 * math.pi)) % 1.0
        return 4 * abs(x - 0.5) - 1
    if kind == "pad":
        # The first odd partials of a square wave: soft rather than buzzy.
        return (math.sin(phase) + math.sin(3 * phase) / 5 + math.sin(5 * phase) / 12) / 1.1
    if kind == "pluck":
        return math.sin(phase) * 0.7 + 0.3 * math.sin(3 * phase) * math.exp(-t * 30)
    return math.sin(phase)


class Voice:
    def __init__(self, voice, tempo):
        self.instrument = voice["instrument"]
        self.params = dict(INSTRUMENTS[self.instrument])
        for key in ("attack", "decay", "sustain", "release"):
            if key in voice:
                self.params[key] = voice[key]
        self.volume = voice.get("volume", 0.3)
        self.at = voice.get("at", 0.0)
        self.sweep = voice.get("sweep", 1.0)
        self.gate = voice.get("gate", 0.9)
        self.seed = voice.get("seed", 7)
        self.notes, self.length = parse_notes(" ".join([voice["notes"]] * voice.get("repeat", 1)))
        self.beat = 60.0 / tempo

    def render_into(self, buf):
        rng = random.Random(self.seed)
        for start, beats, pitches in self.notes:
            first = int(round((self.at + start) * self.beat * RATE))
            hold = int(beats * self.beat * self.gate * RATE)
            tail = int(self.params["release"] * RATE)
            for pitch in pitches:
                self._note(buf, first, hold, tail, pitch, rng)

    def _note(self, buf, first, hold, tail, pitch, rng):
        p = self.params
        kind = self.instrument
        freq = 0.0 if pitch == "N" else frequency(pitch)
        phase = 0.0
        noise_state = 0.0
        released_from = held_level(hold - 1, p["attack"], p["decay"], p["sustain"]) if hold > 0 else 0.0
        for i in range(hold + tail):
            k = first + i
            if k >= len(buf):
                break
            t = i / RATE
            level = envelope(i, hold, p["attack"], p["decay"], p["sustain"], p["release"], released_from)
            if kind == "kick":
                # A sine that falls from 140 Hz to 50 Hz: a soft round thump.
                f = 50 + 90 * math.exp(-t * 30)
                phase += 2 * math.pi * f / RATE
                sample = math.sin(phase)
            elif kind == "thump":
                f = 70 + 110 * math.exp(-t * 25)
                phase += 2 * math.pi * f / RATE
                sample = math.sin(phase)
            elif kind == "hat":
                # Noise through a one-pole high-pass: a light tick, not a hiss.
                white = rng.uniform(-1, 1)
                noise_state = 0.6 * noise_state + 0.4 * white
                sample = (white - noise_state) * 0.8
            elif kind == "wood":
                f = (freq or 900) * (1 + 0.5 * math.exp(-t * 60))
                phase += 2 * math.pi * f / RATE
                sample = math.sin(phase) * 0.8 + 0.2 * math.sin(2.3 * phase)
            elif kind == "blip":
                span = (hold + tail) / RATE
                f = freq * self.sweep ** min(1.0, t / span)
                phase += 2 * math.pi * f / RATE
                sample = math.sin(phase) + 0.2 * math.sin(2 * phase)
            else:
                phase += 2 * math.pi * freq / RATE
                sample = wave(kind, phase, t, freq)
            buf[k] += sample * level * self.volume


def render(source):
    """Mixes every voice of a sound source into floats, trimmed or padded to its length."""
    tempo = source.get("tempo", 120)
    voices = [Voice(v, tempo) for v in source["voices"]]
    beats = source.get("beats") or max(v.at + v.length for v in voices)
    seconds = source.get("seconds") or beats * 60.0 / tempo
    total = int(round(seconds * RATE))
    buf = [0.0] * total
    for v in voices:
        v.render_into(buf)
    return buf


def normalise(buf, peak=0.7):
    top = max(1e-9, max(abs(x) for x in buf))
    g = peak / top
    return [x * g for x in buf]


def fade_ends(buf, ms=4.0):
    """A few milliseconds of fade at both ends, so the file starts and ends on silence."""
    n = min(len(buf) // 2, int(RATE * ms / 1000))
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    if buf:
        buf[0] = buf[-1] = 0.0
    return buf


def to_pcm16(buf):
    out = bytearray()
    for x in buf:
        v = max(-32767, min(32767, int(round(x * 32767))))
        out += v.to_bytes(2, "little", signed=True)
    return bytes(out)
