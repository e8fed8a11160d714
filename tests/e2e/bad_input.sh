# What the program does with bad input it is given: position files that are
# no file, huge or a pipe; flags that make no sense, played by the computer;
# a window made too small in the middle of play and of a search; an input
# that ends; keys the program has no use for while a move is typed and
# confirmed, also under a terminal description that does not know them;
# bytes that are no UTF-8 character; a negative budget; a file saved with a
# byte-order mark; an error output nobody reads.
# Usage: bash bad_input.sh PROGRAM SOURCE-DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
board="$E2E_SRC/plansza1.txt"
start_text=$'wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n'

# ---- position files, without a terminal ----------------------------------
# A file the program accepts gets as far as the terminal check.
plain="$E2E_DIR/plain"
mkdir -p "$plain"
# Runs the program in $plain without a terminal; sets status and err.
run_plain() {
    status=0
    (cd "$plain" && timeout "${1:-20}" "$E2E_BIN" </dev/null >"$plain/out" 2>"$plain/err") || status=$?
    err=$(cat "$plain/err")
}
expect_plain() {
    local what=$1 want_status=$2 want_err=$3
    [ "$status" = "$want_status" ] || e2e_fail "$what: status $status, expected $want_status ($err)"
    case "$err" in
    *"$want_err"*) ;;
    *) e2e_fail "$what: stderr '$err', expected '$want_err'" ;;
    esac
}
accepted="standard input and output must be a terminal"

mkdir "$plain/plansza1.txt"
run_plain
expect_plain "a directory" 2 "drakomiltun: plansza1.txt: cannot be read: Is a directory"
rmdir "$plain/plansza1.txt"

# Permissions do not stop root, so this one only runs for other users.
if [ "$(id -u)" != 0 ]; then
    printf '%s3 3 -1 -1\n' "$start_text" >"$plain/plansza1.txt"
    chmod 000 "$plain/plansza1.txt"
    run_plain
    expect_plain "no read permission" 2 "plansza1.txt: cannot be read: Permission denied"
    rm -f "$plain/plansza1.txt"
fi

# Ten megabytes of junk after the four numbers are never read.
{ printf '%s3 3 -1 -1\n' "$start_text"; head -c 10000000 /dev/urandom; } >"$plain/plansza1.txt"
run_plain
expect_plain "10 MB of junk after a position" 2 "$accepted"
cp "$plain/plansza1.txt" "$E2E_DIR/junk-after.txt"

# Ten megabytes of letters: the first 64 are the squares, and a letter
# stands where the first number belongs.
yes wsghkgsw | head -c 10000000 >"$plain/plansza1.txt"
run_plain
expect_plain "10 MB of letters" 2 "drakomiltun: plansza1.txt: white's castling rights is not an integer"

# A pipe is read like any reader reads one: the program waits for a writer
# (before touching the terminal) and then takes what it writes.
rm -f "$plain/plansza1.txt"
mkfifo "$plain/plansza1.txt"
run_plain 2
expect_plain "a pipe without a writer" 124 ""
printf '%s3 3 -1 -1\n' "$start_text" >"$plain/plansza1.txt" &
writer=$!
run_plain
wait "$writer"
expect_plain "a pipe with a writer" 2 "$accepted"
rm -f "$plain/plansza1.txt"

# An error output whose reader has gone: the refusal still ends with its
# status, not with the pipe's signal (as `drakomiltun 2>&1 >/dev/tty | true`
# did). The pipe is closed before the program starts, so no race decides.
mkdir "$plain/plansza1.txt"
status=0
(cd "$plain" && perl -e '$SIG{PIPE} = "DEFAULT"; pipe(my $r, my $w) or die; close $r;
    open(STDERR, ">&", $w) or die; exec @ARGV or die' "$E2E_BIN" </dev/null >"$plain/out") || status=$?
[ "$status" = 2 ] || e2e_fail "a refusal on a closed error output: status $status, expected 2"
rmdir "$plain/plansza1.txt"

# ---- a byte-order mark before the squares ---------------------------------
# An editor's UTF-8 mark is skipped. Read as three squares it refused the
# standard position with a misleading message, and it shifted a position
# whose rank 1 ends in three empty squares silently by three.
bom=$'\xEF\xBB\xBF'
printf '%s%s3 3 -1 -1\n' "$bom" "$start_text" >"$plain/plansza1.txt"
run_plain
expect_plain "the standard position after a byte-order mark" 2 "$accepted"
shifted=$'....k...\n........\n........\n........\n........\n........\n........\nK...W...\n0 0 -1 -1'
printf '%s%s\n' "$bom" "$shifted" >"$E2E_DIR/bom.txt"
e2e_start "$E2E_DIR/bom.txt"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
# White's rook on e1 can take the king: the game is over where the file says.
e2e_wait_for "SZACH MAT!"
e2e_type " "
e2e_wait_exit
[ "$(e2e_report)" = "$shifted"$'\nSZACH MAT! white wins' ] || e2e_fail "a byte-order mark: report '$(e2e_report)'"

# ---- the huge file and nonsense flags, played by the computer -------------
# Castling bytes with every bit set, en passant on square 0 and past the
# board, and the junk behind: the computer plays both sides for a while.
odd="$E2E_DIR/odd.txt"
{ printf 'w...k..w\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nW...K..W\n255 -1 0 127\n'
  head -c 10000000 /dev/urandom; } >"$odd"
for file in "$E2E_DIR/junk-after.txt" "$odd"; do
    e2e_start "$file"
    e2e_wait_for "biale c-czlowiek k-komputer"
    e2e_type k x 1
    e2e_key Enter
    e2e_wait_for "czarne  c-czlowiek k-komputer"
    e2e_type k x 1
    e2e_key Enter
    e2e_wait_for "czy dane poprawne t/n?"
    e2e_type t
    for _ in 1 2; do e2e_computer_full_move; done
    e2e_wait_for " BK N=" 120
    e2e_running || e2e_fail "$file: the program ended: $(e2e_stderr)"
    e2e_key C-c
    e2e_wait_exit
done

# ---- the window made too small during play ------------------------------
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
e2e_wait_for "CZLOWIEK BIALE"
e2e_resize 70 40
e2e_wait_for "drakomiltun needs a window of 80x50, this one is 70x40"
e2e_expect_not_screen "CZLOWIEK"
# Keys typed at the notice are thrown away, not taken as a move.
e2e_type e2e4
sleep 0.5
e2e_resize 80 50
e2e_wait_for "CZLOWIEK BIALE"
e2e_expect_not_screen "e2-"
e2e_expect_screen "ocena:"
e2e_type e2e4
e2e_wait_for "e2-e4"
e2e_key Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after a resize: status $E2E_STATUS, expected 0"
e2e_expect_terminal_restored

# ... and during a search: the notice shows while the search goes on, its
# list is back once the window is large again, and it ends as usual.
e2e_start_queens_search
e2e_resize 60 30
e2e_wait_for "this one is 60x30" 60
e2e_running || e2e_fail "the program ended at a resize during the search"
e2e_resize 80 50
e2e_wait_for " = " 60
e2e_expect_not_screen "needs a window"
e2e_wait_star 60
e2e_type " "
e2e_wait_for " B I A L E" 120
e2e_key C-c
e2e_wait_exit
[ "$E2E_STATUS" = 130 ] || e2e_fail "Ctrl-C after a resize: status $E2E_STATUS, expected 130"
e2e_expect_terminal_restored

# ---- the input ends while a key is awaited --------------------------------
# The program reads from a second pane's terminal, which is then closed.
feed="$E2E_DIR/feed.sh"
cat >"$feed" <<EOF
#!/bin/sh
while [ ! -s "$E2E_DIR/keys.tty" ]; do sleep 0.05; done
exec "$E2E_BIN" <"\$(cat "$E2E_DIR/keys.tty")"
EOF
chmod +x "$feed"
real_bin=$E2E_BIN
E2E_BIN=$feed
e2e_start "$board"
E2E_BIN=$real_bin
e2e_tmux new-session -d -s keys -x 80 -y 10 "exec sleep 600"
e2e_tmux display-message -p -t keys '#{pane_tty}' >"$E2E_DIR/keys.tty"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_tmux kill-session -t keys
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "input ended: status $E2E_STATUS, expected 1"
[ "$(e2e_stderr)" = "drakomiltun: the terminal input has ended" ] || e2e_fail "input ended: $(e2e_stderr)"
[ "$(e2e_tmux display-message -p -t main '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
    e2e_fail "input ended: the screen was not put back"
e2e_expect_terminal_restored

# ---- keys with no meaning while a move is typed and confirmed ------------
# Arrows, function keys, Alt with a letter or digit, Esc and Ctrl-D: none of
# them is part of a square, and none of them quits at the confirmation. Under
# TERM=screen the keys with modifiers arrive as sequences its description
# does not know.
# A key typed right behind Esc would make one sequence with it, as an Alt
# key does; a real Esc press stands alone.
lone_esc() {
    e2e_key Escape
    sleep 0.2
}
for term in "" "TERM=screen"; do
    E2E_ENV=$term
    e2e_start "$board"
    e2e_wait_for "biale c-czlowiek k-komputer"
    e2e_key Up F1 M-k
    e2e_type c
    e2e_key C-Up
    lone_esc
    e2e_type c t
    e2e_wait_for "CZLOWIEK BIALE"
    e2e_key M-d Up F1 C-Up
    lone_esc
    e2e_type e
    e2e_key S-F5 M-1 Home
    e2e_type 2
    e2e_key M-e Down C-d
    e2e_type e
    e2e_key C-Right BTab
    e2e_type 4
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
    [ "$(e2e_row 43 | cut -c 1-5)" = "e2-e4" ] || e2e_fail "${term:-default}: typed '$(e2e_row 43 | cut -c 1-5)'"
    e2e_key C-Up
    e2e_wait_for "CZLOWIEK CZARNE"
    e2e_type e7e5
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
    e2e_key M-a
    e2e_wait_for "space-dalej p-powtorz ruch"
    e2e_running || e2e_fail "${term:-default}: the program ended"
    e2e_key Escape
    e2e_wait_for "CZLOWIEK BIALE"
    e2e_type d2d4
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
    e2e_key Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "${term:-default}: Esc: status $E2E_STATUS, expected 0"
done
E2E_ENV=""

# ---- bytes that are no UTF-8 character -------------------------------------
# A Latin-1 or Latin-2 letter, an Alt key sent as a meta byte (b1), a lead
# byte without the rest of its character (c4): each is one key with no
# meaning, and the keys right behind it count, a lone Esc too; also in the C
# locale.
for locale in "" "LC_ALL=C"; do
    E2E_ENV=$locale
    what=${locale:-default locale}
    e2e_start "$board"
    e2e_wait_for "biale c-czlowiek k-komputer"
    e2e_key -H b1
    e2e_type c
    e2e_key -H e9
    e2e_type c t
    e2e_wait_for "CZLOWIEK BIALE"
    e2e_key -H b1
    e2e_type e2
    e2e_key -H c4
    e2e_type e4
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu" 5
    [ "$(e2e_row 43 | cut -c 1-5)" = "e2-e4" ] || e2e_fail "$what: typed '$(e2e_row 43 | cut -c 1-5)'"
    # At the confirmation such a byte is an ordinary key: the move is played.
    e2e_key -H e9
    e2e_wait_for "CZLOWIEK CZARNE" 5
    e2e_type e7e
    e2e_key -H b1
    e2e_type 5
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu" 5
    sleep 0.2
    e2e_key Escape
    e2e_wait_exit 5
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: Esc after a stray byte: status $E2E_STATUS, expected 0"
done
E2E_ENV=""

# ---- a negative budget -----------------------------------------------------
# The smallest int of minutes makes negative time limits, shown with their
# sign on the statistics screen.
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type k x
e2e_wait_for " minut do namyslu?"
e2e_type -2147483648
e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_type c t
e2e_wait_star 60
e2e_type " "
e2e_wait_for " B I A L E"
e2e_expect_screen " t1:-429496728 t2:-4294967280"
e2e_expect_screen " czas do namyslu 0"
e2e_key C-c
e2e_wait_exit

e2e_pass
