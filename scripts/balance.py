#!/usr/bin/env python3
"""Plays whole headless autoplay games on many seeds at once and prints the balance table.

    scripts/balance.py [--seeds 50] [--first 1] [--jobs 6] [--frames 20000] [--novice]
                       [--boost ID] [--game build/release/src/gravemaw] [--markdown]

With --boost every run starts with that boost, free (the game's --start-boost), to weigh what
a boost is worth against its price.

Each game gets a fresh data folder, so every seed starts as a first-time player with no coins.
Per game: the first run's distance, the best and the median run, runs finished, coins per
finished run (the game's "Run ended" log lines), kills by kind of the run still going at the
last frame, and the causes of the run-ending deaths (the save's KilledBy, all runs).
The same seed gives the same row every time.
"""
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

RUN_ENDED = re.compile(r"Run ended: ([0-9.]+) m, (-?[0-9]+) coins")
KILL_KINDS = ["greenZombies", "blueZombies", "securityDrones", "miniBosses", "barricades"]
KILL_SHORT = {"greenZombies": "kGreen", "blueZombies": "kBlue", "securityDrones": "kDrone",
              "miniBosses": "kBoss", "barricades": "kBarr"}


def play(game, seed, frames, novice, boost, root):
    data = os.path.join(root, f"seed{seed}")
    os.makedirs(data, exist_ok=True)
    report = os.path.join(data, "report.json")
    args = [game, "--headless", "--frames", str(frames), "--autoplay", "--seed", str(seed),
            "--data-dir", data, "--report", report]
    if novice:
        args.append("--novice")
    if boost:
        args += ["--start-boost", boost]
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"seed {seed}: exit {done.returncode}\n{done.stdout[-2000:]}")
    with open(report) as f:
        rep = json.load(f)
    runs = []
    with open(os.path.join(data, "gravemaw.log")) as f:
        for line in f:
            m = RUN_ENDED.search(line)
            if m:
                runs.append((float(m.group(1)), int(m.group(2))))
    row = {"seed": seed}
    distances = [d for d, _ in runs]
    row["first"] = distances[0] if distances else rep["distance"]
    row["best"] = max(distances + [rep["distance"]])
    row["medRun"] = statistics.median(distances) if distances else rep["distance"]
    row["runs"] = rep["runsFinished"]
    row["coins/run"] = statistics.mean([c for _, c in runs]) if runs else float(rep["coins"])
    for kind in KILL_KINDS:
        row[KILL_SHORT[kind]] = rep["kills"][kind]
    killed_by = (rep.get("save") or {}).get("KilledBy", {})
    return row, killed_by, distances


def fmt(v):
    if isinstance(v, float):
        return f"{v:.0f}" if abs(v) >= 10 else f"{v:.1f}"
    return str(v)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default="build/release/src/gravemaw")
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--frames", type=int, default=20000)
    ap.add_argument("--novice", action="store_true", help="the autoplayer reacts late (a new player)")
    ap.add_argument("--boost", help="every run starts with this boost (a store id), free")
    ap.add_argument("--markdown", action="store_true")
    a = ap.parse_args()
    seeds = range(a.first, a.first + a.seeds)
    with tempfile.TemporaryDirectory(prefix="gravemaw-balance-") as root:
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            results = list(pool.map(lambda s: play(a.game, s, a.frames, a.novice, a.boost, root), seeds))
    causes = sorted({c for _, kb, _ in results for c in kb})
    rows = []
    all_runs = []
    for row, kb, distances in results:
        for c in causes:
            row["d:" + c] = kb.get(c, 0)
        rows.append(row)
        all_runs += distances
    cols = list(rows[0].keys())
    sep = " | " if a.markdown else "  "

    def line(cells):
        text = sep.join(f"{c:>9}" for c in cells)
        return f"| {text} |" if a.markdown else text

    print(line(cols))
    if a.markdown:
        print("|" + "|".join(["---"] * len(cols)) + "|")
    for name, f in (("median", statistics.median), ("mean", statistics.mean), ("min", min), ("max", max)):
        print(line([name] + [fmt(float(f([r[c] for r in rows]))) for c in cols[1:]]))
    for r in rows:
        print(line([fmt(r[c]) for c in cols]))
    firsts = [r["first"] for r in rows]
    print()
    print(f"games {len(rows)}, finished runs {len(all_runs)}; "
          f"first runs reaching 500 m: {sum(d >= 500 for d in firsts)}/{len(firsts)}; "
          f"finished runs reaching 3000 m: {sum(d >= 3000 for d in all_runs)}/{len(all_runs)}; "
          f"best of all: {max(r['best'] for r in rows):.0f} m")
    if all_runs:
        print(f"mean finished run {statistics.mean(all_runs):.0f} m; runs per game {len(all_runs) / len(rows):.2f}")
        q = statistics.quantiles(all_runs, n=10)
        print(f"finished runs: p10 {q[0]:.0f} m, median {statistics.median(all_runs):.0f} m, p90 {q[-1]:.0f} m; "
              + ", ".join(f">= {m} m: {100.0 * sum(d >= m for d in all_runs) / len(all_runs):.1f} %"
                          for m in (500, 1000, 1500, 2000, 3000)))
    print("k*: kills in the run going at the last frame; d:*: run-ending deaths (all runs) by cause")


if __name__ == "__main__":
    sys.exit(main())
