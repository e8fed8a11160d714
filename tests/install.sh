#!/usr/bin/env bash
# The installed tree, staged under a temporary DESTDIR: the three programs in
# PREFIX/bin and their manual pages in PREFIX/share/man/man6, the installed
# programs running, each page rendered by man without a warning and naming
# what its program offers, `make uninstall` leaving no file behind, and the
# .deb holding the same files under /usr.
#
#   bash install.sh SOURCE_DIR BUILD_DIR [CMAKE [CPACK]]
set -u
src=${1:?source directory}
build=${2:?build directory}
cmake=${3:-cmake}
cpack=${4:-cpack}
src=$(cd "$src" && pwd) && build=$(cd "$build" && pwd) || exit 2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

programs=(drakomiltun drakomiltun-uci fen2plansza)
stage=$tmp/stage
prefix=/usr/local
bin=$stage$prefix/bin
man6=$stage$prefix/share/man/man6

if ! DESTDIR=$stage "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi

for p in "${programs[@]}"; do
    [ -x "$bin/$p" ] || fail "$p is not installed in $prefix/bin"
    page=$man6/$p.6
    if [ ! -f "$page" ]; then
        fail "$p.6 is not installed in $prefix/share/man/man6"
        continue
    fi
    # Every groff warning (-ww) counts; C locale and a fixed width make the
    # text the same everywhere.
    if ! LC_ALL=C MANWIDTH=80 man --warnings=w -l "$page" >"$tmp/$p.txt" 2>"$tmp/$p.err"; then
        fail "man -l $p.6 failed"
    fi
    if [ -s "$tmp/$p.err" ]; then
        cat "$tmp/$p.err" >&2
        fail "man -l $p.6 warns"
    fi
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section\$" "$tmp/$p.txt" || fail "$p.6 has no $section section"
    done
    grep -q "^ *$p - " "$tmp/$p.txt" || fail "$p.6 does not name $p"
done

# The installed programs run as the pages say.
cd "$tmp" || exit 2
"$bin/fen2plansza" "8/8/8/8/8/8/k7/4K2R w K - 0 1" >"$tmp/fen.out" 2>&1
status=$?
printf '%s\n' ........ ........ ........ ........ ........ ........ k....... ....K..W "1 0 -1 -1" \
    >"$tmp/fen.expected"
[ $status -eq 0 ] && cmp -s "$tmp/fen.out" "$tmp/fen.expected" || fail "installed fen2plansza: status $status, $(cat "$tmp/fen.out")"
"$bin/fen2plansza" >/dev/null 2>&1
status=$?
[ $status -eq 2 ] || fail "fen2plansza without a FEN: status $status, not 2"
"$bin/drakomiltun" </dev/null >"$tmp/console.out" 2>&1
status=$?
[ $status -eq 2 ] && grep -q "must be a terminal" "$tmp/console.out" ||
    fail "installed drakomiltun without a terminal: status $status, $(cat "$tmp/console.out")"
printf 'uci\nquit\n' | "$bin/drakomiltun-uci" >"$tmp/uci.out" 2>&1
grep -q '^uciok$' "$tmp/uci.out" || fail "installed drakomiltun-uci gives no uciok"
# Each option the engine offers is described in its page.
sed -n 's/^option name \(.*\) type .*/\1/p' "$tmp/uci.out" >"$tmp/options"
[ -s "$tmp/options" ] || fail "drakomiltun-uci lists no option"
while IFS= read -r option; do
    grep -qF "$option" "$man6/drakomiltun-uci.6" || fail "drakomiltun-uci.6 does not describe the option $option"
done <"$tmp/options"

# `make uninstall` for the same PREFIX and DESTDIR removes every file.
make -s -C "$src" uninstall PREFIX="$prefix" DESTDIR="$stage" >"$tmp/uninstall.log" 2>&1 ||
    fail "make uninstall failed: $(cat "$tmp/uninstall.log")"
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "make uninstall left: $left"

# The Debian package holds the same six files under /usr.
if "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1; then
    deb=$(ls "$tmp"/package/*.deb 2>/dev/null | head -n 1)
    if [ -n "$deb" ] && dpkg-deb -c "$deb" >"$tmp/deb.list"; then
        for p in "${programs[@]}"; do
            grep -q " \./usr/bin/$p\$" "$tmp/deb.list" || fail "the package has no /usr/bin/$p"
            grep -q " \./usr/share/man/man6/$p\.6\$" "$tmp/deb.list" || fail "the package has no $p.6"
        done
    else
        fail "cpack made no readable .deb"
    fi
else
    cat "$tmp/cpack.log" >&2
    fail "cpack -G DEB failed"
fi

if [ $failed -ne 0 ]; then
    echo "install: FAILED" >&2
    exit 1
fi
echo "install: passed"
