#!/usr/bin/env bash
# The game as a player gets it. Installed with `cmake --install` into a prefix that is then moved
# (install), or as the .deb from scripts/package.sh unpacked into an empty root (deb), it must find
# its data beside its program (CONVOY_ASSETS still overriding), play level 1 on the autopilot, keep
# progress under XDG_DATA_HOME and write nothing into the installed tree; its desktop entry and
# metainfo validate, its icons have the sizes their folders say, its man page is the --help, and
# (installed with cmake) its window has the game's title and icon.
# Usage: installed_game_test.sh install SOURCE BUILD | deb SOURCE PACKAGE_BUILD
set -euo pipefail

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || skip "$1 is missing (Debian package $2)"; }

# window PROGRAM WORK: run inside xvfb-run by the install mode below.
window_check() {
    local program=$1 work=$2 game found=""
    "$program" --level 1 --truck 0 --frames 1200 --data-dir "$work/window-data" >/dev/null 2>&1 &
    game=$!
    for _ in $(seq 100); do
        found=$(xprop -name Convoy WM_NAME _NET_WM_ICON 2>/dev/null | head -c 200) || true
        [[ $found == *"Icon (64 x 64)"* ]] && break
        sleep 0.1
    done
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    [[ $found == *'WM_NAME(STRING) = "Convoy"'* ]] || fail "no window titled Convoy: $found"
    [[ $found == *"Icon (64 x 64)"* ]] || fail "the window has no 64x64 icon: $found"
    echo "ok: the window's title and icon"
}
if [ "$1" = window ]; then
    window_check "$2" "$3"
    exit 0
fi

mode=$1 source=$2 build=$3
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
[ "$mode" = deb ] && need dpkg-deb dpkg && need dpkg-shlibdeps dpkg-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every Depends alternative is a runtime package (no -dev) that the package system knows, and the
# whole set resolves.
check_depends() {
    local depends name
    depends=$(dpkg-deb -f "$1" Depends)
    echo "Depends: $depends"
    [[ $depends == *libsdl2-2.0-0* ]] || fail "Depends lacks SDL's runtime library: $depends"
    for name in $(echo "$depends" | sed -e 's/([^)]*)//g' -e 's/[,|]/ /g'); do
        [[ $name == *-dev ]] && fail "Depends names a development package: $name"
        dpkg-query -W "$name" >/dev/null 2>&1 && continue
        command -v apt-cache >/dev/null && apt-cache show "$name" >/dev/null 2>&1 && continue
        fail "Depends names $name, which no package source here knows"
    done
    # As a player's apt would: every dependency resolves, nothing is installed.
    if command -v apt-get >/dev/null; then
        apt-get install -s -q --no-install-recommends "$1" >"$work/apt.out" 2>&1 ||
            { cat "$work/apt.out"; fail "apt-get cannot resolve the package's Depends"; }
    fi
}

# A PNG's width and height from its header, "W H".
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4, $7*256+$8}'; }

case $mode in
    install)
        cmake --install "$build" --prefix "$work/first" >/dev/null
        mv "$work/first" "$work/tree"
        prefix=$work/tree
        program=$prefix/bin/convoy
        ;;
    deb)
        deb=$("$source/scripts/package.sh" "$build" | tail -1)
        check_depends "$deb"
        dpkg-deb -x "$deb" "$work/tree"
        prefix=$work/tree/usr
        program=$prefix/games/convoy
        [ "$("$program" --version)" = "convoy $(dpkg-deb -f "$deb" Version)" ] || fail "--version differs from the package's"
        ;;
    *) fail "unknown mode $mode" ;;
esac

[ -x "$program" ] || fail "no program at $program"
[[ $("$program" --version) =~ ^convoy\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $("$program" --version)"
desktop=$(echo "$prefix"/share/applications/*.desktop)
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/convoy.png
    [ -f "$icon" ] || fail "no icon $icon"
    [ "$(png_size "$icon")" = "$size $size" ] || fail "$icon is $(png_size "$icon")"
done
man=$prefix/share/man/man6/convoy.6.gz
zcat "$man" | grep -q '^\.TH CONVOY "6"' || fail "$man is not a section 6 page"
zcat "$man" | grep -q 'autoplay' || fail "$man lacks the flags of --help"

# Played from elsewhere, with the player's own folders, so nothing can lean on the working folder.
before=$(cd "$work/tree" && find . -printf '%p %s %T@\n' | sort)
mkdir "$work/elsewhere"
cd "$work/elsewhere"
export HOME=$work/home XDG_DATA_HOME=$work/data
unset CONVOY_ASSETS
"$program" --headless --autoplay --level 1 --truck 0 >"$work/autoplay.out" 2>&1 ||
    { cat "$work/autoplay.out"; fail "the installed game did not complete level 1"; }
tail -1 "$work/autoplay.out" | grep -q '^autoplay: .* completed score=' || fail "no completion: $(tail -1 "$work/autoplay.out")"
"$program" --headless --level 1 --truck 0 --seconds 1 >/dev/null
[ -f "$XDG_DATA_HOME/convoy/prefs.json" ] || fail "progress was not kept in $XDG_DATA_HOME/convoy"
# The level's navigation mesh comes from the bake installed beside the data, not built at start.
"$program" --headless --level 1 --truck 0 --seconds 1 --log >"$work/nav.out" 2>&1
grep -q "nav: loaded the baked navigation mesh of Level1: .*, from $prefix/share/convoy/nav/gameplay.navbake" "$work/nav.out" ||
    fail "the installed bake was not loaded: $(grep 'nav:' "$work/nav.out")"
after=$(cd "$work/tree" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the game wrote into its installed tree: $(diff <(echo "$before") <(echo "$after"))"

# In a window (install mode; a virtual X server): the title and the drawn icon reach the desktop.
if [ "$mode" = install ]; then
    if command -v xvfb-run >/dev/null && command -v xprop >/dev/null; then
        xvfb-run -a -n $((100 + $$ % 30000)) -e "$work/xvfb.err" -s "-screen 0 1280x720x24" "$0" window "$program" "$work" ||
            { cat "$work/xvfb.err" >&2; fail "the window check failed"; }
    else
        echo "not checked: the window's title and icon (needs xvfb-run and xprop, Debian packages xvfb and x11-utils)"
    fi
fi

# The data it played was the installed copy: without a scene there it says so, naming that copy;
# CONVOY_ASSETS still points it elsewhere.
rm "$prefix/share/convoy/scenes/gameplay.json"
if "$program" --headless --level 1 --truck 0 --seconds 1 >/dev/null 2>"$work/missing.err"; then
    fail "played without its installed gameplay scene"
fi
grep -q "$prefix/share/convoy/scenes/gameplay.json" "$work/missing.err" || fail "unexpected message: $(cat "$work/missing.err")"
CONVOY_ASSETS=$source/assets "$program" --headless --autoplay --level 1 --truck 0 >/dev/null ||
    fail "CONVOY_ASSETS did not override the installed data"
echo "ok: $mode"
