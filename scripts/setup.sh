#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs the Debian packages the build needs (as root, or
# prints the apt-get line to run), then configures and builds incrementally. Quick when all is there.
# Usage: scripts/setup.sh PRESET   (a configure preset of CMakePresets.json: default or sanitize)
#        scripts/setup.sh --packages-only   (the packages alone, for scripts/package.sh)
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
          librecast-dev libopenal-dev libsdl2-dev libepoxy-dev libpng-dev libglm-dev libimgui-dev fonts-dejavu-core
          # the windowed tests and screenshots run under a virtual X server; a recorded session's
          # test types and clicks through its XTEST extension
          xvfb xauth libgl1-mesa-dri x11-utils libxtst-dev
          # the man page from --help; the package and its desktop entry made and checked
          help2man dpkg-dev file desktop-file-utils appstream
          # the check that a whole level with every ad network filling opens no socket
          strace
          # the fuzz targets' brief CTests (clang's libFuzzer; about 46 MB to fetch, 270 MB installed)
          clang libclang-rt-dev)

missing_packages() {
    local p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

ensure_packages() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    # shellcheck disable=SC2086
    local line="apt-get install -y --no-install-recommends $(echo $missing)"
    if [ "$(id -u)" != 0 ]; then
        echo "convoy: missing Debian packages; run as root:" >&2
        echo "  sudo apt-get update && sudo $line" >&2
        exit 1
    fi
    echo "convoy: installing $(echo $missing)" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >&2
}

# One compile job per core, but no more than the memory holds (a test file with the JSON library
# and GoogleTest takes about 1.5 GB at -O2), so a busy machine slows down instead of losing jobs.
# CONVOY_JOBS caps it further, for several builds sharing one machine.
build_jobs() {
    local cores mem_kb by_memory
    cores=$(nproc)
    [[ "${CONVOY_JOBS:-}" =~ ^[1-9][0-9]*$ ]] && [ "$CONVOY_JOBS" -lt "$cores" ] && cores=$CONVOY_JOBS
    mem_kb=$(awk '/^MemAvailable:/{print $2}' /proc/meminfo 2>/dev/null || echo 0)
    by_memory=$(( mem_kb / 1572864 ))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ "$by_memory" -lt "$cores" ] && cores=$by_memory
    echo "$cores"
}

configure_and_build() {
    local preset=$1 dir=build
    [ "$preset" = default ] || dir=build-$preset
    local werror=OFF
    # CI treats warnings as errors; a player's newer compiler should still build the game.
    [ -n "${CI:-}" ] && werror=ON
    if [ ! -f "$dir/build.ninja" ]; then
        cmake --preset "$preset" -DCONVOY_WERROR=$werror >&2
    fi
    cmake --build --preset "$preset" -j "$(build_jobs)" >&2
}

ensure_packages
[ "${1:-}" = --packages-only ] && exit 0
configure_and_build "${1:-default}"
