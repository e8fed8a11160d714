#!/usr/bin/env python3
"""The code the search runs most: bytes and cache lines of its hottest instructions.

Reads a callgrind profile made with --dump-instr=yes and the program it
profiled, and prints, for all the code and for each function, the bytes of
the instructions that carry the given shares of the executed ones, most
executed first, and the 64-byte lines those bytes lie in (what the
first-level instruction cache must hold to serve that share).

    valgrind --tool=callgrind --dump-instr=yes --callgrind-out-file=F \\
        ./build/drakomiltun-bench --depth 5
    scripts/hot-footprint.py F ./build/drakomiltun-bench [--share 0.99] [--functions 20]
"""
import argparse
import collections
import re
import subprocess

LINE = 64


def instructions(binary):
    """{address: (length, function)} of every instruction objdump lists."""
    text = subprocess.run(["objdump", "-d", "-C", "--no-show-raw-insn", binary], check=True,
                          capture_output=True, text=True).stdout
    found, function = [], "?"
    for line in text.splitlines():
        head = re.match(r"^([0-9a-f]+) <(.*)>:$", line)
        if head:
            function = head.group(2)
            continue
        insn = re.match(r"^\s+([0-9a-f]+):\s", line)
        if insn:
            found.append((int(insn.group(1), 16), function))
    found.sort()
    # An instruction runs up to the next one; the last of the text is taken as short.
    return {a: ((found[i + 1][0] if i + 1 < len(found) else a + 1) - a, f)
            for i, (a, f) in enumerate(found)}


def position(token, previous):
    """A callgrind position: absolute, relative to the previous one, or the same."""
    if token == "*":
        return previous
    if token[0] in "+-":
        return previous + (1 if token[0] == "+" else -1) * int(token[1:], 0)
    return int(token, 0)


def self_costs(profile):
    """{address: instructions executed there}, calls' inclusive costs left out."""
    cost = collections.Counter()
    last, call = 0, False
    with open(profile) as f:
        for line in f:
            if not line.strip() or line[0].isalpha() or line[0] == "#":
                call = call or line.startswith("calls=")
                continue
            words = line.split()
            if len(words) < 3 or not (words[0][0].isdigit() or words[0][0] in "+-*"):
                continue
            last = position(words[0], last)
            if call:  # the line after calls= is the callee's cost
                call = False
                continue
            cost[last] += int(words[2])
    return cost


def footprint(costs, lengths, share):
    """Bytes, lines and instructions of the most executed instructions that carry share."""
    total = sum(c for c, _ in costs)
    done = size = count = 0
    lines = set()
    for c, a in costs:
        if done >= share * total:
            break
        done += c
        size += lengths.get(a, (4, ""))[0]
        lines.add(a // LINE)
        count += 1
    return size, len(lines), count


def short(function):
    """A function's name without its parameters, its clone suffix kept."""
    name = function.replace("(anonymous namespace)::", "")
    clone = name[name.index(" [clone"):] if " [clone" in name else ""
    return name.split("(")[0] + clone


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("profile")
    parser.add_argument("binary")
    parser.add_argument("--share", type=float, default=0.99)
    parser.add_argument("--functions", type=int, default=20)
    args = parser.parse_args()
    insns = instructions(args.binary)
    cost = self_costs(args.profile)
    total = sum(cost.values())
    everything = sorted(((c, a) for a, c in cost.items()), reverse=True)
    print("instructions executed: %.1f M" % (total / 1e6))
    for share in sorted({0.5, 0.7, 0.9, args.share}):
        size, lines, count = footprint(everything, insns, share)
        print("%4.0f%% of them: %7d bytes, %5d lines (%7d bytes), %6d instructions" %
              (100 * share, size, lines, lines * LINE, count))
    by_function = collections.defaultdict(list)
    for a, c in cost.items():
        by_function[insns.get(a, (0, "?"))[1]].append((c, a))
    rows = sorted(((sum(c for c, _ in v), f, sorted(v, reverse=True)) for f, v in by_function.items()),
                  reverse=True)
    print("%% of all  bytes  lines  instructions  function (%.0f%% of its own)" % (100 * args.share))
    for executed, function, costs in rows[:args.functions]:
        size, lines, count = footprint(costs, insns, args.share)
        print("%6.1f%% %6d %6d %13d  %s" % (100 * executed / total, size, lines, count, short(function)))


if __name__ == "__main__":
    main()
