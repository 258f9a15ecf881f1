#!/usr/bin/env bash
# Peak memory of every program that reads menu files, on menu files far larger than any menu:
#   bash bench/large-menus.sh BUILD-DIR
# The files: a 50 MB caption, 5 million buttons (70 MB), both above the 16 MB a menu file may hold, and two
# files just under that limit (a menu caption of 16 MB on one line; 1.1 million buttons, 15.6 MB). Each
# program's base is its peak on the demo menu.
# The goal: peak memory at most twice the file's size plus the base, for every program and file.
# Quilstart reads no menu file and is not measured. GUI programs run offscreen; they are ended once their peak
# has stayed the same for two seconds (a window shown, or a box waiting for the author).
set -euo pipefail
build=$(cd "${1:?usage: bash bench/large-menus.sh BUILD-DIR}" && pwd)
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/large-menus.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

head_lines() { printf 'Quillora Menu Editor Menu Definition File. Version: 2.0.0\r\nMenu\r\nlogo.bmp\r\n0\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\n'; }
make_cd() { # NAME, then the menu's bytes on standard input
    mkdir -p "$work/$1"
    cp -r "$root"/demo/. "$work/$1/"
    cat > "$work/$1/Quillora/Quillora.ini"
}
make_cd demo < "$root/demo/Quillora/Quillora.ini"
{ head_lines; head -c 50000000 /dev/zero | tr '\0' c; printf '\r\n25\r\n\r\n\r\n1\r\n\r\n\r\n\r\n'; } | make_cd caption_50mb
# The longest caption a menu file may hold, on the line of its own the menu's caption has.
{ printf 'Quillora Menu Editor Menu Definition File. Version: 2.0.0\r\n'; head -c 16776800 /dev/zero | tr '\0' c
    printf '\r\nlogo.bmp\r\n0\r\n20\r\n0\r\n-1\r\n-1\r\n-1\r\n\r\nE&xit\r\n25\r\n\r\n\r\n1\r\n\r\n\r\n'; } | make_cd caption_16mb
buttons() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "a\r\n25\r\n\r\n\r\n0\r\n" }'; }
{ head_lines; buttons 5000000; printf '\r\n\r\n\r\n'; } | make_cd buttons_5m
{ head_lines; buttons 1100000; printf '\r\n\r\n\r\n'; } | make_cd buttons_1m

# Peak resident memory in KiB of a command; a program still running is ended once its peak stays put.
peak() {
    local out=$work/time.out
    /usr/bin/time -f %M -o "$out" "$@" > /dev/null 2>&1 &
    local timer=$! child="" last=-1 same=0
    while kill -0 $timer 2> /dev/null; do
        [ -n "$child" ] || child=$(pgrep -P $timer || true)
        if [ -n "$child" ]; then
            local hwm
            hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' /proc/$child/status 2> /dev/null || true)
            if [ -n "$hwm" ] && [ "$hwm" = "$last" ]; then
                same=$((same + 1))
                [ $same -ge 20 ] && kill $child 2> /dev/null || true
            else
                same=0
                last=${hwm:--1}
            fi
        fi
        sleep 0.1
    done
    wait $timer 2> /dev/null || true
    tail -n 1 "$out"
}

run() { # PROGRAM CD
    local cd=$work/$2
    case $1 in
    quilcheck) peak "$build/checker/quilcheck" "$cd/Quillora" ;;
    quildisc) rm -f "$work/image.iso"; peak "$build/disc/quildisc" "$cd" "$work/image.iso" ;;
    Quilplay) peak "$build/player/Quilplay" --folder "$cd/Quillora" ;;
    Quiledit) peak "$build/editor/Quiledit" --folder "$cd/Quillora" ;;
    esac
}

printf '%-10s %-14s %10s %10s %10s %12s  %s\n' program file file_kib base_kib peak_kib "2*file+base" goal
failed=0
for program in Quiledit Quilplay quilcheck quildisc; do
    base=$(run $program demo)
    for file in caption_50mb caption_16mb buttons_5m buttons_1m; do
        size=$(( $(stat -c %s "$work/$file/Quillora/Quillora.ini") / 1024 ))
        got=$(run $program $file)
        bound=$((2 * size + base))
        verdict=met
        [ "$got" -le "$bound" ] || { verdict=MISSED; failed=1; }
        printf '%-10s %-14s %10s %10s %10s %12s  %s\n' $program $file $size $base $got $bound $verdict
    done
done
exit $failed
