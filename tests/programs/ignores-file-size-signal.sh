#!/bin/sh
# Every program ignores SIGXFSZ, so a write past a file size limit fails as a write and is reported, instead
# of the signal ending the program. PROGRAM KIND DEMO: KIND is "window" (a program that stays up) or "disc"
# (quildisc, seen through the xorriso it starts: an ignored signal stays ignored across exec).
set -u
program=$1 kind=$2 demo=$3
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
xfsz_ignored() { # the SigIgn mask of a status file has bit 25 (SIGXFSZ) set
    mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' "$1")
    [ -n "$mask" ] && [ $(( 0x$mask >> 24 & 1 )) -eq 1 ]
}
if [ "$kind" = disc ]; then
    mkdir "$scratch/bin" "$scratch/cd"
    cp -r "$demo"/. "$scratch/cd"
    printf '#!/bin/sh\ncat /proc/$$/status > "%s/status"\nexit 1\n' "$scratch" > "$scratch/bin/xorriso"
    chmod +x "$scratch/bin/xorriso"
    PATH="$scratch/bin:$PATH" "$program" "$scratch/cd" "$scratch/cd.iso" > /dev/null 2>&1
    [ -f "$scratch/status" ] || { echo "quildisc never started xorriso"; exit 1; }
    xfsz_ignored "$scratch/status" || { echo "SIGXFSZ is not ignored"; exit 1; }
    exit 0
fi
mkdir "$scratch/menu" "$scratch/runtime"
cp -r "$demo"/Quillora/. "$scratch/menu"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen "$program" --folder "$scratch/menu" > /dev/null 2>&1 &
pid=$!
tries=0
while [ $tries -lt 200 ]; do
    if xfsz_ignored /proc/$pid/status 2> /dev/null; then
        kill $pid
        wait $pid 2> /dev/null
        exit 0
    fi
    kill -0 $pid 2> /dev/null || break
    sleep 0.05
    tries=$((tries + 1))
done
kill $pid 2> /dev/null
echo "$program does not ignore SIGXFSZ"
exit 1
