#!/usr/bin/env python3
"""Reads a game's trace (JSON Lines) as it is written and checks what must always hold:
lives within 0..3, the score never falling within a game, no object of a spawned kind
destroyed more often than it was spawned, every level scene showing its player and ape.
Prints one summary line per game and a JSON total on the last line; exits 1 on the first
broken rule, naming the frame.

A game starts at a level scene loaded from the title (scene 0) and ends when its last
life is lost (the state then starts afresh) or at the next title.
Usage: trace_watch.py [TRACE]   (default: standard input)
"""
import json
import sys
from collections import Counter

LEVEL_SCENES = {1, 2, 3, 4}
FRAMES_PER_SECOND = 60


class Watch:
    def __init__(self):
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
            for kind in ("player", "ape"):
                if kind not in self.scene_seen:
                    self.fail(f"scene {self.scene} ended without showing its {kind}")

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
        self.scene_seen.add(ev)
        if ev == "state":
            self.state(e)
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


def main():
    src = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    w = Watch()
    for line in src:
        if line.strip():
            w.event(json.loads(line))
    print(json.dumps(w.total()))


if __name__ == "__main__":
    main()
