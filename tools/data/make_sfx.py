#!/usr/bin/env python3
"""make_sfx: builds one sound effect from its recipe with sox.

    make_sfx.py RECIPE OUT.ogg WORKDIR

A recipe is text, one statement a line ('#' starts a comment):

    layer [at SECONDS] [gain DB]: <sox effects after "sox -n", e.g. synth 0.2 pinknoise fade 0 0.2 0.1>
    note [at SECONDS] [gain DB]: INSTRUMENT SECONDS PITCH     (struck: bell, glock, marimba;
                                                               plucked: harp; blown: reed, horn, mute,
                                                               bassoon)
    voices [at SECONDS] [gain DB]: VOWEL SECONDS COUNT PITCH GLIDE SEED
    chatter [at SECONDS] [gain DB]: KIND SECONDS COUNT SEED    (murmur, cheer, boo: people's voices,
                                                               spoken by espeak-ng and mixed)
    post: <sox effects applied to the mix of all layers>
    loop: SECONDS                                              (a seamless loop of that length)
    headroom: DB                                               (every layer made DB lower, so that
                                                               neither it, the mix nor the post
                                                               effects clip; the loudness comes
                                                               back at the end)

A plain layer is noise (swishes, clicks, claps, breath); a tone is always a `note`, built of
several partials with a strike, a blown buzz shaped by its body with breath, onset and vibrato,
or a blown note's harmonics weighted by its body's formants, never a bare oscillator.

Every layer is rendered mono at 44.1 kHz, delayed by its start time and mixed; the post
effects' tails (reverb) ring out. A sound ends where its tail has died away, with a short fade.
A loop is wrapped round instead: what sounds past its length is added onto its start, so a voice
or a tail that runs over the end carries on from the start (a layer that fades out past the end
while it fades in at the start crosses over). The mix is brought to one loudness (the RMS of its
sounding part), its peaks kept under -1 dBFS, and written as Ogg Vorbis.
"""
import array
import math
import os
import random
import re
import shlex
import subprocess
import sys
import wave

RATE = 44100
TARGET_RMS_DB = -17.0   # loudness of the sounding part
PEAK_LIMIT_DB = -1.0
TAIL_SECONDS = 3.0      # room for the post effects' tails
# A sound ends END_SECONDS after its last sample END_DB under its peak (room for the codec's smear
# of a last click), the last END_FADE_SECONDS of it faded.
END_DB = -60.0
END_SECONDS = 0.05
END_FADE_SECONDS = 0.01


# How sox warns of a stage that clipped: an effect by its name, "mix-combining" (the inputs'
# sum) or "output" (the file).
CLIPPED = re.compile(r"WARN \S+: (?:`.*' )?(\S+) clipped (\d+) samples")


def sox(*args, making):
    """Runs sox (-R: the same noise and dither every run). A stage that clips is an error naming
    what was being made: its samples are cut off at full scale (sox warns of each stage's count)."""
    run = subprocess.run(["sox", "-V2", "-R", *args], stderr=subprocess.PIPE, text=True)
    if run.returncode:
        sys.stderr.write(run.stderr)
        raise SystemExit(f"make_sfx: {making}: sox failed")
    stages = [f"{m[1]} clipped {m[2]} samples" for m in map(CLIPPED.search, run.stderr.splitlines()) if m]
    if stages:
        raise SystemExit(f"make_sfx: {making}: {', '.join(stages)}; give it headroom (a gain before that "
                         "stage, or the recipe's 'headroom: DB')")


def write_samples(path, samples):
    data = array.array("h", samples)
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_samples(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit(f"make_sfx: {path}: expected 16-bit samples")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def loudness(samples, headroom=0.0):
    """RMS (dBFS) over 10 ms windows that sound (above -45 dBFS, less the headroom the samples
    were made with), and the peak (dBFS)."""
    if not samples:
        return None, None
    peak = max(abs(s) for s in samples) / 32768.0
    window = RATE // 100
    energies = []
    for start in range(0, len(samples), window):
        chunk = samples[start:start + window]
        energies.append(sum(s * s for s in chunk) / (len(chunk) * 32768.0 * 32768.0))
    threshold = 10 ** ((-45 - headroom) / 10)
    sounding = [e for e in energies if e > threshold] or energies
    rms = math.sqrt(sum(sounding) / len(sounding))
    if rms <= 0 or peak <= 0:
        return None, None
    return 20 * math.log10(rms), 20 * math.log10(peak)


# Partials of the struck and plucked instruments: (semitones above the note, gain in dB, share
# of the length). A marimba bar sounds its 4th and near 10th harmonic, its wood knocks.
INSTRUMENTS = {
    "bell": [(0, 0, 1.0), (12, -6, 0.7), (19, -12, 0.5), (24, -16, 0.35), (28, -21, 0.25)],
    "glock": [(0, 0, 1.0), (12, -5, 0.5), (24, -11, 0.3), (31, -17, 0.2)],
    "marimba": [(0, 0, 1.0), (24, -6, 0.3), (39.9, -13, 0.12)],
    "harp": [(0, 0, 1.0), (12, -12, 0.5)],
}

# Blown instruments: a reed or lips buzzing into a body that shapes it. (wave, the body's
# lowpass, its resonances as (Hz, width, dB), attack seconds, the buzz's and the brighter onset's
# gains in dB, the breath's band and gain, the wah's rate in opens a note or 0).
BLOWN = {
    "reed": ("square", 3500, [(300, "1q", -6), (1400, "0.8q", 10), (2700, "1q", 6)], 0.035, -10.5, -10.5,
             "1800-7000", -24, 0),
    "horn": ("sawtooth", 1700, [(550, "1q", 4), (1150, "0.9q", 6)], 0.02, -7, -6.5, "300-1500", -22, 0),
    "mute": ("sawtooth", 2600, [(1200, "0.7q", 8), (2300, "1q", 4)], 0.015, -9, -7.5, "600-3000", -24, 2),
}
# The buzz goes into its body this far under full scale (in sox every stage clips there): the
# resonances and the filters' ringing raise its peaks up to 13 dB over the plain wave's.
BODY_HEADROOM = 16
# Blown instruments built from their harmonics, each weighted by the body's formants (Hz, Q): a
# low note keeps its pitch with a weak fundamental, its strength gathered where the ear and a
# small speaker hear it. Sine partials in spread phases make no pulse each cycle (a buzz) and a low
# crest. (formants, the body's lowpass and highest partial in Hz, attack seconds, the breath's
# band and gain.)
HARMONIC = {
    "bassoon": ([(500, 2.5), (1200, 2.0)], 1800, 3000, 0.03, "500-2500", -26),
}
# The vibrato: a 25 ms delay swaying the pitch (sox's sine sway jumps; the triangle's does not).
VIBRATO = ["chorus", "0", "1", "25", "1", "4.8", "0.35", "-t"]
VIBRATO_LAG = 0.025


def swaying(length, wave_form, pitch):
    """A buzz of that length, BODY_HEADROOM under full scale, with the vibrato, the delay's silent
    start cut off."""
    return ["synth", f"{length + VIBRATO_LAG:g}", wave_form, pitch, "gain", f"{-BODY_HEADROOM:g}", *VIBRATO,
            "trim", f"{VIBRATO_LAG:g}"]


# Formants (Hz) of the sung vowels.
VOWELS = {
    "ah": (730, 1090, 2440),
    "eh": (530, 1840, 2480),
    "oh": (570, 840, 2410),
    "oo": (300, 870, 2240),
    "ee": (270, 2290, 3010),
}


def shift(pitch, semitones):
    """A sox pitch (%N or %N:%M) moved by semitones."""
    def one(p):
        if not p.startswith("%"):
            raise SystemExit(f"make_sfx: pitch '{p}' is not of the form %N")
        return "%" + f"{float(p[1:]) + semitones:g}"
    return ":".join(one(p) for p in pitch.split(":"))


def note_layers(at, gain, words, where):
    kinds = list(INSTRUMENTS) + list(BLOWN) + list(HARMONIC)
    if len(words) != 3 or words[0] not in kinds:
        raise SystemExit(f"{where}: expected 'INSTRUMENT SECONDS PITCH' with one of {', '.join(kinds)}")
    kind, length, pitch = words[0], float(words[1]), words[2]
    shift(pitch, 0)
    if kind in BLOWN:
        return blown_layers(kind, at, gain, length, pitch)
    if kind in HARMONIC:
        return harmonic_layers(kind, at, gain, length, pitch)
    layers = []
    for semitones, partial_gain, share in INSTRUMENTS[kind]:
        d = max(0.02, length * share)
        p = shift(pitch, semitones)
        if kind == "harp" and semitones and max(float(q[1:]) for q in p.split(":")) > PLUCK_HIGHEST:
            continue  # above what sox can pluck; the string's own overtones are there
        if kind == "harp":
            # Plucked: a string's own decay, its end faded out.
            effects = ["synth", f"{d:g}", "pluck", p, "fade", "0", f"{d:g}", f"{d * 0.8:g}"]
        else:
            # Struck: a hard attack and a long logarithmic decay.
            effects = ["synth", f"{d:g}", "sine", p, "fade", "l", "0.003", f"{d:g}", f"{d - 0.003:g}"]
        layers.append((at, gain + partial_gain, effects))
    # The strike: a click of filtered noise (a mallet's knock on wood).
    band, knock = {"marimba": ("250-3000", -9), "harp": ("1500-6000", -16)}.get(kind, ("2000-9000", -16))
    layers.append((at, gain + knock, ["synth", "0.02", "whitenoise", "sinc", band, "fade", "0", "0.02", "0.018"]))
    return layers


def blown_layers(kind, at, gain, length, pitch):
    """A blown note: the buzz swells in through its body, brighter at the onset, with a slow
    vibrato, a second player a few cents apart and the breath around it."""
    wave_form, lowpass, resonances, attack, buzz_gain, onset_gain, breath_band, breath_gain, wah = BLOWN[kind]
    gain -= 4  # headroom: a note at gain 0 peaks under full scale
    body = []
    for frequency, width, boost in resonances:
        body += ["equalizer", str(frequency), width, f"{boost:+d}"]
    body += ["highpass", "120"]
    release = length * 0.5
    layers = []
    for detune, detune_gain in ((0, 0), (0.09, -5)):
        # The vibrato first: its filters smooth the delay line's steps.
        effects = [*swaying(length, wave_form, shift(pitch, detune)), "lowpass", str(lowpass), *body]
        if wah:
            effects += ["tremolo", f"{wah / length:.2f}", "45"]
        effects += ["fade", "q", f"{attack:g}", f"{length:g}", f"{release:g}"]
        layers.append((at, gain + detune_gain + buzz_gain + BODY_HEADROOM, effects))
    # The onset: the buzz at its brightest for a moment, as the air first catches.
    onset = min(0.14, length * 0.5)
    layers.append((at, gain + onset_gain + BODY_HEADROOM,
                   [*swaying(onset, wave_form, pitch), "highpass", "700", "lowpass", "5000", "fade", "p", "0.005",
                    f"{onset:g}", f"{onset * 0.85:g}"]))
    # The breath: a puff at the start, then a hiss under the note.
    layers.append((at, gain + breath_gain + 6, ["synth", "0.06", "pinknoise", "sinc", breath_band,
                                                "fade", "q", "0.01", "0.06", "0.045"]))
    layers.append((at, gain + breath_gain, ["synth", f"{length:g}", "pinknoise", "sinc", breath_band,
                                            "fade", "q", f"{attack:g}", f"{length:g}", f"{release:g}"]))
    return layers


def hertz(pitch):
    """The highest frequency of a sox pitch (%N or %N:%M)."""
    return max(440 * 2 ** (float(p[1:]) / 12) for p in pitch.split(":"))


def harmonic_layers(kind, at, gain, length, pitch):
    """A blown note of sine harmonics under one vibrato, each as loud as the body's formants let
    it through (a resonance's response, the formants' powers added, under a second-order lowpass),
    with the breath around it."""
    formants, lowpass, highest, attack, breath_band, breath_gain = HARMONIC[kind]
    count = max(1, int(highest // hertz(pitch)))
    release = length * 0.5
    gain -= 8  # headroom: the sum of a note's partials and its reverb stays under full scale
    layers = []
    for n in range(1, count + 1):
        f = hertz(pitch) * n
        power = sum(1 / (1 + q * q * (f / centre - centre / f) ** 2) for centre, q in formants)
        power /= 1 + (f / lowpass) ** 4
        phase = 100 * ((n - 1) * n / (2 * count) % 1)  # Schroeder's phases
        # The sine a little under full scale: the vibrato's delay line overshoots it.
        effects = ["synth", f"{length + VIBRATO_LAG:g}", "sine", shift(pitch, 12 * math.log2(n)), "0",
                   f"{phase:.1f}", "gain", "-3", *VIBRATO, "trim", f"{VIBRATO_LAG:g}",
                   "fade", "q", f"{attack:g}", f"{length:g}", f"{release:g}"]
        layers.append((at, gain + 10 * math.log10(power) - 6, effects))
    layers.append((at, gain + breath_gain + 6, ["synth", "0.06", "pinknoise", "sinc", breath_band,
                                                "fade", "q", "0.01", "0.06", "0.045"]))
    layers.append((at, gain + breath_gain, ["synth", f"{length:g}", "pinknoise", "sinc", breath_band,
                                            "fade", "q", f"{attack:g}", f"{length:g}", f"{release:g}"]))
    return layers


def voice_layers(at, gain, words, where):
    if len(words) != 6 or words[0] not in VOWELS:
        raise SystemExit(f"{where}: expected 'VOWEL SECONDS COUNT PITCH GLIDE SEED' with one of {', '.join(VOWELS)}")
    vowel, length, count, pitch, glide, seed = words[0], float(words[1]), int(words[2]), words[3], float(words[4]), int(words[5])
    if not pitch.startswith("%"):
        raise SystemExit(f"{where}: pitch '{pitch}' is not of the form %N")
    centre = float(pitch[1:])
    f1, f2, f3 = VOWELS[vowel]
    rng = random.Random(seed)
    layers = []
    for _ in range(count):
        start = at + rng.uniform(0, length * 0.3)
        d = length * rng.uniform(0.55, 0.95)
        low = centre + rng.uniform(-5, 5)
        high = low + glide * rng.uniform(0.4, 1.0)
        # A voice: a buzz through the vowel's formants, a syllable-rate tremolo, its own shape.
        effects = ["synth", f"{d:.3f}", "sawtooth", f"%{low:.2f}:%{high:.2f}",
                   "lowpass", "3500", "equalizer", str(f1), "0.7q", "+14", "equalizer", str(f2), "0.8q", "+10",
                   "equalizer", str(f3), "1q", "+6", "highpass", "120",
                   "tremolo", f"{rng.uniform(3.0, 6.5):.1f}", f"{rng.uniform(25, 60):.0f}",
                   "fade", "q", f"{d * 0.2:.3f}", f"{d:.3f}", f"{d * 0.4:.3f}"]
        layers.append((start, gain + rng.uniform(-6, 0) - 12, effects))
    return layers


PLUCK_HIGHEST = 39  # semitones above A4
TONES = {"sine", "square", "triangle", "sawtooth", "trapezium", "exp", "pluck"}


def check_plain_layer(effects, where):
    """A plain layer's synth makes noise only: tones come as notes."""
    if effects and effects[0] == "synth":
        for word in effects[1:]:
            if word in TONES:
                raise SystemExit(f"{where}: a bare '{word}' tone; write it as a 'note' "
                                 f"({', '.join(list(INSTRUMENTS) + list(BLOWN))})")
            if not word.replace(".", "").isdigit():
                break


# What a crowd says: small talk, shouts of joy, boos. Each voice picks its own words, voice,
# pitch and pace; (words a voice says, pitch range, speed range in words a minute).
CHATTER = {
    "murmur": ("so then she said the colour is lovely look at that oh really I think it is a bit much but the "
               "shoes though yes and the jacket what about next season maybe right well you know honestly "
               "darling".split(), 14, (25, 75), (150, 200)),
    "cheer": ("woo yeah bravo wow yes brava whoo hey woohoo oh".split(), 2, (60, 99), (110, 160)),
    "boo": (["boo", "booo", "boooo", "oh no"], 2, (5, 35), (70, 110)),
}
SPEAKERS = ["m1", "m2", "m3", "m4", "m5", "m6", "m7", "f1", "f2", "f3", "f4", "f5"]


def chatter_layers(at, gain, words, where, work, name, first):
    """Layers of COUNT voices speaking over SECONDS, each heard from across a room."""
    if len(words) != 4 or words[0] not in CHATTER:
        raise SystemExit(f"{where}: expected 'KIND SECONDS COUNT SEED' with one of {', '.join(CHATTER)}")
    kind, length, count, seed = words[0], float(words[1]), int(words[2]), int(words[3])
    vocabulary, phrase, pitches, speeds = CHATTER[kind]
    rng = random.Random(seed)
    layers = []
    for i in range(count):
        text = " ".join(rng.choice(vocabulary) for _ in range(rng.randint(1, phrase)))
        spoken = os.path.join(work, f"{name}.voice{first + i}.wav")
        subprocess.run(["espeak-ng", "-v", "en+" + rng.choice(SPEAKERS), "-p", str(rng.randint(*pitches)),
                        "-s", str(rng.randint(*speeds)), "-w", spoken, text], check=True)
        start = at + rng.uniform(0, length * (0.25 if kind == "murmur" else 0.4))
        # The voice 6 dB down first: espeak-ng speaks up to full scale, and the filters ring over.
        effects = ["gain", "-6", "highpass", "150", "lowpass", f"{rng.uniform(2600, 3800):.0f}",
                   "trim", "0", f"{max(0.05, at + length - start):.3f}", "fade", "q", "0.02", "-0", "0.15"]
        layers.append((start, gain + rng.uniform(-8, 0), effects, spoken))
    return layers


def parse(path, work, name):
    layers, post, loop, headroom = [], [], None, 0.0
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
            elif words[0] == "loop":
                loop = float(body)
                if loop <= 0:
                    raise SystemExit(f"{path}:{number}: a loop needs a length")
            elif words[0] == "headroom":
                headroom = float(body)
                if headroom < 0:
                    raise SystemExit(f"{path}:{number}: headroom lowers the layers: it is not negative")
            elif words[0] in ("layer", "note", "voices", "chatter"):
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
                where = f"{path}:{number}"
                if words[0] == "note":
                    made = note_layers(at, gain, shlex.split(body), where)
                elif words[0] == "voices":
                    made = voice_layers(at, gain, shlex.split(body), where)
                elif words[0] == "chatter":
                    made = chatter_layers(at, gain, shlex.split(body), where, work, name, len(layers))
                else:
                    effects = shlex.split(body)
                    check_plain_layer(effects, where)
                    made = [(at, gain, effects)]
                layers += [(where, *layer) for layer in made]
            else:
                raise SystemExit(f"{path}:{number}: unknown statement '{words[0]}'")
    if not layers:
        raise SystemExit(f"{path}: no layers")
    return layers, post, loop, headroom


def wrap(samples, length):
    """The samples folded round a loop of length samples, scaled down if the sum would clip."""
    folded = [0] * length
    for i, s in enumerate(samples):
        folded[i % length] += s
    top = max(1, max(abs(s) for s in folded))
    scale = min(1.0, 32767 / top)
    return [int(round(s * scale)) for s in folded]


def end_seconds(samples):
    """Where the sound has died away: END_SECONDS after its last sample END_DB under its peak."""
    peak = max(abs(s) for s in samples)
    floor = peak * 10 ** (END_DB / 20)
    last = max((i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > floor), default=0)
    return min(len(samples), last + 1 + int(END_SECONDS * RATE)) / RATE


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: make_sfx.py RECIPE OUT.ogg WORKDIR")
    recipe, out, work = sys.argv[1:]
    name = os.path.splitext(os.path.basename(out))[0]
    os.makedirs(work, exist_ok=True)
    layers, post, loop, headroom = parse(recipe, work, name)
    post = ["pad", "0", str(TAIL_SECONDS), *post]
    files = []
    for i, (where, at, gain, effects, *source) in enumerate(layers):
        path = os.path.join(work, f"{name}.layer{i}.wav")
        sox(*(source or ["-n"]), "-r", str(RATE), "-c", "1", "-b", "16", path, *effects, "gain", str(gain - headroom),
            "pad", str(at), "0", making=f"{where} (layer {i})")
        files.append(path)
    mix = os.path.join(work, f"{name}.mix.wav")
    if len(files) == 1:
        sox(files[0], mix, *post, making=f"{recipe}: the post effects")
    else:
        inputs = []
        for path in files:
            inputs += ["-v", "1", path]
        sox("-m", *inputs, "-b", "16", mix, *post, making=f"{recipe}: the mix of its layers and the post effects")
    if loop:
        looped = os.path.join(work, f"{name}.loop.wav")
        write_samples(looped, wrap(read_samples(mix), int(round(loop * RATE))))
        mix = looped
    rms, peak = loudness(read_samples(mix), headroom)
    if rms is None:
        raise SystemExit(f"make_sfx: {recipe}: the sound is silent")
    if rms - peak < TARGET_RMS_DB - PEAK_LIMIT_DB:
        # A click whose peak would pass the limit before its body is loud enough: its peaks are
        # limited, then the level set again. A mix made with headroom is first brought up until
        # its peak stands at the limit, so that the limiter bends its peaks no more than it would
        # without the headroom (it bends harder the more gain it is given).
        reclaim = []
        if headroom:
            reclaim = ["gain", "-n", f"{PEAK_LIMIT_DB:g}"]
            rms += PEAK_LIMIT_DB - peak
        limited = os.path.join(work, f"{name}.limited.wav")
        sox(mix, limited, *reclaim, "gain", "-l", f"{TARGET_RMS_DB - rms:.2f}", making=f"{recipe}: the limiter")
        mix = limited
        rms, peak = loudness(read_samples(mix))
    gain = min(TARGET_RMS_DB - rms, PEAK_LIMIT_DB - peak)
    ending = []
    if not loop:
        ending = ["trim", "0", f"{end_seconds(read_samples(mix)):.4f}", "fade", "h", "0", "-0", f"{END_FADE_SECONDS:g}"]
    sox(mix, "-C", "5", out, *ending, "gain", f"{gain:.2f}", making=f"{recipe}: its level")


if __name__ == "__main__":
    main()
