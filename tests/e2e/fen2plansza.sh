#!/usr/bin/env bash
# fen2plansza when its file cannot be written whole: a device that takes
# nothing (/dev/full), and a file larger than the process may write (the
# same failure as a full filesystem, without filling one). It says so, ends
# with status 1 and leaves no partial file; a file that was there before
# keeps its old text. A FEN with black to move is written with the side.
set -u
bin="$(dirname "$(realpath "${1:?program binary}")")/fen2plansza"
[ -x "$bin" ] || { echo "FAIL: $bin is not executable" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/drako-fen2plansza.XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
fen='4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 30'

# ---- a device that is always full ----------------------------------------
status=0
"$bin" "$fen" /dev/full 2>"$dir/err" || status=$?
[ "$status" = 1 ] || fail "/dev/full: status $status, expected 1"
grep -q '^fen2plansza: cannot write /dev/full' "$dir/err" || fail "/dev/full: $(cat "$dir/err")"

# ---- a new file that cannot be written whole -----------------------------
# With SIGXFSZ ignored, a write past the file-size limit fails (EFBIG) as a
# write to a full filesystem (ENOSPC) does. The error output is a pipe, which
# the limit does not touch.
full_disk() {
    (trap '' XFSZ; ulimit -f 0; exec "$bin" "$fen" "$dir/plansza1.txt") 2>&1
}
rm -f "$dir/err"
status=0
err=$(full_disk) || status=$?
[ "$status" = 1 ] || fail "a full disk: status $status, expected 1"
case $err in "fen2plansza: cannot write $dir/plansza1.txt: File too large") ;; *) fail "a full disk: $err" ;; esac
[ -z "$(ls -A "$dir")" ] || fail "a full disk left files behind: $(ls -A "$dir")"

# ---- an old file stays as it was -----------------------------------------
printf 'the old text\n' >"$dir/plansza1.txt"
status=0
err=$(full_disk) || status=$?
[ "$status" = 1 ] || fail "a full disk over an old file: status $status, expected 1"
[ "$(cat "$dir/plansza1.txt")" = "the old text" ] || fail "the old file was changed: $(cat "$dir/plansza1.txt")"
[ "$(ls -A "$dir")" = "plansza1.txt" ] || fail "files left behind: $(ls -A "$dir")"

# ---- written whole, black to move after the numbers ----------------------
"$bin" "$fen" "$dir/plansza1.txt" 2>"$dir/err" || fail "a good write: $(cat "$dir/err")"
[ ! -s "$dir/err" ] || fail "a good write said: $(cat "$dir/err")"
[ "$(tail -n 1 "$dir/plansza1.txt")" = "0 0 35 -1 czarne" ] || fail "the file: $(cat "$dir/plansza1.txt")"
[ "$(ls -A "$dir" | grep -v '^err$')" = "plansza1.txt" ] || fail "files left beside it: $(ls -A "$dir")"
echo "PASS: $(basename "$0")"
