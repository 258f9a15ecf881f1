#!/usr/bin/env bash
# Runs the README's blocks from "Trying a menu" to the menu program's section as a reader would: as a normal
# user (nobody, when run as root) with a home of their own, from a copy of the built programs and the demo CD.
# Each block runs twice in a fresh shell; a console block's output must be what the README shows; the GUI
# programs must start and keep running (they are stopped after a few seconds); the demo CD stays byte for byte.
#   bash scripts/readme-blocks.sh [BUILD]     (BUILD: the test command's build folder, build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${QUILLORA_BUILD_DIR:-build}}

work=$(mktemp -d "${TMPDIR:-/tmp}/readme-blocks.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
tree=$work/tree
mkdir -p "$tree/build" "$work/home" "$work/blocks"

# The programs the blocks start, in the places they have in a build (quildisc finds the menu program beside
# itself, in ../share/quillora), and the demo CD.
for program in player/Quilplay wizard/Quilstart editor/Quiledit checker/quilcheck disc/quildisc; do
    [ -x "$build/$program" ] || { echo "readme-blocks: $build/$program is not built" >&2; exit 1; }
    mkdir -p "$tree/build/$(dirname "$program")"
    cp "$build/$program" "$tree/build/$program"
done
[ -d "$build/share" ] && cp -r "$build/share" "$tree/build/share"
cp -r demo "$tree/demo"
demo_sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
demo_before=$(demo_sums "$tree/demo")

# The blocks: a sh block is run as it stands, a console block's "$ " lines are run and what follows them is
# the output they must print.
awk -v out="$work/blocks" '
    /^## Trying a menu/ { on = 1 }
    /^## Quillora.exe, the menu program/ { on = 0 }
    on && /^```(sh|console)$/ { n++; kind = substr($0, 4); file = sprintf("%s/%02d.%s", out, n, kind); inside = 1; next }
    inside && /^```$/ { inside = 0; close(file); next }
    inside { print > file }
' README.md
blocks=("$work"/blocks/*)
[ "${#blocks[@]}" -ge 4 ] || { echo "readme-blocks: found only ${#blocks[@]} blocks in README.md" >&2; exit 1; }

# Each block becomes a script. A GUI program must still be running after a few seconds (an error would have
# ended it); the burner line needs a burner and is left out.
cat >"$work/prelude.sh" <<'EOF'
set -uo pipefail
gui_started() {
    local status=0
    QT_QPA_PLATFORM=offscreen timeout -s KILL 3 "$@" >"$HOME/gui.log" 2>&1 || status=$?
    if [ "$status" -ne 137 ]; then
        echo "$* ended by itself (exit $status) instead of showing its window:" >&2
        cat "$HOME/gui.log" >&2
        exit 1
    fi
}
EOF
to_script() {
    sed -E -e 's#^(build/(player/Quilplay|wizard/Quilstart|editor/Quiledit))#gui_started \1#' \
        -e 's#^(xorriso -as cdrecord .*dev=/dev/sr0.*)#: "left out: \1"#' "$1"
}
for block in "${blocks[@]}"; do
    script=$block.run
    { cat "$work/prelude.sh"; echo 'set -e'; } >"$script"
    case $block in
    *.sh) to_script "$block" >>"$script" ;;
    *.console)
        # Each command's output to its own file, then compared with the README's lines after it.
        mkdir -p "$block.out"
        awk -v dir="$block.out" '/^\$ / { n++; next } { print > (dir "/" n ".want") }' "$block"
        awk -v dir="$block.out" '/^\$ / { n++; printf "{ %s ; } >%s/%d.got 2>&1 || true\n", substr($0, 3), dir, n }' \
            "$block" | sed -E 's#^\{ (build/(player/Quilplay|wizard/Quilstart|editor/Quiledit))#{ gui_started \1#' >>"$script"
        ;;
    esac
done

as_reader=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$work/home" "$work/blocks"
    chmod -R a+rX "$tree"
    as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

status=0
for round in 1 2; do
    for block in "${blocks[@]}"; do
        name=$(basename "$block")
        if ! (cd "$tree" && env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 TMPDIR="$work/home" \
            "${as_reader[@]}" bash "$block.run") >"$block.log" 2>&1; then
            echo "README block $name failed in round $round:" >&2
            cat "$block.log" >&2
            status=1
            continue
        fi
        for want in "$block".out/*.want; do
            [ -e "$want" ] || continue
            got=${want%.want}.got
            if ! diff -u "$want" "$got" >"$block.diff"; then
                echo "README block $name, round $round: the output differs from the README's" >&2
                cat "$block.diff" >&2
                status=1
            fi
        done
        echo "README block $name: round $round passed"
    done
done

if [ "$(demo_sums "$tree/demo")" != "$demo_before" ]; then
    echo "the README's blocks changed the demo CD" >&2
    status=1
fi
exit "$status"
