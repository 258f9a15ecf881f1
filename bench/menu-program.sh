#!/usr/bin/env bash
# Quillora.exe's figures under wine, both builds:
#   bash bench/menu-program.sh [BUILD] [ROUNDS]     (BUILD: a build folder with the menu program built, build)
#   size       the stripped file (goal: at most 512 KB)
#   start-up   from the process's start to its first painted frame (it first waits for input), the median of
#              ROUNDS starts (21), against the smallest Win32 program that shows the same title bitmap, the
#              two started in turn from the demo CD as D: (goal: at most 1.5 times that program)
#   memory     the working set once the menu is shown, and its part above the minimal program's, which is
#              wine's own (its DLLs are mapped into every process): goal at most 10 MB for that part
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
rounds=${2:-21}
work=$(mktemp -d "${TMPDIR:-/tmp}/menu-program-bench.XXXXXX")
# The display, the prefix and the bounded waits the wine tests use, so both measure under the same wine.
# shellcheck disable=SC2034 # where wine-common.sh puts a picture of the screen when a wait fails
failure_picture=$work/failure.png
# shellcheck source=scripts/wine-common.sh
source scripts/wine-common.sh
export WINEPREFIX=$work/prefix
trap 'cleanup; rm -rf "$work"' EXIT
start_display
# A plain prefix, as a user's wine has it: the tests' pinned fonts would add their loading to the figures.
prefixes+=("$WINEPREFIX")
bounded 300 wineboot "$wine64" wineboot --init >/dev/null 2>&1
settle "$WINEPREFIX"

status=0
verdict() { # VALUE GOAL
    if awk -v v="$1" -v g="$2" 'BEGIN { exit !(v <= g) }'; then echo "ok"; else status=1; echo "OVER the goal"; fi
}
for arch in i686 x86_64; do
    wine=/usr/lib/wine/wine
    [ "$arch" = x86_64 ] && wine=/usr/lib/wine/wine64
    install=$build/runtime-$arch/install
    cd_folder=$work/cd-$arch
    cp -r demo "$cd_folder"
    cp "$install/Quillora.exe" "$cd_folder/Quillora/"
    cp "$install/bench/minimal_bitmap_window.exe" "$cd_folder/Quillora/"
    ln -sfn "$cd_folder" "$WINEPREFIX/dosdevices/d:"
    stop_prefix "$WINEPREFIX"
    size=$(stat -c %s "$install/Quillora.exe")
    figures=$(cd "$cd_folder" && "$wine" "$install/bench/startup_probe.exe" "$rounds" 'D:\Quillora\Quillora.exe' \
        'D:\Quillora\minimal_bitmap_window.exe' | tr -d '\r' | tr '\n' ' ')
    read -r menu_ms _ menu_kb _ _ _ minimal_ms _ minimal_kb _ _ _ <<<"$figures" || { echo "no figures: $figures" >&2; exit 1; }
    ratio=$(awk -v a="$menu_ms" -v b="$minimal_ms" 'BEGIN { printf "%.2f", a / b }')
    echo "$arch: size $((size / 1024)) KB stripped ($(verdict "$size" $((512 * 1024))))"
    echo "$arch: start-up to the first frame $menu_ms ms, the minimal bitmap window $minimal_ms ms: ratio $ratio" \
        "($(verdict "$ratio" 1.5))"
    own=$((menu_kb - minimal_kb))
    mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
    echo "$arch: working set $(mb "$menu_kb"), the minimal window's $(mb "$minimal_kb"): its own part $(mb "$own")" \
        "($(verdict "$own" $((10 * 1024))))"
done
exit "$status"
