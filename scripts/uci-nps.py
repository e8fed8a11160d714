#!/usr/bin/env python3
"""The UCI engine's nodes per second on the benchmark's positions.

Every position file of a directory (default bench/positions) is given to the
engine as a FEN, once with white and once with black to move, and searched by
`go depth N` (default 10) after `ucinewgame`. A side to move whose opponent
stands in check is no position and is skipped, as the engine refuses it.
Prints each search's nodes and time as the engine reports them, then the sum
of the nodes over the sum of the times.

    scripts/uci-nps.py [--engine build/drakomiltun-uci] [--depth 10] [DIR]
"""
import argparse
import pathlib
import subprocess
import sys

# The position file's letters: K king, H queen, W rook, G bishop, S knight,
# P pawn; upper case white.
PIECES = {"K": "K", "H": "Q", "W": "R", "G": "B", "S": "N", "P": "P"}


def square_name(sq):
    """The name of a square written as 10 x rank + file (a1 = 11)."""
    return "abcdefgh"[sq % 10 - 1] + str(sq // 10)


def fen_of(text, white_to_move):
    """The FEN of a position file's text with the given side to move."""
    squares = []
    pos = 0
    while len(squares) < 64:
        c = text[pos]
        pos += 1
        if c in "\r\n":
            continue
        squares.append(c)
    numbers = [int(x) for x in text[pos:].split()[:4]]
    ranks = []
    for r in range(8):
        row, empty = "", 0
        for c in squares[8 * r:8 * r + 8]:
            piece = PIECES.get(c.upper())
            if piece is None:
                empty += 1
                continue
            if empty:
                row += str(empty)
                empty = 0
            row += piece if c.isupper() else piece.lower()
        ranks.append(row + (str(empty) if empty else ""))
    rights = ""
    for bits, king, queen in ((numbers[0], "K", "Q"), (numbers[1], "k", "q")):
        rights += (king if bits & 1 else "") + (queen if bits & 2 else "")
    # The square left by the last double step of the side that just moved.
    ep = numbers[3] if white_to_move else numbers[2]
    ep_field = square_name(ep) if ep % 10 in range(1, 9) and ep // 10 in (3, 6) else "-"
    return "%s %s %s %s 0 1" % ("/".join(ranks), "w" if white_to_move else "b", rights or "-",
                                ep_field)


def search(engine, fen, depth):
    """Nodes and milliseconds of one search, or None when the engine refuses the FEN."""
    engine.stdin.write("ucinewgame\nposition fen %s\nisready\n" % fen)
    engine.stdin.flush()
    refused = False
    while True:
        line = engine.stdout.readline()
        if not line:
            sys.exit("uci-nps: the engine ended")
        if line.startswith("info string"):
            refused = True
        if line.strip() == "readyok":
            break
    if refused:
        return None
    engine.stdin.write("go depth %d\n" % depth)
    engine.stdin.flush()
    nodes = ms = 0
    while True:
        line = engine.stdout.readline()
        if not line:
            sys.exit("uci-nps: the engine ended")
        words = line.split()
        if words and words[0] == "info" and "nodes" in words and "time" in words:
            nodes = int(words[words.index("nodes") + 1])
            ms = int(words[words.index("time") + 1])
        if words and words[0] == "bestmove":
            return nodes, ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", default="build/drakomiltun-uci")
    parser.add_argument("--depth", type=int, default=10)
    parser.add_argument("dir", nargs="?", default="bench/positions")
    args = parser.parse_args()
    files = sorted(pathlib.Path(args.dir).glob("*.txt"))
    if not files:
        sys.exit("uci-nps: no position files in %s" % args.dir)
    engine = subprocess.Popen([args.engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True, bufsize=1)
    engine.stdin.write("uci\n")
    engine.stdin.flush()
    while engine.stdout.readline().strip() != "uciok":
        pass
    total_nodes = total_ms = 0
    print("%-26s %5s %12s %8s %10s" % ("position", "side", "nodes", "ms", "nodes/s"))
    for f in files:
        text = f.read_text()
        for white in (True, False):
            result = search(engine, fen_of(text, white), args.depth)
            side = "white" if white else "black"
            if result is None:
                print("%-26s %5s %12s" % (f.stem, side, "refused"))
                continue
            nodes, ms = result
            total_nodes += nodes
            total_ms += ms
            print("%-26s %5s %12d %8d %10.0f" % (f.stem, side, nodes, ms,
                                                 nodes * 1000.0 / ms if ms else 0))
            sys.stdout.flush()
    engine.stdin.write("quit\n")
    engine.stdin.close()
    engine.wait()
    print("%-26s %5s %12d %8d %10.0f" % ("total", "", total_nodes, total_ms,
                                         total_nodes * 1000.0 / total_ms if total_ms else 0))


if __name__ == "__main__":
    main()
