#!/usr/bin/env bash
# Runs a test command of the sanitized build with every AddressSanitizer and
# UndefinedBehaviorSanitizer report written to a file in REPORT_DIR, and fails
# when any report was written, whatever the command's own status. Programs
# that a test starts in a terminal (tmux) inherit the settings, and a report
# cannot be lost in a screen or an error output that the test never reads.
#
#   bash sanitized.sh REPORT_DIR COMMAND [ARGS...]
set -u
dir=${1:?report directory}
shift
rm -rf "$dir"
mkdir -p "$dir" || exit 1
export ASAN_OPTIONS="log_path=$dir/report:exitcode=99:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="log_path=$dir/report:print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
"$@"
status=$?
reports=("$dir"/report*)
if [ -e "${reports[0]}" ]; then
    for r in "${reports[@]}"; do
        echo "---- sanitizer report $(basename "$r") ----" >&2
        cat "$r" >&2
    done
    echo "FAIL: sanitizer reports above (status $status)" >&2
    exit 1
fi
exit "$status"
