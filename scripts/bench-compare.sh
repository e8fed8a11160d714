#!/usr/bin/env bash
# Runs two builds of the search benchmark side by side and compares them:
#   scripts/bench-compare.sh OLD_BENCH NEW_BENCH [ROUNDS] [BENCH OPTIONS...]
# Each round runs both programs at the same time (one core each), so the
# machine's load falls on both alike; each search keeps its fastest time of
# all rounds. Prints nodes per second per side and depth and in total, old
# against new, and fails when a counter (L, L1, L2, nodes) differs.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_BENCH NEW_BENCH [ROUNDS] [BENCH OPTIONS...]" >&2
    exit 2
fi
old=$1 new=$2
shift 2
rounds=3
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
    rounds=$1
    shift
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for r in $(seq 1 "$rounds"); do
    "$old" "$@" >"$work/old.$r" &
    "$new" "$@" >"$work/new.$r" &
    wait
done

# The counters must agree row by row in every run.
mkdir "$work/counters"
for f in "$work"/old.* "$work"/new.*; do
    awk '$1 == "total" {print $1, $2, $3, $4, $5; next} {print $1, $2, $3, $4, $5, $6, $7}' "$f" >"$work/counters/${f##*/}"
done
for f in "$work"/counters/*; do
    if ! diff -q "$work/counters/old.1" "$f" >/dev/null; then
        echo "counters differ (${f##*/} against old.1):" >&2
        diff "$work/counters/old.1" "$f" >&2 || true
        exit 1
    fi
done

# Per row the fastest time of all rounds, then sums per side and depth.
awk -v rounds="$rounds" '
    FNR == 1 { which = (FILENAME ~ /\/old\./) ? "old" : "new" }
    $1 != "total" && $3 ~ /^[0-9]+$/ {
        key = $1 " " $2 " " $3
        # The time from the nodes per second, which has more digits.
        t = $9 > 0 ? $7 / $9 : $8 + 0
        if (!((which, key) in best) || t < best[which, key]) best[which, key] = t
        nodes[key] = $7
        group[key] = $2 " " $3
    }
    END {
        for (k in nodes) {
            g = group[k]
            n[g] += nodes[k]; to[g] += best["old", k]; tn[g] += best["new", k]
            d = substr(g, index(g, " ") + 1)
            n["all " d] += nodes[k]; to["all " d] += best["old", k]; tn["all " d] += best["new", k]
            n["all"] += nodes[k]; to["all"] += best["old", k]; tn["all"] += best["new", k]
        }
        printf "%-12s %12s %10s %10s %8s\n", "searches", "nodes", "old M/s", "new M/s", "speed-up"
        m = 0
        for (g in n) order[++m] = g
        for (i = 1; i <= m; i++)
            for (j = i + 1; j <= m; j++)
                if (order[j] < order[i]) { x = order[i]; order[i] = order[j]; order[j] = x }
        for (i = 1; i <= m; i++) {
            g = order[i]
            o = n[g] / to[g] / 1e6; w = n[g] / tn[g] / 1e6
            printf "%-12s %12d %10.2f %10.2f %7.2fx\n", g, n[g], o, w, w / o
        }
        printf "(fastest of %d rounds per search; %.1f s old, %.1f s new)\n", rounds, to["all"], tn["all"]
    }
' "$work"/old.[0-9]* "$work"/new.[0-9]*
