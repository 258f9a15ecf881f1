#!/usr/bin/env bash
# A verified disc with checksums, built by quildisc, against xorriso's own checksummed write and against a floor.
#   bash bench/quildisc.sh PATH/TO/quildisc [ROUNDS]
#   OLD=PATH/TO/older/quildisc bash bench/quildisc.sh PATH/TO/quildisc [ROUNDS]   (the older one timed in turns too)
# Three CD folders (SETS chooses among them, "96mb 1gb 40k" by default):
#   96mb  the demo CD, one 40 MB file, 50 files of 1 MB and 500 of 20 kB (559 files)
#   1gb   the demo CD and 2,000 files of 500 kB in 20 folders
#   40k   the demo CD and 40,000 files of 4 kB in 40 folders
# Each folder is timed three ways, in an order rotated every round, each figure the median of ROUNDS (5):
#   quildisc  quildisc --autorun --checksums: the checks, the image, the read-back, the comparison, SHA256SUMS
#   xorriso   the image alone, written with quildisc's own options (-md5 on, Joliet, Rock Ridge)
#   floor     genisoimage -J -R writing the image while md5sum hashes every file of the folder beside it, then
#             md5sum of the image: the least a verified write can do
# Everything runs pinned to two cores (CPUS, "0,1" by default); the folders are in TMPDIR with the page cache
# warm, the images on tmpfs (IMAGES, /dev/shm by default), so the disk's speed does not hide the programs'.
# The goals: quildisc at most 1.0 times xorriso, and at most 1.5 times the floor. The ratios are printed last.
set -euo pipefail
quildisc=${1:?usage: bash bench/quildisc.sh PATH/TO/quildisc [ROUNDS]}
rounds=${2:-5}
read -r -a sets <<<"${SETS:-96mb 1gb 40k}"
cpus=${CPUS:-0,1}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/quildisc-bench.XXXXXX")
images=$(mktemp -d "${IMAGES:-/dev/shm}/quildisc-bench.XXXXXX")
trap 'rm -rf "$work" "$images"' EXIT
for tool in genisoimage xorriso md5sum taskset; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

# COUNT files of SIZE bytes, spread over FOLDERS sub-folders of DIR.
fill() {
    local dir=$1 count=$2 size=$3 folders=$4 i
    for i in $(seq 1 "$count"); do
        local sub="$dir/part$(( i % folders ))"
        [ -d "$sub" ] || mkdir -p "$sub"
        head -c "$size" /dev/urandom >"$sub/file$i.bin"
    done
}

make_folder() {
    local set=$1 folder=$work/$1
    mkdir -p "$folder"
    cp -r "$root"/demo/. "$folder/"
    printf 'MZ' >"$folder/Quillora/Quillora.exe" # a stand-in for the menu program, which Autorun.inf names
    case $set in
        96mb)
            mkdir -p "$folder/media/small"
            head -c 40000000 /dev/urandom >"$folder/media/film.bin"
            for i in $(seq 1 50); do head -c 1000000 /dev/urandom >"$folder/media/part$i.bin"; done
            for i in $(seq 1 500); do head -c 20000 /dev/urandom >"$folder/media/small/page$i.bin"; done
            ;;
        1gb) fill "$folder/media" 2000 500000 20 ;;
        40k) fill "$folder/media" 40000 4000 40 ;;
        *) echo "unknown set: $set" >&2; exit 2 ;;
    esac
    echo "$set: $(du -sm "$folder" | cut -f1) MB in $(find "$folder" -type f | wc -l) files"
}

pinned() { taskset -c "$cpus" "$@"; }
old=${OLD:-}

run_quildisc() {
    rm -f "$images/disc.iso"
    pinned "$quildisc" --quiet --autorun --checksums "$1" "$images/disc.iso" >/dev/null
}
run_old() {
    rm -f "$images/disc.iso"
    pinned "$old" --quiet --autorun --checksums "$1" "$images/disc.iso" >/dev/null
}
# quildisc's own write command (as DiscBuilder had it write), without its checks and its verification.
run_xorriso() {
    rm -f "$images/disc.iso"
    pinned xorriso -no_rc -abort_on FAILURE -return_with SORRY 32 -report_about UPDATE -pkt_output on \
        -local_charset UTF-8 -backslash_codes encode_results -pacifier interval=0.25 -md5 on -joliet on \
        -rockridge on -volid QUILLORA_DEMO_CD -outdev "stdio:$images/disc.iso" -map "$1" / \
        -find / -exec mkisofs_r -- -end >/dev/null 2>&1
}
run_floor() {
    rm -f "$images/disc.iso"
    pinned genisoimage -quiet -J -R -V QUILLORA_DEMO_CD -o "$images/disc.iso" "$1" 2>/dev/null &
    local writer=$!
    (cd "$1" && find . -type f -print0 | pinned xargs -0 md5sum >/dev/null)
    wait "$writer"
    pinned md5sum "$images/disc.iso" >/dev/null
}

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

contenders=(run_quildisc run_xorriso run_floor)
[ -z "$old" ] || contenders+=(run_old)
n=${#contenders[@]}
declare -A times
for set in "${sets[@]}"; do
    make_folder "$set"
    for c in "${contenders[@]}"; do "$c" "$work/$set"; done # warm the page cache
    for round in $(seq 0 $(( rounds - 1 ))); do
        for k in $(seq 0 $(( n - 1 ))); do
            c=${contenders[$(( (round + k) % n ))]}
            start=$(now)
            "$c" "$work/$set"
            times[$set.$c]+="$(( ($(now) - start) / 1000000 )) "
        done
    done
    rm -rf "${work:?}/$set" "$images/disc.iso"
done

ms() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
echo
if [ -n "$old" ]; then
    printf '%-6s %12s %12s %12s %12s %10s %10s %10s %10s\n' set quildisc older xorriso floor "÷ xorriso" "÷ floor" \
        "older ÷ x" "older ÷ f"
    for set in "${sets[@]}"; do
        q=$(ms "$set.run_quildisc") o=$(ms "$set.run_old") x=$(ms "$set.run_xorriso") f=$(ms "$set.run_floor")
        printf '%-6s %9d ms %9d ms %9d ms %9d ms %10s %10s %10s %10s\n' "$set" "$q" "$o" "$x" "$f" \
            "$(ratio "$q" "$x")x" "$(ratio "$q" "$f")x" "$(ratio "$o" "$x")x" "$(ratio "$o" "$f")x"
    done
else
    printf '%-6s %12s %12s %12s %14s %14s\n' set quildisc xorriso floor "÷ xorriso" "÷ floor"
    for set in "${sets[@]}"; do
        q=$(ms "$set.run_quildisc") x=$(ms "$set.run_xorriso") f=$(ms "$set.run_floor")
        printf '%-6s %9d ms %9d ms %9d ms %14s %14s\n' "$set" "$q" "$x" "$f" "$(ratio "$q" "$x")x" "$(ratio "$q" "$f")x"
    done
fi
echo "goals: quildisc at most 1.0x xorriso -md5 on, at most 1.5x the floor (medians of $rounds rotated rounds," \
    "pinned to CPUs $cpus)"
