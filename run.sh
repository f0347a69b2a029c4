#!/usr/bin/env bash
# Play Convoy: sets up a fresh Debian machine if needed, builds, and starts the game.
# Arguments go to the game (see ./build/convoy --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
# Until the window exists the game runs headless: the gameplay scene for 5 seconds.
if [ $# -eq 0 ]; then
    exec ./build/convoy --headless --scene 1 --seconds 5
fi
exec ./build/convoy "$@"
