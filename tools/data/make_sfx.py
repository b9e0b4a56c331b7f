#!/usr/bin/env python3
"""make_sfx: builds one sound effect from its recipe with sox.

    make_sfx.py RECIPE OUT.ogg WORKDIR

A recipe is text, one statement a line ('#' starts a comment):

    layer [at SECONDS] [gain DB]: <sox effects after "sox -n", e.g. synth 0.2 pinknoise fade 0 0.2 0.1>
    post: <sox effects applied to the mix of all layers>

Every layer is rendered mono at 44.1 kHz, delayed by its start time and mixed. The mix is
brought to one loudness (the RMS of its sounding part), its peaks kept under -1 dBFS, and
written as Ogg Vorbis.
"""
import array
import math
import os
import shlex
import subprocess
import sys
import wave

RATE = 44100
TARGET_RMS_DB = -17.0   # loudness of the sounding part
PEAK_LIMIT_DB = -1.0


def sox(*args):
    subprocess.run(["sox", "-V1", *args], check=True)


def read_samples(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit(f"make_sfx: {path}: expected 16-bit samples")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def loudness(samples):
    """RMS (dBFS) over 10 ms windows that sound (above -45 dBFS), and the peak (dBFS)."""
    if not samples:
        return None, None
    peak = max(abs(s) for s in samples) / 32768.0
    window = RATE // 100
    energies = []
    for start in range(0, len(samples), window):
        chunk = samples[start:start + window]
        energies.append(sum(s * s for s in chunk) / (len(chunk) * 32768.0 * 32768.0))
    threshold = 10 ** (-45 / 10)
    sounding = [e for e in energies if e > threshold] or energies
    rms = math.sqrt(sum(sounding) / len(sounding))
    if rms <= 0 or peak <= 0:
        return None, None
    return 20 * math.log10(rms), 20 * math.log10(peak)


def parse(path):
    layers, post = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            head, sep, body = line.partition(":")
            if not sep:
                raise SystemExit(f"{path}:{number}: expected 'layer ...:' or 'post:'")
            words = head.split()
            if words[0] == "post":
                post += shlex.split(body)
            elif words[0] == "layer":
                at, gain = 0.0, 0.0
                options = words[1:]
                while options:
                    key = options.pop(0)
                    if not options:
                        raise SystemExit(f"{path}:{number}: '{key}' needs a value")
                    value = float(options.pop(0))
                    if key == "at":
                        at = value
                    elif key == "gain":
                        gain = value
                    else:
                        raise SystemExit(f"{path}:{number}: unknown layer option '{key}'")
                layers.append((at, gain, shlex.split(body)))
            else:
                raise SystemExit(f"{path}:{number}: unknown statement '{words[0]}'")
    if not layers:
        raise SystemExit(f"{path}: no layers")
    return layers, post


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: make_sfx.py RECIPE OUT.ogg WORKDIR")
    recipe, out, work = sys.argv[1:]
    name = os.path.splitext(os.path.basename(out))[0]
    os.makedirs(work, exist_ok=True)
    layers, post = parse(recipe)
    files = []
    for i, (at, gain, effects) in enumerate(layers):
        path = os.path.join(work, f"{name}.layer{i}.wav")
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path, *effects, "gain", str(gain), "pad", str(at), "0")
        files.append(path)
    mix = os.path.join(work, f"{name}.mix.wav")
    if len(files) == 1:
        sox(files[0], mix, *post)
    else:
        inputs = []
        for path in files:
            inputs += ["-v", "1", path]
        sox("-m", *inputs, "-b", "16", mix, *post)
    rms, peak = loudness(read_samples(mix))
    if rms is None:
        raise SystemExit(f"make_sfx: {recipe}: the sound is silent")
    gain = TARGET_RMS_DB - rms
    gain = min(gain, PEAK_LIMIT_DB - peak)
    sox(mix, "-C", "5", out, "gain", f"{gain:.2f}")


if __name__ == "__main__":
    main()
