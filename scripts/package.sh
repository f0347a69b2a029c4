#!/usr/bin/env bash
# Makes the Debian package: a release build of the game alone in BUILD (default build-package/),
# laid out as Debian installs games (the program in /usr/games, its data in /usr/share/convoy),
# then cpack -G DEB, whose Depends come from the libraries the program links. The last line it
# prints is the path of the .deb.
# Usage: scripts/package.sh [BUILD]
set -euo pipefail
dir=$(realpath -m "${1:-build-package}")
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
          -DCMAKE_INSTALL_BINDIR=games -DCONVOY_ASSETS_DIR=/usr/share/convoy \
          -DCONVOY_TESTS=OFF -DCONVOY_BENCH=OFF >&2
fi
cmake --build "$dir" >&2
rm -f "$dir"/convoy_*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/convoy_*.deb
