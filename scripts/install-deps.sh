#!/usr/bin/env bash
# Installs what the tests need when it is missing: Debian packages through
# apt-get (as root, or with sudo that asks no password), then the UCI games
# test's npm packages. When it cannot install, it names the one command a
# person must run and fails at once.
#
#   scripts/install-deps.sh          what `make test` needs
#   scripts/install-deps.sh --fuzz   that, and clang for `make fuzz`
set -euo pipefail
cd "$(dirname "$0")/.."

# Each entry: Debian package, and the command or file that shows it is there.
packages=(
    "g++:g++"
    "cmake:cmake"
    "make:make"
    "libncurses-dev:/usr/include/ncursesw/curses.h"
    "libgtest-dev:/usr/include/gtest/gtest.h"
    "tmux:tmux"
    "stockfish:stockfish"
    "nodejs:node"
    "npm:npm"
    "man-db:man"
)
if [ "${1:-}" = "--fuzz" ]; then
    packages+=("clang:clang++" "libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a")
fi

present() {
    case "$1" in
        /*) compgen -G "$1" >/dev/null ;;
        stockfish) command -v stockfish >/dev/null || [ -x /usr/games/stockfish ] ;;
        *) command -v "$1" >/dev/null ;;
    esac
}

missing=()
for entry in "${packages[@]}"; do
    present "${entry#*:}" || missing+=("${entry%%:*}")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        run=()
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        run=(sudo)
    else
        echo "The tests need Debian packages that are not installed. Run:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# The UCI games test's client and move checker, as the lock file pins them.
node_dir=tests/uci/node
if [ ! -d "$node_dir/node_modules/node-uci" ] || [ ! -d "$node_dir/node_modules/chess.js" ]; then
    (cd "$node_dir" && npm ci --no-audit --no-fund)
fi
