#!/usr/bin/env python3
"""Reads a game's trace (JSON Lines) as it is written and checks what must always hold:
lives within 0..3, the score never falling within a game, no object of a spawned kind
destroyed more often than it was spawned, exactly one player and one ape in each level
scene as it loads, every level scene showing them, and the live counts never below 0 nor
above their limits. Prints one summary line per game and a JSON total on the last line;
exits 1 on the first broken rule, naming the frame.

The limits: the level's flyer and caterpillar-row limits as the "limits" event reports
them, and for all caterpillars of a scene the scene's own data (its type and, in type 2,
its `totalCatter`), read from the data folder. A flyer that a clean-up zone removed keeps
its kind's count raised until the counts are cleared at the next level, so after the
limits fall (a new game after a lost one) a count may stay above them, but never above
the number of such flyers, and it cannot rise while it is above them.

A game starts at a level scene loaded from the title (scene 0) and ends when its last
life is lost (the state then starts afresh) or at the next title.

With --memory PID it also samples the memory (VmRSS) of the process writing the trace,
once per second of game time as the trace reaches it, leaving out the first 10 s of
start-up, and fails when the last quarter of the samples is more than 10 % above the
first (given 8 samples or more). Sampling by the trace's frames, not by wall time, keeps
a short game in a fast build as well sampled as a long one.
Usage: trace_watch.py [--data DIR] [--memory PID] [TRACE]   (default: the game's data
folder; standard input)
"""
import argparse
import json
import os
import sys
from collections import Counter

LEVEL_SCENES = {1, 2, 3, 4}
FRAMES_PER_SECOND = 60
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
# Each flyer kind's live count, its limit, and the component named in its "enemy" events.
FLYER_COUNTS = {"numBee1": ("totalBee1", "BeeController1"),
                "numBee2": ("totalBee2", "BeeController2"),
                "numBee3": ("totalBee3", "BeeController3"),
                "numBee4": ("totalBee4", "BeeController4"),
                "numButter": ("totalButter", "ButterController")}
ROW_COUNTS = {"numCatterRow1": "totalCatterRow1",
              "numCatterRow2": "totalCatterRow2",
              "numCatterRow3": "totalCatterRow3"}
# Exactly one object of each in a level scene as it loads.
SINGLES = {"player": "PlayerController", "ape": "KingGrumboController"}


def scene_catters(data, n):
    """Scene n's type and its `totalCatter`, from its GameManagerController (scene file or
    included parts); None when the scene has none."""
    def objects(node):
        for o in node.get("objects", []):
            yield o
            yield from objects({"objects": o.get("children", [])})

    scene = json.load(open(os.path.join(data, "scenes", f"scene{n}.json")))
    parts = [scene] + [json.load(open(os.path.join(data, "scenes", "parts", f"{p}.json")))
                       for p in scene.get("include", [])]
    for part in parts:
        for o in objects(part):
            for c in o.get("components", []):
                if c.get("type") == "GameManagerController":
                    return c.get("scenesNumber", 0), c.get("totalCatter", 0)
    return None


class Watch:
    def __init__(self, data=DATA):
        self.data = data
        self.limits = None       # the last "limits" event
        self.zoned = Counter()   # per flyer count: flyers a zone removed since it was cleared
        self.before = {}         # per flyer count: its value in the last state
        self.catters = None      # this scene's type and totalCatter
        self.games = []          # finished games: dicts of level, score, lives lost, won levels
        self.game = None
        self.scene = None
        self.scene_seen = set()  # kinds of events met since the scene loaded
        self.live = Counter()    # spawned minus destroyed, per name of a spawned kind
        self.spawned_kinds = set()
        self.frame = 0
        self.scenes = set()      # scene numbers loaded
        self.won = Counter()     # level number: times won
        self.played = Counter()  # level number: times played

    def fail(self, why):
        print(f"trace_watch: frame {self.frame}: {why}", file=sys.stderr)
        sys.exit(1)

    def end_scene(self):
        if self.scene in LEVEL_SCENES and self.game is not None:
            for kind in SINGLES:
                if kind not in self.scene_seen:
                    self.fail(f"scene {self.scene} ended without showing its {kind}")
            if "objects" not in self.scene_seen:
                self.fail(f"scene {self.scene} loaded with no count of its objects")

    def census(self, e):
        if self.scene not in LEVEL_SCENES:
            return
        for kind, component in SINGLES.items():
            if e.get(component, 0) != 1:
                self.fail(f"scene {self.scene} loaded with {e.get(component, 0)} {kind} "
                          "objects, not 1")

    def counts(self, e):
        """Every live count within 0 and its limit (see the module's note on the zones)."""
        for count in list(FLYER_COUNTS) + list(ROW_COUNTS) + ["numCatter"]:
            if e[count] < 0:
                self.fail(f"{count} {e[count]} below 0")
        if self.limits is None:
            return
        for count, (limit, _) in FLYER_COUNTS.items():
            n, most, before = e[count], self.limits[limit], self.before.get(count, 0)
            self.before[count] = n
            if n == 0:
                self.zoned[count] = 0
            if n <= most:
                continue
            if n > before:  # a spawn, which needs the count below the limit
                self.fail(f"{count} {n} above {limit} {most}")
            if n > self.zoned[count]:
                self.fail(f"{count} {n} above {limit} {most} and the {self.zoned[count]} "
                          "removed by zones")
        for count, limit in ROW_COUNTS.items():
            if e[count] > self.limits[limit]:
                self.fail(f"{count} {e[count]} above {limit} {self.limits[limit]}")
        if self.catters is not None:
            self.catter_total(e["numCatter"])

    def catter_total(self, n):
        """All of a scene's caterpillars: the rows' limits, except that in a type-2 scene
        the row-1 spawners stop at the scene's totalCatter instead. They look at a flag
        that is brought up to date once a frame, so both may release one in the frame that
        reaches it: one over."""
        kind, total = self.catters
        rows = [self.limits[limit] for limit in ROW_COUNTS.values()]
        if kind == 2:
            most, why = total + 1 + rows[1] + rows[2], f"totalCatter {total} + 1 and rows 2, 3"
        elif kind in (1, 3):
            most, why = sum(rows), "the rows' limits"
        else:
            most, why = 0, f"scene type {kind}"
        if n > most:
            self.fail(f"numCatter {n} above {most} ({why})")

    def end_game(self, cut_off=False):
        if self.game is not None and self.game["frames"] == 0:
            self.played[self.game["level"]] -= 1  # begun and ended in one frame: no game
            self.game = None
            return
        if self.game is not None and cut_off:
            self.played[self.game["level"]] -= 1  # neither won nor lost: the run ended
        if self.game is not None and self.game["frames"] > 0:
            self.games.append(self.game)
            print("game {n}: level {level}, score {score}, lives lost {lost}, "
                  "{seconds:.0f} s".format(n=len(self.games), seconds=self.game["frames"] /
                                           FRAMES_PER_SECOND, **self.game))
        self.game = None

    def start_game(self):
        self.game = {"start": self.frame, "frames": 0, "level": 1, "score": 0, "lives": 3,
                     "lost": 0}
        self.played[1] += 1

    def event(self, e):
        self.frame = e.get("f", self.frame)
        ev = e.get("ev")
        if self.game is not None:
            self.game["frames"] = self.frame - self.game["start"]
        if ev == "scene":
            self.end_scene()
            n = e["n"]
            self.scenes.add(n)
            if n == 0:
                self.end_game()
            elif self.game is None:
                self.start_game()
            self.scene, self.scene_seen = n, set()
            self.catters = scene_catters(self.data, n) if n in LEVEL_SCENES else None
        self.scene_seen.add(ev)
        if ev == "state":
            self.state(e)
            self.counts(e)
        elif ev == "limits":
            self.limits = e
        elif ev == "objects":
            self.census(e)
        elif ev == "enemy" and e.get("why") == "zone":
            for count, (_, kind) in FLYER_COUNTS.items():
                if e["kind"] == kind:
                    self.zoned[count] += 1
        elif ev == "spawn":
            self.live[e["name"]] += 1
            self.spawned_kinds.add(e["name"])
        elif ev == "destroy" and e["name"] in self.spawned_kinds:
            self.live[e["name"]] -= 1
            if self.live[e["name"]] < 0:
                self.fail(f"'{e['name']}' destroyed more often than spawned")

    def state(self, e):
        lives, score, level = e["lifeNum"], e["score"], e["numLevel"]
        if not 0 <= lives <= 3:
            self.fail(f"lives {lives} outside 0..3")
        g = self.game
        if g is None:
            return
        if g["lives"] == 0 and lives > 0:  # the game over resets the state for the next game
            self.end_game()
            self.start_game()
            g = self.game
        if score < g["score"]:
            self.fail(f"score fell from {g['score']} to {score} within a game")
        if lives < g["lives"]:
            g["lost"] += g["lives"] - lives
        if level > g["level"]:
            self.zoned.clear()  # the next level starts with every count cleared
            self.won[g["level"]] += 1
            self.played[level] += 1
        g.update(score=score, lives=lives, level=level)

    def total(self):
        self.end_scene()
        self.end_game(cut_off=True)
        levels = sorted(set(self.played) | set(self.won))
        return {"games": len(self.games),
                "game_seconds": sum(g["frames"] for g in self.games) / FRAMES_PER_SECOND,
                "levels_reached": [g["level"] for g in self.games],
                "scores": [g["score"] for g in self.games],
                "played": {str(l): self.played[l] for l in levels if self.played[l]},
                "won": {str(l): self.won[l] for l in levels if self.played[l]},
                "scenes": sorted(self.scenes),
                "live_at_end": sum(v for v in self.live.values() if v > 0)}


class MemoryWatch:
    """The memory of process `pid`, sampled by the frames of its trace."""
    START_UP_FRAMES = 10 * FRAMES_PER_SECOND
    EVERY_FRAMES = FRAMES_PER_SECOND
    MOST_GROWTH = 10  # percent, last quarter against the first
    FEWEST_SAMPLES = 8

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # kB
        self.next = self.START_UP_FRAMES

    def at(self, frame):
        if frame < self.next:
            return
        self.next = frame + self.EVERY_FRAMES
        try:
            with open(f"/proc/{self.pid}/status") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        self.samples.append(int(line.split()[1]))
        except OSError:
            pass  # the process has ended

    def total(self):
        q = max(1, len(self.samples) // 4)
        first = sum(self.samples[:q]) / q if self.samples else 0
        last = sum(self.samples[-q:]) / q if self.samples else 0
        growth = (last - first) / first * 100 if first else 0
        return {"rss_samples": len(self.samples), "rss_first_kb": round(first),
                "rss_last_kb": round(last), "rss_growth_percent": round(growth, 1)}

    def problem(self):
        t = self.total()
        if t["rss_samples"] >= self.FEWEST_SAMPLES and t["rss_growth_percent"] > self.MOST_GROWTH:
            return (f"memory grew {t['rss_growth_percent']} % (first quarter {t['rss_first_kb']}"
                    f" kB, last {t['rss_last_kb']} kB, {t['rss_samples']} samples)")
        return None


def main():
    args = argparse.ArgumentParser(description="Checks a game's trace as it is written.")
    args.add_argument("--data", default=DATA, help="the data folder the game runs with")
    args.add_argument("--memory", type=int, metavar="PID",
                      help="also check the memory of the process writing the trace")
    args.add_argument("trace", nargs="?", help="the trace (default: standard input)")
    a = args.parse_args()
    src = open(a.trace) if a.trace else sys.stdin
    w = Watch(a.data)
    memory = MemoryWatch(a.memory) if a.memory else None
    for line in src:
        if line.strip():
            w.event(json.loads(line))
            if memory:
                memory.at(w.frame)
    total = w.total()
    if memory:
        total.update(memory.total())
        if memory.problem():
            print(json.dumps(total))
            w.fail(memory.problem())
    print(json.dumps(total))


if __name__ == "__main__":
    main()
