#!/usr/bin/env bash
# Builds both programs and starts one on a working copy of the demo CD's program folder.
#   bash scripts/run-demo.sh          the menu editor Quiledit
#   bash scripts/run-demo.sh wizard   the setup wizard Quilstart
# Without a display the program runs for real under Xvfb, and pictures of its screen and of every
# window of both programs are written to the folder screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"
[ -n "${DISPLAY:-}" ] || need_packages xvfb xauth imagemagick

build=${QUILLORA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(jobs)" --target Quiledit Quilstart quillora_screenshots

# The programs write into their folder (saved menus, the editor's first-use flag): they get a copy of the demo
# CD, kept from run to run so an author's changes stay. Delete it to start afresh. The copy is drive D: and its
# subfolder Quillora the program folder, D:\Quillora, as on the disc.
cd_folder="$PWD/$build/demo-cd"
mkdir -p "$cd_folder" && cp -rn demo/. "$cd_folder/"
export QUILLORA_DRIVES="D=$cd_folder"
folder="$cd_folder/Quillora"
export QUILLORA_FOLDER="$folder"

case "${1:-editor}" in
    wizard) program="$PWD/$build/wizard/Quilstart" ;;
    *) program="$PWD/$build/editor/Quiledit" ;;
esac

if [ -n "${DISPLAY:-}" ]; then
    echo "Program folder: $folder"
    exec "$program"
fi

shots="$PWD/screenshots"
mkdir -p "$shots"
echo "No display: running $(basename "$program") under Xvfb; pictures go to $shots"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1" & pid=$!
    sleep 3
    import -window root "$2/$(basename "$1")-screen.png"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
' _ "$program" "$shots"
QT_QPA_PLATFORM=offscreen "$PWD/$build/tools/quillora_screenshots" "$shots"
echo "Screenshots written to $shots"
