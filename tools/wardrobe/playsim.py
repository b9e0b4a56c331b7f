"""Plays a level as the game runs it, for a kind of player, and returns the score.

The model follows the game's rules: the racks' weighted draw bags and the type a rack lacks
most, garments drawn only when they suit a wanted style, suits hung as the Main rack turns
over, accessories hung as points come in, outfits scored with accessories and attribute
combinations, the style and model chains, signature outfits, and the audience clock that
runs while nobody walks and sends the current model out as she stands when it runs out.

Players differ in what they pick and how fast they are:
  ordinary  a random garment sharing an attribute with the style, no accessories, each model
            sent as soon as she is dressed;
  good      the best garment of the rack for each slot, accessories that suit the style,
            the model whose style continues the chain first;
  expert    the best whole outfit (combinations and accessories included), several models
            dressed before they walk one after another in chain order (model chain).
Power-ups are not used, so the figures are what plain play reaches.
"""
import random

TYPES = ["tops", "bottoms", "shoes", "suit", "glasses", "necklace", "bracelet", "handbag", "stockings", "headpiece"]
TOP, BOTTOM, SHOES, SUIT = 0, 1, 2, 3
GARMENTS = (TOP, BOTTOM, SHOES, SUIT)
WALK = 8.0  # seconds a model holds the runway: walk, photos and the score count-up
HOLD_SHARE = 0.6  # the expert dresses another model first while her outfit reaches this share of the best
HOLD_MOST = 3  # and keeps at most this many dressed models back, to send them one after another
WARN = 10.0  # the clock's warning ("AudiencePatienceWarnLevel"): the current room's model is next out

# Seconds per item picked and dropped, per model looked over, per send.
SPEED = {
    "ordinary": (3.0, 2.0, 1.0),
    "good": (2.2, 1.2, 0.8),
    "expert": (1.7, 0.6, 0.5),
}


class Rules:
    """The clothing, styles and tuning values the game scores with."""

    def __init__(self, world, tuning):
        self.w = world
        self.t = tuning  # dict of the tuning values read from Globals.xml
        self.type = {}
        self.full = {}
        self.cancel = {}
        for name, it in world.items.items():
            self.type[name] = TYPES.index(it["type"])
            self.full[name] = frozenset(it["attrs"]) | frozenset(it.get("top", [])) | frozenset(it.get("bottom", []))
            self.cancel[name] = {c[0] for c in it.get("cancel", [])}
        self.partners = {}
        self.combo = {}
        for a, b, _desc, bonus in world.st.COMBOS:
            self.partners.setdefault(a, set()).add(b)
            self.partners.setdefault(b, set()).add(a)
            self.combo[frozenset((a, b))] = bonus
        self._points = {}
        self._matches = {}
        self._combos = {}
        self._outfits = {}

    def points(self, name, style):
        """Runway points of one item for the style (a suit as top and again as bottom)."""
        key = (name, style)
        p = self._points.get(key)
        if p is None:
            if self.type[name] == SUIT:
                p = self.w.suit_score(name, style)
            else:
                p = self.w.score(name, style)
            self._points[key] = p
        return p

    def matches(self, name, style):
        """Shares an attribute with the style and is not cancelled for it (the racks' test)."""
        key = (name, style)
        m = self._matches.get(key)
        if m is None:
            m = style not in self.cancel[name] and bool(self.full[name] & set(self.w.styles[style]["w"]))
            self._matches[key] = m
        return m

    def combos(self, names):
        """Bonus of the attribute pairs an outfit gathers: a garment's attribute with any other item's."""
        key = frozenset(names)
        bonus = self._combos.get(key)
        if bonus is None:
            bonus = self._combos[key] = self._gather(names)
        return bonus

    def _gather(self, names):
        pairs = set()
        for g in names:
            if self.type[g] > SUIT:
                continue
            others = [self.full[o] for o in names if o != g]
            for a in self.full[g]:
                for b in self.partners.get(a, ()):
                    if any(b in o for o in others):
                        pairs.add(frozenset((a, b)))
        return sum(self.combo[p] for p in pairs)

    @staticmethod
    def complete(worn):
        return SHOES in worn and (SUIT in worn or (TOP in worn and BOTTOM in worn))

    def outfit(self, worn, style):
        """The outfit's final score before chains: 0 when incomplete."""
        if not self.complete(worn):
            return 0
        key = (frozenset(worn.values()), style)
        score = self._outfits.get(key)
        if score is None:
            names = list(worn.values())
            score = self._outfits[key] = sum(self.points(n, style) for n in names) + self.combos(names)
        return score


class Item:
    """One item hanging on a rack; unavailable while a model wears it."""
    __slots__ = ("name", "available")

    def __init__(self, name):
        self.name, self.available = name, True


class Rack:
    def __init__(self, sim, shape, slots, dist):
        self.sim, self.shape, self.slots = sim, shape, slots
        self.dist = [(nm, f) for nm, f in dist if f > 0]
        r = sim.rules
        self.types = sorted({r.type[nm] for nm, _ in self.dist})
        self.bags = {t: [] for t in self.types}
        self.full_size = {t: sum(f for nm, f in self.dist if r.type[nm] == t) for t in self.types}
        self.items = []

    def count(self, t):
        r = self.sim.rules
        return sum(1 for it in self.items if r.type[it.name] == t or (t == SUIT and r.type[it.name] == TOP))

    def needed_type(self):
        rng = self.sim.rng
        pick = self.types[rng.randrange(len(self.types))]
        best = self.count(pick)
        for t in self.types:
            if t != pick:
                c = self.count(t)
                if c < best:
                    pick, best = t, c
        return pick

    def draw(self, t):
        r, rng = self.sim.rules, self.sim.rng
        bag = self.bags[t]
        left = len(bag) + self.full_size[t]
        active = self.sim.active_styles() if t <= SUIT else None
        while True:
            if not bag:
                for nm, f in self.dist:
                    if r.type[nm] == t:
                        bag.extend([nm] * f)
            if not bag:
                return None
            nm = bag.pop(rng.randrange(len(bag)))
            if left == 0 or active is None or not active or any(r.matches(nm, s) for s in active):
                return nm
            left -= 1

    def add(self):
        if len(self.items) >= self.slots:
            return False
        nm = self.draw(self.needed_type())
        if nm is None:
            return False
        self.items.append(Item(nm))
        self.sim.changed()
        if self.shape == "Main":
            self.sim.on_main_item()
        return True

    def fill(self):
        if self.shape == "Main":
            while len(self.items) < self.slots and self.add():
                pass

    def bagged_garments(self):
        return sum(len(self.bags[t]) for t in self.types if t <= SUIT)

    def available(self, t):
        r = self.sim.rules
        return [it for it in self.items if it.available and r.type[it.name] == t]

    def remove(self, item):
        for k, it in enumerate(self.items):
            if it is item:
                del self.items[k]
                self.sim.changed()
                return


class Model:
    def __init__(self, style, seated):
        self.style = style
        self.seated = seated
        self.worn = {}  # type -> rack Item
        self.looked = False

    def names(self):
        return {t: it.name for t, it in self.worn.items()}


class Sim:
    def __init__(self, rules, level, player, seed):
        self.rules, self.lv, self.player = rules, level, player
        self.rng = random.Random(seed)
        self._free = {}
        self.now = 0.0
        self.score = 0
        self.acc_points = 0
        self.main_added = 0
        self.board = list(level["board"])
        self.rooms = [None] * level["rooms"]
        self.racks = [Rack(self, shape, slots, dist) for shape, slots, dist in level["racks"]]
        self.clock = float(level["start"])
        self.runway = []  # models waiting or walking, the first walks
        self.walk_end = None
        self.chain_style, self.chain_count, self.model_chain = None, 0, 0
        self.item_time, self.look_time, self.send_time = SPEED[player]
        self.current = self.rng.randrange(len(self.rooms))
        self.fill_rooms()
        for rack in self.racks:
            rack.fill()

    # ---- the level's rules
    def active_styles(self):
        return set(self.board) | {m.style for m in self.rooms if m}

    def fill_rooms(self):
        for i, m in enumerate(self.rooms):
            if m is None and self.board:
                self.rooms[i] = Model(self.board.pop(0), self.now)

    def on_main_item(self):
        self.main_added += 1
        if self.main_added >= self.racks[0].bagged_garments():
            self.main_added = 0
            for rack in self.racks:
                if rack.shape == "Suit":
                    rack.add()

    def add_score(self, pts):
        if pts > 0 and self.lv["acc_pt"]:
            self.acc_points += pts
            while self.acc_points >= self.lv["acc_pt"]:
                self.acc_points -= self.lv["acc_pt"]
                for rack in self.racks:
                    if rack.shape == "Accessory":
                        rack.add()
        self.score = max(0, self.score + pts)

    def dress(self, model, rack_item):
        t = self.rules.type[rack_item.name]
        for gone in [t] + ([SUIT] if t in (TOP, BOTTOM) else [TOP, BOTTOM] if t == SUIT else []):
            old = model.worn.pop(gone, None)
            if old:
                old.available = True
        rack_item.available = False
        model.worn[t] = rack_item
        self.changed()
        self.model_chain = 0  # any dressing ends a model chain
        self.advance(self.item_time)

    def send(self, index):
        m = self.rooms[index]
        self.rooms[index] = None
        m.final = m.names()
        for it in m.worn.values():
            for rack in self.racks:
                rack.remove(it)
        for rack in self.racks:
            rack.fill()
        self.clock = min(float(self.lv["maxt"]), self.clock + self.lv["bonus"])
        self.runway.append(m)
        if self.walk_end is None:
            self.walk_end = self.now + WALK

    def finish_walk(self):
        m = self.runway.pop(0)
        r, t = self.rules, self.rules.t
        final = r.outfit({r.type[n]: n for n in m.final.values()}, m.style)
        complete = r.complete(m.final)
        garments = [m.final.get(k) for k in GARMENTS]
        sig = t["signature"] if complete and garments in self.lv["signature"] else 0
        if complete:
            self.model_chain += 1
        mc = t["model_chain"]
        mbonus = 0 if self.model_chain <= 0 else mc[min(self.model_chain, len(mc)) - 1]
        if not complete:
            self.chain_style, self.chain_count = None, 0
        elif m.style == self.chain_style:
            self.chain_count += 1
        else:
            self.chain_style, self.chain_count = m.style, 1
        sc = t["style_chain"]
        sbonus = sc[min(self.chain_count, len(sc) - 1)]
        self.add_score(final)
        self.add_score(mbonus)
        self.add_score(sbonus)
        self.add_score(sig)
        self.walk_end = self.now + WALK if self.runway else None
        self.fill_rooms()

    def advance(self, dt):
        """Time passes: walks end, and the clock runs while nobody walks."""
        while dt > 1e-9:
            if self.walk_end is not None:
                step = min(dt, self.walk_end - self.now)
                self.now += step
                dt -= step
                if self.now >= self.walk_end - 1e-9:
                    self.finish_walk()
            else:
                if not any(self.rooms):
                    self.now += dt
                    return
                step = min(dt, self.clock)
                self.clock -= step
                self.now += step
                dt -= step
                if self.clock <= 1e-9:
                    self.time_out()

    def current_room(self):
        """The room the clock's warning points at; another is drawn once it is empty."""
        if self.rooms[self.current] is None:
            occupied = [i for i, m in enumerate(self.rooms) if m]
            if occupied:
                self.current = self.rng.choice(occupied)
        return self.current

    def warned(self):
        return self.walk_end is None and self.clock <= WARN and self.rooms[self.current_room()] is not None

    def time_out(self):
        self.model_chain = 0
        i = self.current_room()
        if self.rooms[i] is not None:
            self.send(i)

    def over(self):
        return not self.board and not any(self.rooms) and not self.runway

    # ---- players
    def run(self):
        guard = 0
        while not self.over():
            guard += 1
            if guard > 5000:
                raise RuntimeError("level %s: play does not end" % self.lv["name"])
            if not self.act():
                # Nothing to do: wait for the runway, or let the clock run.
                self.advance(self.walk_end - self.now if self.walk_end is not None else 1.0)
        return self.score

    def changed(self):
        self._free = {}

    def main_items(self, t):
        """The items of the type free on any rack (a fresh list)."""
        out = self._free.get(t)
        if out is None:
            out = []
            for rack in self.racks:
                out += rack.available(t)
            self._free[t] = out
        return list(out)

    def look(self, m):
        if not m.looked:
            m.looked = True
            self.advance(self.look_time)

    def act(self):
        rooms = [i for i, m in enumerate(self.rooms) if m]
        if not rooms:
            return False
        if self.player == "expert":
            return self.act_expert(rooms)
        warned = self.warned()
        if self.player == "good":
            # The model the racks dress best comes first; one that continues the chain gains its bonus.
            sc = self.rules.t["style_chain"]
            chain = sc[min(self.chain_count + 1, len(sc) - 1)]
            rooms.sort(key=lambda i: (-self.estimate(self.rooms[i]) - chain * (self.rooms[i].style == self.chain_style),
                                      self.rooms[i].seated))
        else:
            rooms.sort(key=lambda i: self.rooms[i].seated)
        # A good player heeds the clock's warning: the room it points at comes first.
        if warned and self.player == "good":
            rooms.remove(self.current_room())
            rooms.insert(0, self.current_room())
        for i in rooms:
            m = self.rooms[i]
            self.look(m)
            if self.rooms[i] is not m:
                return True
            need = self.missing(m)
            if need is not None:
                item = self.pick(m, need)
                if item is None:
                    continue  # nothing of the kind free on the racks: the next model
                self.dress(m, item)
                return True
            if self.player == "good" and not warned:
                acc = self.best_accessory(m, minimum=True)
                if acc is not None:
                    self.dress(m, acc)
                    return True
            self.advance(self.send_time)
            if self.rooms[i] is m:
                self.send(i)
            return True
        return False

    def estimate(self, m):
        """The garment points the racks give the model now, slot by slot."""
        r = self.rules

        def best(t):
            items = self.main_items(t) + ([m.worn[t]] if t in m.worn else [])
            return max((r.points(it.name, m.style) for it in items), default=0)

        return max(best(TOP) + best(BOTTOM), best(SUIT)) + best(SHOES)

    @staticmethod
    def missing(m):
        if SHOES in m.worn and (SUIT in m.worn or (TOP in m.worn and BOTTOM in m.worn)):
            return None
        if SUIT in m.worn:
            return SHOES
        for t in (TOP, BOTTOM, SHOES):
            if t not in m.worn:
                return t
        return None

    def pick(self, m, t):
        r = self.rules
        cands = self.main_items(t)
        if t in (TOP, BOTTOM) and TOP not in m.worn and BOTTOM not in m.worn:
            cands = cands + self.main_items(SUIT)
        if not cands:
            # Nothing of the kind left: a suit stands in for separates.
            cands = self.main_items(SUIT) if t in (TOP, BOTTOM) else []
            if not cands:
                return None
        if self.player == "ordinary":
            fit = [it for it in cands if r.matches(it.name, m.style)]
            return self.rng.choice(fit or cands)
        # good: the most points for the slot; a suit weighs against the top and bottom together
        def value(it):
            p = r.points(it.name, m.style)
            if r.type[it.name] == SUIT:
                other = [x for x in self.main_items(BOTTOM if t == TOP else TOP)]
                best_other = max((r.points(x.name, m.style) for x in other), default=0)
                return p - best_other
            return p
        return max(cands, key=value)

    def best_accessory(self, m, minimum):
        r = self.rules
        floor = r.t["acc_points"][0]
        best, best_gain = None, floor if minimum else 0
        base = r.outfit(m.names(), m.style)
        for t in range(SUIT + 1, len(TYPES)):
            for it in self.main_items(t):
                trial = m.names()
                trial[t] = it.name
                gain = r.outfit(trial, m.style) - base
                if t in m.worn:
                    continue
                if gain > best_gain:
                    best, best_gain = it, gain
        return best

    # The expert dresses the best whole outfit the racks allow, keeps dressed models back while
    # other rooms can be dressed, and then sends them in chain order.
    def best_outfit(self, m):
        r = self.rules
        # Garments that share nothing with the style add only what a combination might: left out
        # while something suits.
        def cands(t):
            items = self.main_items(t) + ([m.worn[t]] if t in m.worn else [])
            fit = [it for it in items if r.matches(it.name, m.style)]
            return fit or items

        tops, bottoms, shoes, suits = (cands(t) for t in GARMENTS)
        best, best_score = None, -1
        for sh in shoes:
            for base in [(tp, bt) for tp in tops for bt in bottoms] + [(su,) for su in suits]:
                names = {r.type[it.name]: it.name for it in base + (sh,)}
                s = r.outfit(names, m.style)
                if s > best_score:
                    best, best_score = base + (sh,), s
        return best, best_score

    def act_expert(self, rooms):
        r = self.rules
        if self.warned():
            # The warned room's model goes out now, dressed as well as the racks allow.
            i = self.current_room()
            m = self.rooms[i]
            if self.missing(m) is not None:
                outfit, _ = self.best_outfit(m)
                if outfit is None:
                    return False
                self.look(m)
                for it in outfit:
                    if m.worn.get(r.type[it.name]) is not it:
                        self.dress(m, it)
                return True
            self.advance(self.send_time)
            if self.rooms[i] is m:
                self.send(i)
            return True
        undressed = [i for i in rooms if self.missing(self.rooms[i]) is not None]
        dressed = [i for i in rooms if i not in undressed]
        plans = []
        sc = r.t["style_chain"]
        chain = sc[min(self.chain_count + 1, len(sc) - 1)]
        for i in undressed:
            m = self.rooms[i]
            outfit, score = self.best_outfit(m)
            if outfit is not None:
                score += chain * (m.style == self.chain_style)
                plans.append((score / max(1, self.lv["ideal"][m.style]), score, i, outfit))
        plans.sort(key=lambda p: (-p[1], -p[0]))
        good = [p for p in plans if p[0] >= HOLD_SHARE] if len(dressed) < HOLD_MOST else []
        if good and not self.runway:
            _, _, i, outfit = good[0]
            m = self.rooms[i]
            self.look(m)
            for it in outfit:
                if m.worn.get(r.type[it.name]) is not it:
                    self.dress(m, it)
            while True:
                acc = self.best_accessory(m, minimum=True)
                if acc is None:
                    break
                self.dress(m, acc)
            return True
        if dressed:
            if self.runway:
                return False  # the model chain runs: no dressing until the walks are over
            style_count = {}
            for i in dressed:
                style_count[self.rooms[i].style] = style_count.get(self.rooms[i].style, 0) + 1
            dressed.sort(key=lambda i: (self.rooms[i].style != self.chain_style, -style_count[self.rooms[i].style],
                                        self.rooms[i].style))
            for i in dressed:
                self.advance(self.send_time)
                if self.rooms[i] is not None and self.missing(self.rooms[i]) is None:
                    self.send(i)
            return True
        if self.runway:
            return False
        if plans:
            # Nothing fits well: the best there is.
            _, _, i, outfit = plans[0]
            m = self.rooms[i]
            self.look(m)
            for it in outfit:
                if m.worn.get(r.type[it.name]) is not it:
                    self.dress(m, it)
            return True
        return False


def play(rules, level, player, runs, seed):
    """The scores of several plays of one level, sorted."""
    out = []
    for k in range(runs):
        out.append(Sim(rules, level, player, seed * 1000 + k).run())
    return sorted(out)
