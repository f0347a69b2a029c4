#!/usr/bin/env bash
# Play Convoy: sets up a fresh Debian machine if needed, builds, and starts the game.
# Arguments go to the game (see ./build/convoy --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
if [ $# -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # The window opens on the menu: garage, levels and settings; --level L --truck T jump straight in.
    exec ./build/convoy
fi
if [ $# -eq 0 ]; then
    # No display: the game plays level 1 by itself, headless, on a temporary store, and prints
    # what happened.
    ./build/convoy --headless --autoplay --level 1 --truck 0
    echo "convoy: that was the autopilot; no display was found to open a window on. To play yourself, run" >&2
    echo "        ./run.sh on a desktop: it opens the menu (./run.sh --level L --truck T jumps into a level; README: How to play)." >&2
    echo "        Here, ./run.sh --autoplay --level L --truck T lets the autopilot play another level." >&2
    exit 0
fi
exec ./build/convoy "$@"
