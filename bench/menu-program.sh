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
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" WINEPREFIX=$work/prefix
xvfb_pid=""
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fd_file=$work/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$fd_file")"
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w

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
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w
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
