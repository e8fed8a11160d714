#!/usr/bin/env bash
# The computer plays white's first move from the standard position: depth
# line, every candidate with its score at column 60, the star beside the
# chosen one, the blinking board, the statistics screen, the move on the
# board; a list longer than the screen; then the computer plays both sides
# for a few full moves.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# The character at column COL of row ROW of the pane.
# (capture-pane drops trailing blanks, so a short row reads as blank there).
cell() { e2e_row "$2" | awk -v c="$1" '{ printf "%s", (length($0) >= c ? substr($0, c, 1) : " ") }'; }

e2e_start "$E2E_SRC/plansza1.txt"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type k x
e2e_wait_for "minut do namyslu?"
e2e_type 1000; e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_type c
e2e_wait_for "czy dane poprawne t/n?"
e2e_type t
e2e_wait_for " BK N=6 " 60

# The candidates as listed on rows 3 to 22 and the chosen one.
expected=(
    "  c2 c3 = -96" "  e2 e4 = -94" "  d2 d4 = -90" "  e2 e3 = -90" "  f2 f3 = -90"
    "S b1 c3 = -90" "S g1 f3 = -90" "  d2 d3 = -90" "  b2 b3 = -90" "  c2 c4 = -90"
    "S b1 a3 = -90" "S g1 h3 = -90" "  g2 g3 = -90" "  a2 a3 = -90" "  a2 a4 = -90"
    "  h2 h3 = -90" "  h2 h4 = -90" "  f2 f4 = -90" "  b2 b4 = -90" "  g2 g4 = -90")
e2e_wait_for "g2 g4 = -90" 60
for i in "${!expected[@]}"; do
    row=$((i + 3))
    got=$(e2e_row "$row" | cut -c 60-75 | sed 's/ *$//')
    [ "$got" = "${expected[$i]}" ] || e2e_fail "row $row: '$got', expected '${expected[$i]}'"
done
[ "$(cell 76 5)" = "*" ] || e2e_fail "no star beside d2-d4"
for row in 1 2 3 4 6 7 8; do
    [ "$(cell 76 "$row")" = " " ] || e2e_fail "a star on row $row"
done

# The board blinks between the old and the new position: the pawn's glyph
# shows on d2 (its middle row at row 32, column 25) or on d4 (row 22).
seen_old=0 seen_new=0
for _ in $(seq 1 40); do
    d2=$(cell 25 32) d4=$(cell 25 22)
    [ "$d2" = "+" ] && [ "$d4" = " " ] && seen_old=1
    [ "$d2" = " " ] && [ "$d4" = "+" ] && seen_new=1
    [ $seen_old = 1 ] && [ $seen_new = 1 ] && break
    sleep 0.05
done
[ $seen_old = 1 ] && [ $seen_new = 1 ] || e2e_fail "the board does not blink (old $seen_old, new $seen_new)"

e2e_type " "
e2e_wait_for " B I A L E"
e2e_expect_screen " L : 204817"
e2e_expect_screen " stan 0 L1 : 324017 L2 : 177296"
# The budget left is the game's 60000 less what the turn took: nothing on a
# fast build, some under the sanitizers' checks.
spent=$(e2e_screen | sed -n 's/^ czas : \([0-9]*\) L : 204817.*/\1/p')
[ -n "$spent" ] || e2e_fail "no time line beside L"
e2e_expect_screen " czas do namyslu $((60000 - spent))"
e2e_expect_screen " t1:201 t2:2010"
e2e_expect_screen " t-zmiana czasu"
e2e_type " "
e2e_wait_for "CZLOWIEK CZARNE"
[ "$(cell 25 22)" = "+" ] && [ "$(cell 25 32)" = " " ] || e2e_fail "d2-d4 is not on the board"
e2e_key Escape

# More candidates than the screen has rows: 52 here, the first ordered one
# (e4:f5) played. Rows 1 to 49 list entries 0 to 48, row 50 counts the five
# searched past them; nothing scrolls, so the board keeps its labels and the
# evaluation line its place, and the star is beside e4:f5 alone.
long="$E2E_DIR/long.txt"
printf '.....w..\n.p.k...p\ns.p...p.\nG...Hs..\nP..PP..P\n......S.\n.P....K.\nW....W..\n0 0 -1 -1\n' >"$long"
e2e_start "$long"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type k x 1000; e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_type c t
e2e_wait_star 60
[ "$(e2e_row 44 | cut -c 1-8)" = " BK N=6 " ] || e2e_fail "long list: row 44 is '$(e2e_row 44)'"
[ "$(e2e_row 41 | cut -c 1-53 | tr -s ' ')" = " A B C D E F G H" ] || e2e_fail "long list: the file letters are '$(e2e_row 41)'"
for k in 0 1 2 3 4 5 6 7; do
    [ "$(cell 58 $((5 * k + 3)))" = "$((8 - k))" ] || e2e_fail "long list: no rank digit $((8 - k)) on row $((5 * k + 3))"
done
# (The list from row 38 on covers the evaluation line but its first letter.)
[ "$(cell 59 38)" = "o" ] || e2e_fail "long list: the evaluation line is not on row 38"
[ "$(e2e_row 3 | cut -c 60-69)" = "  e4:f5 = " ] || e2e_fail "long list: row 3 is '$(e2e_row 3 | cut -c 60-80)'"
[ "$(e2e_row 50 | cut -c 44-58)" = "poza ekranem: 5" ] || e2e_fail "long list: row 50 is '$(e2e_row 50)'"
[ -z "$(e2e_row 50 | cut -c 59-80 | tr -d ' ')" ] || e2e_fail "long list: a move on row 50: '$(e2e_row 50)'"
for row in $(seq 4 49); do
    [ -n "$(e2e_row "$row" | cut -c 60-66 | tr -d ' ')" ] || e2e_fail "long list: no candidate on row $row"
done
stars=$(e2e_screen | cut -c 76 | grep -nF '*' | cut -d: -f1 | tr '\n' ' ')
[ "$stars" = "3 " ] || e2e_fail "long list: stars on rows '$stars', expected row 3 alone"
e2e_type " "
e2e_wait_for " B I A L E"
e2e_key C-c
e2e_wait_exit

# Both sides by the computer, a few full moves on a one-minute budget.
e2e_start "$E2E_SRC/plansza1.txt"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type k x 1; e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_type k x 1; e2e_key Enter
e2e_wait_for "czy dane poprawne t/n?"
e2e_type t
for move in 1 2 3; do
    e2e_computer_full_move
    e2e_running || e2e_fail "the program ended during full move $move"
done
e2e_wait_for " BK N=" 120
e2e_key C-c
e2e_wait_exit
[ "$E2E_STATUS" != 0 ] || e2e_fail "Ctrl-C ended the program with status 0"
e2e_pass
