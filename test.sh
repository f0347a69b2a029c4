#!/usr/bin/env bash
# Every test: sets up a fresh Debian machine if needed, builds, and runs the suites through CTest.
#   ./test.sh             the optimised build (build/)
#   ./test.sh --sanitize  the debug build with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
# Other arguments go to ctest (for example -R store).
set -euo pipefail
cd "$(dirname "$0")"
preset=default
if [ "${1:-}" = "--sanitize" ]; then
    shift
    preset=sanitize
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
    # What the system's libraries never free is theirs to fix, not a fault of the game.
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitize/lsan.supp}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
scripts/setup.sh "$preset"
exec ctest --preset "$preset" -j "$(nproc)" "$@"
