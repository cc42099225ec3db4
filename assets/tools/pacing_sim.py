#!/usr/bin/env python3
"""Plays Tombvale's economy with a simple model player and prints when each grave,
area and area level is bought, to check the prices in assets/data against the pacing
written down in assets/README.md ("Economy and pacing").

    python3 assets/tools/pacing_sim.py [--days 60] [--data assets/data] [--check]

The rules are the game's own (game/state/DataManager): follower price
AREA_UNLOCK_POINT[i] * 1.16^n, production n * AREA_DEFULT_POINT[i] * MAGNIFICATION[level],
tap points TAP_DEFULT_POINT[main level], 40 % of production while the game is closed.
Grave and area-level prices are read from grave.plist and area.plist.

The model player:
  - plays three sessions a day (08:00, 13:00, 21:00) of 10 minutes, tapping the wooden
    fish 3 times a second for the first 5 minutes; the very first session lasts 30
    minutes, all of it tapping (new players play hard);
  - one wandering soul every 10 s pays one tap while the game is open;
  - saves up for the next grave once the taps allow it and it costs at most two hours
    of income; otherwise buys whatever pays for itself soonest (followers, unlocking the
    next area, area levels);
  - ignores items, fevers and the robber (together they move the result by a few percent).

--check exits non-zero when a grave lands outside the window the README promises.
"""
import argparse
import math
import os
import plistlib
import sys

MAIN_UNLOCK_TAP_NUM = [0, 100, 500, 1200, 2000, 3000, 4000, 6000, 7000, 8800]
TAP_DEFULT_POINT = [1, 10, 100, 500, 1000, 5000, 10000, 50000, 100000, 1000000]
MAGNIFICATION = [1, 2, 5, 100]
AREA_UNLOCK_POINT = [15, 100, 1600, 12000, 55000, 226000, 780000, 3100000, 83000000, 460000000]
AREA_DEFULT_POINT = [0.10000000149011612, 0.5, 2.0, 5.0, 20.0, 50.0, 200.0, 999.0, 9999.0, 99999.0]
GROWTH = 1.159999966621399
POINT_MAX = 18446744073709551615

TAPS_PER_SECOND = 3.0
STEP = 10  # seconds between the model player's looks at the shop
SESSIONS = [8 * 3600, 13 * 3600, 21 * 3600]
SESSION_LENGTH = 600
TAPPING_LENGTH = 300
FIRST_SESSION_LENGTH = 1800
SAVE_UP_HOURS = 2.0

# When each grave should be bought: (earliest, latest) in hours of the player's life.
PACING = {
    1: (0.0, 0.1),        # within the first six minutes
    2: (0.05, 0.5),       # still in the first session
    3: (0.25, 24.0),      # the first day
    4: (12.0, 72.0),      # day one to three
    5: (24.0, 24.0 * 6),  # the first week
    6: (24.0 * 3, 24.0 * 12),
    7: (24.0 * 6, 24.0 * 21),
    8: (24.0 * 10, 24.0 * 35),
    9: (24.0 * 21, 24.0 * 60),  # three weeks to two months
}


def follower_price(area, n):
    if n > 999:
        return None
    if n <= 0:
        return AREA_UNLOCK_POINT[area]
    return min(int(AREA_UNLOCK_POINT[area] * GROWTH ** n), POINT_MAX)


class Player:
    def __init__(self, graves, areas):
        self.grave_price = [int(g["price"]) for g in graves]
        self.level_price = [[int(a[str(k)]["price"]) for k in range(4)] for a in areas]
        self.points = 15  # the tutorial's gift, spent on the first follower
        self.taps = 0
        self.main_lv = 0
        self.num = [0] * 10
        self.lv = [0] * 10
        self.unlocked = -1
        self.log = []
        self.daily = []  # (day, production, balance, main level) at the end of each day

    def pps(self):
        return sum(self.num[i] * AREA_DEFULT_POINT[i] * MAGNIFICATION[self.lv[i] - 1]
                   for i in range(self.unlocked + 1))

    def tap_point(self):
        return TAP_DEFULT_POINT[self.main_lv]

    def options(self):
        """(price, gain in points per second, label, action) of every purchase open now."""
        out = []
        for i in range(min(self.unlocked + 2, 10)):
            price = follower_price(i, self.num[i])
            if price is None:
                continue
            gain = AREA_DEFULT_POINT[i] * MAGNIFICATION[max(self.lv[i], 1) - 1]
            out.append((price, gain, "follower", i))
            if i <= self.unlocked and self.lv[i] < 4:
                need = {1: 20, 2: 100}.get(self.lv[i], 0)
                if self.num[i] >= need:
                    gain = self.num[i] * AREA_DEFULT_POINT[i] * (MAGNIFICATION[self.lv[i]] - MAGNIFICATION[self.lv[i] - 1])
                    out.append((self.level_price[i][self.lv[i]], gain, "level", i))
        return out

    def daily_tap_income(self):
        """Tap points per second averaged over a day of the model player's sessions."""
        return TAPS_PER_SECOND * TAPPING_LENGTH * len(SESSIONS) * self.tap_point() / 86400

    def next_grave(self):
        g = self.main_lv + 1
        if g > 9 or self.taps < MAIN_UNLOCK_TAP_NUM[g]:
            return None
        if g == 9 and self.unlocked < 9:
            return None
        return g

    def shop(self, t, income_per_second):
        while True:
            g = self.next_grave()
            if g is not None:
                price = self.grave_price[g]
                if self.points >= price:
                    self.points -= price
                    self.main_lv = g
                    self.log.append((t, "grave %d" % g))
                    continue
                if price <= income_per_second * SAVE_UP_HOURS * 3600:
                    return  # saving up for the grave
            best = min(self.options(), key=lambda o: o[0] / o[1], default=None)
            if best is None or best[0] > self.points:
                return
            price, _, kind, i = best
            self.points -= price
            if kind == "follower":
                if self.num[i] == 0:
                    self.unlocked = i
                    self.lv[i] = 1
                    self.log.append((t, "area %d" % i))
                self.num[i] += 1
            else:
                self.lv[i] += 1
                self.log.append((t, "area %d level %d" % (i, self.lv[i])))

    def play(self, days):
        t = 0
        last = 0
        for day in range(days):
            for s, start in enumerate(SESSIONS):
                begin = day * 86400 + start
                if day == 0 and s == 0:
                    begin, length, tapping = 0, FIRST_SESSION_LENGTH, FIRST_SESSION_LENGTH
                else:
                    length, tapping = SESSION_LENGTH, TAPPING_LENGTH
                    self.points += int(self.pps() * (begin - last) * 0.4)  # away
                for step in range(0, length, STEP):
                    t = begin + step
                    taps = TAPS_PER_SECOND * STEP if step < tapping else 0
                    self.taps += int(taps)
                    tap_income = (taps + STEP / 10) * self.tap_point()
                    self.points += int(self.pps() * STEP + tap_income)
                    self.shop(t, self.pps() + self.daily_tap_income())
                last = begin + length
            self.daily.append((day + 1, self.pps(), self.points, self.main_lv))


def hours(t):
    if t < 3600:
        return "%5.1f min" % (t / 60)
    if t < 86400 * 2:
        return "%5.1f h  " % (t / 3600)
    return "%5.1f days" % (t / 86400)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=60)
    parser.add_argument("--data", default=os.path.join(here, "..", "data"))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--daily", action="store_true", help="also print production at the end of each day")
    args = parser.parse_args()
    with open(os.path.join(args.data, "grave.plist"), "rb") as f:
        graves = plistlib.load(f)
    with open(os.path.join(args.data, "area.plist"), "rb") as f:
        areas = plistlib.load(f)

    player = Player(graves, areas)
    player.play(args.days)
    for t, what in player.log:
        print("%s  %s" % (hours(t), what))
    if args.daily:
        for day, pps, points, lv in player.daily:
            print("day %3d: %14.0f points per second, balance %d, main level %d" % (day, pps, points, lv))
    print("after %d days: %.0f points per second, main level %d, %d taps"
          % (args.days, player.pps(), player.main_lv, player.taps))

    if args.check:
        bought = {int(w.split()[1]): t / 3600 for t, w in player.log if w.startswith("grave")}
        bad = []
        for g, (lo, hi) in PACING.items():
            if g not in bought or not lo <= bought[g] <= hi:
                bad.append("grave %d at %s h, wanted %s to %s h" % (g, bought.get(g, "never"), lo, hi))
        for line in bad:
            print("PACING:", line, file=sys.stderr)
        return 1 if bad else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
