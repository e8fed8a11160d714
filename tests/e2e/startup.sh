# Start-up on a real terminal: the title and the set-up dialogue, number
# input, a window too small, trouble with the position file, a terminal type
# that cannot be used, no terminal at all, and every way out leaving the
# terminal as it was.
# Usage: bash startup.sh PROGRAM SOURCE-DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
board="$E2E_SRC/plansza1.txt"

# Waits until row N of the pane reads TEXT exactly (trailing blanks aside).
wait_row() {
    local n=$1 text=$2 end=$((SECONDS + E2E_TIMEOUT))
    while [ "$SECONDS" -le "$end" ]; do
        [ "$(e2e_row "$n" | sed 's/ *$//')" = "$text" ] && return 0
        sleep 0.1
    done
    e2e_fail "row $n is '$(e2e_row "$n" | sed 's/ *$//')', expected '$text'"
}

# Gives the program a moment to react to something that should change nothing.
settle() { sleep 0.5; }

# ---- the title and the dialogue, into the game and out with Esc ----------
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
wait_row 1 "          D R A K O M I L T U N"
wait_row 4 "biale c-czlowiek k-komputer"
e2e_expect_not_screen "not found"
e2e_type x C K
settle
wait_row 5 ""
e2e_type k
wait_row 5 "k"
settle
e2e_expect_not_screen "minut do namyslu?"
e2e_type z
wait_row 6 " minut do namyslu?"
# Not a number: typed over in the same place. Backspace erases.
e2e_type 1x
e2e_key Enter
wait_row 7 ""
e2e_type 39
e2e_key BSpace
wait_row 7 "3"
e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
wait_row 9 "czarne  c-czlowiek k-komputer"
e2e_type c
wait_row 10 "c"
e2e_type n
e2e_wait_for "czy dane poprawne t/n?"
# n asks both again below, without clearing and without the title.
wait_row 11 "czy dane poprawne t/n?biale c-czlowiek k-komputer"
wait_row 1 "          D R A K O M I L T U N"
e2e_type c c t
e2e_wait_for "CZLOWIEK BIALE"
e2e_expect_not_screen "biale c-czlowiek"
# The board's colours reach the terminal by meaning: white pieces blue on
# red, labels bright yellow; blue and red are never swapped.
colours=$(e2e_screen -e)
for code in 34 41 93 42 46; do
    grep -qF $'\e['"$code"m <<<"$colours" || e2e_fail "colour $code missing on the board"
done
for code in 31 44 33; do
    if grep -qF $'\e['"$code"m <<<"$colours"; then e2e_fail "unexpected colour $code on the board"; fi
done
# An arrow key after the move is an ordinary key, never Esc: the move stands.
e2e_type e2e4
e2e_wait_for "e2-e4"
e2e_key Up
e2e_wait_for "CZLOWIEK CZARNE"
e2e_type e7e5
e2e_wait_for "e7-e5"
e2e_key Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after a move: status $E2E_STATUS, expected 0"
[ -z "$(e2e_stderr)" ] || e2e_fail "stderr after Esc: $(e2e_stderr)"
e2e_expect_terminal_restored
e2e_expect_not_screen "CZLOWIEK"
# The report, on the normal screen: the position white's move left, the
# move, how the game ended (black's typed move was not played).
report=$'wsghkgsw\npppppppp\n........\n........\n....P...\n........\nPPPP.PPP\nWSGHKGSW\n3 3 35 -1 czarne\n1. e2e4\ngame quit at black\'s move'
[ "$(e2e_report)" = "$report" ] || e2e_fail "the report after Esc: $(e2e_report)"

# ---- an eight-colour terminal: bright colours become bold ----------------
E2E_ENV="TERM=screen"
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
e2e_wait_for "CZLOWIEK BIALE"
colours=$(e2e_screen -e)
grep -qF $'\e[1m\e[33mA' <<<"$colours" || e2e_fail "eight colours: the labels are not bold yellow"
for code in 34 41 42 46; do
    grep -qF $'\e['"$code"m <<<"$colours" || e2e_fail "eight colours: colour $code missing on the board"
done
e2e_key C-c
e2e_wait_exit
E2E_ENV=""

# ---- a terminal without colours: squares and sides still differ ---------
# Reverse video marks the light squares' blanks and white's pieces; the dark
# squares and black's pieces are plain.
E2E_ENV="TERM=vt100"
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
e2e_wait_for "CZLOWIEK BIALE"
# Row N of the pane as one letter a column: r for reverse video, . for none.
looks() {
    e2e_screen -e | sed -n "${1}p" | perl -ne '
        my ($rev, $out) = (0, "");
        for my $part (split /(\e\[[0-9;]*m)/) {
            if ($part =~ /^\e\[([0-9;]*)m$/) {
                for my $p (split /;/, $1 eq "" ? "0" : $1) { $rev = 0 if $p == 0 || $p == 27; $rev = 1 if $p == 7; }
            } else { $out .= ($rev ? "r" : ".") x length($part); }
        }
        print substr($out . ("." x 80), 0, 80);'
}
# The characters of row N, padded to 80 columns.
chars() { e2e_row "$1"; }
# Rank 3 (rows 26-30) is empty: a3 dark, b3 light, and so on (row 28 ends
# with the rank digit, so the pane keeps its blanks).
[ "$(looks 28 | cut -c 1-56)" = "$(printf '.......rrrrrrr%.0s' 1 2 3 4)" ] ||
    e2e_fail "no colours: the squares of rank 3 look '$(looks 28 | cut -c 1-56)'"
# The rooks' battlements: row 2 (black's, on rank 8) and row 37 (white's).
for row in 2 37; do
    want=.; [ "$row" = 37 ] && want=r
    a=$(looks "$row"); c=$(chars "$row")
    for col in $(seq 1 56); do
        [ "${c:$((col - 1)):1}" = "+" ] || continue
        [ "${a:$((col - 1)):1}" = "$want" ] || e2e_fail "no colours: a piece on row $row, column $col looks '${a:$((col - 1)):1}'"
    done
done
e2e_key C-c
e2e_wait_exit
E2E_ENV=""

# ---- standard output to a file without a controlling terminal -----------
# The keys come from a terminal, but no terminal is left to draw on.
E2E_PREFIX="setsid -w" E2E_STDOUT=out.txt e2e_start "$board"
e2e_wait_exit
[ "$E2E_STATUS" = 2 ] || e2e_fail "no controlling terminal: status $E2E_STATUS, expected 2"
grep -qx "drakomiltun: standard input and output must be a terminal" "$(e2e_stderr_file)" ||
    e2e_fail "no controlling terminal: $(e2e_stderr)"
[ ! -s "$(e2e_workdir)/out.txt" ] || e2e_fail "no controlling terminal: something was written to standard output"

# ---- a computer side and its minutes, then Ctrl-C -----------------------
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type k x
e2e_wait_for " minut do namyslu?"
e2e_type 1
e2e_key Enter
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_key C-c
e2e_wait_exit
[ "$E2E_STATUS" = 130 ] || e2e_fail "Ctrl-C: status $E2E_STATUS, expected 130"
e2e_expect_terminal_restored
e2e_expect_not_screen "czarne"

# ---- a window too small, before and during the dialogue ------------------
e2e_start "$board" 80 24
e2e_wait_for "drakomiltun needs a window of 80x50, this one is 80x24"
e2e_expect_not_screen "biale"
# Keys are not taken as answers while the notice is up.
e2e_type c
settle
e2e_resize 80 50
e2e_wait_for "biale c-czlowiek k-komputer"
wait_row 1 "          D R A K O M I L T U N"
settle
wait_row 5 ""
e2e_type k
wait_row 5 "k"
e2e_resize 60 30
e2e_wait_for "this one is 60x30"
e2e_resize 100 55
e2e_wait_for "biale c-czlowiek k-komputer"
wait_row 5 "k"
e2e_expect_not_screen "needs a window"
e2e_key C-'\'
e2e_wait_exit
[ "$E2E_STATUS" = 131 ] || e2e_fail "Ctrl-\\: status $E2E_STATUS, expected 131"
e2e_expect_terminal_restored

# ---- no position file: the standard position, and a note saying so -------
e2e_start -
e2e_wait_for "plansza1.txt not found"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
e2e_wait_for "CZLOWIEK BIALE"
# Ended from outside: the terminal is put back too.
pid=$(e2e_pid)
[ -n "$pid" ] || e2e_fail "no program process"
kill -TERM "$pid"
e2e_wait_exit
[ "$E2E_STATUS" = 143 ] || e2e_fail "SIGTERM: status $E2E_STATUS, expected 143"
e2e_expect_terminal_restored

# ---- the terminal going away ends the program, without spinning ----------
e2e_start "$board"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_tmux kill-server
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "hang-up: status $E2E_STATUS, expected 1"
[ "$(e2e_stderr)" = "drakomiltun: the terminal input has ended" ] || e2e_fail "hang-up: stderr '$(e2e_stderr)'"

# ---- a bad position file: a message and status 2, the terminal untouched --
bad="$E2E_DIR/bad.txt"
printf 'wsghkgsw\npppppppp\n' >"$bad"
e2e_start "$bad"
e2e_wait_exit
[ "$E2E_STATUS" = 2 ] || e2e_fail "bad position file: status $E2E_STATUS, expected 2"
case "$(e2e_stderr)" in
"drakomiltun: "*plansza1.txt*) ;;
*) e2e_fail "bad position file: stderr '$(e2e_stderr)'" ;;
esac
e2e_expect_terminal_restored
[ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "the screen changed for a bad position file"

# ---- a terminal type that cannot be used: refused before anything is drawn
# An unknown description, and one without cursor addressing; the sanitized
# build ends the same way, with nothing left behind to report.
for term in nosuchterminal dumb; do
    E2E_ENV="TERM=$term"
    e2e_start "$board"
    e2e_wait_exit
    [ "$E2E_STATUS" = 2 ] || e2e_fail "TERM=$term: status $E2E_STATUS, expected 2 ($(e2e_stderr))"
    case "$term:$(e2e_stderr)" in
    nosuchterminal:'drakomiltun: cannot use the terminal type "nosuchterminal"') ;;
    dumb:'drakomiltun: cannot use the terminal type "dumb": it has no cursor addressing') ;;
    *) e2e_fail "TERM=$term: stderr '$(e2e_stderr)'" ;;
    esac
    e2e_expect_terminal_restored
    [ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "TERM=$term: the screen changed"
done
E2E_ENV=""

# ---- without a terminal, nothing is written but the message --------------
plain="$E2E_DIR/plain"
mkdir -p "$plain"
run_plain() {
    (cd "$plain" && "$E2E_BIN" </dev/null >"$plain/out" 2>"$plain/err")
}
cp "$bad" "$plain/plansza1.txt"
status=0
run_plain || status=$?
[ "$status" = 2 ] || e2e_fail "no terminal, bad file: status $status, expected 2"
grep -q '^drakomiltun: .*plansza1.txt' "$plain/err" || e2e_fail "no terminal, bad file: $(cat "$plain/err")"
[ ! -s "$plain/out" ] || e2e_fail "no terminal, bad file: something was written to standard output"
cp "$board" "$plain/plansza1.txt"
status=0
run_plain || status=$?
[ "$status" = 2 ] || e2e_fail "no terminal: status $status, expected 2"
grep -q '^drakomiltun: .*terminal' "$plain/err" || e2e_fail "no terminal: $(cat "$plain/err")"
[ ! -s "$plain/out" ] || e2e_fail "no terminal: something was written to standard output"

e2e_pass
