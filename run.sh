#!/usr/bin/env bash
# Play Convoy: sets up a fresh Debian machine if needed, builds, and starts the game.
# Arguments go to the game (see ./build/convoy --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
if [ $# -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Until the menu is drawn, the window opens straight on level 1 with truck 0.
    exec ./build/convoy --level 1 --truck 0
fi
if [ $# -eq 0 ]; then
    # No display: the game plays level 1 by itself, headless, on a temporary store, and prints
    # what happened.
    ./build/convoy --headless --autoplay --level 1 --truck 0
    echo "convoy: that was the autopilot. Pick a level and truck with ./run.sh --autoplay --level L --truck T," >&2
    echo "        or play it step by step with a scenario script: ./run.sh --level L --script FILE (README)." >&2
    exit 0
fi
exec ./build/convoy "$@"
