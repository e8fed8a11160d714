#!/usr/bin/env python3
"""Two builds of the benchmark side by side: nodes per second and counters.

Runs BEFORE and AFTER (two drakomiltun-bench programs) in turn, RUNS times
each, so that both see the same load of a shared machine, and prints for
each side to move and depth, and for all searches, the median and the best
nodes per second of each and the ratio of the medians. Fails when the two
disagree on any search's L, L1, L2 or nodes.

    scripts/bench-compare.py [--runs 5] [--depth 5,6,7] BEFORE AFTER [DIR]
"""
import argparse
import statistics
import subprocess
import sys


def run(bench, depth, directory):
    """The rows of one benchmark run: {(position, side, depth): (counters, seconds)}."""
    out = subprocess.run([bench, "--depth", depth, directory], check=True, text=True,
                         stdout=subprocess.PIPE).stdout
    rows = {}
    for line in out.splitlines()[1:]:
        w = line.split()
        if w[0] == "total":
            continue
        rows[(w[0], w[1], int(w[2]))] = (tuple(w[3:7]), float(w[7]))
    return rows


def groups(rows):
    """Nodes and seconds summed per (side, depth), per side over all depths, and in all."""
    sums = {}
    for (_, side, depth), (counters, secs) in rows.items():
        for key in ((side, depth), (side, "all"), ("all", "all")):
            nodes, total = sums.get(key, (0, 0.0))
            sums[key] = (nodes + int(counters[3]), total + secs)
    return sums


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--depth", default="5,6,7")
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("dir", nargs="?", default="bench/positions")
    args = parser.parse_args()
    rates = {"before": {}, "after": {}}
    counters = {}
    for _ in range(args.runs):
        for name in ("before", "after"):
            rows = run(getattr(args, name), args.depth, args.dir)
            for key, (c, _) in rows.items():
                if counters.setdefault(key, c) != c:
                    sys.exit("bench-compare: %s %s depth %d: counters %s against %s" %
                             (key + (" ".join(counters[key]), " ".join(c))))
            for key, (nodes, secs) in groups(rows).items():
                rates[name].setdefault(key, []).append(nodes / secs if secs > 0 else 0.0)
    print("%-6s %5s %14s %14s %14s %14s %6s" % ("side", "depth", "before median", "before best",
                                              "after median", "after best", "ratio"))
    for key in sorted(rates["before"], key=lambda k: (k[0] == "all", k[0], str(k[1]))):
        b, a = rates["before"][key], rates["after"][key]
        print("%-6s %5s %13.2fM %13.2fM %13.2fM %13.2fM %6.2f" % (
            key[0], key[1], statistics.median(b) / 1e6, max(b) / 1e6, statistics.median(a) / 1e6,
            max(a) / 1e6, statistics.median(a) / statistics.median(b)))
    print("counters identical in all %d searches, %d runs each" % (len(counters), args.runs))


if __name__ == "__main__":
    main()
