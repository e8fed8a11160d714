#!/usr/bin/env bash
# The end of a game on a computer turn: SZACH MAT! or PAT! stays on the
# screen, a key typed before it does not count, the next key ends the program
# with the report; a game of two computer sides ends by itself. The take-back
# prompt shows the board for every mix of sides. A report saved as the
# position file resumes the game as it stood: black to move, castling and
# en passant as they were. A report that cannot be written ends with status 1.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# Fails unless the board's file letters are on row 41 (the board is drawn).
expect_board() {
    [ "$(e2e_row 41 | cut -c 1-53 | tr -s ' ')" = " A B C D E F G H" ] ||
        e2e_fail "$1: no board on the screen"
}

# Starts a game of the given sides (c or k, each k with a budget of 1000
# minutes) on FILE.
start_game() {
    local file=$1 white=$2 black=$3
    e2e_start "$file"
    e2e_wait_for "biale c-czlowiek k-komputer"
    if [ "$white" = k ]; then e2e_type k x 1000; e2e_key Enter; else e2e_type c; fi
    e2e_wait_for "czarne  c-czlowiek k-komputer"
    if [ "$black" = k ]; then e2e_type k x 1000; e2e_key Enter; else e2e_type c; fi
    e2e_wait_for "czy dane poprawne t/n?"
    e2e_type t
}

mate="$E2E_DIR/mate.txt"
printf '......k.\n.....ppp\n........\n........\n........\n........\n.....PPP\nW.....K.\n0 0 -1 -1\n' >"$mate"

# ---- the computer mates a person: the end waits for a key ---------------
start_game "$mate" k c
e2e_wait_star 60
e2e_type " "
e2e_wait_for " B I A L E"
e2e_type " "
e2e_wait_for "CZLOWIEK CZARNE"
e2e_type g8h8 " "
e2e_wait_for "space-dalej p-powtorz ruch"
expect_board "the take-back prompt, the computer as white"
# The space answers the prompt; the x typed with it comes before SZACH MAT!.
e2e_type " x"
e2e_wait_for " BK N=7 SZACH MAT!" 60
sleep 1
e2e_running || e2e_fail "a key typed before SZACH MAT! ended the game"
e2e_expect_screen " BK N=7 SZACH MAT!"
expect_board "SZACH MAT! on a computer turn"
e2e_type " "
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the computer's mate: status $E2E_STATUS"
report='W......k
.....ppp
........
........
........
........
.....PPP
......K.
0 0 -1 -1
1. a1a8 g8h8
SZACH MAT! white wins'
[ "$(e2e_report)" = "$report" ] || e2e_fail "the computer's mate: report '$(e2e_report)'"
e2e_pgn | grep -qx '\[Result "1-0"\]' || e2e_fail "the computer's mate: PGN '$(e2e_pgn)'"
e2e_pgn | grep -q '^1\. Ra8#' || e2e_fail "the computer's mate: PGN '$(e2e_pgn)'"

# ---- two computer sides: the mate ends the game by itself ---------------
start_game "$mate" k k
e2e_computer_full_move
e2e_wait_for " BK N=7 SZACH MAT!" 60
expect_board "SZACH MAT! between two computer sides"
e2e_type " "
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "two computer sides: status $E2E_STATUS"
e2e_report | tail -n 1 | grep -qx "SZACH MAT! white wins" || e2e_fail "two computer sides: report '$(e2e_report)'"

# ---- PAT! on a computer turn --------------------------------------------
walled="$E2E_DIR/walled.txt"
printf 'KP......\nPP......\n........\n........\n........\n........\n........\n.......k\n0 0 -1 -1\n' >"$walled"
start_game "$walled" k c
e2e_wait_for " BK N=6 PAT!" 60
sleep 1
e2e_running || e2e_fail "PAT!: the game ended without a key"
e2e_type " "
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "PAT!: status $E2E_STATUS"
[ "$(e2e_report)" = "$(printf 'KP......\nPP......\n........\n........\n........\n........\n........\n.......k\n0 0 -1 -1\nPAT! white has no move')" ] ||
    e2e_fail "PAT!: report '$(e2e_report)'"
# Chess cannot set up a pawn on the last rank, so there is no PGN game.
e2e_expect_screen "no PGN: not a position of chess (a pawn on the first or last rank)"

# ---- the take-back prompt with the computer as black --------------------
start_game "$E2E_SRC/plansza1.txt" c k
e2e_wait_for "CZLOWIEK BIALE"
e2e_type e2e4 " "
e2e_wait_star 60
e2e_type " "
e2e_wait_for " C Z A R N E"
e2e_type " "
e2e_wait_for "space-dalej p-powtorz ruch"
expect_board "the take-back prompt, the computer as black"
e2e_expect_not_screen " C Z A R N E"
# White's pawn stands on e4 (its glyph's middle row at row 22, column 32).
[ "$(e2e_row 22 | cut -c 32)" = "+" ] || e2e_fail "the take-back prompt: e2-e4 is not on the board"
e2e_key C-c
e2e_wait_exit

# ---- a quit at black's move is resumed as it stood ----------------------
resume="$E2E_DIR/resume.txt"
printf '....k...\n........\n........\n........\n...p....\n........\n....P...\n....K..W\n1 0 -1 -1\n' >"$resume"
E2E_STDOUT=game.txt
start_game "$resume" c c
e2e_wait_for "CZLOWIEK BIALE"
e2e_type e2e4 " "
e2e_wait_for "CZLOWIEK CZARNE"
e2e_type e8d8
e2e_key Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the first half: status $E2E_STATUS"
saved="$(e2e_workdir)/game.txt"
[ "$(sed -n '/^\[Event /,$d; /^$/d; p' "$saved")" = "$(printf '....k...\n........\n........\n........\n...pP...\n........\n........\n....K..W\n1 0 35 -1 czarne\n1. e2e4\ngame quit at black'"'"'s move')" ] ||
    e2e_fail "the saved report: $(cat "$saved")"
cp "$saved" "$E2E_DIR/saved.txt"
start_game "$E2E_DIR/saved.txt" c c
e2e_wait_for "CZLOWIEK CZARNE"
e2e_expect_not_screen "CZLOWIEK BIALE"
e2e_expect_not_screen "ocena:"
# Black takes en passant (white's double step is still the last one), then
# white castles (its right is still there).
e2e_type d4e3 " "
e2e_wait_for "space-dalej p-powtorz ruch"
e2e_type " "
e2e_wait_for "CZLOWIEK BIALE"
e2e_type e1g1 " "
e2e_wait_for "CZLOWIEK CZARNE"
e2e_type e8d8
e2e_key Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the resumed game: status $E2E_STATUS"
report='....k...
........
........
........
........
....p...
........
.....WK.
0 0 -1 -1 czarne
1. ... d4e3 2. e1g1
game quit at black'"'"'s move'
[ "$(sed -n '/^\[Event /,$d; /^$/d; p' "$(e2e_workdir)/game.txt")" = "$report" ] ||
    e2e_fail "the resumed game: report '$(cat "$(e2e_workdir)/game.txt")'"
grep -q '^1\.\.\. dxe3 2\. O-O \*$' "$(e2e_workdir)/game.txt" || e2e_fail "the resumed game: PGN '$(cat "$(e2e_workdir)/game.txt")'"

# ---- standard output a pipe: the game on the terminal, the report down it --
cat >"$E2E_DIR/piped.sh" <<'PIPED'
set -o pipefail
"$@" | cat >piped.txt
PIPED
E2E_PREFIX="bash $E2E_DIR/piped.sh"
start_game "$E2E_SRC/plansza1.txt" c c
e2e_wait_for "CZLOWIEK BIALE"
e2e_type e2e4
e2e_key Escape
E2E_PREFIX=""
E2E_REPORT=piped.txt
e2e_wait_exit
E2E_REPORT=""
[ "$E2E_STATUS" = 0 ] || e2e_fail "a pipe for the report: status $E2E_STATUS"
piped="$(e2e_workdir)/piped.txt"
[ "$(sed -n '/^\[Event /,$d; /^$/d; p' "$piped")" = "$(cat "$E2E_SRC/plansza1.txt")"$'\ngame quit at white\'s move' ] ||
    e2e_fail "a pipe for the report: '$(cat "$piped")'"
e2e_expect_not_screen "game quit"

# ---- a report that cannot be written is no normal end --------------------
mkdir -p "$E2E_DIR/run$((E2E_RUN + 1))"
ln -s /dev/full "$E2E_DIR/run$((E2E_RUN + 1))/full"
E2E_STDOUT=full
start_game "$E2E_SRC/plansza1.txt" c c
e2e_wait_for "CZLOWIEK BIALE"
e2e_type e2e4
e2e_key Escape
E2E_STDOUT=""
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "a full disk for the report: status $E2E_STATUS, expected 1"
[ "$(e2e_stderr)" = "drakomiltun: cannot write the report: No space left on device" ] ||
    e2e_fail "a full disk for the report: $(e2e_stderr)"
unset E2E_STDOUT

e2e_pass
