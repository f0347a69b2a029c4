#!/usr/bin/env bash
# The fuzz targets (fuzz/): builds them once with clang into build-fuzz/, then runs them.
#   scripts/fuzz.sh TARGET MINUTES    one target (or ALL, every target side by side) for that long
#   scripts/fuzz.sh --brief TARGET    one target for 5 seconds (the fuzz CTests)
#   scripts/fuzz.sh --build           the build alone
#   scripts/fuzz.sh --list            the target names
# New inputs gather in build-fuzz/corpus/TARGET (the seeds of fuzz/corpus/TARGET are read, never
# written); a crash leaves its input in build-fuzz/crashes/TARGET/. Exit 77 when clang or libFuzzer
# is missing, so the CTests report a skip.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-fuzz
targets() { (cd fuzz/corpus && ls -d -- */ | tr -d /); }

have_libfuzzer() {
    command -v clang++ >/dev/null || return 1
    local probe
    probe=$(mktemp -d)
    printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n' > "$probe/p.cpp"
    clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    local ok=$?
    rm -rf "$probe"
    return $ok
}

build() {
    if ! have_libfuzzer; then
        echo "fuzz: skipped: clang with libFuzzer is missing; install it with: sudo apt-get install clang libclang-rt-14-dev" >&2
        exit 77
    fi
    # One build at a time: the CTests of every target start together and share it.
    mkdir -p "$dir"
    exec 9>"$dir/.lock"
    flock 9
    if [ ! -f "$dir/build.ninja" ]; then
        CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONVOY_FUZZ=ON \
            -DCONVOY_TESTS=OFF -DCONVOY_BENCH=OFF >&2
    fi
    local t names=()
    for t in $(targets); do names+=("${t}_fuzz"); done
    # As many compile jobs as the free memory holds (the fuzz CTests build while other tests run),
    # and no more than CONVOY_JOBS, as the main build.
    local jobs
    jobs=$(awk '/^MemAvailable:/{n = int($2 / 1572864); print (n < 1 ? 1 : n)}' /proc/meminfo 2>/dev/null || echo 1)
    [ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
    [[ "${CONVOY_JOBS:-}" =~ ^[1-9][0-9]*$ ]] && [ "$CONVOY_JOBS" -lt "$jobs" ] && jobs=$CONVOY_JOBS
    cmake --build "$dir" -j "$jobs" --target "${names[@]}" >&2
    flock -u 9
}

run() {
    local target=$1 seconds=$2
    [ -d "fuzz/corpus/$target" ] || { echo "fuzz: no target \"$target\"; targets: $(targets | tr '\n' ' ')" >&2; exit 2; }
    mkdir -p "$dir/corpus/$target" "$dir/crashes/$target"
    "$dir/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$dir/crashes/$target/" "$dir/corpus/$target" "fuzz/corpus/$target"
}

case "${1:-}" in
    --list) targets ;;
    --build) build ;;
    --brief)
        [ -n "${2:-}" ] || { echo "usage: scripts/fuzz.sh --brief TARGET" >&2; exit 2; }
        build
        run "$2" 5
        ;;
    ""|-h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    *)
        target=$1 minutes=${2:-}
        [[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -gt 0 ] || { echo "fuzz: MINUTES: expected a whole number of 1 or more, got \"$minutes\"" >&2; exit 2; }
        build
        if [ "$target" != ALL ]; then run "$target" $((minutes * 60)); exit; fi
        status=0 pids=()
        for t in $(targets); do run "$t" $((minutes * 60)) > "$dir/$t.log" 2>&1 & pids+=($!); done
        for p in "${pids[@]}"; do wait "$p" || status=1; done
        for t in $(targets); do echo "== $t: $(grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$dir/$t.log" | tr '\n' ' ')"; done
        exit $status
        ;;
esac
