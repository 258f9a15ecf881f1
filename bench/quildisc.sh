#!/usr/bin/env bash
# Building and verifying a 100 MB CD folder with quildisc, against xorriso alone on the same folder.
#   bash bench/quildisc.sh PATH/TO/quildisc [RUNS]
# The folder: the demo CD, one 40 MB file, 50 files of 1 MB and 500 of 20 kB.
# Four figures, each the median of RUNS runs (5 by default), with the page cache warm:
#   mkisofs            xorriso -as mkisofs -J -R: the image alone, as an author would type it
#   xorriso            the image alone, written by the xorriso command quildisc runs
#   xorriso + check    that image, then xorriso's own -check_md5_r over it
#   quildisc           the checks, the image, the read-back and the comparison with the folder
# The goal: quildisc within 1.5 times xorriso alone. TMPDIR chooses the disk (TMPDIR=/dev/shm for memory).
set -euo pipefail
quildisc=${1:?usage: bash bench/quildisc.sh PATH/TO/quildisc [RUNS]}
runs=${2:-5}
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/quildisc-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

cd_folder=$work/cd
mkdir -p "$cd_folder"
cp -r "$root"/demo/. "$cd_folder/"
mkdir -p "$cd_folder/media/small"
printf 'MZ' >"$cd_folder/Quillora/Quillora.exe" # a stand-in for the menu program, which Autorun.inf names
head -c 40000000 /dev/urandom >"$cd_folder/media/film.bin"
for i in $(seq 1 50); do head -c 1000000 /dev/urandom >"$cd_folder/media/part$i.bin"; done
for i in $(seq 1 500); do head -c 20000 /dev/urandom >"$cd_folder/media/small/page$i.bin"; done
echo "CD folder: $(du -sm "$cd_folder" | cut -f1) MB in $(find "$cd_folder" -type f | wc -l) files ($work)"

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

mkisofs() {
    rm -f "$work/plain.iso"
    xorriso -as mkisofs -quiet -J -R -V QUILLORA_DEMO_CD -o "$work/plain.iso" "$cd_folder" 2>/dev/null
}
# quildisc's own write command (as DiscBuilder builds it), without the checks and the verification.
xorriso_write() {
    rm -f "$work/$1"
    xorriso -no_rc -abort_on FAILURE -return_with SORRY 32 -report_about UPDATE -pkt_output on -local_charset UTF-8 \
        -backslash_codes encode_results -pacifier interval=0.25 -md5 on -joliet on -rockridge on \
        -volid QUILLORA_DEMO_CD -outdev "stdio:$work/$1" -map "$cd_folder" / -find / -exec mkisofs_r -- -end \
        >/dev/null 2>&1
}
xorriso_alone() { xorriso_write alone.iso; }
xorriso_checked() {
    xorriso_write checked.iso
    xorriso -no_rc -report_about SORRY -md5 on -indev "stdio:$work/checked.iso" \
        -check_md5_r SORRY / -- -end >/dev/null 2>&1
}
with_quildisc() {
    rm -f "$work/quildisc.iso"
    "$quildisc" --quiet --autorun "$cd_folder" "$work/quildisc.iso" >/dev/null
}

declare -A times
names=(mkisofs xorriso_alone xorriso_checked with_quildisc)
for name in "${names[@]}"; do "$name"; done # warm the page cache
for _ in $(seq 1 "$runs"); do
    for name in "${names[@]}"; do
        start=$(now)
        "$name"
        times[$name]+="$(( ($(now) - start) / 1000000 )) "
    done
done

ms() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
printf '%-46s %6d ms\n' "xorriso -as mkisofs -J -R" "$(ms mkisofs)" "xorriso alone, as quildisc has it write" \
    "$(ms xorriso_alone)" "xorriso alone, then its own -check_md5_r" "$(ms xorriso_checked)" \
    "quildisc (checks, image, verification)" "$(ms with_quildisc)"
echo "quildisc / xorriso alone: $(ratio "$(ms with_quildisc)" "$(ms xorriso_alone)")x (goal: within 1.5x)"
echo "quildisc / xorriso -as mkisofs: $(ratio "$(ms with_quildisc)" "$(ms mkisofs)")x;" \
    "quildisc / xorriso with its own check: $(ratio "$(ms with_quildisc)" "$(ms xorriso_checked)")x"
