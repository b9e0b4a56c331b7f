#!/usr/bin/env python3
"""compose: writes one looping piece of music from its score and renders it to Ogg Vorbis.

    compose.py SCORE OUT.ogg WORKDIR SOUNDFONT

A score is text, "key = value" a line ('#' starts a comment):

    tempo = 112                  beats per minute (4/4 time)
    key = F                      tonic (C, C#, Db, ... B)
    mode = major | minor
    seed = 7                     the melody's random seed
    form = A A B A               sections in playing order
    A = I vi ii7 V7 | I vi IV V  one chord a bar ("|" is only for reading); "I/2 V" splits a bar
    lead = 11                    General MIDI programs (0-based) of the four voices
    keys = 4
    pad = 48
    bass = 33
    keys_style = stabs | pulse | arp | bossa | sustain
    bass_style = root5 | octave | bossa | walk | funk
    drums = pop | disco | bossa | funk | lite | none
    lead_octave = 0              shifts the melody by octaves

The generator builds voice-led chords, a bass line, a drum part and a melody from a small
set of motifs (chord tones on strong beats, steps between them). The MIDI file holds the
piece once and a few silent seconds; what rings on past the loop's end (releases, reverb) is
mixed back onto its start, so the loop joins without a seam. It is then brought to the music
loudness.
"""
import math
import os
import random
import re
import struct
import subprocess
import sys

PPQ = 480
RATE = 44100
TARGET_RMS_DB = -19.0
TAIL_SECONDS = 4.0
PEAK_LIMIT_DB = -1.0

NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
              "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}
ROMAN = {"i": 1, "ii": 2, "iii": 3, "iv": 4, "v": 5, "vi": 6, "vii": 7}

# Two-bar melody rhythms on an eighth-note grid: x starts a note, - holds it, . rests.
RHYTHMS_A = ["x-xxx-x-x-------", "x--x--x-x-xxx---", "x-x-x--xx-------", ".xx-x-x-x--x----",
             "x--xx-x-x-x-x---", "x-xxx---x-x-x---"]
RHYTHMS_B = ["x---x---x-x-x---", "xxx-x---xxx-x---", "x-x-x-x-x-------", "x--x--x-x--x--x-"]
CADENCE = "x-x-x---x-------"

# Drum parts on a sixteenth grid, one bar: (note, pattern, velocity).
DRUMS = {
    "pop": [(36, "x.......x.x.....", 100), (38, "....x.......x...", 92), (42, "x.x.x.x.x.x.x.x.", 60)],
    "disco": [(36, "x...x...x...x...", 104), (39, "....x.......x...", 84), (42, "x...x...x...x...", 58),
              (46, "..x...x...x...x.", 62)],
    "bossa": [(36, "x..x....x..x....", 88), (37, "x..x..x...x..x..", 64), (70, "xxxxxxxxxxxxxxxx", 44)],
    "funk": [(36, "x.....x...x..x..", 100), (38, "....x..x.x..x...", 88), (42, "xxxxxxxxxxxxxxxx", 52)],
    "lite": [(36, "x.......x.......", 86), (37, "....x.......x...", 66), (70, "x.x.x.x.x.x.x.x.", 46)],
    "none": [],
}
FILL = [(38, "............xxxx", 80), (45, "............x.x.", 70)]

# Comping rhythms on a sixteenth grid: x = chord, length in sixteenths.
KEYS = {
    "stabs": ("x..x..x...x.x...", 2),
    "pulse": ("x.x.x.x.x.x.x.x.", 2),
    "bossa": ("x..x..x...x..x..", 2),
    "sustain": ("x...............", 16),
}


class Track:
    def __init__(self, channel, program, volume, reverb=50, chorus=0):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (91, reverb), (93, chorus), (10, 64)):
            self.events.append((0, 0, bytes([0xB0 | channel, controller, value])))

    def note(self, tick, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))

    def chunk(self):
        data = bytearray()
        last = 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += variable_length(tick - last) + message
            last = tick
        data += variable_length(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def parse_score(path):
    score = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            key, sep, value = line.partition("=")
            if not sep:
                raise SystemExit(f"{path}:{number}: expected 'key = value'")
            score[key.strip()] = value.strip()
    for required in ("tempo", "key", "form"):
        if required not in score:
            raise SystemExit(f"{path}: '{required}' is missing")
    return score


class Harmony:
    def __init__(self, tonic, mode):
        self.tonic = tonic
        self.mode = mode
        self.scale = SCALES[mode]

    def degree_pitch(self, degree, octave=0):
        """Pitch class offset of a scale degree (0-based, any integer)."""
        octave += degree // 7
        return self.scale[degree % 7] + 12 * octave

    def chord(self, symbol):
        """(root degree 0-based, pitch classes relative to the tonic) of a roman symbol."""
        match = re.fullmatch(r"([ivIV]+)(maj7|7|sus4|add9)?", symbol)
        if not match or match.group(1).lower() not in ROMAN:
            raise SystemExit(f"compose: unknown chord '{symbol}'")
        root = ROMAN[match.group(1).lower()] - 1
        extra = match.group(2) or ""
        degrees = [root, root + 2, root + 4]
        if extra in ("7", "maj7"):
            degrees.append(root + 6)
        pitches = [self.degree_pitch(d) for d in degrees]
        if extra == "sus4":
            pitches[1] = self.degree_pitch(root + 3)
        if extra == "add9":
            pitches.append(self.degree_pitch(root + 1, 1))
        if self.mode == "minor" and root == 4:
            pitches[1] += 1  # the leading tone in the dominant
        return root, pitches


def parse_bars(text, harmony):
    """Each bar: a list of (beats, root degree, pitch classes)."""
    bars = []
    for bar in text.replace("|", " ").split():
        parts = bar.split("/")
        chords = parts if len(parts) > 1 else [bar]
        for symbol in chords:
            if not symbol:
                raise SystemExit(f"compose: empty chord in '{bar}'")
        beats = 4 / len(chords)
        bars.append([(beats, *harmony.chord(symbol)) for symbol in chords])
    return bars


def voice(previous, pitch_classes, tonic, low=54, high=76):
    """The chord's voicing nearest to the previous one within [low, high]."""
    best, best_cost = None, None
    base = 12 * (low // 12)
    for inversion in range(len(pitch_classes)):
        notes = []
        order = pitch_classes[inversion:] + pitch_classes[:inversion]
        pitch = base + (tonic + order[0]) % 12
        while pitch < low:
            pitch += 12
        for i, pc in enumerate(order):
            if i:
                pitch += ((tonic + pc) - pitch) % 12 or 12
            notes.append(pitch)
        for shift in (-12, 0, 12):
            candidate = [n + shift for n in notes]
            if candidate[0] < low or candidate[-1] > high:
                continue
            cost = sum(abs(a - b) for a, b in zip(sorted(candidate), sorted(previous))) if previous else \
                abs(sum(candidate) / len(candidate) - (low + high) / 2)
            if best is None or cost < best_cost:
                best, best_cost = candidate, cost
    return best or [low + (tonic + pc - low) % 12 for pc in pitch_classes]


def compose(score, name):
    tempo = float(score["tempo"])
    tonic = NOTE_NAMES[score["key"]]
    harmony = Harmony(tonic, score.get("mode", "major"))
    rng = random.Random(int(score.get("seed", "1")) * 7919 + len(name))
    form = score["form"].split()
    sections = {label: parse_bars(score[label], harmony) for label in set(form)}
    for label, bars in sections.items():
        if len(bars) % 2:
            raise SystemExit(f"compose: section {label} needs an even number of bars")

    lead = Track(0, int(score.get("lead", "0")), 100, reverb=60)
    keys = Track(1, int(score.get("keys", "4")), 80, reverb=50, chorus=40)
    pad = Track(2, int(score.get("pad", "48")), 62, reverb=70)
    bass = Track(3, int(score.get("bass", "33")), 104, reverb=20)
    drums = Track(9, None, 92, reverb=35)
    keys_style = score.get("keys_style", "stabs")
    bass_style = score.get("bass_style", "root5")
    drum_style = score.get("drums", "pop")
    lead_shift = 12 * int(score.get("lead_octave", "0"))
    bar_ticks = 4 * PPQ
    sixteenth = PPQ // 4
    eighth = PPQ // 2

    # One melody per section label, reused where the label comes back.
    melodies = {label: make_melody(bars, harmony, rng, label == form[0]) for label, bars in sections.items()}

    plan = [(label, index) for index, label in enumerate(form)]
    total_bars = sum(len(sections[label]) for label in form)
    voicing = None
    bar_number = 0
    for section_index, (label, _) in enumerate(plan):
        bars = sections[label]
        for bar_index, bar in enumerate(bars):
            start = bar_number * bar_ticks
            last_of_section = bar_index == len(bars) - 1
            beat = 0.0
            for beats, root, pcs in bar:
                tick = start + int(beat * PPQ)
                length = int(beats * PPQ)
                voicing = voice(voicing, pcs, tonic)
                play_keys(keys, keys_style, tick, length, voicing, rng)
                pad_notes = voice(None, pcs[:3], tonic, 48, 67)
                for pitch in pad_notes:
                    pad.note(tick, length - 10, pitch, 48 + (6 if section_index % 2 else 0))
                next_root = next_chord_root(sections, form, section_index, bar_index, bar, beat)
                play_bass(bass, bass_style, tick, length, tonic, harmony, root, pcs, next_root)
                beat += beats
            play_drums(drums, drum_style, start, bar_index, last_of_section, sixteenth)
            bar_number += 1
        for tick, length, pitch, velocity in melodies[label]:
            offset = (bar_number - len(bars)) * bar_ticks
            lead.note(offset + tick, length, pitch + lead_shift, velocity)

    tempo_us = round(60_000_000 / tempo)
    conductor = bytearray()
    conductor += variable_length(0) + b"\xff\x51\x03" + tempo_us.to_bytes(3, "big")
    conductor += variable_length(0) + b"\xff\x58\x04\x04\x02\x18\x08"
    # The file ends a few seconds after the loop, so that the render holds its tails.
    tail_ticks = int(TAIL_SECONDS * 1_000_000 / tempo_us * PPQ)
    conductor += variable_length(total_bars * 4 * PPQ + tail_ticks) + b"\xff\x2f\x00"
    tracks = [b"MTrk" + struct.pack(">I", len(conductor)) + bytes(conductor)]
    tracks += [t.chunk() for t in (lead, keys, pad, bass, drums)]
    midi = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ) + b"".join(tracks)
    loop_seconds = total_bars * 4 * tempo_us / 1_000_000
    return midi, loop_seconds


def next_chord_root(sections, form, section_index, bar_index, bar, beat):
    """Root degree of the chord after the one starting at beat."""
    position = 0.0
    for beats, root, _ in bar:
        if position > beat:
            return root
        position += beats
    bars = sections[form[section_index]]
    if bar_index + 1 < len(bars):
        return bars[bar_index + 1][0][1]
    following = sections[form[(section_index + 1) % len(form)]]
    return following[0][0][1]


def play_keys(track, style, tick, length, voicing, rng):
    sixteenth = PPQ // 4
    if style == "arp":
        order = voicing + [voicing[0] + 12] + voicing[1:][::-1]
        steps = length // (PPQ // 2)
        for i in range(steps):
            track.note(tick + i * (PPQ // 2), PPQ // 2 + 60, order[i % len(order)], 62 + (10 if i % 4 == 0 else 0))
        return
    pattern, hold = KEYS.get(style, KEYS["stabs"])
    steps = length // sixteenth
    for i in range(steps):
        if pattern[i % 16] != "x":
            continue
        velocity = 72 if i % 4 == 0 else 60
        duration = min(hold * sixteenth, length - i * sixteenth) - 12
        for pitch in voicing:
            track.note(tick + i * sixteenth + rng.randint(0, 6), duration, pitch, velocity + rng.randint(-4, 4))


def play_bass(track, style, tick, length, tonic, harmony, root, pcs, next_root):
    root_pitch = 36 + (tonic + pcs[0]) % 12
    if root_pitch < 38:
        root_pitch += 12
    fifth = root_pitch + ((pcs[2] - pcs[0]) % 12)
    third = root_pitch + ((pcs[1] - pcs[0]) % 12)
    target = 36 + (tonic + harmony.degree_pitch(next_root)) % 12
    if target < 38:
        target += 12
    eighth, quarter = PPQ // 2, PPQ
    beats = length // quarter
    if style == "octave":
        notes = [(i * eighth, eighth - 30, root_pitch + (12 if i % 2 else 0), 96 if i % 2 == 0 else 84)
                 for i in range(beats * 2)]
    elif style == "walk":
        line = [root_pitch, third, fifth, target - 1 if target > fifth else target + 1]
        notes = [(i * quarter, quarter - 30, line[i % 4], 92) for i in range(beats)]
    elif style == "bossa":
        notes = [(0, 3 * eighth - 20, root_pitch, 96), (3 * eighth, eighth - 20, fifth, 84),
                 (4 * eighth, 3 * eighth - 20, fifth - 12 if fifth - 12 >= 33 else fifth, 90),
                 (7 * eighth, eighth - 20, root_pitch, 84)]
    elif style == "funk":
        s = PPQ // 4
        notes = [(0, 2 * s, root_pitch, 100), (3 * s, s, root_pitch + 12, 82), (6 * s, s, root_pitch, 90),
                 (8 * s, 2 * s, fifth, 92), (11 * s, s, root_pitch + 10, 80), (14 * s, 2 * s, root_pitch, 88)]
    else:  # root5
        notes = [(0, 3 * eighth - 20, root_pitch, 98), (3 * eighth, eighth - 20, root_pitch, 80),
                 (4 * eighth, 2 * eighth - 20, fifth, 90), (6 * eighth, eighth - 20, root_pitch + 12, 80),
                 (7 * eighth, eighth - 20, target, 84)]
    for start, duration, pitch, velocity in notes:
        if start < length:
            track.note(tick + start, min(duration, length - start - 10), pitch, velocity)


def play_drums(track, style, start, bar_index, last_of_section, sixteenth):
    parts = DRUMS.get(style, DRUMS["pop"])
    if not parts:
        return
    for note, pattern, velocity in parts:
        for i, hit in enumerate(pattern):
            if hit != "x":
                continue
            if last_of_section and i >= 12 and note in (38, 37, 39):
                continue  # the fill takes the last beat
            accent = 10 if i % 4 == 0 else (0 if i % 2 == 0 else -8)
            track.note(start + i * sixteenth, sixteenth, note, velocity + accent)
    if last_of_section:
        for note, pattern, velocity in FILL:
            for i, hit in enumerate(pattern):
                if hit == "x":
                    track.note(start + i * sixteenth, sixteenth, note, velocity + 4 * (i - 12))
    if bar_index == 0:
        track.note(start, PPQ, 49, 78)


def make_melody(bars, harmony, rng, first):
    """Notes (tick from the section's start, length, pitch, velocity) for a section."""
    eighth = PPQ // 2
    rhythms = RHYTHMS_A if first else RHYTHMS_B
    motif = rng.choice(rhythms)
    answer = rng.choice([r for r in RHYTHMS_A + RHYTHMS_B if r != motif])
    units = len(bars) // 2
    # Phrase plan over two-bar units: motif, motif, answer, ..., the last unit a cadence.
    plan = []
    for u in range(units):
        if u == units - 1:
            plan.append(CADENCE)
        elif u % 4 == 2:
            plan.append(answer)
        else:
            plan.append(motif)
    tonic = harmony.tonic
    low, high = 64, 84
    scale_pitches = [p for p in range(low - 12, high + 13) if (p - tonic) % 12 in harmony.scale]
    current = min(scale_pitches, key=lambda p: abs(p - (72 + tonic % 12)))
    notes = []
    contour_up = True
    for u, rhythm in enumerate(plan):
        onsets = []
        for i, ch in enumerate(rhythm):
            if ch == "x":
                onsets.append([i, 1])
            elif ch == "-" and onsets:
                onsets[-1][1] += 1
        for n, (step, span) in enumerate(onsets):
            tick = (u * 16 + step) * eighth
            bar = bars[(u * 16 + step) // 8]
            beat_in_bar = (step % 8) / 2
            position = 0.0
            chord = bar[0]
            for entry in bar:
                if beat_in_bar >= position:
                    chord = entry
                position += entry[0]
            chord_pcs = [(tonic + pc) % 12 for pc in chord[2]]
            strong = step % 4 == 0 or span >= 3
            last = u == units - 1 and n == len(onsets) - 1
            if last:
                candidates = [p for p in scale_pitches if p % 12 == tonic % 12 and low <= p <= high]
            elif strong:
                candidates = [p for p in scale_pitches if p % 12 in chord_pcs and low <= p <= high]
            else:
                index = scale_pitches.index(current) if current in scale_pitches else 0
                direction = 1 if contour_up else -1
                if rng.random() < 0.3:
                    direction = -direction
                move = direction * (1 if rng.random() < 0.75 else 2)
                candidates = [scale_pitches[max(0, min(len(scale_pitches) - 1, index + move))]]
                candidates = [p for p in candidates if low <= p <= high] or [current]
            if strong or last:
                # Near the last note, leaning in the phrase's direction.
                def cost(p):
                    distance = abs(p - current)
                    leaning = 0 if (p >= current) == contour_up else 1.5
                    return distance + leaning + (8 if p == current and not last else 0)
                pitch = min(candidates, key=cost)
            else:
                pitch = candidates[0]
            if pitch >= high - 2:
                contour_up = False
            elif pitch <= low + 3:
                contour_up = True
            velocity = 96 if step % 8 == 0 else (88 if step % 2 == 0 else 80)
            notes.append((tick, span * eighth - 24, pitch, velocity + rng.randint(-5, 5)))
            current = pitch
        if u % 2 == 1:
            contour_up = not contour_up
    return notes


def run(*command):
    subprocess.run(list(command), check=True)


def stat(path):
    result = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True)
    values = {}
    for line in result.stderr.splitlines():
        key, sep, value = line.partition(":")
        if sep:
            try:
                values[key.strip()] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
    return values


def main():
    if len(sys.argv) != 5:
        raise SystemExit("usage: compose.py SCORE OUT.ogg WORKDIR SOUNDFONT")
    score_path, out, work, soundfont = sys.argv[1:]
    name = os.path.splitext(os.path.basename(out))[0]
    os.makedirs(work, exist_ok=True)
    score = parse_score(score_path)
    midi, loop_seconds = compose(score, name)
    midi_path = os.path.join(work, name + ".mid")
    with open(midi_path, "wb") as f:
        f.write(midi)
    rendered = os.path.join(work, name + ".render.wav")
    run("fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", str(RATE), "-O", "float", "-T", "wav",
        "-F", rendered, soundfont, midi_path)
    loop = os.path.join(work, name + ".loop.wav")
    head = os.path.join(work, name + ".head.wav")
    tail = os.path.join(work, name + ".tail.wav")
    frames = round(loop_seconds * RATE)
    run("sox", "-V1", rendered, head, "trim", "0s", f"{frames}s")
    run("sox", "-V1", rendered, tail, "trim", f"{frames}s")
    run("sox", "-V1", "-m", "-v", "1", head, "-v", "1", tail, "-b", "16", loop, "trim", "0s", f"{frames}s")
    values = stat(loop)
    rms = values.get("RMS     amplitude", values.get("RMS amplitude", 0.0))
    peak = max(abs(values.get("Maximum amplitude", 0.0)), abs(values.get("Minimum amplitude", 0.0)))
    if rms <= 0 or peak <= 0:
        raise SystemExit(f"compose: {name} rendered silent")
    gain = min(TARGET_RMS_DB - 20 * math.log10(rms), PEAK_LIMIT_DB - 20 * math.log10(peak))
    run("sox", "-V1", loop, "-C", "4", out, "gain", f"{gain:.2f}")
    print(f"compose: {name}: {loop_seconds:.1f} s loop, gain {gain:+.1f} dB")


if __name__ == "__main__":
    main()
