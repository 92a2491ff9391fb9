#!/usr/bin/env python3
"""Measures the game against bare programs doing the same work and prints one table.

Usage: bench/goals.py [BUILD_DIR]   (default build/release, configured with GRUMBO_BENCH=ON)
On a shared machine run it pinned to one free core (taskset -c 1 bench/goals.py ...): every
program it starts, the X server included, then runs on that core alone.

Builds its own baselines from bench/bare/ (a bare SDL2 window-and-renderer program, the
same with SDL2_mixer and the game controllers, the same drawing as many copies a frame as
the game), runs the game and them side by side and prints each goal as a ratio. Runs the windowed cases under Xvfb (started here) and with SDL's
dummy video driver. Sound uses SDL's dummy audio driver throughout. The data folder is on
the real disk (/var/tmp), never a memory file system.
"""
import json, os, re, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release"))
GAME = os.path.join(BUILD, "grumbo")
BARE = tempfile.mkdtemp(prefix="grumbo-bare-")
DISK = tempfile.mkdtemp(prefix="grumbo-bench-", dir="/var/tmp")
FIVE_LEVELS = os.path.join(ROOT, "tests/fixtures/qa/five_levels.txt")
REPEATS = 3
LOAD_AT_START = os.getloadavg()[0]
STARTS = 15  # start-up timings are short and noisy: more of them


def build_baselines():
    def cc(src, out, libs, extra=()):
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs"] + libs, text=True).split() if libs else []
        subprocess.check_call(["g++", "-O2", "-std=c++20", os.path.join(ROOT, "bench/bare", src), "-o",
                               os.path.join(BARE, out)] + flags + list(extra))
    cc("window.cpp", "window", ["sdl2", "SDL2_mixer"])
    cc("first_present.cpp", "first_present.so", [], ["-shared", "-fPIC", "-ldl"])
    cc("count_copies.cpp", "count_copies.so", [], ["-shared", "-fPIC", "-ldl"])
    subprocess.check_call(["gcc", "-O2", os.path.join(ROOT, "bench/bare/peak.c"), "-o", os.path.join(BARE, "peak")])


def peak_kib(cmd, env=None):
    """Peak resident KiB of `cmd`, started from bench/bare/peak.c: a child forked from this
    script would count the script's own pages in its peak."""
    e = dict(os.environ, SDL_AUDIODRIVER="dummy", **(env or {}))
    p = subprocess.run([os.path.join(BARE, "peak")] + cmd, env=e, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        raise SystemExit(f"failed: {' '.join(cmd)}")
    return int(p.stderr.strip().splitlines()[-1].split()[1])


def run(cmd, env=None):
    """Wall seconds, CPU seconds and peak resident KiB of one child process (the peak
    counts this script's pages too: peak_kib gives the program's own)."""
    e = dict(os.environ, SDL_AUDIODRIVER="dummy", **(env or {}))
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, env=e, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = p.stdout.read()
    _, status, ru = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"failed: {' '.join(cmd)}")
    return wall, ru.ru_utime + ru.ru_stime, ru.ru_maxrss, out.decode()


def best(cmd, env=None, key=0):
    runs = [run(cmd, env) for _ in range(REPEATS)]
    return min(runs, key=lambda r: r[key])


def first_present(cmd, env):
    """Seconds from starting `cmd` to its first SDL_RenderPresent returning once its sound
    device is open (the game: once its data is read and checked and the menu drawn), where
    the preloaded bench/bare/first_present.cpp ends it; the same for the game and the bare
    program, so neither one's shutting down is counted."""
    mark = os.path.join(BARE, "first-present")
    e = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=os.path.join(BARE, "first_present.so"),
             FIRST_PRESENT_FILE=mark, **env)
    if os.path.exists(mark):
        os.remove(mark)
    t0 = time.monotonic()
    if subprocess.call(cmd, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) != 0:
        raise SystemExit(f"failed: {' '.join(cmd)}")
    with open(mark) as f:
        return float(f.read()) - t0


def median(values):
    v = sorted(values)
    return (v[(len(v) - 1) // 2] + v[len(v) // 2]) / 2


def game(args):
    data = tempfile.mkdtemp(dir=DISK)
    return [GAME] + args + ["--data-dir", data]


def copies_a_frame(cmd, env):
    """The game's texture copies a presented frame and their mean side in pixels, counted by
    the preloaded bench/bare/count_copies.cpp over a whole run."""
    counts = os.path.join(BARE, "copies")
    e = dict(env, LD_PRELOAD=os.path.join(BARE, "count_copies.so"), COUNT_COPIES_FILE=counts)
    run(cmd, e)
    presents, copies, area, _ = (float(v) for v in open(counts).read().split())
    return round(copies / presents), max(1, round((area / copies) ** 0.5))


def bench(name, pattern):
    """The median of five runs of each benchmark, by name. The runs of the game's benchmark
    and the bare one are shuffled together, so a slow spell of the machine falls on both."""
    out = subprocess.check_output([os.path.join(BUILD, name), f"--benchmark_filter={pattern}",
                                   "--benchmark_format=json", "--benchmark_min_time=0.3",
                                   "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                                   "--benchmark_enable_random_interleaving=true"],
                                  env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy"),
                                  text=True, stderr=subprocess.DEVNULL)
    return {b["run_name"]: b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}


class Xvfb:
    """An X server of our own on a display number it picks itself (other programs on the
    machine may hold any fixed one)."""
    def __enter__(self):
        read, write = os.pipe()
        self.p = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                   "-nolisten", "tcp"], pass_fds=(write,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()  # written once the server takes clients
        if not number:
            raise SystemExit("Xvfb did not start")
        return {"DISPLAY": ":" + number, "SDL_VIDEODRIVER": "x11"}

    def __exit__(self, *a):
        self.p.terminate()
        self.p.wait()


rows = []


def row(goal, game_value, bare_value, unit, limit, lower_is_better=True):
    ratio = game_value / bare_value if bare_value else float("inf")
    ok = ratio <= limit if lower_is_better else ratio >= limit
    rows.append((goal, f"{game_value:.4g} {unit}", f"{bare_value:.4g} {unit}", f"{ratio:.2f}",
                 ("<= " if lower_is_better else ">= ") + f"{limit:g}", "met" if ok else "NOT met"))


def main():
    build_baselines()
    dummy = {"SDL_VIDEODRIVER": "dummy"}
    bare = os.path.join(BARE, "window")

    # Headless 600 s play-through, data folder on the real disk. (There is no row against a
    # bare Box2D world here: the play-through's bodies, motion and contacts are not a bare
    # world's; the physics rows below compare the same steps.)
    wall, _, _, _ = best(game(["--headless", "--scene", "1", "--seconds", "600", "--seed", "1",
                               "--input", FIVE_LEVELS]))
    rtf = 600 / wall
    rows.append(("headless real-time factor, 600 s, real disk", f"{rtf:.0f}x", "", "", ">= 500x",
                 "met" if rtf >= 500 else "NOT met"))

    # Start-up to the drawn menu of the ready game (data checked, sound device and game
    # controllers open) against the bare window of the same size with the sound device and
    # the controllers open. Cold: an empty data folder (the first start, no kept clips);
    # warm: the player's later starts, after one warming run.
    with Xvfb() as x:
        for label, env in (("Xvfb", x), ("dummy driver", dummy)):
            start = lambda folder: [GAME, "--scene", "0", "--seconds", "1", "--data-dir", folder]
            first_present([bare, "first", "--mixer"], env)  # warms the server, not timed
            cold, cold_bare = [], []
            for _ in range(5):  # in turns with the bare program too
                cold.append(first_present(start(tempfile.mkdtemp(dir=DISK)), env))
                cold_bare.append(first_present([bare, "first", "--mixer"], env))
            warm = tempfile.mkdtemp(dir=DISK)
            run(start(warm), env)
            g, b = [], []
            for _ in range(STARTS):  # in turns, so a slow spell of the machine falls on both
                g.append(first_present(start(warm), env))
                b.append(first_present([bare, "first", "--mixer"], env))
            row(f"start-up to the drawn menu ({label}), warm, best", min(g) * 1000, min(b) * 1000,
                "ms", 1.3)
            row(f"start-up to the drawn menu ({label}), warm, median", median(g) * 1000,
                median(b) * 1000, "ms", 1.3)
            row(f"start-up to the drawn menu ({label}), cold, best of 5", min(cold) * 1000,
                min(cold_bare) * 1000, "ms", 1.5)
            row(f"start-up to the drawn menu ({label}), cold, median of 5", median(cold) * 1000,
                median(cold_bare) * 1000, "ms", 1.5)
            b = peak_kib([bare, "2", "--mixer"], env)
            g = peak_kib([GAME, "--scene", "1", "--seconds", "2", "--data-dir", warm], env)
            row(f"peak memory ({label}), scene 1 for 2 s, warm", g / 1024, b / 1024, "MiB", 1.5)
            g = peak_kib(game(["--scene", "1", "--seconds", "2"]), env)
            row(f"peak memory ({label}), first start, scene 1 for 2 s", g / 1024, b / 1024, "MiB", 1.5)
            if env is dummy:  # the bare window's peak is reached by its first frame
                # The first game after the menu makes the clips it plays; the next reads them.
                bot = [GAME, "--bot", "--seed", "3", "--seconds", "60", "--data-dir", warm]
                g = peak_kib(bot, env)
                row(f"peak memory ({label}), 60 s bot game, its clips made", g / 1024, b / 1024,
                    "MiB", 1.5)
                g = peak_kib(bot, env)
                row(f"peak memory ({label}), 60 s bot game, warm", g / 1024, b / 1024, "MiB", 1.5)
        # The game's frames, not its first start: the data folder already keeps the clips.
        warm = tempfile.mkdtemp(dir=DISK)
        play = [GAME, "--scene", "1", "--seconds", "10", "--data-dir", warm]
        run([GAME, "--scene", "1", "--seconds", "2", "--data-dir", warm], x)
        copies, side = copies_a_frame(play, x)
        g = best(play, x, key=1)
        b = best([bare, "10", "--copies", str(copies), str(side)], x, key=1)
        row(f"windowed CPU over 10 s (Xvfb), {copies} copies of {side} x {side} a frame", g[1], b[1],
            "s", 1.2)

    # Per-object frame cost and physics, from the benchmarks.
    # The engine calls each component's own Update inlined in a loop made for its type, as
    # the bare loop does when the compiler sees its classes.
    f = bench("bench_engine_frames", "BM_(EngineFrame|BareInlinedLoop)/")
    for k in (10, 100, 1000, 10000):
        e, v = f[f"BM_EngineFrame/{k}"]["cpu_time"], f[f"BM_BareInlinedLoop/{k}"]["cpu_time"]
        row(f"engine frame per object, {k} objects, against the inlined loop", e / k, v / k, "ns", 2)
    p = bench("bench_physics_step", "BM_(PhysicsBodies|BareBox2D)/")
    for k in (10, 100, 1000):
        e, v = p[f"BM_PhysicsBodies/{k}"]["cpu_time"], p[f"BM_BareBox2D/{k}"]["cpu_time"]
        row(f"physics step, {k} bodies", e, v, "us", 1.3)
    d = bench("bench_draw_sprites", "BM_(Bare)?DrawSprites/")
    for game_arg, bare_arg, label in (("0", "1", "at the art grid"), ("7", "7", "each sprite scaled by 7")):
        e, v = d[f"BM_DrawSprites/{game_arg}"]["cpu_time"], d[f"BM_BareDrawSprites/{bare_arg}"]["cpu_time"]
        row(f"software-renderer frame, 1080 x 1920, {label}", e, v, "ms", 1.15)
    t = bench("bench_tally_frames", "BM_TallyFrame")
    for name, b in t.items():
        rows.append((f"won level's tally, real disk: {name}", f"{b['cpu_time']:.4g} us/frame (cpu)",
                     f"{b['real_time']:.4g} us/frame (wall)", "", "", ""))

    head = ("goal", "game", "bare", "ratio", "limit", "")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
    fmt = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(fmt(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(fmt(r))
    print(f"\nload average at the start: {LOAD_AT_START:.1f}, at the end: {os.getloadavg()[0]:.1f} "
          f"on {os.cpu_count()} cores; this script on cores {sorted(os.sched_getaffinity(0))}")


try:
    main()
finally:
    shutil.rmtree(BARE, ignore_errors=True)
    shutil.rmtree(DISK, ignore_errors=True)
