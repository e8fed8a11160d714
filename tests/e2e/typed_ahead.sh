#!/usr/bin/env bash
# Keys typed before a prompt is on the screen do not answer it: keys pressed
# while the computer thinks do not end the blinking of its move, a key typed
# right behind the one that ends the blinking does not leave the statistics,
# and one typed with the confirmation of black's move does not answer the
# take-back prompt. Keys pressed once a prompt shows count as always.
# Usage: bash typed_ahead.sh PROGRAM SOURCE-DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# Whether the computer's star is up.
star_up() { e2e_screen | cut -c 76 | grep -qF '*'; }

# Seven queens and a king a side: white's depth-6 search takes seconds.
e2e_start_queens_search

# ---- keys typed during the search ----------------------------------------
e2e_type "x" " " "t"
star_up && e2e_fail "the search ended before the keys were typed"
e2e_wait_star 120
sleep 1
e2e_expect_not_screen " B I A L E"
star_up || e2e_fail "the blinking ended by itself"
# A resize still takes effect while the board blinks.
e2e_resize 70 40
e2e_wait_for "drakomiltun needs a window of 80x50, this one is 70x40"
e2e_resize 80 50
e2e_wait_gone "needs a window"
e2e_wait_star 30
e2e_expect_not_screen " B I A L E"

# ---- a key typed right behind the one that ends the blinking -------------
e2e_type " x"
e2e_wait_for " B I A L E"
sleep 1
e2e_expect_screen " t-zmiana czasu"
e2e_expect_not_screen "CZLOWIEK CZARNE"
e2e_type " "
e2e_wait_for "CZLOWIEK CZARNE"

# ---- a key typed with the confirmation of black's move --------------------
e2e_type a8a7
e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
e2e_type " p"
e2e_wait_for "space-dalej p-powtorz ruch"
sleep 1
e2e_expect_not_screen " BK N="
e2e_running || e2e_fail "the program ended at the take-back prompt"
# Now a "p" counts: the full move is taken back, the black queen is on a8
# again and a7 is empty.
e2e_type p
e2e_wait_for " BK N=" 30
[ "$(e2e_row 1 | cut -c 1-7)" = " + + + " ] || e2e_fail "no queen on a8 after the take-back: '$(e2e_row 1 | cut -c 1-7)'"
for row in 6 7 8 9 10; do
    [ -z "$(e2e_row $row | cut -c 1-7 | tr -d ' ')" ] || e2e_fail "a7 is not empty after the take-back"
done
e2e_key C-c
e2e_wait_exit
[ "$E2E_STATUS" = 130 ] || e2e_fail "Ctrl-C: status $E2E_STATUS, expected 130"
e2e_expect_terminal_restored

e2e_pass
