#!/usr/bin/env bash
# The layers include only downwards: each folder's files may include only the
# folders listed for it (its own included). Prints every include against the
# order and fails when there is one.
#
#   bash layers.sh SOURCE_DIR
set -u
cd "${1:?source directory}" || exit 2

declare -A allowed=(
    [position]="position"
    [movegen]="position movegen"
    [eval]="position eval"
    [search]="position movegen eval search"
    [console]="position movegen eval search console"
    [uci]="position movegen eval search uci"
    [bench]="position movegen eval search"
    [fuzz]="position movegen eval search"
    [tests/support]="position movegen eval search console tests/support"
    [tests/position]="position tests/support"
    [tests/movegen]="position movegen tests/support tests/movegen"
    [tests/eval]="position eval tests/support tests/eval"
    [tests/search]="position movegen eval search tests/support"
    [tests/selfplay]="position movegen eval search tests/support"
    [tests/console]="position movegen eval search console tests/support"
    # The UCI tests also run the console's turn, to compare the two.
    [tests/uci]="position movegen eval search console uci tests/support"
)

bad=0
for dir in "${!allowed[@]}"; do
    [ -d "$dir" ] || continue
    while IFS=: read -r file line text; do
        inc=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$text")
        target=$(dirname "$inc")
        case "$inc" in */*) ;; *) continue ;; esac  # a header beside the file
        ok=0
        for a in ${allowed[$dir]}; do [ "$target" = "$a" ] && ok=1; done
        if [ $ok -eq 0 ]; then
            echo "$file:$line: $dir includes $inc"
            bad=1
        fi
    done < <(grep -n '^#include "' "$dir"/*.cpp "$dir"/*.h 2>/dev/null)
done
[ $bad -eq 0 ] && echo "every include follows the layers"
exit $bad
