# Two people play a short game from the standard start on the real screen:
# plain moves, a king-side castling, a take-back of a whole full move, a
# check left unanswered, and the mate found at the start of the next turn,
# after which a key ends the program normally with its report. The take-back
# prompt shows the board with black's move on it.
# Usage: bash two_players.sh PROGRAM SOURCE_DIR

source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# Compares the board on the screen with BOARD (64 letters a8..h8, a7..h1;
# K P S G W H white, lower case black, '.' empty): the glyph of every square
# cell by cell, its '+' cells blue on red (white) or light grey on red
# (black), and its blank cells green (file + rank even) or cyan (odd).
check_board() {
    local board=$1 what=$2 report
    report=$(e2e_screen -e -N | LC_ALL=C awk -v board="$board" '
        # Colours as tmux reports them, normalised to the 30..37/90..97 and
        # 40..47 forms; "d" is the terminal default.
        function sgr(params,   n, p, i, v) {
            n = split(params, p, ";")
            if (n == 0) { fg = "d"; bg = "d"; return }
            for (i = 1; i <= n; i++) {
                v = p[i] + 0
                if (p[i] == "" || v == 0) { fg = "d"; bg = "d" }
                else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
                else if (v == 39) fg = "d"
                else if (v >= 40 && v <= 47) bg = v
                else if (v == 49) bg = "d"
                else if ((v == 38 || v == 48) && p[i + 1] == 5) {
                    c = p[i + 2] + 0
                    c = c < 8 ? c : 60 + c - 8
                    if (v == 38) fg = 30 + c; else bg = 40 + c
                    i += 2
                }
            }
        }
        BEGIN { fg = "d"; bg = "d"; esc = sprintf("%c", 27) }
        NR <= 40 {
            line = $0; col = 0
            while (length(line) > 0) {
                if (substr(line, 1, 2) == esc "[") {
                    m = match(line, /^\033\[[0-9;]*[A-Za-z]/)
                    seq = substr(line, 3, RLENGTH - 3)
                    if (substr(line, RLENGTH, 1) == "m") sgr(seq)
                    line = substr(line, RLENGTH + 1)
                    continue
                }
                col++
                ch[NR, col] = substr(line, 1, 1); cf[NR, col] = fg; cb[NR, col] = bg
                line = substr(line, 2)
            }
        }
        END {
            g["K"] = "   ++  | ++++++|   ++  |   ++  |  ++++ "
            g["P"] = "       |   +   |  +++  |  +++  |       "
            g["S"] = "  +++  | +++++ | ++  + | +++   |  ++   "
            g["G"] = "   +   |  +++  |   +   |  +++  | +++++ "
            g["W"] = "       | + + + | +++++ | +++++ | +++++ "
            g["H"] = " + + + |  +++  |   +   |  +++  | +++++ "
            g["."] = "       |       |       |       |       "
            bad = 0
            for (i = 0; i < 64; i++) {
                piece = substr(board, i + 1, 1); kind = toupper(piece)
                file = i % 8 + 1; rank = 8 - int(i / 8)
                sq = sprintf("%c%d", 96 + file, rank)
                split(g[kind], rows, "|")
                square_bg = (file + rank) % 2 == 0 ? 42 : 46
                piece_fg = piece == kind ? 34 : 37
                for (a = 1; a <= 5; a++) for (b = 1; b <= 7; b++) {
                    y = 5 * (8 - rank) + a; x = 7 * (file - 1) + b
                    want = substr(rows[a], b, 1); got = ch[y, x]
                    if (got == "") got = " "
                    if (got != want) { bad++; if (bad <= 5) print sq ": cell " a "," b " is \"" got "\", not \"" want "\""; continue }
                    if (want == "+" && (cf[y, x] != piece_fg || cb[y, x] != 41)) {
                        bad++; if (bad <= 5) print sq ": piece colour " cf[y, x] "/" cb[y, x] ", not " piece_fg "/41"
                    }
                    if (want == " " && cb[y, x] != square_bg) {
                        bad++; if (bad <= 5) print sq ": square colour " cb[y, x] ", not " square_bg
                    }
                }
            }
            if (bad) print bad " cells differ"
        }')
    [ -z "$report" ] || e2e_fail "board $what: $report"
}

# Types a move, waits for the confirmation prompt and confirms it with KEY.
move() {
    e2e_type "$1"
    e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
    e2e_type "${2:- }"
}

# White moves; black's turn then shows the board with white's move on it.
white() {
    e2e_wait_for "CZLOWIEK BIALE"
    e2e_expect_screen "ocena:"
    [[ "$(e2e_row 43)" =~ ^\ *$ ]] || e2e_fail "row 43 is not empty at white's turn"
    move "$1"
    e2e_wait_for "CZLOWIEK CZARNE"
    check_board "$2" "after white's $1"
    e2e_expect_not_screen "ocena:"
}

# Black moves; the take-back prompt shows the board with the move on it
# (BOARD AFTER, or the next one when not given) and is answered with KEY;
# the next white turn shows the board it leads to.
black() {
    move "$1"
    e2e_wait_for "space-dalej p-powtorz ruch"
    check_board "${4:-$3}" "at the take-back prompt after black's $1"
    e2e_type "$2"
    e2e_wait_for "CZLOWIEK BIALE"
    check_board "$3" "after black's $1 and the key '$2'"
}

printf 'wsghkgsw\npppppppp\n........\n........\n........\n........\nPPPPPPPP\nWSGHKGSW\n3 3 -1 -1\n' >"$E2E_DIR/start.txt"
e2e_start "$E2E_DIR/start.txt"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c
e2e_wait_for "czarne  c-czlowiek k-komputer"
e2e_type c
e2e_wait_for "czy dane poprawne t/n?"
e2e_type t

e2e_wait_for "CZLOWIEK BIALE"
check_board "wsghkgswpppppppp................................PPPPPPPPWSGHKGSW" "at the start"

# The typed move is echoed as it is typed; stray keys are not.
e2e_type e x 2 9
e2e_wait_for "e2-"
[ "$(e2e_row 43 | sed "s/ *$//")" = "e2-" ] || e2e_fail "row 43 is '$(e2e_row 43)', not 'e2-'"
e2e_type e 4
e2e_wait_for "esc wyjsce"
[ "$(e2e_row 43 | sed 's/ *$//')" = "e2-e4" ] || e2e_fail "row 43 is '$(e2e_row 43)', not 'e2-e4'"
e2e_type " "
e2e_wait_for "CZLOWIEK CZARNE"
check_board "wsghkgswpppppppp....................P...........PPPP.PPPWSGHKGSW" "after white's e2e4"
black e7e5 " " "wsghkgswpppp.ppp............p.......P...........PPPP.PPPWSGHKGSW"

white g1f3 "wsghkgswpppp.ppp............p.......P........S..PPPP.PPPWSGHKG.W"
black b8c6 " " "w.ghkgswpppp.ppp..s.........p.......P........S..PPPP.PPPWSGHKG.W"
after2="w.ghkgswpppp.ppp..s.........p.......P........S..PPPP.PPPWSGHKG.W"

# A full move taken back: the board of its start comes back.
white f1c4 "w.ghkgswpppp.ppp..s.........p.....G.P........S..PPPP.PPPWSGHK..W"
black g8f6 p "$after2" "w.ghkg.wpppp.ppp..s..s......p.....G.P........S..PPPP.PPPWSGHK..W"

white f1c4 "w.ghkgswpppp.ppp..s.........p.....G.P........S..PPPP.PPPWSGHK..W"
black f8c5 " " "w.ghk.swpppp.ppp..s.......g.p.....G.P........S..PPPP.PPPWSGHK..W"

# King-side castling: king to g1, rook to f1.
white e1g1 "w.ghk.swpppp.ppp..s.......g.p.....G.P........S..PPPP.PPPWSGH.WK."
black d7d6 " " "w.ghk.swppp..ppp..sp......g.p.....G.P........S..PPPP.PPPWSGH.WK."

# The bishop checks the king on e8 and black leaves it there.
white c4f7 "w.ghk.swppp..Gpp..sp......g.p.......P........S..PPPP.PPPWSGH.WK."
black a7a6 " " "w.ghk.sw.pp..Gppp.sp......g.p.......P........S..PPPP.PPPWSGH.WK."

# White could now take the king: the game is over. The program waits for a
# key before it ends.
e2e_wait_for "SZACH MAT!"
[ "$(e2e_row 44 | sed 's/ *$//')" = "CZLOWIEK BIALE" ] || e2e_fail "row 44 is '$(e2e_row 44)'"
[ "$(e2e_row 45 | sed 's/ *$//')" = " SZACH MAT!" ] || e2e_fail "row 45 is '$(e2e_row 45)'"
sleep 1
e2e_running || e2e_fail "the program ended before a key was pressed"
e2e_type x
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS, not 0"
[ -z "$(e2e_stderr)" ] || e2e_fail "stderr is '$(e2e_stderr)'"
# The terminal is back to normal: its modes, out of the program's screen,
# cursor shown.
e2e_expect_terminal_restored
[ "$(e2e_tmux display-message -p -t main '#{alternate_on}')" = 0 ] ||
    e2e_fail "the terminal was left on the program's screen"
[ "$(e2e_tmux display-message -p -t main '#{cursor_flag}')" = 1 ] ||
    e2e_fail "the cursor was left hidden"
e2e_expect_not_screen "CZLOWIEK"
# The report on the normal screen: the final position as a position file,
# the moves that stand (the full move taken back is not among them), the
# result.
report=$'w.ghk.sw\n.pp..Gpp\np.sp....\n..g.p...\n....P...\n.....S..\nPPPP.PPP\nWSGH.WK.
0 3 -1 -1
1. e2e4 e7e5 2. g1f3 b8c6 3. f1c4 f8c5 4. e1g1 d7d6 5. c4f7 a7a6
SZACH MAT! white wins'
[ "$(e2e_report)" = "$report" ] || e2e_fail "the report: $(e2e_report)"
e2e_pass
