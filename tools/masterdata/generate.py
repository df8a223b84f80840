#!/usr/bin/env python3
"""Builds the game's master tables from a small balance model.

    python3 tools/masterdata/generate.py            write resources/MasterData and the test fixture
    python3 tools/masterdata/generate.py --report   also print the balance run wave by wave

The output is deterministic: running it twice gives byte-identical files. Every run checks the
cross-table rules the game relies on and exits 1 when one is broken, before writing anything.
Curves and the player model are explained in resources/MasterData/README.md.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content as C  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# ---------------------------------------------------------------------------------------------
# Balance knobs
# ---------------------------------------------------------------------------------------------

ZONES = 5
WAVES = 30

# Character growth in per mille per level (hp and atk; def grows a little slower).
def char_growth(level):  # factor applied when reaching `level` (2..)
    if level <= 30:
        return 1080
    if level <= 70:
        return 1060
    return 1045

def equip_growth(level):  # gear keeps pace with the hero it is worn by
    return char_growth(level)

CHAR_LEVELS = 150          # rows of growup_character (highest maxLv of rank_character)
EQUIP_LEVELS = 120         # rows of growup_equip (highest maxLv of rank_equip)
RANK_CHARACTER = [(1, 100, 100), (2, 135, 110), (3, 180, 120), (4, 240, 135), (5, 320, 150)]
RANK_EQUIP = [(1, 100, 40), (2, 140, 60), (3, 190, 80), (4, 250, 100), (5, 330, 120)]

HERO_LV1 = dict(hp=600, atk=60, df=20)
MINION_LV1 = {0: dict(hp=500, atk=55, df=20), 1: dict(hp=350, atk=45, df=10), 2: dict(hp=275, atk=40, df=5)}
MINION_GRADE_STEP = 0.12   # each record rank above 1 adds 12 per cent to the level-1 figures
# Level-1 figures of rank-1 gear per slot (sword, necklace, ring, hat, clothes, boots).
GEAR_LV1 = [dict(hp=0, atk=15, df=0), dict(hp=40, atk=5, df=0), dict(hp=0, atk=5, df=3),
            dict(hp=30, atk=0, df=5), dict(hp=60, atk=0, df=5), dict(hp=40, atk=4, df=0)]
GEAR_GRADE_STEP = 0.25

RAIDER_LV1 = dict(hp=45, atk=20, df=5, speed=4)
TUTORIAL_RAIDER_STATUS = dict(hp=100, atk=10, df=0, speed=2)
BOSS_HP_FACTOR = 2.5       # applied by the battle to boss rows
BOSS_SPEED_LOSS = 2

# Battle model of the balance run (see README): path length in world units, and the share of
# the time an attacker spends on the road during which a defender of each reach can hit it.
PATH_LENGTH = 36.0
COVERAGE = {0: 0.12, 1: 0.3, 2: 0.5}

# Costs: price of leaving level L is base * growth^(L-1), rounded to two significant digits.
COST_HERO = (30, 15, 1.075)        # coins, training scrolls, growth
COST_MINION = (20, 10, 1.075)
COST_SWORD = (15, 25, 1.075)       # coins, forge dust, growth
COST_EQUIP = (10, 20, 1.075)

# Player experience of the n-th wave's first clear: base x growth^(n-1).
PLAYER_EXP = (40, 1.03)

# First-clear rewards of the n-th wave of the game (n = 1..150).
def quest_amounts(n):
    g = 1.05 ** (n - 1)
    return dict(coin=nice(80 * g), characterExp=nice(50 * 1.045 ** (n - 1)), equipExp=nice(40 * g),
                playerExp=nice(PLAYER_EXP[0] * PLAYER_EXP[1] ** (n - 1)))

# Player levels take a few waves each, more as the game goes on: leaving level L takes the
# first-clear experience of 2.5 + 0.1 x (L-1) waves (about level 11 at the end of zone 1, 36 at
# the end of zone 5; the rows above are for the idle hours after).
PLAYER_LEVELS = 50
def waves_per_level(lv):
    return 2.5 + 0.1 * (lv - 1)

def waves_to_leave(lv):  # waves of first clears from level 1 until level lv is left
    return sum(waves_per_level(l) for l in range(1, lv + 1))

def first_clear_exp(waves):  # player experience of that many first clears (a fraction counts in part)
    base, growth = PLAYER_EXP
    return base * (growth ** waves - 1) / (growth - 1)

def player_exp_need(lv):
    return nice(first_clear_exp(waves_to_leave(lv)) - first_clear_exp(waves_to_leave(lv - 1)))

# What the level-ups pay, as an amount per wave of play that grows 4.6 % a wave: coins, dust
# (EquipExp 5) and scrolls (CharacterExp 6). A level pays its one resource for the waves since
# that resource was last paid, up to halfway to its next level; every fifth level pays 300
# emeralds (one chest) instead.
LEVEL_REWARD_PER_WAVE = {1: 52, 5: 40, 6: 19}
LEVEL_REWARD_GROWTH = 1.046
LEVEL_REWARD_CYCLE = {1: 1, 2: 5, 3: 1, 4: 6}  # level mod 5 -> resource; 0 gives the emeralds

def level_reward_until(resource, waves):  # what the level-ups owe of a resource after that many waves
    g = LEVEL_REWARD_GROWTH
    return LEVEL_REWARD_PER_WAVE[resource] * (g ** waves - 1) / (g - 1)

# Share of the team's strength a wave asks for; p = position in its block of ten (0..9).
def wave_target(zone, wave):
    p = (wave - 1) % 10
    if p == 9:
        return 0.85
    t = 0.50 + 0.03 * p
    if zone == 1 and wave <= 3:
        t = 0.35
    return t

GACHA = [(1, 60, 0), (2, 25, 0), (3, 10, 1), (4, 4, 0), (5, 1, 0)]

# ---------------------------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------------------------

def nice(v):
    """Round to two significant digits (at least 1), so prices read well."""
    v = float(v)
    if v < 1:
        return 1
    if v < 100:
        return int(round(v))
    digits = int(math.floor(math.log10(v))) - 1
    step = 10 ** digits
    return int(round(v / step) * step)

def status(hp=0, atk=0, df=0, speed=0):
    return {"hp": int(hp), "atk": int(atk), "def": int(df), "speed": int(speed)}

def growth_rows(count, fn, def_drop):
    rows = []
    for i in range(count):
        lv = i + 1
        if lv == 1:
            g = status(1000, 1000, 1000, 1000)
        else:
            f = fn(lv)
            g = status(f, f, f - def_drop, 1000)
        rows.append({"id": str(lv), "lv": lv, "status": g})
    return rows

def level_table(lv1, growth):
    """The same compounding the game runs at load time."""
    a, d, h = float(lv1["atk"]), float(lv1["def"]), float(lv1["hp"])
    table = [(int(h), int(a), int(d))]
    for row in growth[1:]:
        g = row["status"]
        a = a * g["atk"] / 1000.0
        d = d * g["def"] / 1000.0
        h = h * g["hp"] / 1000.0
        table.append((int(h), int(a), int(d)))
    return table

def at(table, lv):
    return table[max(0, min(lv - 1, len(table) - 1))]

def cost_rows(name, levels, curve, second):
    coin0, mat0, g = curve
    rows = []
    for lv in range(1, levels + 1):
        f = g ** (lv - 1)
        rows.append({"id": "%s_%d" % (name, lv), "lv": lv,
                     "costs": [{"resourceId": 1, "price": nice(coin0 * f)},
                               {"resourceId": second, "price": nice(mat0 * f)},
                               {"resourceId": 0, "price": 0}]})
    return rows

def rate_of(ranks, rank):
    rank = max(1, min(rank, len(ranks)))
    return ranks[rank - 1][1]

def maxlv_of(ranks, rank):
    rank = max(1, min(rank, len(ranks)))
    return ranks[rank - 1][2]

def wave_row_id(zone, wave, seq):
    return 1100000 + zone * 10000 + wave * 100 + seq

def boss_id(zone, index):  # index 0..2 closes waves 10, 20, 30
    return 500021 + (zone - 1) * 3 + index

# ---------------------------------------------------------------------------------------------
# Records
# ---------------------------------------------------------------------------------------------

def minion_lv1(rank, rng):
    base = MINION_LV1[rng]
    f = 1.0 + MINION_GRADE_STEP * (rank - 1)
    return status(round(base["hp"] * f), round(base["atk"] * f), round(base["df"] * f), 0)

def gear_lv1(slot, rank):
    base = GEAR_LV1[slot]
    f = 1.0 + GEAR_GRADE_STEP * (rank - 1)
    return status(round(base["hp"] * f), round(base["atk"] * f), round(base["df"] * f), 0)

def build_equips():
    items = []
    for (eid, name, rank, text) in C.SWORDS:
        items.append({"id": eid, "name": name, "rank": rank, "rankId": "rank_equip", "slot": 0,
                      "description": text, "growUpId": "growup_equip", "costId": "cost_equip_sword",
                      "attackRange": 0, "lv1Status": gear_lv1(0, rank)})
    for slot in range(1, 6):
        for r, name in enumerate(C.GEAR[slot], start=1):
            items.append({"id": 300000 + slot * 10000 + r, "name": name, "rank": r, "rankId": "rank_equip",
                          "slot": slot, "description": C.GEAR_TEXT[slot], "growUpId": "growup_equip",
                          "costId": "cost_equip_other", "attackRange": 0, "lv1Status": gear_lv1(slot, r)})
    return items

def build_minions():
    return [{"id": mid, "name": name, "rank": rank, "rankId": "rank_character", "description": text,
             "lv1Status": minion_lv1(rank, rng), "growUpId": "growup_character", "costId": "cost_minion",
             "attackRange": rng} for (mid, name, rank, rng, text) in C.MINIONS]

def build_hero():
    h = C.HERO
    return [{"id": h["id"], "name": h["name"], "rank": h["rank"], "rankId": "rank_character",
             "description": h["description"], "lv1Status": status(**HERO_LV1),
             "growUpId": "growup_character", "costId": "cost_hero"}]

def boss_record(bid, name, rng, st):
    return {"id": bid, "name": name, "boss": {"id": bid, "lv": 1, "rank": 1}, "rankId": "rank_character",
            "status": st, "growUpId": "growup_character", "atkRange": rng, "skills": []}

def build_bosses(zones):
    base = status(**RAIDER_LV1)
    out = [boss_record(bid, name, rng, base) for (bid, name, rng) in C.RAIDERS]
    bid, name, rng = C.TUTORIAL_RAIDER
    out.append(boss_record(bid, name, rng, status(**TUTORIAL_RAIDER_STATUS)))
    for z in range(1, zones + 1):
        for i, name in enumerate(C.BOSSES[z - 1]):
            out.append(dict(boss_record(boss_id(z, i), name, 0, base), skills=[i + 1]))
    return out

# ---------------------------------------------------------------------------------------------
# Player model: plays every wave once in order and spends everything on level-ups
# ---------------------------------------------------------------------------------------------

class Unit:
    def __init__(self, kind, mid, rank, table, cost, rng=0, slot=-1):
        self.kind, self.id, self.rank, self.table, self.cost = kind, mid, rank, table, cost
        self.rng, self.slot, self.lv = rng, slot, 1

class Player:
    def __init__(self, m, idle_minutes=240, gacha=True):
        self.m, self.idle_minutes, self.use_gacha = m, idle_minutes, gacha
        self.coin, self.scroll, self.dust, self.emerald = 200, 200, 0, 300
        self.plv, self.pexp = 1, 0
        self.hero = Unit("hero", 100001, 1, m.hero_table, m.cost["cost_hero"])
        self.minions, self.gear = [], []
        self.draws = 0
        self.add_minion(200013, 1)
        self.add_gear(300001, 1)
        # The first battle's shop step spends 300 emeralds on a chest that always holds the
        # Bramble Knight at rank 2.
        self.emerald -= 300
        self.add_minion(200001, 2)

    def add_minion(self, mid, rank):
        rec = self.m.minion_by_id[mid]
        self.minions.append(Unit("minion", mid, rank, self.m.minion_tables[mid], self.m.cost["cost_minion"],
                                 rng=rec["attackRange"]))

    def add_gear(self, eid, rank):
        rec = self.m.equip_by_id[eid]
        self.gear.append(Unit("equip", eid, rank, self.m.equip_tables[eid], self.m.cost[rec["costId"]],
                              slot=rec["slot"]))

    def stat(self, u):
        h, a, d = at(u.table, u.lv)
        rate = rate_of(RANK_EQUIP if u.kind == "equip" else RANK_CHARACTER, u.rank)
        return h * rate // 100, a * rate // 100, d * rate // 100

    def equipped(self):
        """Per slot the piece of the highest rank, then the strongest (attack weighs five times
        as much as hit points): a higher rank reaches further once levelled."""
        def worth(g):
            h, a, _ = self.stat(g)
            return (g.rank, a * 5 + h)
        best = {}
        for g in self.gear:
            if g.slot not in best or worth(g) > worth(best[g.slot]):
                best[g.slot] = g
        return list(best.values())

    def placed(self):
        return sorted(self.minions, key=lambda u: -self.stat(u)[1] * COVERAGE[u.rng])[:8]

    def hero_stat(self):
        h, a, d = at(self.hero.table, self.hero.lv)
        for g in self.equipped():
            gh, ga, gd = self.stat(g)
            h, a, d = h + gh, a + ga, d + gd
        return h, a, d

    def defenders(self):
        out = [(self.hero_stat()[1], 0)]
        out += [(self.stat(u)[1], u.rng) for u in self.placed()]
        return out

    def max_lv(self, u):
        return maxlv_of(RANK_EQUIP if u.kind == "equip" else RANK_CHARACTER, u.rank)

    def spend(self):
        while True:
            best = None
            for u in [self.hero] + self.placed() + self.equipped():
                if u.lv >= self.max_lv(u):
                    continue
                row = u.cost[min(u.lv, len(u.cost)) - 1]["costs"]
                coin, mat = row[0]["price"], row[1]["price"]
                have = self.scroll if row[1]["resourceId"] == 6 else self.dust
                if coin <= self.coin and mat <= have and (best is None or coin < best[1]):
                    best = (u, coin, mat, row[1]["resourceId"])
            if best is None:
                return
            u, coin, mat, res = best
            self.coin -= coin
            if res == 6:
                self.scroll -= mat
            else:
                self.dust -= mat
            u.lv += 1

    def add_player_exp(self, v):
        self.pexp += v
        while self.plv < len(self.m.player_rows) and self.pexp >= self.m.player_rows[self.plv - 1]["exp"]:
            self.pexp -= self.m.player_rows[self.plv - 1]["exp"]
            self.grant(self.m.player_rows[self.plv - 1]["reward"])
            self.plv += 1

    def grant(self, r):
        rid, p = r["id"], r["param"]
        if rid == 1:
            self.coin += p
        elif rid in (2, 3):
            self.emerald += p
        elif rid == 4:
            self.add_player_exp(p)
        elif rid == 5:
            self.dust += p
        elif rid == 6:
            self.scroll += p
        elif 200000 <= rid < 300000:
            self.add_minion(rid, p)
        elif 300000 <= rid < 400000:
            self.add_gear(rid, p)

    def gacha(self):
        # A modest luck model: mostly rank 1, every fourth chest rank 2.
        while self.use_gacha and self.emerald >= 300:
            self.emerald -= 300
            ids = [m[0] for m in C.MINIONS]
            self.add_minion(ids[(self.draws * 7 + 3) % len(ids)], 2 if self.draws % 4 == 3 else 1)
            self.draws += 1

    def first_clear(self, quest):
        self.coin += quest["coin"]
        self.scroll += quest["characterExp"]
        self.dust += quest["equipExp"]
        self.add_player_exp(quest["playerExp"])
        self.emerald += 30
        for r in quest["rewards"]:
            self.grant(r)
        self.gacha()
        # A short break every ten waves: idle hours at the new best position.
        if quest["stage"] % 10 == 0 and self.idle_minutes:
            self.offline(quest["zone"], quest["stage"], self.idle_minutes)

    def offline(self, zone, wave, minutes):
        row = self.m.offline_by_pos[(zone, wave)]
        per = lambda a: int(round(a / 720.0))  # noqa: E731
        self.coin += per(row["coin"]) * minutes
        self.scroll += per(row["characterExp"]) * minutes
        self.dust += per(row["equipExp"]) * minutes
        self.add_player_exp(per(row["playerExp"]) * minutes)

def wave_ratio(defenders, attackers, boss_table):
    """How much of the team's strength a wave needs (1.0 = just enough)."""
    worst, total_time = 0.0, 0.0
    last_delay = 0
    for (lv, rank, is_boss, delay) in attackers:
        h, _, d = at(boss_table, lv)
        rate = rate_of(RANK_CHARACTER, rank)
        h, d = h * rate // 100, d * rate // 100
        speed = RAIDER_LV1["speed"]
        if is_boss:
            h, speed = int(h * BOSS_HP_FACTOR), speed - BOSS_SPEED_LOSS
        dps = sum(max(a - d, 0) * COVERAGE[r] for (a, r) in defenders)
        if dps <= 0:
            return float("inf")
        t_kill = h / dps
        worst = max(worst, t_kill / (PATH_LENGTH / speed))
        total_time += t_kill
        last_delay = max(last_delay, delay)
    window = last_delay / 10.0 + PATH_LENGTH / RAIDER_LV1["speed"]
    return max(worst, total_time / window)

# ---------------------------------------------------------------------------------------------
# Wave layout
# ---------------------------------------------------------------------------------------------

def wave_layout(zone, wave):
    """(kind, rank, isBoss, delay, spawnPosType) for each attacker, in sequence order."""
    kinds = C.ZONE_RAIDERS[zone - 1]
    boss_wave = wave % 10 == 0
    count = min(3 + wave // 3 + (zone - 1), 16)
    if boss_wave:
        count = min(2 + zone + wave // 10, 9)
    spacing = max(7, 22 - wave // 3 - 2 * (zone - 1))
    rows, delay = [], 0
    for i in range(count):
        kind = kinds[(i + wave) % len(kinds)]
        rank = 2 if (wave % 10 == 5 and i >= count - 2) else 1
        if wave % 4 == 3:
            spawn = 3
        elif wave % 7 == 0:
            spawn = 1 if i < count // 2 else 2
        else:
            spawn = 0
        rows.append([kind, rank, False, delay, spawn])
        # From the middle of a zone on, raiders come in pairs now and then.
        if not (wave > 15 and i % 3 == 1):
            delay += spacing
    if boss_wave:
        rows.append([boss_id(zone, wave // 10 - 1), 2 if wave < 30 else 3, True, delay + 20, 0])
    return rows

# ---------------------------------------------------------------------------------------------
# Whole data set
# ---------------------------------------------------------------------------------------------

class Masters:
    def __init__(self, zones, waves, tiny=False):
        self.zones, self.waves, self.tiny = zones, waves, tiny
        char_levels = 10 if tiny else CHAR_LEVELS
        equip_levels = 10 if tiny else EQUIP_LEVELS
        self.rank_character = RANK_CHARACTER if not tiny else [(r, rate, min(mx, 10)) for (r, rate, mx) in RANK_CHARACTER]
        self.rank_equip = RANK_EQUIP if not tiny else [(r, rate, min(mx, 10)) for (r, rate, mx) in RANK_EQUIP]
        self.growup = {
            "growup_character": growth_rows(char_levels, char_growth, 10),
            "growup_equip": growth_rows(equip_levels, equip_growth, 10),
        }
        self.cost = {
            "cost_hero": cost_rows("hero", char_levels, COST_HERO, 6),
            "cost_minion": cost_rows("minion", char_levels, COST_MINION, 6),
            "cost_equip_sword": cost_rows("sword", equip_levels, COST_SWORD, 5),
            "cost_equip_other": cost_rows("equip", equip_levels, COST_EQUIP, 5),
            "cost_merge_equip": [{"id": "merge_equip_%d" % r, "lv": r, "costs": [
                {"resourceId": 1, "price": nice(500 * 3 ** (r - 1))}, {"resourceId": 5, "price": nice(200 * 3 ** (r - 1))},
                {"resourceId": 0, "price": 0}]} for r in range(1, 6)],
            "cost_merge_minion": [{"id": "merge_minion_%d" % r, "lv": r, "costs": [
                {"resourceId": 1, "price": nice(500 * 3 ** (r - 1))}, {"resourceId": 6, "price": nice(200 * 3 ** (r - 1))},
                {"resourceId": 0, "price": 0}]} for r in range(1, 6)],
        }
        self.hero = build_hero()
        self.minions = build_minions()
        self.equips = build_equips()
        if tiny:
            keep_m = {200001, 200002, 200003, 200013}
            keep_e = {300001, 300002, 300003, 310001, 320001, 330001, 340001, 350001, 310002}
            self.minions = [m for m in self.minions if m["id"] in keep_m]
            self.equips = [e for e in self.equips if e["id"] in keep_e]
        self.minion_by_id = {m["id"]: m for m in self.minions}
        self.equip_by_id = {e["id"]: e for e in self.equips}
        gc, ge = self.growup["growup_character"], self.growup["growup_equip"]
        self.hero_table = level_table(self.hero[0]["lv1Status"], gc)
        self.minion_tables = {m["id"]: level_table(m["lv1Status"], gc) for m in self.minions}
        self.equip_tables = {e["id"]: level_table(e["lv1Status"], ge) for e in self.equips}
        self.bosses = build_bosses(zones)
        self.boss_table = level_table(self.bosses[0]["status"], gc)
        self.player_rows = self.build_player_levels()
        self.offline = self.build_offline()
        self.offline_by_pos = {(r["zone"], r["stage"]): r for r in self.offline}
        self.build_battle()

    # -- progression ------------------------------------------------------------------------

    def build_player_levels(self):
        if self.tiny:
            return self.tiny_player_levels()
        rows, paid_until = [], {r: 0.0 for r in LEVEL_REWARD_PER_WAVE}
        for lv in range(1, PLAYER_LEVELS + 1):
            resource = LEVEL_REWARD_CYCLE.get(lv % 5)
            if resource is None:
                reward = {"id": 2, "param": 300}
            else:
                # Paid up to halfway to the resource's next level, so it runs neither behind nor ahead.
                nxt = next(l for l in range(lv + 1, lv + 6) if LEVEL_REWARD_CYCLE.get(l % 5) == resource)
                until = (waves_to_leave(lv) + waves_to_leave(nxt)) / 2
                owed = level_reward_until(resource, until) - level_reward_until(resource, paid_until[resource])
                paid_until[resource] = until
                reward = {"id": resource, "param": nice(owed)}
            rows.append({"lv": lv, "exp": player_exp_need(lv), "reward": reward})
        return rows

    def tiny_player_levels(self):
        """The test set's own short curve: a level every wave or two of its few waves."""
        rows = []
        for lv in range(1, 13):
            if lv % 10 == 0:
                reward = {"id": 2, "param": 300}
            elif lv % 5 == 0:
                reward = {"id": 6, "param": nice(300 * 1.13 ** lv)}
            elif lv % 2 == 0:
                reward = {"id": 1, "param": nice(200 * 1.13 ** lv)}
            else:
                reward = {"id": 5, "param": nice(150 * 1.13 ** lv)}
            rows.append({"lv": lv, "exp": nice(60 * 1.09 ** (lv - 1)), "reward": reward})
        return rows

    def global_index(self, zone, wave):
        return (zone - 1) * WAVES + wave

    def build_offline(self):
        rows = []
        positions = [(0, 0)] + [(z, w) for z in range(1, self.zones + 1) for w in range(1, self.waves + 1)]
        rates = [[80, 18, 2, 0, 0], [65, 27, 7, 1, 0], [50, 32, 14, 3, 1], [40, 34, 19, 5, 2], [30, 35, 24, 8, 3]]
        for (z, w) in positions:
            q = quest_amounts(self.global_index(max(z, 1), max(w, 1)))
            # Twelve idle hours pay about three first clears; amounts are whole coins per minute.
            per_min = lambda v: max(1, int(round(v * 3 / 720.0)))  # noqa: E731
            zi = max(z, 1) - 1
            rows.append({"zone": z, "stage": w,
                         "coin": 720 * per_min(q["coin"]), "characterExp": 720 * per_min(q["characterExp"]),
                         "equipExp": 720 * per_min(q["equipExp"]),
                         "playerExp": 720 * per_min(q["playerExp"]),
                         "equip": 2 + zi + (1 if max(w, 1) > 15 else 0), "equipRates": rates[min(zi, 4)]})
        return rows

    # -- battle -----------------------------------------------------------------------------

    def quest_rewards(self, zone, wave):
        out = []
        if wave == self.waves:
            sword = C.SWORDS[min(zone, len(C.SWORDS) - 1)]
            out.append({"id": sword[0], "param": sword[2]})
        if self.tiny:
            if wave == 2:
                out.append({"id": 200002, "param": 1})
            return out
        if wave in (10, 20):
            ids = [m[0] for m in C.MINIONS]
            mid = ids[(zone * 5 + wave // 10 * 3) % len(ids)]
            out.append({"id": mid, "param": min(1 + (zone + wave // 10) // 2, 4)})
        if wave in (5, 15, 25):
            slot = 1 + ((zone - 1) * 3 + wave // 10) % 5
            out.append({"id": 300000 + slot * 10000 + min(zone, 4), "param": min(zone, 4)})
        if wave == 30:
            out.append({"id": 2, "param": 300})
        return out

    def build_battle(self):
        self.waves_rows, self.quests, self.battles, self.report = [], [], [], []
        player = Player(self) if not self.tiny else None
        for z in range(1, self.zones + 1):
            for w in range(1, self.waves + 1):
                n = self.global_index(z, w)
                layout = wave_layout(z, w) if not self.tiny else self.tiny_layout(z, w)
                if player is not None:
                    player.spend()
                    defenders = player.defenders()
                    target = wave_target(z, w)
                    level = 1
                    for lv in range(1, CHAR_LEVELS + 1):
                        atk = [(lv, r[1], r[2], r[3]) for r in layout]
                        if wave_ratio(defenders, atk, self.boss_table) <= target:
                            level = lv
                        else:
                            break
                    ratio = wave_ratio(defenders, [(level, r[1], r[2], r[3]) for r in layout], self.boss_table)
                else:
                    level, ratio = z * 2 + w - 2, 0.0
                seq_rows = []
                for seq, (kind, rank, is_boss, delay, spawn) in enumerate(layout, start=1):
                    seq_rows.append({"id": wave_row_id(z, w, seq), "zone": z, "wave": w, "sequence": seq,
                                     "delay": delay, "isBoss": is_boss, "bossId": kind, "lv": level,
                                     "rank": rank, "spawnPosType": spawn})
                self.waves_rows += seq_rows
                q = quest_amounts(n)
                # The boss fought a little above the wave's raiders; the quest row shows that level.
                boss_level = level + 2
                quest = {"zone": z, "stage": w, "bossLv": boss_level, "coin": q["coin"],
                         "coinEvery": nice(q["coin"] / 4), "characterExp": q["characterExp"],
                         "equipExp": q["equipExp"], "playerExp": q["playerExp"],
                         "rewards": self.quest_rewards(z, w), "minionId": ""}
                self.quests.append(quest)
                next_boss = boss_id(z, min((w - 1) // 10, 2)) if not self.tiny else boss_id(z, 0)
                escorts = C.ZONE_RAIDERS[z - 1][:2 + (w - 1) // 10]
                self.battles.append({"zone": z, "stage": w,
                                     "boss": {"id": next_boss, "lv": boss_level, "rank": 2},
                                     "minions": [{"id": e, "lv": level, "rank": 1} for e in escorts]})
                if player is not None:
                    self.report.append((z, w, level, ratio, player.hero.lv,
                                        [u.lv for u in player.placed()], len(player.minions), player.plv,
                                        player.coin))
                    player.first_clear(quest)

    def stress(self, idle_minutes, gacha):
        """Plays the finished waves with another player; a lost wave is retried after repeat
        clears of the wave it rolls back to. Gives the hardest wave and the most retries."""
        p = Player(self, idle_minutes, gacha)
        rows = {}
        for r in self.waves_rows:
            rows.setdefault((r["zone"], r["wave"]), []).append((r["lv"], r["rank"], r["isBoss"], r["delay"]))
        worst, retries_max, where = 0.0, 0, None
        for q in self.quests:
            z, w = q["zone"], q["stage"]
            back = 1 if w <= 10 else (w - w % 10 if w % 10 else w - 10)
            every = [x for x in self.quests if x["zone"] == z and x["stage"] == back][0]["coinEvery"]
            retries = 0
            while True:
                p.spend()
                ratio = wave_ratio(p.defenders(), rows[(z, w)], self.boss_table)
                if ratio <= 1.0 or retries >= 500:
                    break
                retries += 1
                p.coin += every * max(1, w - back)
            if ratio > worst:
                worst, where = ratio, (z, w)
            retries_max = max(retries_max, retries)
            p.first_clear(q)
        return worst, where, retries_max

    def tiny_layout(self, zone, wave):
        kinds = C.ZONE_RAIDERS[zone - 1]
        rows = [[kinds[i % len(kinds)], 1, False, i * 15, 0] for i in range(1 + wave)]
        if wave == self.waves:
            rows.append([boss_id(zone, 0), 2, True, len(rows) * 15 + 10, 0])
        return rows

    # -- tables -----------------------------------------------------------------------------

    def tables(self):
        zones = self.zones
        bosses = [b for b in self.bosses if b["id"] < 500021 or (b["id"] - 500021) // 3 < zones]
        if self.tiny:
            bosses = [b for b in bosses if b["id"] in {500001, 500002, 500003, 500004, 500005, 500006, 500011}
                      or (b["id"] >= 500021 and (b["id"] - 500021) % 3 == 0)]
        t = {
            "Heroes": {"heroList": self.hero},
            "Equips": {"equipList": self.equips},
            "Minions": {"minionList": self.minions},
            "Merge": {"mergeList": [{"id": i, "name": n, "description": d, "costId": c} for (i, n, d, c) in C.MERGES]},
            "Resources": {"resourceList": [{"id": i, "name": n, "saveKey": k, "description": d}
                                           for (i, n, k, d) in C.RESOURCES]},
            "PlayerLv": {"dataList": self.player_rows},
            "OfflineEarning": {"dataList": self.offline},
            "Tutorial": {"list": [{"id": i, "characterAnchorType": a, "balloonType": b, "text": txt, "fingerType": f}
                                  for (i, a, b, f, txt) in C.TUTORIAL]},
            "Gacha": {"dataList": [{"rank": r, "prob": p, "tenGachaFixed": f} for (r, p, f) in GACHA]},
            "Achievement": {"dataList": self.achievements()},
            "AchievementReward": {"dataList": self.chests()},
            "Quest": {"dataList": self.quests},
            "Boss": {"bossDataList": bosses, "growUpId": "growup_character", "rankUpId": "rank_character"},
            "BossBattle": {"bossBattleDatalist": self.battles},
            "Waves": {"waveList": self.waves_rows},
            "GrowUp/growup_character": {"id": "growup_character", "dataList": self.growup["growup_character"]},
            "GrowUp/growup_equip": {"id": "growup_equip", "dataList": self.growup["growup_equip"]},
            "Rank/rank_character": {"id": "rank_character", "rankList": [
                {"id": "character_%d" % r, "rank": r, "rate": rate, "maxLv": mx} for (r, rate, mx) in self.rank_character]},
            "Rank/rank_equip": {"id": "rank_equip", "rankList": [
                {"id": "equip_%d" % r, "rank": r, "rate": rate, "maxLv": mx} for (r, rate, mx) in self.rank_equip]},
        }
        for name, rows in self.cost.items():
            t["Costs/" + name] = {"id": name, "costList": rows}
        return t

    def achievements(self):
        rows = []
        # Main goals: every type; the target grows by its step each time it is claimed.
        main = {0: ("3", 2, 100), 1: ("3", 2, 100), 2: ("3", 2, 100), 3: ("20", 1, 3000), 4: ("30", 1, 3000),
                5: ("20", 1, 3000), 6: ("2", 2, 150), 7: ("2", 2, 150), 8: ("3", 2, 150), 9: ("3", 2, 150),
                10: ("2", 2, 100), 11: ("1000", 2, 100), 12: ("5", 2, 150), 13: ("10", 2, 150),
                14: ("1", 2, 300), 15: ("10", 1, 5000)}
        for t in range(16):
            param, rid, amount = main[t]
            text = C.ACHIEVEMENT_TEXT_ONCE.get(t, C.ACHIEVEMENT_TEXT[t]) if param == "1" else C.ACHIEVEMENT_TEXT[t]
            rows.append({"id": 900001 + t, "category": 0, "type": t, "param": param,
                         "text": text, "reward": {"id": rid, "param": amount}})
        weekly = [(0, "5", 30), (1, "10", 30), (15, "50", 40), (3, "50", 30), (4, "50", 30), (5, "30", 30),
                  (8, "5", 40), (9, "5", 40), (11, "3000", 40), (14, "1", 50), (6, "3", 30), (7, "3", 30)]
        daily = [(0, "1", 10), (1, "2", 10), (15, "10", 15), (3, "5", 10), (4, "10", 10), (5, "5", 10),
                 (8, "1", 10), (9, "1", 10), (10, "1", 10), (11, "300", 10)]
        # Boss battles count only on the main list: no screen leads to one yet, and a weekly or
        # daily goal nobody can reach would block its chest.
        for i, (t, param, items) in enumerate(weekly):
            text = C.ACHIEVEMENT_TEXT_ONCE.get(t) if param == "1" else C.ACHIEVEMENT_TEXT[t]
            rows.append({"id": 900101 + i, "category": 1, "type": t, "param": param, "text": text,
                         "reward": {"id": 7, "param": items}})
        for i, (t, param, items) in enumerate(daily):
            text = C.ACHIEVEMENT_TEXT_ONCE.get(t) if param == "1" else C.ACHIEVEMENT_TEXT[t]
            rows.append({"id": 900201 + i, "category": 2, "type": t, "param": param, "text": text,
                         "reward": {"id": 8, "param": items}})
        if self.tiny:
            rows = [r for r in rows if r["id"] in (900001, 900016, 900013, 900101, 900103, 900201, 900203)]
        return rows

    def chests(self):
        # Coin and experience params are hours of idle earnings; emeralds are plain amounts.
        daily = [(20, [(1, 1), (6, 1)]), (50, [(2, 50), (5, 1)]), (80, [(1, 2), (4, 1), (2, 100)])]
        weekly = [(100, [(1, 4), (6, 3)]), (250, [(2, 200), (5, 3), (1, 4)]), (400, [(2, 500), (1, 8), (6, 6), (4, 4)])]
        rows = []
        for i, (count, rewards) in enumerate(weekly):
            rows.append({"id": 1000001 + i, "category": 1, "itemCount": count,
                         "rewards": [{"id": a, "param": b} for (a, b) in rewards]})
        for i, (count, rewards) in enumerate(daily):
            rows.append({"id": 1000011 + i, "category": 2, "itemCount": count,
                         "rewards": [{"id": a, "param": b} for (a, b) in rewards]})
        return rows

# ---------------------------------------------------------------------------------------------
# Checks of the rules the game relies on
# ---------------------------------------------------------------------------------------------

def id_type(i):
    if i < 1000:
        return "resource"
    blocks = [(100000, "hero"), (200000, "minion"), (300000, "equip"), (500000, "boss"), (600000, "bossbattle"),
              (700000, "tutorial"), (800000, "merge"), (900000, "achievement"), (1000000, "chest"), (1100000, "wave")]
    for base, name in blocks:
        if base <= i < base + 100000:
            return name
    return "undefined"

def slot_of(i):
    if id_type(i) != "equip":
        return -1
    s = (i - 300000) // 10000
    return s if s <= 5 else -1

TUTORIAL_STEPS_USED = [
    700001, 700002, 700003, 700004, 700010, 700011, 700020, 700021, 700030, 700040, 700041, 700042, 700043,
    700044, 700045, 700050, 700051, 700060, 700070, 700080, 700081, 700082, 700083, 700084, 700090, 700110,
    700111, 700112, 700113, 700114, 700115, 700120, 700130, 700131, 700132, 700133, 700134, 700135, 700136,
    700140, 700141, 700150, 700151, 700160, 700170]

def check(t, full):
    errors = []
    def err(msg):
        errors.append(msg)
    files = {k for k in t}
    def need_file(folder, name, who):
        if folder + "/" + name not in files:
            err("%s names %s/%s, which does not exist" % (who, folder, name))
    heroes, minions, equips = t["Heroes"]["heroList"], t["Minions"]["minionList"], t["Equips"]["equipList"]
    for kind, rows in (("hero", heroes), ("minion", minions), ("equip", equips)):
        seen = set()
        for r in rows:
            if id_type(r["id"]) != kind:
                err("%s %d is outside its id block" % (kind, r["id"]))
            if r["id"] in seen:
                err("%s %d appears twice" % (kind, r["id"]))
            seen.add(r["id"])
            need_file("GrowUp", r["growUpId"], "%s %d" % (kind, r["id"]))
            need_file("Rank", r["rankId"], "%s %d" % (kind, r["id"]))
            need_file("Costs", r["costId"], "%s %d" % (kind, r["id"]))
            if kind == "equip" and slot_of(r["id"]) != r["slot"]:
                err("equip %d has slot %d but its id says %d" % (r["id"], r["slot"], slot_of(r["id"])))
            if not 1 <= r["rank"] <= 5:
                err("%s %d has rank %d" % (kind, r["id"], r["rank"]))
    if not any(h["id"] == 100001 for h in heroes):
        err("hero 100001 is missing")
    mids = {m["id"] for m in minions}
    eids = {e["id"]: e for e in equips}
    for need in (200001, 200013):
        if need not in mids:
            err("minion %d is missing" % need)
    if eids.get(300001, {}).get("rank") != 1 or eids.get(300001, {}).get("slot") != 0:
        err("300001 must be a rank-1 sword")
    if not any(e["slot"] != 0 and e["rank"] == 1 for e in equips):
        err("no rank-1 non-sword equipment for the idle rewards")
    if full:
        if not {200000 + i for i in range(1, 14)} <= mids:
            err("minions 200001 to 200013 are not all present")
        if {m["rank"] for m in minions} != {1, 2, 3, 4, 5} or {m["attackRange"] for m in minions} != {0, 1, 2}:
            err("minions do not cover ranks 1-5 and the three ranges")
        for s in range(6):
            if sum(1 for e in equips if e["slot"] == s) < 4:
                err("fewer than 4 items in slot %d" % s)
    # Level, rank and cost files: rows without gaps, long enough for every maximum level.
    max_lv = {}
    for name in ("rank_character", "rank_equip"):
        rows = t["Rank/" + name]["rankList"]
        if [r["rank"] for r in rows] != list(range(1, len(rows) + 1)):
            err("rank file %s has gaps" % name)
        max_lv[name] = max(r["maxLv"] for r in rows)
        if any(r["rate"] <= 0 or r["maxLv"] < 1 for r in rows):
            err("rank file %s has a non-positive rate or maxLv" % name)
    for name in ("growup_character", "growup_equip"):
        rows = t["GrowUp/" + name]["dataList"]
        if [r["lv"] for r in rows] != list(range(1, len(rows) + 1)):
            err("growth file %s has gaps" % name)
    for key, v in t.items():
        if key.startswith("Costs/"):
            rows = v["costList"]
            if [r["lv"] for r in rows] != list(range(1, len(rows) + 1)):
                err("cost file %s has gaps" % key)
    for kind, rows in (("hero", heroes), ("minion", minions), ("equip", equips)):
        for r in rows:
            mx = max_lv[r["rankId"]]
            if r["id"] == 100001:
                mx = t["Rank/" + r["rankId"]]["rankList"][0]["maxLv"]
            if len(t["GrowUp/" + r["growUpId"]]["dataList"]) < mx:
                err("growth file %s is shorter than level %d of %s %d" % (r["growUpId"], mx, kind, r["id"]))
            if len(t["Costs/" + r["costId"]]["costList"]) < mx:
                err("cost file %s is shorter than level %d of %s %d" % (r["costId"], mx, kind, r["id"]))
    # Bosses, waves, quests, boss battles.
    boss = t["Boss"]
    need_file("GrowUp", boss["growUpId"], "the boss table")
    need_file("Rank", boss["rankUpId"], "the boss table")
    entity_ids = {b["boss"]["id"] for b in boss["bossDataList"]}
    for b in boss["bossDataList"]:
        if id_type(b["id"]) != "boss":
            err("boss %d is outside its id block" % b["id"])
        need_file("Rank", b["rankId"], "boss %d" % b["id"])
    if 500011 not in entity_ids:
        err("the tutorial raider 500011 is missing")
    boss_lv_cap = len(t["GrowUp/" + boss["growUpId"]]["dataList"])
    waves = t["Waves"]["waveList"]
    by_pos = {}
    ids = set()
    for r in waves:
        if id_type(r["id"]) != "wave" or (r["id"] // 100) % 100 != r["wave"]:
            err("wave row %d: id outside the block or not matching wave %d" % (r["id"], r["wave"]))
        if r["id"] in ids:
            err("wave row %d appears twice" % r["id"])
        ids.add(r["id"])
        if r["bossId"] not in entity_ids:
            err("wave row %d names attacker %d, which the boss table lacks" % (r["id"], r["bossId"]))
        if r["delay"] < 0 or r["spawnPosType"] not in (0, 1, 2, 3):
            err("wave row %d has a bad delay or spawn side" % r["id"])
        if not 1 <= r["lv"] <= boss_lv_cap:
            err("wave row %d level %d is beyond the attacker level table" % (r["id"], r["lv"]))
        by_pos.setdefault((r["zone"], r["wave"]), []).append(r)
    quests = t["Quest"]["dataList"]
    qpos = [(q["zone"], q["stage"]) for q in quests]
    zones = sorted({z for (z, _) in qpos})
    if zones != list(range(1, len(zones) + 1)):
        err("quest zones have gaps")
    for z in zones:
        stages = sorted(s for (zz, s) in qpos if zz == z)
        if stages != list(range(1, len(stages) + 1)):
            err("quest stages of zone %d have gaps" % z)
        last = max(stages)
        if max(w for (zz, w) in by_pos if zz == z) != last:
            err("zone %d: the last wave and the last quest stage differ" % z)
        lastq = [q for q in quests if q["zone"] == z and q["stage"] == last][0]
        if not any(slot_of(r["id"]) == 0 for r in lastq["rewards"]):
            err("zone %d: its last stage gives no sword" % z)
        for s in stages:
            if s % 10 == 0 or s == last:
                rows = sorted(by_pos.get((z, s), []), key=lambda r: r["sequence"])
                if not rows or not rows[-1]["isBoss"]:
                    err("zone %d wave %d is not closed by a boss row" % (z, s))
    if len(set(qpos)) != len(qpos):
        err("quest positions appear twice")
    for pos in qpos:
        if pos not in by_pos:
            err("quest position %s has no wave rows" % (pos,))
    for pos in by_pos:
        if pos not in set(qpos):
            err("wave position %s has no quest row" % (pos,))
    for q in quests:
        for r in q["rewards"]:
            k = id_type(r["id"])
            if k == "resource" and not 1 <= r["id"] <= 8 or k not in ("resource", "minion", "equip"):
                err("quest %d-%d grants %d, which cannot be granted" % (q["zone"], q["stage"], r["id"]))
            if k == "minion" and r["id"] not in mids or k == "equip" and r["id"] not in eids:
                err("quest %d-%d grants unknown unit %d" % (q["zone"], q["stage"], r["id"]))
    bb = {(b["zone"], b["stage"]): b for b in t["BossBattle"]["bossBattleDatalist"]}
    qrow = {(q["zone"], q["stage"]): q for q in quests}
    for pos in qpos:
        if pos not in bb:
            err("boss battle %s is missing" % (pos,))
        else:
            for m in [bb[pos]["boss"]] + bb[pos]["minions"]:
                if m["id"] not in entity_ids:
                    err("boss battle %s names unknown attacker %d" % (pos, m["id"]))
            if bb[pos]["boss"]["lv"] != qrow[pos]["bossLv"]:
                err("boss battle %s fights a level %d boss, its quest row shows level %d"
                    % (pos, bb[pos]["boss"]["lv"], qrow[pos]["bossLv"]))
    off = {(r["zone"], r["stage"]) for r in t["OfflineEarning"]["dataList"]}
    for pos in qpos:
        if pos not in off:
            err("offline earning row %s is missing" % (pos,))
    for r in t["OfflineEarning"]["dataList"]:
        if len(r["equipRates"]) < 1 or sum(r["equipRates"]) <= 0 or min(r["equipRates"]) < 0:
            err("offline earning row %d-%d has no rank weights" % (r["zone"], r["stage"]))
    tut = {r["id"] for r in t["Tutorial"]["list"]}
    for s in TUTORIAL_STEPS_USED:
        if s not in tut:
            err("tutorial step %d has no row" % s)
    for r in t["Tutorial"]["list"]:
        if id_type(r["id"]) != "tutorial":
            err("tutorial row %d is outside its id block" % r["id"])
    gacha = t["Gacha"]["dataList"]
    if not gacha or any(g["prob"] <= 0 for g in gacha):
        err("gacha weights must be positive")
    res = [r["id"] for r in t["Resources"]["resourceList"]]
    if sorted(res) != list(range(1, 9)):
        err("resources 1 to 8 are not all present")
    pl = t["PlayerLv"]["dataList"]
    if [r["lv"] for r in pl] != list(range(1, len(pl) + 1)) or any(r["exp"] <= 0 for r in pl):
        err("player levels have gaps or a zero need")
    if any(not 0 < v < 2 ** 31 for r in pl for v in (r["exp"], r["reward"]["param"])):
        err("a player level's need or reward does not fit a 32-bit amount")
    if full and len(pl) < 50:
        err("fewer than 50 player levels")
    ach = t["Achievement"]["dataList"]
    for a in ach:
        if id_type(a["id"]) != "achievement" or not a["param"].isdigit() or int(a["param"]) <= 0:
            err("achievement %d: bad id or target" % a["id"])
        if "{0}" not in a["text"] and int(a["param"]) != 1:
            err("achievement %d: its text does not show the target" % a["id"])
    if {a["category"] for a in ach} != {0, 1, 2}:
        err("achievements do not cover the three categories")
    if full and {a["type"] for a in ach} != set(range(16)):
        err("achievements do not cover every type")
    for c in t["AchievementReward"]["dataList"]:
        if id_type(c["id"]) != "chest" or c["category"] not in (1, 2) or c["itemCount"] <= 0:
            err("chest %d: bad id, category or item count" % c["id"])
        for r in c["rewards"]:
            if r["id"] not in (1, 2, 3, 4, 5, 6) or r["param"] <= 0:
                err("chest %d holds a reward the chests cannot pay" % c["id"])
    for m in t["Merge"]["mergeList"]:
        need_file("Costs", m["costId"], "merge %d" % m["id"])
    return errors

# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------

def dump(obj):
    """One record per line: small diffs when the balance is retuned."""
    parts = []
    for key, value in obj.items():
        if isinstance(value, list):
            inner = ",\n".join("    " + json.dumps(v, ensure_ascii=False, separators=(", ", ": ")) for v in value)
            parts.append('  %s: [\n%s\n  ]' % (json.dumps(key), inner) if value else '  %s: []' % json.dumps(key))
        else:
            parts.append("  %s: %s" % (json.dumps(key), json.dumps(value, ensure_ascii=False)))
    return "{\n" + ",\n".join(parts) + "\n}\n"

def write_set(masters, folder, full):
    tables = masters.tables()
    errors = check(tables, full)
    if errors:
        for e in errors:
            print("error: %s: %s" % (os.path.relpath(folder, REPO), e))
        return False
    for key, obj in sorted(tables.items()):
        path = os.path.join(folder, key + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = dump(obj)
        json.loads(text)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("%s: %d files" % (os.path.relpath(folder, REPO), len(tables)))
    return True

def main(argv):
    game = Masters(ZONES, WAVES)
    tiny = Masters(2, 3, tiny=True)
    ok = write_set(game, os.path.join(REPO, "resources", "MasterData"), True)
    ok = write_set(tiny, os.path.join(REPO, "tests", "fixtures", "MasterData"), False) and ok
    if "--report" in argv:
        for label, idle, gacha in (("plays with short breaks", 240, True), ("never idles", 0, True),
                                   ("never opens a chest", 240, False), ("neither", 0, False)):
            worst, where, retries = game.stress(idle, gacha)
            print("player who %-24s hardest wave %s at %.2f, at most %d retries" % (label, where, worst, retries))
        print("zone wave  lv  need  hero  minion levels                 owned plv  coins")
        for (z, w, lv, ratio, hero, mins, owned, plv, coin) in game.report:
            print("%4d %4d %3d  %4.2f  %4d  %-30s %5d %3d %6d" % (z, w, lv, ratio, hero, ",".join(map(str, mins)),
                                                               owned, plv, coin))
    return 0 if ok else 1

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
