#!/usr/bin/env python3
"""tools/trace_watch.py on small hand-made traces: a calm game passes, and each broken rule
fails with its own message. The scenes' caterpillar data comes from tests/fixtures/watch:
scene 1 is of type 1, scene 2 (its manager in an included part) of type 2 with
totalCatter 1.
Usage: test_trace_watch.py ROOT"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
WATCH = os.path.join(ROOT, "tools", "trace_watch.py")
DATA = os.path.join(ROOT, "tests", "fixtures", "watch")

LEVEL1 = {"totalBee1": 2, "totalBee2": 0, "totalBee3": 0, "totalBee4": 0, "totalButter": 0,
          "totalCatterRow1": 1, "totalCatterRow2": 0, "totalCatterRow3": 0}
LEVEL19 = {"totalBee1": 3, "totalBee2": 3, "totalBee3": 2, "totalBee4": 2, "totalButter": 2,
           "totalCatterRow1": 2, "totalCatterRow2": 2, "totalCatterRow3": 2}
ONE_EACH = {"KingGrumboController": 1, "PlayerController": 1, "SpriteRenderer": 9}


def state(f, **changed):
    s = {"f": f, "ev": "state", "score": 500, "topScore": 0, "numLevel": 1, "lifeNum": 3,
         "timeDown": 8000, "numBee1": 0, "numBee2": 0, "numBee3": 0, "numBee4": 0,
         "numButter": 0, "numCatter": 0, "numCatterRow1": 0, "numCatterRow2": 0,
         "numCatterRow3": 0}
    s.update(changed)
    return s


def scene(f, n, census=ONE_EACH):
    events = [{"f": f, "ev": "scene", "n": n}]
    if census is not None:
        events.append(dict({"f": f, "ev": "objects"}, **census))
    return events + [{"f": f, "ev": "player", "x": 0, "y": -2.9, "frame": 0},
                     {"f": f, "ev": "ape", "y": 2.6, "pose": 8}]


def zone(f, kind="BeeController1"):
    return {"f": f, "ev": "enemy", "kind": kind, "id": 90 + f, "what": "removed", "why": "zone"}


def limits(f, row):
    return dict({"f": f, "ev": "limits"}, **row)


def game(*events, n=1, census=ONE_EACH, row=LEVEL1):
    """The title, then level scene `n` with its limits and first state, then `events`."""
    return ([{"f": 0, "ev": "scene", "n": 0}] + scene(1, n, census) +
            [limits(1, row), state(1)] + list(events) + [state(600)])


def game_over_after_level19(count, zoned, kind="BeeController1", *after):
    """A lost game at the last row's limits, then a new game at level 1's lower limits,
    with the bee-1 count held at `count` after `zoned` zone removals."""
    return game(state(5, numLevel=19), *[zone(10 + i, kind) for i in range(zoned)],
                state(20, numBee1=count, numLevel=19),
                state(30, numBee1=count, numLevel=19, lifeNum=0),
                limits(40, LEVEL1), state(40, numBee1=count), *after, row=LEVEL19)


CASES = [
    # name, trace, the failure's words (None: passes)
    ("a calm game", game(state(5, numBee1=2, numCatterRow1=1, numCatter=1)), None),
    ("lives above 3", game(state(5, lifeNum=4)), "lives 4 outside 0..3"),
    ("score falls", game(state(5, score=900), state(6, score=800)),
     "score fell from 900 to 800"),
    ("destroyed twice", game({"f": 5, "ev": "spawn", "name": "Bee", "id": 7},
                             {"f": 6, "ev": "destroy", "name": "Bee", "id": 7},
                             {"f": 7, "ev": "destroy", "name": "Bee", "id": 8}),
     "'Bee' destroyed more often than spawned"),
    ("two players", game(census=dict(ONE_EACH, PlayerController=2)),
     "scene 1 loaded with 2 player objects, not 1"),
    ("no ape", game(census={"PlayerController": 1}), "scene 1 loaded with 0 ape objects"),
    ("no census", game(census=None), "scene 1 loaded with no count of its objects"),
    ("a count below 0", game(state(5, numButter=-1)), "numButter -1 below 0"),
    ("a row below 0", game(state(5, numCatterRow2=-1)), "numCatterRow2 -1 below 0"),
    ("bees above their limit", game(state(5, numBee1=3)), "numBee1 3 above totalBee1 2"),
    ("a row above its limit", game(state(5, numCatterRow1=2, numCatter=2)),
     "numCatterRow1 2 above totalCatterRow1 1"),
    ("zone removals of one kind at its limit", game(zone(4), zone(4), state(5, numBee1=2)),
     None),
    ("zone removals never lift the limit itself",
     game(zone(4), zone(4), zone(4), state(5, numBee1=3)), "numBee1 3 above totalBee1 2"),
    ("a count held up by zone removals after the limits fall",
     game_over_after_level19(3, 3), None),
    ("held up by more than the zone removals", game_over_after_level19(3, 2),
     "numBee1 3 above totalBee1 2 and the 2 removed by zones"),
    ("rising while above the limits", game_over_after_level19(3, 3, "BeeController1", state(50, numBee1=4)),
     "numBee1 4 above totalBee1 2"),
    ("zone removals of another kind", game_over_after_level19(3, 3, "ButterController"),
     "numBee1 3 above totalBee1 2"),
    ("zone removals forgotten once the count is cleared",
     game(zone(4), zone(4), zone(4), state(5, numBee1=3, numLevel=19), state(6, numLevel=19),
          limits(7, LEVEL1), state(7, numBee1=3), row=LEVEL19),
     "numBee1 3 above totalBee1 2"),
    ("caterpillars within the rows' limits", game(state(5, numCatter=6), row=LEVEL19), None),
    ("caterpillars above the rows' limits", game(state(5, numCatter=7), row=LEVEL19),
     "numCatter 7 above 6 (the rows' limits)"),
    ("type 2: totalCatter, one over, and rows 2 and 3",
     game(state(5, numCatter=6), n=2, row=LEVEL19), None),
    ("type 2: above them", game(state(5, numCatter=7), n=2, row=LEVEL19),
     "numCatter 7 above 6 (totalCatter 1 + 1 and rows 2, 3)"),
]


def watch(events):
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
        f.write("".join(json.dumps(e) + "\n" for e in events))
    try:
        return subprocess.run([sys.executable, WATCH, "--data", DATA, f.name],
                              capture_output=True, text=True)
    finally:
        os.unlink(f.name)


# A stand-in for the game: 90 s of game time, one state a second, each written after the
# process has kept GROW kB more (pages touched), with a short pause so the watcher keeps up.
GROWING_GAME = """
import json, sys, time
grow, kept = int(sys.argv[1]), []
print(json.dumps({"f": 0, "ev": "scene", "n": 0}), flush=True)
for second in range(1, 91):
    kept.append(bytearray(b"x" * grow * 1024))
    print(json.dumps(%s), flush=True)
    time.sleep(0.01)
"""


def watch_memory(grow_kb):
    state_at = json.dumps(state(0)).replace('"f": 0', '"f": second * 60')
    game = subprocess.Popen([sys.executable, "-c", GROWING_GAME % state_at, str(grow_kb)],
                            stdout=subprocess.PIPE)
    run = subprocess.run([sys.executable, WATCH, "--data", DATA, "--memory", str(game.pid)],
                         stdin=game.stdout, capture_output=True, text=True)
    game.wait()
    return run


class TraceWatchTest(unittest.TestCase):
    def test_memory_is_sampled_by_game_time_and_growth_fails(self):
        calm = watch_memory(0)
        self.assertEqual(calm.returncode, 0, calm.stderr)
        total = json.loads(calm.stdout.splitlines()[-1])
        self.assertEqual(total["rss_samples"], 81)  # seconds 10 to 90 of game time
        leak = watch_memory(1024)  # 1 MB more every second of game time
        self.assertEqual(leak.returncode, 1, leak.stdout)
        self.assertIn("memory grew", leak.stderr)

    def test_cases(self):
        for name, events, words in CASES:
            with self.subTest(name):
                run = watch(events)
                if words is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertGreater(json.loads(run.stdout.splitlines()[-1])["games"], 0)
                else:
                    self.assertEqual(run.returncode, 1, run.stdout)
                    self.assertIn(words, run.stderr)


if __name__ == "__main__":
    unittest.main()
