#!/usr/bin/env bash
# Builds both programs and starts one on the demo CD.
#   bash scripts/run-demo.sh          the menu editor Quiledit
#   bash scripts/run-demo.sh wizard   the setup wizard Quilstart
#   bash scripts/run-demo.sh player   the menu player Quilplay
# The demo CD is build/demo-cd: the disc's root with Autorun.inf, the guide the menu opens (docs/guide.txt)
# and the menu's program folder Quillora/, seen by the programs as drive D:. It is kept between runs
# (delete it to start afresh). Without a display the program runs for real under Xvfb, and pictures of its
# screen and of every window of both programs are written to the folder screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"
[ -n "${DISPLAY:-}" ] || need_packages xvfb xauth imagemagick xdotool

build=${QUILLORA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(build_jobs)" --target Quiledit Quilstart Quilplay quillora_screenshots

# The programs write into their folder (saved menus, the editor's first-use flag), so the CD is a copy of
# demo/, kept from run to run so an author's changes stay.
cd_root="$PWD/$build/demo-cd"
folder="$cd_root/Quillora"
mkdir -p "$cd_root" && cp -rn demo/. "$cd_root/"
# D: is the CD, as on the machines the disc is made for; drives the author set stay, D: apart.
export QUILLORA_DRIVES="${QUILLORA_DRIVES:+$QUILLORA_DRIVES;}D=$cd_root"
export QUILLORA_FOLDER="$folder"
shots="$PWD/screenshots"
tools="$PWD/$build/tools"

case "${1:-editor}" in
    wizard) program="$PWD/$build/wizard/Quilstart" ;;
    player) program="$PWD/$build/player/Quilplay" ;;
    *) program="$PWD/$build/editor/Quiledit" ;;
esac

# Started in the program folder, as the menu program is from its CD: the working folder is D:\Quillora.
cd "$folder"
if [ -n "${DISPLAY:-}" ]; then
    echo "Demo CD: $cd_root (drive D:), program folder D:\\Quillora"
    exec "$program"
fi

mkdir -p "$shots"
echo "No display: running $(basename "$program") on the demo CD under Xvfb; pictures go to $shots"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    program=$1 shots=$2
    "$program" & pid=$!
    # A first start shows the first-use notice, which waits for OK: press Enter on it, as a user would.
    # The editor then writes its flag file, so the next run starts as a second run does.
    if [ "$(basename "$program")" = Quiledit ] && [ ! -e INIProg.ini ]; then
        if notice=$(timeout 20 xdotool search --sync --onlyvisible --name "^Please Note$" | head -n 1) && [ -n "$notice" ]; then
            sleep 0.5
            xdotool windowfocus --sync "$notice" key --clearmodifiers Return
        else
            echo "the first-use notice did not come up" >&2
        fi
    fi
    sleep 3
    import -window root "$shots/$(basename "$program")-screen.png"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
' _ "$program" "$shots"
QT_QPA_PLATFORM=offscreen "$tools/quillora_screenshots" "$shots" >/dev/null
echo "Screenshots written to $shots"
