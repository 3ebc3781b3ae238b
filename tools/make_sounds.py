#!/usr/bin/env python3
"""Synthesise the game's three sound effects into assets/Sounds/.

Standard library only, deterministic output, so the WAV files can be rebuilt
and diffed. Run: python3 tools/make_sounds.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 44100


def envelope(t, attack, decay):
    """Fast attack, exponential decay: the shape of a struck, soft object."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, t, partials=((1.0, 1.0), (2.0, 0.25), (3.0, 0.08))):
    return sum(a * math.sin(2.0 * math.pi * freq * m * t) for m, a in partials)


def placed(n):
    """A short wooden 'tock' with a quick upward chirp: the piece settles."""
    out = []
    for i in range(n):
        t = i / RATE
        f = 620.0 + 260.0 * (1.0 - math.exp(-t / 0.015))
        out.append(0.55 * envelope(t, 0.003, 0.045) * tone(f, t))
    return out


def impossible(n):
    """Two soft falling notes, low and muted: 'not there'."""
    out = []
    half = n // 2
    for i in range(n):
        t = i / RATE
        if i < half:
            f, tt = 330.0, t
        else:
            f, tt = 247.0, t - half / RATE
        soft = ((1.0, 1.0), (2.0, 0.12))
        out.append(0.45 * envelope(tt, 0.006, 0.06) * tone(f * (1.0 - 0.08 * tt), tt, soft))
    return out


def filling(n):
    """A rising major arpeggio of bell-like notes over the colour fill."""
    notes = [523.25, 659.25, 783.99, 1046.5, 1318.5]  # C5 E5 G5 C6 E6
    step = 0.28
    out = [0.0] * n
    bell = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05))
    for k, f in enumerate(notes):
        start = int(k * step * RATE)
        for i in range(start, n):
            t = (i - start) / RATE
            out[i] += 0.28 * envelope(t, 0.004, 0.35 + 0.1 * k) * tone(f, t, bell)
    # Fade the tail so the file ends in silence, not a click.
    fade = int(0.15 * RATE)
    for i in range(n - fade, n):
        out[i] *= (n - i) / fade
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)
    frames = b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "FigureWasPlaced.wav"), placed(int(0.18 * RATE)))
    write(os.path.join(out, "FigureDropImpossible.wav"), impossible(int(0.34 * RATE)))
    write(os.path.join(out, "Filling.wav"), filling(int(2.3 * RATE)))


if __name__ == "__main__":
    main()
