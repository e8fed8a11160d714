# Helpers for end-to-end tests: the real program runs in a detached tmux
# session (its own server, its own temporary directory), keys are sent to it
# and its screen is read back. Source this file from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1" "$2"                 # program binary, source tree
#   e2e_start "$E2E_SRC/plansza1.txt"  # or "-" for no position file; optional cols rows
#   e2e_wait_for "biale c-czlowiek"    # fails the test after a timeout
#   e2e_type k x 5; e2e_key Enter
#   e2e_wait_exit; [ "$E2E_STATUS" = 0 ]
#   e2e_pass
#
# Everything is cleaned up when the script exits. Within a script only one
# program runs at a time; e2e_start again replaces it. Scripts run in
# parallel safely.

set -u

E2E_BIN=""
E2E_SRC=""
E2E_DIR=""
E2E_RUN=0          # number of the current run, so each run has its own files
E2E_STATUS=""      # exit status of the program after e2e_wait_exit
E2E_TIMEOUT=${E2E_TIMEOUT:-15}

# Stops the test with a message and the last screen.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_DIR" ] && e2e_tmux has-session -t main 2>/dev/null; then
        echo "---- screen ----" >&2
        e2e_screen >&2 || true
        echo "----------------" >&2
    fi
    if [ -n "$E2E_DIR" ] && [ -s "$(e2e_stderr_file)" ]; then
        echo "---- program stderr ----" >&2
        cat "$(e2e_stderr_file)" >&2
    fi
    exit 1
}

# Ends the test successfully.
e2e_pass() {
    echo "PASS: $(basename "$0")"
    exit 0
}

# Checks the arguments (binary, source tree), makes the temporary directory
# and arranges the clean-up.
e2e_init() {
    E2E_BIN=$(realpath "${1:?program binary}")
    E2E_SRC=$(realpath "${2:?source directory}")
    [ -x "$E2E_BIN" ] || { echo "FAIL: $E2E_BIN is not executable" >&2; exit 1; }
    command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/drako-e2e.XXXXXX")
    unset TMUX
    export TMUX_TMPDIR="$E2E_DIR"
    trap e2e_cleanup EXIT
}

# Kills the tmux server of this script and removes its files.
e2e_cleanup() {
    if [ -n "$E2E_DIR" ]; then
        e2e_tmux kill-server 2>/dev/null || true
        # The wrapper may still be writing its last files for a moment.
        local i
        for i in 1 2 3 4 5 6 7 8 9 10; do
            rm -rf "$E2E_DIR" 2>/dev/null && break
            sleep 0.2
        done
    fi
}

# tmux on this script's own server.
e2e_tmux() {
    tmux -L drako -f /dev/null "$@"
}

# The run's working directory, and the files the wrapper writes there.
e2e_workdir() { echo "$E2E_DIR/run$E2E_RUN"; }
e2e_stderr_file() { echo "$E2E_DIR/run$E2E_RUN/stderr"; }
e2e_status_file() { echo "$E2E_DIR/run$E2E_RUN/status"; }

# Starts the program in a new session of the given size (default 80x50) in a
# fresh working directory holding FILE as plansza1.txt ("-" for none).
# Extra environment for the program can be passed in E2E_ENV (e.g. "LANG=C");
# with E2E_STDOUT set, its standard output goes to that file of the working
# directory (and the game to the terminal it controls); E2E_PREFIX is a
# command to run it under (e.g. "setsid -w").
e2e_start() {
    local board=${1:?position file or -} cols=${2:-80} rows=${3:-50}
    e2e_tmux kill-server 2>/dev/null || true
    E2E_RUN=$((E2E_RUN + 1))
    E2E_STATUS=""
    local dir
    dir=$(e2e_workdir)
    mkdir -p "$dir"
    if [ "$board" != "-" ]; then cp "$board" "$dir/plansza1.txt"; fi
    # The wrapper records the exit status and stderr, then keeps the pane
    # open so the last screen can still be read.
    # It survives Ctrl-C, Ctrl-\, SIGTERM and a hang-up itself (the program,
    # started with the default actions, still gets them) so the status is
    # always written; the terminal modes before and after are kept to compare.
    cat >"$dir/wrapper.sh" <<EOF
trap true INT QUIT TERM HUP
cd "$dir" || exit 1
stty -g >"$dir/stty.before" 2>/dev/null
${E2E_PREFIX:-} env ${E2E_ENV:-} "$E2E_BIN" 2>"$dir/stderr" ${E2E_STDOUT:+>"$dir/$E2E_STDOUT"}
echo \$? >"$dir/status.tmp"
stty -g >"$dir/stty.after" 2>/dev/null
mv "$dir/status.tmp" "$dir/status"
# Bounded, so a pane closed while the program ran leaves nothing behind for long.
exec sleep 600
EOF
    e2e_tmux start-server \; \
        set-option -g default-terminal tmux-256color \; \
        set-option -g escape-time 0 \; \
        set-option -g status off \; \
        new-session -d -s main -x "$cols" -y "$rows" "sh $dir/wrapper.sh" ||
        e2e_fail "cannot start tmux"
}

# Types the arguments as literal text, one after another.
e2e_type() {
    local s
    for s in "$@"; do e2e_tmux send-keys -t main -l -- "$s"; done
}

# Sends named keys (Enter, Escape, BSpace, Up, F1, C-c, ...).
e2e_key() {
    e2e_tmux send-keys -t main "$@"
}

# The pane as text; with -e also with its colours as escape sequences.
e2e_screen() {
    e2e_tmux capture-pane -t main -p "$@"
}

# The pane drops blanks at the ends of its lines, so a text's own trailing
# blanks are not looked for.
e2e_trim() {
    local t=$1
    printf '%s' "${t%"${t##*[! ]}"}"
}

# Waits until TEXT (fixed string) is on the pane; fails after the timeout
# (seconds, default E2E_TIMEOUT).
e2e_wait_for() {
    local text timeout=${2:-$E2E_TIMEOUT}
    text=$(e2e_trim "$1")
    local end=$((SECONDS + timeout))
    while [ "$SECONDS" -le "$end" ]; do
        if e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    e2e_fail "timed out waiting for: $text"
}

# Waits until a computer turn's star is up (column 76): its search is over,
# the board blinks, and only a key typed from now on ends the blinking.
e2e_wait_star() {
    local timeout=${1:-$E2E_TIMEOUT}
    local end=$((SECONDS + timeout))
    while [ "$SECONDS" -le "$end" ]; do
        if e2e_screen 2>/dev/null | cut -c 76 | grep -qF '*'; then return 0; fi
        sleep 0.1
    done
    e2e_fail "timed out waiting for the star of the computer's move"
}

# What the program printed on the normal screen after it ended (its report up
# to the result line), without empty lines.
e2e_report() {
    e2e_screen | sed '/^\[Event /,$d; /^no PGN: /,$d' | sed '/^ *$/d'
}

# The PGN game that follows the report on TEXT (default: the pane, its
# wrapped lines joined).
e2e_pgn() {
    local text
    if [ $# -gt 0 ]; then text=$1; else text=$(e2e_tmux capture-pane -J -p -t main); fi
    printf '%s\n' "$text" | sed -n '/^\[Event /,$p' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# Fails unless chess.js loads the PGN game of a report (TEXT, default the
# pane) with every move; a game from a position that chess cannot set up has
# none, and says so.
e2e_check_pgn() {
    local pgn out
    if [ $# -gt 0 ]; then out=$1; else out=$(e2e_tmux capture-pane -J -p -t main); fi
    if printf '%s\n' "$out" | grep -q '^no PGN: not a position of chess'; then return 0; fi
    pgn=$(e2e_pgn "$@")
    [ -n "$pgn" ] || e2e_fail "no PGN game after the report"
    out=$(printf '%s\n' "$pgn" | node "$E2E_SRC/tests/uci/node/pgn_check.mjs" 2>&1) ||
        e2e_fail "the PGN game: $out"
}

# Waits until TEXT is no longer on the pane.
e2e_wait_gone() {
    local text=$1 timeout=${2:-$E2E_TIMEOUT}
    local end=$((SECONDS + timeout))
    while [ "$SECONDS" -le "$end" ]; do
        if ! e2e_screen 2>/dev/null | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    e2e_fail "timed out waiting for this to go: $text"
}

# Fails unless TEXT is on the pane now.
e2e_expect_screen() {
    e2e_screen | grep -qF -- "$(e2e_trim "$1")" || e2e_fail "not on the screen: $1"
}

# Fails if TEXT is on the pane now.
e2e_expect_not_screen() {
    if e2e_screen | grep -qF -- "$1"; then e2e_fail "unexpectedly on the screen: $1"; fi
}

# One row of the pane (counted from 1), as text padded with blanks to the
# pane's width, so columns can be cut out of it.
e2e_row() {
    local width
    width=$(e2e_tmux display-message -p -t main '#{pane_width}')
    e2e_screen | sed -n "${1}p" |
        awk -v w="$width" '{ s = $0; while (length(s) < w) s = s " "; print s }'
}

# Waits for the program to end; sets E2E_STATUS. Fails after the timeout.
# A game that ended normally has its PGN checked by chess.js: on the pane, or
# in the working directory's file E2E_REPORT (default E2E_STDOUT).
e2e_wait_exit() {
    local timeout=${1:-$E2E_TIMEOUT}
    local end=$((SECONDS + timeout))
    while [ "$SECONDS" -le "$end" ]; do
        if [ -f "$(e2e_status_file)" ]; then
            E2E_STATUS=$(cat "$(e2e_status_file)")
            local report=${E2E_REPORT:-${E2E_STDOUT:-}}
            if [ "$E2E_STATUS" = 0 ]; then
                if [ -n "$report" ]; then e2e_check_pgn "$(cat "$(e2e_workdir)/$report")"
                else e2e_check_pgn; fi
            fi
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the program did not end within ${timeout}s"
}

# Fails unless the terminal modes after the program are the ones it found.
e2e_expect_terminal_restored() {
    local dir
    dir=$(e2e_workdir)
    [ -s "$dir/stty.before" ] || e2e_fail "no terminal modes recorded before the run"
    if [ -s "$dir/stty.after" ]; then
        cmp -s "$dir/stty.before" "$dir/stty.after" ||
            e2e_fail "terminal modes changed: $(cat "$dir/stty.before") -> $(cat "$dir/stty.after")"
    fi
}

# The process id of the running program (the wrapper's child).
e2e_pid() {
    local shell
    shell=$(e2e_tmux list-panes -t main -F '#{pane_pid}') || e2e_fail "no pane"
    ps -o pid= --ppid "$shell" | head -n 1 | tr -d ' '
}

# Whether the program is still running (no status written yet).
e2e_running() {
    [ ! -f "$(e2e_status_file)" ]
}

# What the program wrote on its error output.
e2e_stderr() {
    cat "$(e2e_stderr_file)" 2>/dev/null || true
}

# Changes the size of the session's window.
e2e_resize() {
    e2e_tmux resize-window -t main -x "${1:?cols}" -y "${2:?rows}"
}

# Plays the computer's turns of one full move with both sides by the
# computer: each search, its blinking, its statistics, then the take-back
# prompt, each answered with a space.
e2e_computer_full_move() {
    local side
    for side in " BK N=: B I A L E" " CZARNE N=: C Z A R N E"; do
        e2e_wait_for "${side%%:*}" 120
        e2e_wait_star 120
        e2e_type " "
        e2e_wait_for "${side#*:}" 30
        e2e_type " "
    done
    e2e_wait_for "space-dalej p-powtorz ruch" 30
    e2e_type " "
}

# Seven queens and a king a side, white by the computer with a large budget
# (depth 6), black by a person; returns once white's search has begun, which
# then takes seconds.
e2e_start_queens_search() {
    local queens="$E2E_DIR/queens.txt"
    printf 'hhhhkhhh\n........\n........\n........\n........\n........\n........\nHHHHKHHH\n0 0 -1 -1\n' >"$queens"
    e2e_start "$queens"
    e2e_wait_for "biale c-czlowiek k-komputer"
    e2e_type k x 1000
    e2e_key Enter
    e2e_wait_for "czarne  c-czlowiek k-komputer"
    e2e_type c t
    e2e_wait_for " BK N=6 " 60
}
