# Every way the program can be ended from outside or by the game itself
# leaves the terminal usable and no process behind: Ctrl-C and SIGTERM in the
# middle of a long computer search, SIGTERM while a key is awaited, the pane
# closed under a search and under a wait, Esc after a typed move, the end
# of a mated game, and every signal after Ctrl-S has stopped the output.
# Usage: bash terminal_faults.sh PROGRAM SOURCE-DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# A private copy of the program, so pgrep finds this script's processes only.
mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/drakomiltun"
E2E_BIN="$E2E_DIR/bin/drakomiltun"

# White to move can take the black king: the game is over at once.
mated="$E2E_DIR/mated.txt"
printf '....k...\n....H...\n....K...\n........\n........\n........\n........\n........\n0 0 -1 -1\n' >"$mated"
board="$E2E_SRC/plansza1.txt"

# Processes running this script's copy of the program.
program_pids() { pgrep -f "^$E2E_BIN" || true; }

# Fails unless no process of the program is left after a moment.
expect_no_program() {
    local what=$1 i
    for i in $(seq 1 50); do
        [ -z "$(program_pids)" ] && return 0
        sleep 0.1
    done
    e2e_fail "$what: the program is still running: $(ps -o pid,stat,time,args -p "$(program_pids | head -n 1)" | tail -n 1)"
}

# CPU time (clock ticks) a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Fails unless the program is busy with its search: still on the candidate
# list, and using CPU.
expect_searching() {
    local pid=$1 before after
    before=$(cpu_ticks "$pid")
    sleep 0.5
    after=$(cpu_ticks "$pid")
    [ $((after - before)) -ge 20 ] || e2e_fail "the program is not searching (CPU $before -> $after)"
    e2e_expect_not_screen " B I A L E"
}

# Fails unless the pane's terminal, after the program, is back to normal:
# echo and line mode on, the modes as they were before, the normal screen,
# the cursor shown and the cursor keys in their normal mode.
expect_terminal_normal() {
    local what=$1 tty modes flags
    tty=$(e2e_tmux display-message -p -t main '#{pane_tty}') || e2e_fail "$what: no pane"
    modes=$(stty -a -F "$tty" | tr ' ;' '\n\n')
    grep -qx echo <<<"$modes" || e2e_fail "$what: echo is off"
    grep -qx icanon <<<"$modes" || e2e_fail "$what: line mode is off"
    e2e_expect_terminal_restored
    flags=$(e2e_tmux display-message -p -t main '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}')
    [ "$flags" = "0 1 0" ] ||
        e2e_fail "$what: alternate screen, cursor shown, cursor-key mode are '$flags', expected '0 1 0'"
}

# White's depth-6 search of the seven-queens position, which takes seconds,
# caught in the middle.
start_search() {
    e2e_start_queens_search
    pid=$(e2e_pid)
    [ -n "$pid" ] || e2e_fail "no program process"
    expect_searching "$pid"
}

# Two people from the standard position, waiting for white's move.
start_waiting() {
    e2e_start "$board"
    e2e_wait_for "biale c-czlowiek k-komputer"
    e2e_type c c t
    e2e_wait_for "CZLOWIEK BIALE"
    pid=$(e2e_pid)
    [ -n "$pid" ] || e2e_fail "no program process"
}

# Waits for the end of the run and checks its status and the terminal.
expect_ended() {
    local what=$1 status=$2
    e2e_wait_exit 30
    [ "$E2E_STATUS" = "$status" ] || e2e_fail "$what: status $E2E_STATUS, expected $status"
    expect_terminal_normal "$what"
    expect_no_program "$what"
}

# ---- Ctrl-C in the middle of a search --------------------------------------
start_search
e2e_key C-c
expect_ended "Ctrl-C during a search" 130

# ---- SIGTERM during a search and while a key is awaited -------------------
start_search
kill -TERM "$pid"
expect_ended "SIGTERM during a search" 143

start_waiting
kill -TERM "$pid"
expect_ended "SIGTERM while waiting for a key" 143

# ---- the pane closed under a search and under a wait ----------------------
# Nothing is left to check on the terminal; the program must be gone, not
# searching on or spinning on a dead input. A search ends as on a hang-up
# (129); a wait for a key ends as the input's end does (1, with its message).
# Both the same whether the program runs under a shell that leads the
# terminal's session (the wrapper) or leads the session itself (setsid -c
# takes the terminal over, which needs root). The wrapper outlives the pane
# (it ignores the hang-up) and is ended here.
leaders="shell"
if [ "$(id -u)" = 0 ]; then leaders="shell program"; else echo "note: not root, the program does not lead its session here"; fi
for leader in $leaders; do
    if [ "$leader" = program ]; then E2E_ENV="setsid -c"; else E2E_ENV=""; fi
    for how in kill-pane kill-session; do
        for when in search wait; do
            what="$how during a $when, $leader leading the session"
            if [ "$when" = search ]; then start_search; else start_waiting; fi
            if [ "$leader" = program ]; then
                [ "$(ps -o sid= -p "$pid" | tr -d ' ')" = "$pid" ] || e2e_fail "$what: the program does not lead its session"
            fi
            wrapper=$(e2e_tmux list-panes -t main -F '#{pane_pid}')
            e2e_tmux "$how" -t main
            expect_no_program "$what"
            e2e_wait_exit 10
            if [ "$when" = search ]; then
                [ "$E2E_STATUS" = 129 ] || e2e_fail "$what: status $E2E_STATUS, expected 129"
                [ -z "$(e2e_stderr)" ] || e2e_fail "$what: stderr '$(e2e_stderr)'"
            else
                [ "$E2E_STATUS" = 1 ] || e2e_fail "$what: status $E2E_STATUS, expected 1"
                [ "$(e2e_stderr)" = "drakomiltun: the terminal input has ended" ] ||
                    e2e_fail "$what: stderr '$(e2e_stderr)'"
            fi
            kill -KILL "$wrapper" 2>/dev/null || true
        done
    done
done
E2E_ENV=""

# ---- Esc after a typed move ----------------------------------------------
start_waiting
e2e_type e2e4
e2e_wait_for "esc wyjsce p-powtorz ruch t-zmiana czasu"
e2e_key Escape
expect_ended "Esc after a move" 0
[ -z "$(e2e_stderr)" ] || e2e_fail "Esc after a move: stderr '$(e2e_stderr)'"
e2e_report | tail -n 1 | grep -qx "game quit at white's move" || e2e_fail "Esc after a move: report '$(e2e_report)'"

# ---- a mated side: the message, a key, the end ----------------------------
e2e_start "$mated"
e2e_wait_for "biale c-czlowiek k-komputer"
e2e_type c c t
e2e_wait_for "SZACH MAT!"
e2e_expect_screen "CZLOWIEK BIALE"
sleep 0.5
e2e_running || e2e_fail "the program ended before a key was pressed"
e2e_type " "
expect_ended "a mated game" 0
[ -z "$(e2e_stderr)" ] || e2e_fail "a mated game: stderr '$(e2e_stderr)'"
report=$'....k...\n....H...\n....K...\n........\n........\n........\n........\n........\n0 0 -1 -1\nSZACH MAT! white wins'
[ "$(e2e_report)" = "$report" ] || e2e_fail "a mated game: report '$(e2e_report)'"

# ---- Ctrl-S stops the output: a signal still ends the program -----------
# The terminal takes no output until Ctrl-Q; the way out may not wait for it.
# A search writes its candidates, the blinking its boards, and the key wait
# nothing: SIGTERM, SIGINT and SIGHUP end each at once with 128 + the signal,
# and the terminal is put back (its output started again).
for stop_at in search blinking key; do
    for sig in TERM INT HUP; do
        case $stop_at in
        search) e2e_start_queens_search ;;
        blinking)
            e2e_start "$board"
            e2e_wait_for "biale c-czlowiek k-komputer"
            e2e_type k x 1000; e2e_key Enter
            e2e_wait_for "czarne  c-czlowiek k-komputer"
            e2e_type c t
            e2e_wait_star 60 ;;
        key)
            e2e_start "$board"
            e2e_wait_for "biale c-czlowiek k-komputer"
            e2e_type c c t
            e2e_wait_for "CZLOWIEK BIALE" ;;
        esac
        e2e_key C-s
        sleep 0.5
        kill -"$sig" "$(e2e_pid)"
        e2e_wait_exit 5
        case $sig in TERM) want=143 ;; INT) want=130 ;; HUP) want=129 ;; esac
        [ "$E2E_STATUS" = "$want" ] || e2e_fail "Ctrl-S, then SIG$sig at the $stop_at: status $E2E_STATUS, expected $want"
        expect_terminal_normal "Ctrl-S, then SIG$sig at the $stop_at"
    done
done

e2e_pass
