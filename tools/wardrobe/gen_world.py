#!/usr/bin/env python3
"""Makes the styles, the attribute combinations, the stages and one file per level.

  gen_world.py --data Data --list        names of the level files it makes
  gen_world.py --data Data --xml DIR     writes StyleGuide.xml, StyleComboGuide.xml,
                                         Stages.xml and the level files
  gen_world.py --data Data --report      prints, per level, the median scores of an ordinary,
                                         a good and an expert player and the five level stars

Reads Data/Clothing/catalogue.py, Data/World/styles.py, Data/World/levels.py, the tuning
values of Data/Groups/Globals.xml and RunwayWindow.xml, and checks Data/Text/World.xml for
the level and stage texts. The Main rack of each level is weighted until every style on its
board finds each garment type within a few draws. Then each level is played many times by
each kind of player (playsim.py: racks, accessories, combinations, chains, the clock) and its
level stars are set from their scores along the curve of levels.py; a level that skilled play
could not win, or whose fifth star ordinary play reaches, is refused. Every fault found is
reported, with the level or item it is in, before the generator gives up. The same data gives
the same levels.
"""
import argparse
import os
import random
import sys
import xml.etree.ElementTree as ET
import zlib

sys.dont_write_bytecode = True  # keep the source tree clean during builds
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import load_module, write_if_changed, q, resources
import playsim

GARMENTS = ["tops", "bottoms", "shoes", "suit"]
ACCESSORIES = ["glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"]
POWERUPS = ["Dazzle", "ShuffleAll", "ShuffleTops", "ShuffleBottoms", "ShuffleShoes", "GetMatching", "SwapStyle",
            "SuperModel", "Highlight"]
PORTRAITS = ["VexaHappy", "VexaAngry", "SelvaineHappy", "SelvaineAngry", "OrvendoHappy", "OrvendoAngry"]
SLOTS = {"Main": 8, "Accessory": 4, "Suit": 3}
PLAYS = 41  # plays of each level by each kind of player
# A style finds each garment type on the Main rack within this many draws of the type, on average:
# four, one more for each style past four on the board, six at most.
FEW_DRAWS = lambda styles: min(6, max(4, styles))


class World:
    def __init__(self, data_dir):
        self.cat = load_module(os.path.join(data_dir, "Clothing", "catalogue.py"), "catalogue")
        self.st = load_module(os.path.join(data_dir, "World", "styles.py"), "styles")
        self.lv = load_module(os.path.join(data_dir, "World", "levels.py"), "levels")
        self.text_path = os.path.join(data_dir, "Text", "World.xml")
        self.points = self.read_points(os.path.join(data_dir, "Groups", "Globals.xml"))
        self.tuning = self.read_tuning(os.path.join(data_dir, "Groups", "Globals.xml"),
                                       os.path.join(data_dir, "Groups", "RunwayWindow.xml"))
        self.faults = []
        self.items = {}
        for t, lst in self.cat.CATALOGUE.items():
            for i, it in enumerate(lst):
                self.items[it["name"]] = dict(it, type=t, index=i)
        self.styles = {name: {"desc": desc, "w": dict(attrs), "samples": samples}
                       for name, desc, attrs, samples in self.st.STYLES}
        self.style_order = [s[0] for s in self.st.STYLES]
        self.rules = playsim.Rules(self, self.tuning)

    def read_points(self, path):
        """The attribute points of the game's tuning values (garments, accessories)."""
        want = {"attributeweightscorevalue": None, "accessoryattributeweightscorevalue": None}
        try:
            for el in ET.parse(path).getroot():
                key = (el.get("name") or "").lower()
                if el.tag == "intarray" and key in want:
                    want[key] = [int(c.get("value", 0)) for c in el.iter() if c is not el]
        except (OSError, ET.ParseError) as e:
            sys.exit("%s: %s" % (path, e))
        if None in want.values():
            sys.exit("%s: the attribute point arrays are missing" % path)
        return want["attributeweightscorevalue"], want["accessoryattributeweightscorevalue"]

    def read_tuning(self, globals_path, runway_path):
        """The chain bonuses and the signature outfit bonus the runway adds to an outfit."""
        want = {"stylechainbonuspoints": None, "modelchainbonuspoints": None, "signatureoutfitbonus": None}
        for path in (globals_path, runway_path):
            try:
                for el in ET.parse(path).getroot():
                    key = (el.get("name") or "").lower()
                    if key not in want:
                        continue
                    if el.tag == "intarray":
                        want[key] = [int(c.get("value", 0)) for c in el.iter() if c is not el]
                    elif el.tag == "int":
                        want[key] = int(el.get("value", 0))
            except (OSError, ET.ParseError, ValueError) as e:
                sys.exit("%s: %s" % (path, e))
        missing = [k for k, v in want.items() if v is None or v == []]
        if missing:
            sys.exit("tuning values missing: %s" % ", ".join(missing))
        return {"style_chain": want["stylechainbonuspoints"], "model_chain": want["modelchainbonuspoints"],
                "signature": want["signatureoutfitbonus"], "acc_points": self.points[1]}

    # ---- scoring, as the game does it
    def attrs(self, it, as_top):
        if it["type"] == "suit":
            return set(it["attrs"]) | set(it.get("top", []) if as_top else it.get("bottom", []))
        return set(it["attrs"])

    def score(self, name, style, as_top=False):
        it = self.items[name]
        if style in [c[0] for c in it.get("cancel", [])]:
            return 0
        acc = it["type"] in ACCESSORIES
        pts = self.points[1] if acc else self.points[0]
        w = self.styles[style]["w"]
        s = sum(pts[w[a] - 1] for a in self.attrs(it, as_top) if a in w)
        if acc and s == 0:
            s = pts[0]
        return s

    def suit_score(self, name, style):
        return self.score(name, style, True) + self.score(name, style, False)

    def matches(self, name, style):
        """The item shares an attribute with the style (its full set, a suit's halves included)."""
        it = self.items[name]
        full = set(it["attrs"]) | set(it.get("top", [])) | set(it.get("bottom", []))
        return any(a in self.styles[style]["w"] for a in full)

    def ranked(self, t, style, n):
        cands = [it["name"] for it in self.cat.CATALOGUE[t]]
        key = (lambda nm: self.suit_score(nm, style)) if t == "suit" else (lambda nm: self.score(nm, style))
        good = [nm for nm in cands if self.matches(nm, style) and key(nm) > 0]
        good.sort(key=lambda nm: -key(nm))
        return good[:n]

    # ---- checks of the catalogue and styles
    def check_vocabulary(self):
        vocab = set(self.st.ATTRIBUTES)
        for name, it in self.items.items():
            for a in set(it["attrs"]) | set(it.get("top", [])) | set(it.get("bottom", [])):
                if a not in vocab:
                    self.faults.append("item %s: attribute '%s' is not in the vocabulary" % (name, a))
        if len(self.styles) < 10:
            self.faults.append("styles: %d, at least 10 wanted" % len(self.styles))
        for s, d in self.styles.items():
            if not 3 <= len(d["w"]) <= 5:
                self.faults.append("style %s: %d attributes, 3-5 wanted" % (s, len(d["w"])))
            for a, w in d["w"].items():
                if a not in vocab:
                    self.faults.append("style %s: attribute '%s' is not in the vocabulary" % (s, a))
                if not 1 <= w <= len(self.points[0]) or w > len(self.points[1]):
                    self.faults.append("style %s: weight %d of '%s' outside the score arrays" % (s, w, a))
            for it in d["samples"]:
                if it not in self.items:
                    self.faults.append("style %s: sample item %s does not exist" % (s, it))
            for t in ("tops", "bottoms", "shoes"):
                if not self.ranked(t, s, 1):
                    self.faults.append("style %s: no %s suit it" % (s, t))
        for a1, a2, desc, bonus in self.st.COMBOS:
            for a in (a1, a2):
                if a not in vocab:
                    self.faults.append("combination %s+%s: '%s' is not in the vocabulary" % (a1, a2, a))
        for a in vocab:
            if not any(a in (set(it["attrs"]) | set(it.get("top", [])) | set(it.get("bottom", []))) for it in self.items.values()):
                self.faults.append("attribute '%s': no item has it" % a)

    # ---- the racks and the curve
    def cover(self, where, board_styles, main):
        """Raises the Main rack's frequencies until every style finds each garment type within a
        few draws of the type; refuses the level when that cannot be done."""
        types = ("tops", "bottoms", "shoes")
        draws = FEW_DRAWS(len(board_styles))

        def share(s, t):
            tot = sum(f for nm, f in main.items() if self.items[nm]["type"] == t)
            fit = sum(f for nm, f in main.items() if self.items[nm]["type"] == t and self.matches(nm, s))
            return fit / tot if tot else 0.0

        for _ in range(200):
            low = min(((share(s, t), s, t) for s in board_styles for t in types), default=(1.0, None, None))
            if low[0] * draws >= 1.0:
                return
            _, s, t = low
            # The item of the type that suits this style and most of the others still short of it,
            # the best for this style among those.
            short = [o for o in board_styles if share(o, t) * draws < 1.0]
            fit = [nm for nm in main if self.items[nm]["type"] == t and self.matches(nm, s)]
            if not fit:
                fit = self.ranked(t, s, 1)
                if not fit:
                    break
                main[fit[0]] = 0
            nm = max(fit, key=lambda n: (sum(self.matches(n, o) for o in short), self.score(n, s), n))
            main[nm] += 1
        low = min((share(s, t), s, t) for s in board_styles for t in types)
        self.faults.append("%s: the Main rack offers %s for %s in %.0f %% of its draws; %.0f %% wanted"
                           % (where, low[2], low[1], 100 * low[0], 100.0 / draws))

    def ideal_outfit(self, style, names):
        """The best garments of the racks for the style, combinations counted."""
        r = self.rules
        by = {t: [nm for nm in names if r.type[nm] == t and r.matches(nm, style)] for t in playsim.GARMENTS}
        best = 0
        for sh in by[playsim.SHOES]:
            for base in [(a, b) for a in by[playsim.TOP] for b in by[playsim.BOTTOM]] + [(u,) for u in by[playsim.SUIT]]:
                worn = {r.type[nm]: nm for nm in base + (sh,)}
                best = max(best, r.outfit(worn, style))
        return best

    def level_stars(self, where, stage, runs):
        """Five level thresholds from the plays' scores: the win between ordinary and good play, the
        fifth star between good and expert play, from stage 4 on a share of expert play."""
        med = {p: v[len(v) // 2] for p, v in runs.items()}
        # Skilled play: the better of the good and the expert player's medians.
        o, g, e = med["ordinary"], med["good"], max(med["good"], med["expert"])
        ords = runs["ordinary"]
        o_low, o_top = ords[len(ords) // 10], ords[len(ords) - 1 - len(ords) // 20]
        curve = self.lv.CURVE[max(stage, 1)]
        win = o + curve["win"] * (g - o)
        if "win_ordinary" in curve:
            win = min(win, o_low * curve["win_ordinary"])
        if "fifth_expert" in curve:
            fifth = e * curve["fifth_expert"]
        else:
            fifth = g + curve["fifth"] * (e - g)
        fifth = max(fifth, o_top + 10)
        down = lambda v: int(v // 10 * 10)
        up = lambda v: int(-(-v // 10) * 10)
        t3, t5 = down(win), up(fifth)
        if t5 > e:
            t5 = down(e)
        stars = [down(t3 * 0.35), down(t3 * 0.65), t3, up(t3 + 0.5 * (t5 - t3)), t5]
        exp = runs["expert"]
        if t3 > exp[len(exp) // 10]:
            self.faults.append("%s: cannot be won: the third star needs %d, most expert plays score %d or less"
                               % (where, t3, exp[len(exp) // 10]))
        if t5 <= o_top:
            self.faults.append("%s: ordinary play reaches the fifth star (%d): skilled play's median is %d"
                               % (where, t5, e))
        return stars

    # ---- building one level
    def build(self, name, row, stage, known):
        (rooms, board_styles, models, start, maxt, bonus, acc_types, suits, signature, powerups, initial, chars) = row
        rng = random.Random(zlib.crc32(name.encode()))
        where = "level %s" % name
        for s in board_styles:
            if s not in self.styles:
                self.faults.append("%s: unknown style %s" % (where, s))
                return None
        for p in powerups + initial:
            if p not in POWERUPS:
                self.faults.append("%s: unknown power-up %s" % (where, p))
        for c in chars:
            if c not in PORTRAITS:
                self.faults.append("%s: unknown character %s" % (where, c))
        if rooms < 1:
            self.faults.append("%s: needs at least one dressing room" % where)
        if models < len(board_styles):
            self.faults.append("%s: %d models cannot show %d styles" % (where, models, len(board_styles)))

        # The board: the styles in turn (the first, the level's new look, leads), in a shuffled order.
        seq = [board_styles[k % len(board_styles)] for k in range(models)]
        head, tail = seq[:1], seq[1:]
        rng.shuffle(tail)
        seq = head + tail
        entries = []
        for k, s in enumerate(seq):
            e = {"style": s}
            if s not in known:
                e["showCard"] = True
                known.add(s)
            if stage <= 2:
                e["playHint"] = True
            entries.append(e)
        for j, p in enumerate(powerups):
            k = min(len(entries) - 1, 1 + (j + 1) * len(entries) // (len(powerups) + 1))
            while "powerUp" in entries[k] and k + 1 < len(entries):
                k += 1
            entries[k]["powerUp"] = p

        # Racks with items that suit every style on the board.
        main, suit_rack, acc_rack = {}, {}, {}
        for s in board_styles:
            for t in ("tops", "bottoms", "shoes"):
                weights = self.lv.RACK_WEIGHTS
                for r, nm in enumerate(self.ranked(t, s, len(weights))):
                    main[nm] = main.get(nm, 0) + weights[r]
            if suits:
                for nm in self.ranked("suit", s, 1):
                    suit_rack[nm] = suit_rack.get(nm, 0) + 1
            found = False
            for t in acc_types:
                for nm in self.ranked(t, s, 1):
                    acc_rack[nm] = acc_rack.get(nm, 0) + 1
                    found = True
            if acc_types and not found:
                self.faults.append("%s: no accessory of %s suits %s" % (where, ", ".join(acc_types), s))
        self.cover(where, board_styles, main)
        racks = [("Main", main)]
        if acc_rack:
            racks.append(("Accessory", acc_rack))
        if suit_rack:
            racks.append(("Suit", suit_rack))
        for shape, dist in racks:
            types = {self.items[nm]["type"] for nm in dist}
            for s in board_styles:
                for t in types:
                    if not any(self.items[nm]["type"] == t and self.matches(nm, s) for nm in dist):
                        if shape == "Main":
                            self.faults.append("%s: the %s rack has no %s for %s" % (where, shape, t, s))

        # The best garments of the racks, for the outfit stars and the signature outfits.
        def best(t, s, top=False):
            cands = [nm for nm in list(main) + list(suit_rack) + list(acc_rack) if self.items[nm]["type"] == t]
            if not cands:
                return 0, None
            f = (lambda nm: self.suit_score(nm, s)) if t == "suit" else (lambda nm: self.score(nm, s))
            nm = max(cands, key=f)
            return f(nm), nm

        outfit_best = {}
        for s in board_styles:
            tb = best("tops", s)[0] + best("bottoms", s)[0]
            su = best("suit", s)[0]
            outfit_best[s] = max(tb, su) + best("shoes", s)[0]
        total = sum(outfit_best[e["style"]] for e in entries)
        acc_best = {s: sum(best(t, s)[0] for t in acc_types) for s in board_styles}
        mb = min(outfit_best.values())
        r5 = lambda v: int(v // 5 * 5)
        ordinary = 3 * self.points[0][0]
        outfit_stars = [ordinary, 60, r5(mb * 0.6), r5(mb * 0.8), r5(mb * 0.95)]

        # Signature outfits: the best outfit of three styles of the board.
        specials = []
        if signature:
            for s in board_styles:
                tb = best("tops", s)[0] + best("bottoms", s)[0]
                if suit_rack and best("suit", s)[0] > tb:
                    o = {"suit": best("suit", s)[1], "shoes": best("shoes", s)[1]}
                else:
                    o = {"top": best("tops", s)[1], "bottom": best("bottoms", s)[1], "shoes": best("shoes", s)[1]}
                if o not in specials:
                    specials.append(o)
                if len(specials) == 3:
                    break
            if len(specials) != 3:
                self.faults.append("%s: could not find three different signature outfits" % where)

        # The level stars from plays of the whole level by three kinds of player.
        acc_pt = (120 + 10 * stage) if acc_rack else 0
        order = lambda d: sorted(d.items(), key=lambda kv: (self.items[kv[0]]["type"], self.items[kv[0]]["index"]))
        play = {"name": name, "board": [e["style"] for e in entries], "rooms": rooms, "start": start, "maxt": maxt,
                "bonus": bonus, "acc_pt": acc_pt,
                "racks": [(shape, SLOTS[shape], order(dist)) for shape, dist in racks],
                "signature": [[o.get(k) for k in ("top", "bottom", "shoes", "suit")] for o in specials],
                "ideal": {s: self.ideal_outfit(s, list(main) + list(suit_rack)) for s in board_styles}}
        runs = yield play  # the plays' scores by player (run side by side for all levels)
        level_stars = self.level_stars(where, stage, runs)
        for lst, what in ((level_stars, "level"), (outfit_stars, "outfit")):
            if any(b <= a for a, b in zip(lst, lst[1:])) or lst[0] <= 0:
                self.faults.append("%s: %s stars %s are not ascending" % (where, what, lst))
        if outfit_stars[0] > ordinary:
            self.faults.append("%s: an ordinary outfit (%d) misses the first outfit star" % (where, ordinary))

        outro = []
        for s in board_styles:
            for a, w in sorted(self.styles[s]["w"].items(), key=lambda kv: -kv[1]):
                if a not in outro:
                    outro.append(a)
                    break
        for s in board_styles:
            for a in self.styles[s]["w"]:
                if len(outro) < 4 and a not in outro:
                    outro.append(a)

        lines = ['<level name=%s numDressingRooms="%d" accessoryAppearPt="%d" maxTime="%d" startTime="%d" '
                 'modelTimeBonus="%d" goodOutfitMinScore="%d" leftChar=%s rightChar=%s>'
                 % (q(name), rooms, acc_pt, maxt, start, bonus, outfit_stars[1], q(chars[0]), q(chars[1]))]
        lines.append("  <outfitStarPoints>" + "".join('<p score="%d"/>' % v for v in outfit_stars) + "</outfitStarPoints>")
        lines.append("  <levelStarPoints>" + "".join('<p score="%d"/>' % v for v in level_stars) + "</levelStarPoints>")
        lines.append("  <StyleBoard>")
        for e in entries:
            extra = "".join(' %s=%s' % (k, q(e[k])) for k in ("powerUp",) if k in e)
            extra += "".join(' %s="true"' % k for k in ("showCard", "playHint") if e.get(k))
            lines.append('    <e style=%s%s/>' % (q(e["style"]), extra))
        lines.append("  </StyleBoard>")
        lines.append("  <racks>")
        for shape, dist in racks:
            n = SLOTS[shape]
            lines.append('    <rack shape="%s" numSlots="%d" maxItems="%d">' % (shape, n, n))
            lines.append("      <clothingDistributionList>")
            for nm in sorted(dist, key=lambda x: (self.items[x]["type"], self.items[x]["index"])):
                lines.append('        <d item=%s frequency="%d"/>' % (q(nm), dist[nm]))
            lines.append("      </clothingDistributionList>")
            lines.append("    </rack>")
        lines.append("  </racks>")
        if specials:
            lines.append("  <specialOutfits>")
            for o in specials:
                lines.append("    <o " + " ".join("%s=%s" % (k, q(o.get(k, "NULL"))) for k in ("top", "bottom", "shoes", "suit")) + "/>")
            lines.append("  </specialOutfits>")
        lines.append("  <outroAttributes>" + "".join("<a att=%s/>" % q(a) for a in outro) + "</outroAttributes>")
        if initial:
            lines.append("  <initialPowerUps>" + "".join("<p id=%s/>" % q(p) for p in initial) + "</initialPowerUps>")
        lines.append("</level>")
        summary = dict(name=name, rooms=rooms, styles=len(board_styles), models=models, start=start, maxt=maxt,
                       total=total, stars=level_stars, outfit=outfit_stars, acc=acc_types, suits=bool(suit_rack),
                       signature=len(specials), powerups=len(powerups) + len(initial), acc_best=acc_best,
                       runs=runs)
        text = resources("\n".join("  " + l for l in lines) + "\n",
                         "Level %s (made by tools/wardrobe/gen_world.py from Data/World/levels.py)" % name)
        return text, summary

    def levels(self):
        out = []
        for num, city in self.lv.STAGES:
            for k, row in enumerate(self.lv.LEVELS[num], 1):
                out.append((num, self.lv.level_name(num, city, k), row))
        return out

    def check_texts(self, names):
        try:
            root = ET.fromstring("<r>" + open(self.text_path, encoding="utf-8").read() + "</r>")
        except (OSError, ET.ParseError) as e:
            self.faults.append("%s: %s" % (self.text_path, e))
            return
        keys = {el.get("name", "").lower() for el in root.iter("string")}
        want = ["StageTitle.%d" % n for n, _ in self.lv.STAGES]
        for n in names:
            want += ["LevelIntro.LeftBubble." + n, "LevelIntro.RightBubble." + n, "LevelOutro.ArticleText." + n,
                     "LevelIntroOutro.Headline." + n]
        for k in want:
            if k.lower() not in keys:
                self.faults.append("%s: text key %s missing" % (os.path.basename(self.text_path), k))


PLAYERS = ("ordinary", "good", "expert")
_RULES = None


def _play(job):
    level, player = job
    return playsim.play(_RULES, level, player, PLAYS, zlib.crc32(level["name"].encode()) % 100000)


def play_all(w, levels):
    """Each level played by each kind of player, on a few processes; the scores by player."""
    global _RULES
    _RULES = w.rules
    jobs = [(lv, p) for lv in levels for p in PLAYERS]
    workers = min(3, os.cpu_count() or 1)
    if workers > 1:
        import multiprocessing
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            scores = pool.map(_play, jobs, chunksize=1)
    else:
        scores = [_play(j) for j in jobs]
    return [dict(zip(PLAYERS, scores[k:k + len(PLAYERS)])) for k in range(0, len(scores), len(PLAYERS))]


def report_table(built):
    """Per level: each player's median score and the five level thresholds, and where the win and
    the fifth star sit against the plays."""
    med = lambda v: v[len(v) // 2]
    head = ("%-14s %5s %5s %5s  %-30s %6s %6s %6s %6s" %
            ("level", "ord", "good", "exp", "level stars", "ord>=3", "ord>=5", "exp>=3", "5/exp"))
    out = [head, "-" * len(head)]
    for name, _, s in built:
        r, st = s["runs"], s["stars"]
        share = lambda p, t: 100 * sum(1 for v in r[p] if v >= t) // len(r[p])
        out.append("%-14s %5d %5d %5d  %-30s %5d%% %5d%% %5d%% %5d%%" %
                   (name, med(r["ordinary"]), med(r["good"]), med(r["expert"]), " ".join("%5d" % v for v in st),
                    share("ordinary", st[2]), share("ordinary", st[4]), share("expert", st[2]),
                    100 * st[4] // max(1, med(r["expert"]))))
    return "\n".join(out)


def style_xml(w):
    out = []
    for name, desc, attrs, samples in w.st.STYLES:
        out.append("  <Style name=%s desc=%s>\n" % (q(name), q(desc)))
        out += ["    <attribute id=%s weight=\"%d\"/>\n" % (q(a), wt) for a, wt in attrs]
        out += ["    <sampleItem id=%s/>\n" % q(s) for s in samples]
        out.append("  </Style>\n")
    return resources("".join(out), "Styles (made by tools/wardrobe/gen_world.py from Data/World/styles.py)")


def combos_xml(w):
    out = ['  <AttributeCombos name="AllAttributeCombos">\n']
    out += ["    <combo att1=%s att2=%s desc=%s bonus=\"%d\"/>\n" % (q(a), q(b), q(d), n) for a, b, d, n in w.st.COMBOS]
    out.append("  </AttributeCombos>\n")
    return resources("".join(out), "Attribute combinations (made by tools/wardrobe/gen_world.py from Data/World/styles.py)")


def stages_xml(w):
    out = []
    for num, city in w.lv.STAGES:
        out.append('  <stage name="stage_%d" num="%d">\n' % (num, num))
        out += ['    <levelRef name=%s/>\n' % q(w.lv.level_name(num, city, k)) for k in range(1, len(w.lv.LEVELS[num]) + 1)]
        out.append("  </stage>\n")
    return resources("".join(out), "Stages (made by tools/wardrobe/gen_world.py from Data/World/levels.py)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--report", action="store_true")
    ap.add_argument("--xml")
    ap.add_argument("--levels")
    a = ap.parse_args()
    w = World(a.data)
    levels = w.levels() + [(0, w.lv.SAMPLE[0], w.lv.SAMPLE[1])]
    if a.list:
        for _, name, _ in levels:
            print(name)
        return
    w.check_vocabulary()
    w.check_texts([n for _, n, _ in levels])
    for num, _ in w.lv.STAGES:
        if len(w.lv.LEVELS[num]) < 5:
            w.faults.append("stage %d: %d levels, at least 5 wanted" % (num, len(w.lv.LEVELS[num])))
    known = set()
    pending = []
    for num, name, row in levels:
        steps = w.build(name, row, num, known if num else set(w.styles))
        try:
            pending.append((name, steps, next(steps)))
        except StopIteration:
            pass  # refused before play; the fault is listed
    runs = play_all(w, [p for _, _, p in pending])
    built = []
    for (name, steps, _), r in zip(pending, runs):
        try:
            steps.send(r)
        except StopIteration as done:
            built.append((name, done.value[0], done.value[1]))
    if a.report:
        print(report_table(built))
    if w.faults:
        sys.exit("world data faults:\n  " + "\n  ".join(w.faults))
    if a.report:
        return
    write_if_changed(os.path.join(a.xml, "StyleGuide.xml"), style_xml(w))
    write_if_changed(os.path.join(a.xml, "StyleComboGuide.xml"), combos_xml(w))
    write_if_changed(os.path.join(a.xml, "Stages.xml"), stages_xml(w))
    for name, text, _ in built:
        write_if_changed(os.path.join(a.levels or os.path.join(a.xml, "Levels"), name + ".xml"), text)


if __name__ == "__main__":
    main()
