#!/usr/bin/env python3
"""compose: renders one looping piece of music from its score to Ogg Vorbis.

    compose.py SCORE OUT.ogg WORKDIR SOUNDFONT

A score is text, "key = value" a line ("# " starts a comment). The lines before the first
section header hold the piece's settings and the defaults of its sections:

    tempo = 112              beats per minute
    meter = 4                beats a bar (3 or 4)
    swing = 0.3              how late the off-beat eighths come (0 straight, 0.33 triplet swing)
    form = A B A C           sections in playing order; the piece loops from the last to the first

    [A]                      a section; "from = A" starts it as a copy of an earlier one
    key = F                  tonic (C, C#, Db, ... B) and mode (major, minor, dorian, mixolydian)
    mode = major
    chords = Imaj7 vi7 | ii7 V7    one chord a bar ("|" only for reading); "ii7/V7" splits a bar
    melody = 3q 5e 1'e ...   the tune, one note a word (see below); lines add up
    lead = 73                General MIDI programs (0-based): lead, keys, pad, bass; "none" leaves
    keys = 24                a part out
    pad = 48
    bass = 32
    double = 11              a second instrument playing the tune, double_octave apart
    counter = 48             a held line under the tune, moving by the nearest chord tone
                             (counter_octave shifts it)
    keys_style = bossa       comping: stabs, pulse, bossa, sustain, arp, strum, waltz, montuno,
                             charleston, offbeat
    bass_style = bossa       root5, octave, walk, bossa, funk, two, waltz, tumbao, pedal
    drums = bossa            pop, disco, bossa, funk, lite, swing, brush, latin, waltz, none
    kit = 40                 drum kit program (0 standard, 8 room, 32 jazz, 40 brush)
    lead_octave = 0          octave shifts of the tune, the comping and the pad
    keys_octave = 0
    pad_octave = 0
    dynamics = 0             added to every velocity of the section

A melody word is a scale degree of the section's key (1-7, "r" a rest), optionally with a
"b" or "#" before it and "'" (octave up) or "," (octave down) after it, then a length: w, h,
q, e, s (whole to sixteenth), "." for dotted, "3" for a triplet, "+" joining lengths (q.+h);
">" at the end accents it. Degree 1 is the tonic in the octave from middle C.

Chords are roman numerals on the section's scale: upper case major, lower case minor, with
"b"/"#" moving the root, and 7, maj7, 6, 9, sus4, add9, o (diminished), o7, h7 (half
diminished). Bass, comping and drums follow the chords; the melody is played as written.

The MIDI file holds the piece once and a few silent seconds; what rings on past the loop's
end (releases, reverb) is mixed back onto its start, so the loop joins without a seam. It is
then brought to the music loudness.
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
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10],
          "dorian": [0, 2, 3, 5, 7, 9, 10], "mixolydian": [0, 2, 4, 5, 7, 9, 10]}
ROMAN = {"i": 0, "ii": 1, "iii": 2, "iv": 3, "v": 4, "vi": 5, "vii": 6}
# Chord shapes above the root, by quality and suffix.
SHAPES = {
    ("major", ""): [0, 4, 7], ("minor", ""): [0, 3, 7],
    ("major", "7"): [0, 4, 7, 10], ("minor", "7"): [0, 3, 7, 10],
    ("major", "maj7"): [0, 4, 7, 11], ("minor", "maj7"): [0, 3, 7, 11],
    ("major", "6"): [0, 4, 7, 9], ("minor", "6"): [0, 3, 7, 9],
    ("major", "9"): [0, 4, 10, 14], ("minor", "9"): [0, 3, 10, 14],
    ("major", "sus4"): [0, 5, 7], ("minor", "sus4"): [0, 5, 7],
    ("major", "add9"): [0, 4, 7, 14], ("minor", "add9"): [0, 3, 7, 14],
    ("minor", "o"): [0, 3, 6], ("minor", "o7"): [0, 3, 6, 9], ("minor", "h7"): [0, 3, 6, 10],
}
LENGTHS = {"w": 4 * PPQ, "h": 2 * PPQ, "q": PPQ, "e": PPQ // 2, "s": PPQ // 4}

# The General MIDI programs the pieces may use: acoustic and warm electric instruments.
ALLOWED_PROGRAMS = {0, 1, 2, 4, 5, 8, 9, 10, 11, 12, 13, 21, 24, 25, 26, 27, 32, 33, 35, 40, 41, 42, 45,
                    46, 48, 49, 52, 56, 57, 59, 60, 61, 64, 65, 66, 68, 71, 73, 75}

# Drum parts on a sixteenth grid, one bar: (note, pattern, velocity). 3/4 parts have 12 steps.
DRUMS = {
    "pop": [(36, "x.......x.x.....", 96), (38, "....x.......x...", 84), (42, "x.x.x.x.x.x.x.x.", 58)],
    "disco": [(36, "x...x...x...x...", 100), (39, "....x.......x...", 76), (42, "x...x...x...x...", 54),
              (46, "..x...x...x...x.", 58)],
    "bossa": [(36, "x..x....x..x....", 84), (37, "x..x..x...x..x..", 62), (70, "xxxxxxxxxxxxxxxx", 42)],
    "funk": [(36, "x.....x...x..x..", 98), (38, "....x..x.x..x...", 84), (42, "xxxxxxxxxxxxxxxx", 50)],
    "lite": [(36, "x.......x.......", 84), (37, "....x.......x...", 64), (70, "x.x.x.x.x.x.x.x.", 44)],
    "swing": [(51, "x...x.x.x...x.x.", 64), (44, "....x.......x...", 56), (36, "x.......x.......", 56),
              (38, "......x.......x.", 38)],
    "brush": [(38, "x.x.x.x.x.x.x.x.", 40), (40, "....x.......x...", 56), (36, "x.......x.......", 60)],
    "latin": [(36, "x......xx.......", 84), (75, "x..x..x...x.x...", 60), (63, "......xx......xx", 64),
              (62, "..x.......x.....", 58), (64, "x.......x.......", 62), (70, "x.xxx.xxx.xxx.xx", 40)],
    "waltz": [(36, "x...........", 72), (38, "....x...x...", 46), (51, "x...x.x.x...", 50)],
    "none": [],
}
SOFT_KITS = {"bossa", "lite", "swing", "brush", "waltz", "latin"}

# Comping on a sixteenth grid: pattern, length of each chord in sixteenths, strum spread in ticks.
KEYS = {
    "stabs": ("x..x..x...x.x...", 2, 0),
    "pulse": ("x.x.x.x.x.x.x.x.", 2, 0),
    "bossa": ("x..x..x...x..x..", 2, 8),
    "sustain": ("x...............", 16, 0),
    "strum": ("x.x.x.xxx.x.x.xx", 2, 14),
    "charleston": ("x.....x...x.....", 2, 0),
    "offbeat": ("..x...x...x...x.", 2, 0),
    "montuno": ("x..x..x.x..x..x.", 2, 0),
    "waltz": ("....x...x...", 3, 6),
}


class Track:
    def __init__(self, channel, program, volume, reverb=50, chorus=0):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (91, reverb), (93, chorus), (10, 64)):
            self.events.append((0, 0, bytes([0xB0 | channel, controller, value])))

    def program(self, tick, program):
        self.events.append((tick, 0, bytes([0xC0 | self.channel, program])))

    def note(self, tick, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))

    def chunk(self, swing):
        data = bytearray()
        last = 0
        timed = sorted(((swung(tick, swing), order, message) for tick, order, message in self.events),
                       key=lambda e: (e[0], e[1]))
        for tick, _, message in timed:
            data += variable_length(tick - last) + message
            last = tick
        data += variable_length(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def swung(tick, swing):
    """The tick with the beat's second eighth moved later by swing (a share of an eighth)."""
    if not swing:
        return tick
    beat, within = divmod(tick, PPQ)
    half = PPQ / 2
    if within < half:
        moved = within * (1 + swing)
    else:
        moved = half * (1 + swing) + (within - half) * (1 - swing)
    return beat * PPQ + round(moved)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def fail(where, message):
    raise SystemExit(f"{where}: {message}")


# '#' starts a comment where a space or the line's start stands either side of it ("#4" is a sharp).
COMMENT = re.compile(r"(?:^|\s)#(?:\s|$)")
SECTION_KEYS = {"from", "key", "mode", "chords", "melody", "lead", "keys", "pad", "bass", "double",
                "double_octave", "keys_style", "bass_style", "drums", "kit", "lead_octave",
                "keys_octave", "pad_octave", "dynamics", "counter", "counter_octave"}
PIECE_KEYS = {"tempo", "meter", "swing", "form"}


def parse_score(path):
    """(piece settings, {label: section settings}); sections hold their inherited values."""
    piece, sections, current = {}, {}, None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = COMMENT.split(raw, 1)[0].strip()
            if not line:
                continue
            header = re.fullmatch(r"\[(\w+)\]", line)
            if header:
                current = header.group(1)
                if current in sections:
                    fail(where, f"section {current} is defined twice")
                sections[current] = {}
                continue
            key, sep, value = line.partition("=")
            key, value = key.strip(), value.strip()
            if not sep or not value:
                fail(where, "expected 'key = value'")
            target = piece if current is None else sections[current]
            allowed = SECTION_KEYS | (PIECE_KEYS if current is None else set())
            if key not in allowed:
                fail(where, f"unknown setting '{key}'")
            if key in ("melody", "chords") and key in target:
                target[key] += " " + value
            else:
                target[key] = value
    for required in ("tempo", "form"):
        if required not in piece:
            fail(path, f"'{required}' is missing")
    resolved = {}
    for label, own in sections.items():
        base = dict((k, v) for k, v in piece.items() if k in SECTION_KEYS)
        if "from" in own:
            if own["from"] not in resolved:
                fail(path, f"section {label} copies '{own['from']}', which is not defined before it")
            base = dict(resolved[own["from"]])
        base.update((k, v) for k, v in own.items() if k != "from")
        for required in ("key", "chords", "melody"):
            if required not in base:
                fail(path, f"section {label} has no '{required}'")
        resolved[label] = base
    form = piece["form"].split()
    for label in form:
        if label not in resolved:
            fail(path, f"the form names section '{label}', which is not defined")
    return piece, resolved


class Harmony:
    def __init__(self, key, mode, where):
        if key not in NOTE_NAMES:
            fail(where, f"unknown key '{key}'")
        if mode not in SCALES:
            fail(where, f"unknown mode '{mode}'")
        self.tonic = NOTE_NAMES[key]
        self.scale = SCALES[mode]

    def degree(self, degree, accidental=0, octave=0):
        """Semitones above the tonic of a scale degree (0-based, any integer)."""
        octave += degree // 7
        return self.scale[degree % 7] + 12 * octave + accidental

    def chord(self, symbol, where):
        """(root pitch class, pitch classes) of a roman numeral."""
        match = re.fullmatch(r"([b#]?)([ivIV]+)(maj7|7|6|9|sus4|add9|o7|o|h7)?", symbol)
        if not match or match.group(2).lower() not in ROMAN:
            fail(where, f"unknown chord '{symbol}'")
        accidental = {"b": -1, "#": 1, "": 0}[match.group(1)]
        numeral, suffix = match.group(2), match.group(3) or ""
        quality = "major" if numeral.isupper() else "minor"
        if (quality, suffix) not in SHAPES:
            fail(where, f"chord '{symbol}': '{suffix}' needs a lower-case numeral")
        root = (self.tonic + self.degree(ROMAN[numeral.lower()], accidental)) % 12
        return root, [(root + step) % 12 for step in SHAPES[(quality, suffix)]]


def parse_chords(text, harmony, meter, where):
    """Each bar: a list of (ticks, root pitch class, pitch classes)."""
    bars = []
    for bar in text.replace("|", " ").split():
        symbols = bar.split("/")
        if any(not s for s in symbols) or meter * PPQ % len(symbols):
            fail(where, f"cannot split the bar '{bar}'")
        ticks = meter * PPQ // len(symbols)
        bars.append([(ticks, *harmony.chord(s, where)) for s in symbols])
    return bars


MELODY_WORD = re.compile(r"([b#]?)([1-7r])([',]*)((?:[whqes][.3]?\+?)+)(>?)")


def parse_melody(text, harmony, where):
    """Notes as (tick, length, pitch or None for a rest, accent)."""
    notes, tick = [], 0
    for word in text.split():
        match = MELODY_WORD.fullmatch(word)
        if not match or match.group(4).endswith("+"):
            fail(where, f"cannot read the melody word '{word}'")
        length = 0
        for part in re.findall(r"[whqes][.3]?", match.group(4)):
            value = LENGTHS[part[0]]
            if part.endswith("."):
                value = value * 3 // 2
            elif part.endswith("3"):
                value = value * 2 // 3
            length += value
        pitch = None
        if match.group(2) != "r":
            octave = match.group(3).count("'") - match.group(3).count(",")
            accidental = {"b": -1, "#": 1, "": 0}[match.group(1)]
            pitch = 60 + harmony.tonic + harmony.degree(int(match.group(2)) - 1, accidental, octave)
        notes.append((tick, length, pitch, bool(match.group(5))))
        tick += length
    return notes, tick


def program_of(section, role, where):
    value = section.get(role, "none")
    if value == "none":
        return None
    if not value.isdigit() or int(value) not in ALLOWED_PROGRAMS:
        fail(where, f"{role} = {value}: not one of the instruments this music uses")
    return int(value)


class Section:
    def __init__(self, label, settings, meter, where):
        self.label = label
        harmony = Harmony(settings["key"], settings.get("mode", "major"), where)
        self.harmony = harmony
        self.bars = parse_chords(settings["chords"], harmony, meter, where)
        self.melody, melody_ticks = parse_melody(settings["melody"], harmony, where)
        if melody_ticks != len(self.bars) * meter * PPQ:
            fail(where, f"section {label}: the melody lasts {melody_ticks / PPQ:g} beats, "
                        f"its {len(self.bars)} bars {len(self.bars) * meter} beats")
        self.programs = {role: program_of(settings, role, where) for role in ("lead", "double", "keys", "pad", "bass", "counter")}
        self.keys_style = settings.get("keys_style", "sustain")
        self.bass_style = settings.get("bass_style", "root5")
        self.drums = settings.get("drums", "none")
        self.kit = int(settings.get("kit", "0"))
        self.lead_octave = int(settings.get("lead_octave", "0"))
        self.double_octave = int(settings.get("double_octave", "-1"))
        self.keys_octave = int(settings.get("keys_octave", "0"))
        self.pad_octave = int(settings.get("pad_octave", "0"))
        self.counter_octave = int(settings.get("counter_octave", "0"))
        self.dynamics = int(settings.get("dynamics", "0"))
        if self.keys_style not in KEYS and self.keys_style != "arp":
            fail(where, f"unknown keys_style '{self.keys_style}'")
        if self.bass_style not in BASS_STYLES:
            fail(where, f"unknown bass_style '{self.bass_style}'")
        if self.drums not in DRUMS:
            fail(where, f"unknown drums '{self.drums}'")
        steps = meter * 4
        for name, pattern in [(self.keys_style, KEYS.get(self.keys_style, ("x" * steps,))[0])] + \
                [(self.drums, p) for _, p, _ in DRUMS[self.drums]]:
            if len(pattern) != steps:
                fail(where, f"'{name}' is not written for {meter} beats a bar")


# Channel volume, reverb and chorus of each part.
ROLE_MIX = {"lead": (108, 55, 10), "double": (76, 60, 10), "keys": (74, 45, 20), "pad": (56, 70, 30),
            "bass": (96, 18, 0), "counter": (72, 62, 20)}
# Struck instruments fade at once and sound softer than the blown and bowed ones, and the
# muted trumpet is a quiet one: as the tune, they play on a louder channel and harder.
STRUCK_LEAD = {0: (127, 14), 11: (127, 18), 12: (127, 14), 59: (116, 2)}


class Band:
    """One channel for each instrument of each part; a part that changes instrument between
    sections moves to another channel, so that the last notes ring on in their own sound."""

    def __init__(self):
        self.tracks = {}
        self.free = [c for c in range(16) if c != 9]

    def track(self, role, program):
        key = (role, program)
        if key not in self.tracks:
            if not self.free:
                raise SystemExit("compose: more instruments than MIDI channels")
            volume, reverb, chorus = ROLE_MIX[role]
            if role in ("lead", "double") and program in STRUCK_LEAD:
                volume = STRUCK_LEAD[program][0] if role == "lead" else volume + 16
            self.tracks[key] = Track(self.free.pop(0), program, volume, reverb, chorus)
        return self.tracks[key]


def compose(piece, sections_settings, name, where):
    tempo = float(piece["tempo"])
    meter = int(piece.get("meter", "4"))
    if meter not in (3, 4):
        fail(where, "meter must be 3 or 4")
    swing = float(piece.get("swing", "0"))
    form = piece["form"].split()
    sections = {label: Section(label, settings, meter, where) for label, settings in sections_settings.items()
                if label in form}
    rng = random.Random(name)
    band = Band()
    drums = Track(9, None, 88, reverb=35)
    bar_ticks = meter * PPQ
    sixteenth = PPQ // 4

    # The chord after each one (for the bass's approach notes), across sections and the loop.
    chords = []
    for label in form:
        for bar in sections[label].bars:
            for ticks, root, pcs in bar:
                chords.append((label, ticks, root, pcs))
    tick = 0
    index = 0
    voicing = None
    counter_pitch = None
    for label in form:
        section = sections[label]
        section_start = tick
        if section.drums != "none":
            drums.program(tick, section.kit)
        for bar_index, bar in enumerate(section.bars):
            bar_start = tick
            last_bar = bar_index == len(section.bars) - 1
            for ticks, root, pcs in bar:
                next_root = chords[(index + 1) % len(chords)][2]
                if section.programs["keys"] is not None:
                    keys = band.track("keys", section.programs["keys"])
                    voicing = voice(voicing, pcs, 54 + 12 * section.keys_octave, 76 + 12 * section.keys_octave)
                    play_keys(keys, section.keys_style, tick, ticks, voicing, rng, section.dynamics)
                if section.programs["pad"] is not None:
                    pad = band.track("pad", section.programs["pad"])
                    shift = 12 * section.pad_octave
                    for pitch in voice(None, pcs[:4], 50 + shift, 70 + shift):
                        pad.note(tick, ticks - 10, pitch, 50 + section.dynamics)
                if section.programs["counter"] is not None:
                    counter = band.track("counter", section.programs["counter"])
                    low = 57 + 12 * section.counter_octave
                    # The third, fifth or seventh nearest the line's last note, held for the chord.
                    target = counter_pitch if counter_pitch is not None else low + 7
                    candidates = [p for p in range(low, low + 15) if p % 12 in pcs[1:]]
                    counter_pitch = min(candidates, key=lambda p: (abs(p - target), p))
                    counter.note(tick, ticks - 20, counter_pitch, 64 + section.dynamics)
                if section.programs["bass"] is not None:
                    bass = band.track("bass", section.programs["bass"])
                    play_bass(bass, section.bass_style, tick, ticks, root, pcs, next_root, meter, section.dynamics)
                tick += ticks
                index += 1
            play_drums(drums, section.drums, bar_start, bar_index, last_bar, sixteenth, section.dynamics)
        for role, shift in (("lead", section.lead_octave), ("double", section.lead_octave + section.double_octave)):
            program = section.programs[role]
            if program is None:
                continue
            track = band.track(role, program)
            gain = section.dynamics - (14 if role == "double" else 0) + STRUCK_LEAD.get(program, (0, 0))[1]
            for start, length, pitch, accent in section.melody:
                if pitch is None:
                    continue
                at = section_start + start
                beat_position = start % bar_ticks
                velocity = 94 if beat_position == 0 else 86 if beat_position % PPQ == 0 else 78
                velocity += (14 if accent else 0) + gain + rng.randint(-4, 4)
                track.note(at, length - min(40, length // 6), pitch + 12 * shift, velocity)
        assert tick == section_start + len(section.bars) * bar_ticks

    total_ticks = tick
    tempo_us = round(60_000_000 / tempo)
    conductor = bytearray()
    conductor += variable_length(0) + b"\xff\x51\x03" + tempo_us.to_bytes(3, "big")
    conductor += variable_length(0) + b"\xff\x58\x04" + bytes([meter, 2, 24, 8])
    # The file ends a few seconds after the loop, so that the render holds its tails.
    tail_ticks = int(TAIL_SECONDS * 1_000_000 / tempo_us * PPQ)
    conductor += variable_length(total_ticks + tail_ticks) + b"\xff\x2f\x00"
    tracks = [b"MTrk" + struct.pack(">I", len(conductor)) + bytes(conductor)]
    tracks += [t.chunk(swing) for t in list(band.tracks.values()) + [drums]]
    midi = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ) + b"".join(tracks)
    loop_seconds = total_ticks / PPQ * tempo_us / 1_000_000
    return midi, loop_seconds


def voice(previous, pitch_classes, low, high):
    """The chord's voicing within [low, high] nearest to the previous one (or to the middle)."""
    best, best_cost = None, None
    for inversion in range(len(pitch_classes)):
        order = pitch_classes[inversion:] + pitch_classes[:inversion]
        pitch = low + (order[0] - low) % 12
        notes = [pitch]
        for pc in order[1:]:
            pitch += (pc - pitch) % 12 or 12
            notes.append(pitch)
        for shift in (-12, 0, 12):
            candidate = [n + shift for n in notes]
            if candidate[0] < low or candidate[-1] > high:
                continue
            if previous:
                cost = sum(abs(a - b) for a, b in zip(sorted(candidate), sorted(previous)))
                cost += 3 * abs(len(candidate) - len(previous))
            else:
                cost = abs(sum(candidate) / len(candidate) - (low + high) / 2)
            if best is None or cost < best_cost:
                best, best_cost = candidate, cost
    return best or [low + (pc - low) % 12 for pc in pitch_classes]


def play_keys(track, style, tick, length, voicing, rng, dynamics):
    sixteenth = PPQ // 4
    if style == "arp":
        order = voicing + [voicing[0] + 12] + voicing[1:][::-1]
        for i in range(length // (PPQ // 2)):
            track.note(tick + i * (PPQ // 2), PPQ // 2 + 60, order[i % len(order)],
                       60 + (10 if i % 4 == 0 else 0) + dynamics)
        return
    pattern, hold, spread = KEYS[style]
    steps = length // sixteenth
    bar_steps = len(pattern)
    # A chord shorter than a bar starts where the pattern stands in its bar.
    offset = (tick // sixteenth) % bar_steps
    for i in range(steps):
        if pattern[(offset + i) % bar_steps] != "x":
            continue
        velocity = 70 if (offset + i) % 4 == 0 else 60
        duration = min(hold * sixteenth, length - i * sixteenth) - 12
        notes = voicing if style != "montuno" else [voicing[0], voicing[-1] if i % 3 else voicing[0] + 12]
        for n, pitch in enumerate(notes):
            track.note(tick + i * sixteenth + n * spread + rng.randint(0, 6), duration - n * spread, pitch,
                       velocity + dynamics + rng.randint(-4, 4))


def bass_pitch(pc, low=38):
    return low + (pc - low) % 12


def play_bass(track, style, tick, length, root, pcs, next_root, meter, dynamics):
    root_pitch = bass_pitch(root)
    third = root_pitch + (pcs[1] - root) % 12
    fifth = root_pitch + (pcs[2] - root) % 12
    target = bass_pitch(next_root)
    e, q = PPQ // 2, PPQ
    beats = length // q
    notes = BASS_STYLES[style](root_pitch, third, fifth, target, beats, e, q)
    for start, duration, pitch, velocity in notes:
        if start < length:
            track.note(tick + start, min(duration, length - start - 10), pitch, velocity + dynamics)


def approach(target, fifth):
    return target - 1 if target > fifth else target + 1


BASS_STYLES = {
    "octave": lambda r, t, f, n, beats, e, q: [(i * e, e - 30, r + (12 if i % 2 else 0), 94 if i % 2 == 0 else 82)
                                               for i in range(beats * 2)],
    "walk": lambda r, t, f, n, beats, e, q: [(i * q, q - 30, ([r, t, f, approach(n, f)] if beats == 4 else
                                                              [r, approach(n, f)])[i % (4 if beats == 4 else 2)], 90)
                                             for i in range(beats)],
    "bossa": lambda r, t, f, n, beats, e, q: [(0, 3 * e - 20, r, 94), (3 * e, e - 20, f, 82),
                                              (4 * e, 3 * e - 20, f - 12 if f - 12 >= 31 else f, 88),
                                              (7 * e, e - 20, r, 82)],
    "funk": lambda r, t, f, n, beats, e, q: [(0, 2 * e // 2, r, 100), (3 * e // 2, e // 2, r + 12, 80),
                                             (3 * e, e // 2, r, 88), (4 * e, e, f, 90),
                                             (11 * e // 2, e // 2, r + 10, 78), (7 * e, e, approach(n, f), 86)],
    "two": lambda r, t, f, n, beats, e, q: [(0, 2 * q - 30, r, 92), (2 * q, 2 * q - 30, f if beats == 4 else r, 84)],
    "waltz": lambda r, t, f, n, beats, e, q: [(0, q - 20, r, 92), (q, q - 20, f, 70), (2 * q, q - 20, f, 70)]
    [:beats],
    "tumbao": lambda r, t, f, n, beats, e, q: [(3 * e, 3 * e - 20, f, 90), (6 * e, 2 * e - 20, r + 12, 88)]
    if beats == 4 else [(0, 3 * e - 20, r, 90)],
    "pedal": lambda r, t, f, n, beats, e, q: [(i * e, e - 40, r, 86 if i % 2 == 0 else 70) for i in range(beats * 2)],
    "root5": lambda r, t, f, n, beats, e, q: [(0, 3 * e - 20, r, 96), (3 * e, e - 20, r, 78),
                                              (4 * e, 2 * e - 20, f, 88), (6 * e, e - 20, r + 12, 78),
                                              (7 * e, e - 20, n, 82)],
}


def play_drums(track, style, start, bar_index, last_bar, sixteenth, dynamics):
    parts = DRUMS[style]
    if not parts:
        return
    soft = style in SOFT_KITS
    steps = len(parts[0][1])
    for note, pattern, velocity in parts:
        for i, hit in enumerate(pattern):
            if hit != "x":
                continue
            if last_bar and i >= steps - 4 and note in (37, 38, 39, 40):
                continue  # the fill takes the last beat
            accent = 8 if i % 4 == 0 else (0 if i % 2 == 0 else -8)
            track.note(start + i * sixteenth, sixteenth, note, velocity + accent + dynamics)
    if last_bar:
        # Into the next section: a snare run (a brushed one on the soft kits) and a low tom.
        for i in range(steps - 4, steps):
            track.note(start + i * sixteenth, sixteenth, 38, (46 if soft else 70) + 5 * (i - steps + 4) + dynamics)
        track.note(start + (steps - 2) * sixteenth, sixteenth, 45, (50 if soft else 72) + dynamics)
    if bar_index == 0:
        track.note(start, 2 * PPQ, 51 if soft else 49, (62 if soft else 76) + dynamics)


def run(*command):
    subprocess.run(list(command), check=True)


def levels(path, name):
    """RMS and peak level (dBFS) of a sound."""
    result = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True)
    values = {}
    for line in result.stderr.splitlines():
        key, sep, value = line.partition(":")
        if sep:
            try:
                values[" ".join(key.split())] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
    rms = values.get("RMS amplitude", 0.0)
    peak = max(abs(values.get("Maximum amplitude", 0.0)), abs(values.get("Minimum amplitude", 0.0)))
    if rms <= 0 or peak <= 0:
        raise SystemExit(f"compose: {name} rendered silent")
    return 20 * math.log10(rms), 20 * math.log10(peak)


def main():
    if len(sys.argv) != 5:
        raise SystemExit("usage: compose.py SCORE OUT.ogg WORKDIR SOUNDFONT")
    score_path, out, work, soundfont = sys.argv[1:]
    name = os.path.splitext(os.path.basename(out))[0]
    os.makedirs(work, exist_ok=True)
    piece, sections = parse_score(score_path)
    midi, loop_seconds = compose(piece, sections, name, score_path)
    midi_path = os.path.join(work, name + ".mid")
    with open(midi_path, "wb") as f:
        f.write(midi)
    rendered = os.path.join(work, name + ".render.wav")
    loop = os.path.join(work, name + ".loop.wav")
    head = os.path.join(work, name + ".head.wav")
    tail = os.path.join(work, name + ".tail.wav")
    limited = os.path.join(work, name + ".limited.wav")
    try:
        run("fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", str(RATE), "-O", "float", "-T", "wav",
            "-F", rendered, soundfont, midi_path)
        frames = round(loop_seconds * RATE)
        run("sox", "-V1", "-R", rendered, head, "trim", "0s", f"{frames}s")
        run("sox", "-V1", "-R", rendered, tail, "trim", f"{frames}s")
        run("sox", "-V1", "-R", "-m", "-v", "1", head, "-v", "1", tail, "-b", "16", loop, "trim", "0s", f"{frames}s")
        for path in (rendered, head, tail):
            os.remove(path)  # each step's input goes once it is used: a long piece takes little disk
        # Every piece at one loudness: the few peaks that would pass full scale are limited, then
        # the level set again from the limited sound, its peaks kept under PEAK_LIMIT_DB.
        rms, _ = levels(loop, name)
        run("sox", "-V1", "-R", loop, limited, "gain", "-l", f"{TARGET_RMS_DB - rms - PEAK_LIMIT_DB:.2f}")
        os.remove(loop)
        rms, peak = levels(limited, name)
        gain = min(TARGET_RMS_DB - rms, PEAK_LIMIT_DB - peak)
        run("sox", "-V1", "-R", limited, "-C", "3", out, "gain", f"{gain:.2f}")
    finally:
        # The uncompressed steps of a long piece pass 100 MB at once: none is kept.
        for path in (rendered, head, tail, loop, limited):
            if os.path.exists(path):
                os.remove(path)
    print(f"compose: {name}: {loop_seconds:.1f} s loop of {piece['form']}, {rms + gain:.1f} dBFS RMS")


if __name__ == "__main__":
    main()
