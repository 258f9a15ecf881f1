#!/usr/bin/env bash
# Menus in the author's language, end to end under wine, for both builds of Quillora.exe (i686 in 32-bit wine,
# x86-64):
#   tables     the code-page tables Quillora.exe makes at run time from Windows' conversions hold what the
#              tables the tools are built with hold, for every code page
#   families   one CD per script family (Cyrillic 1251, Central European 1250, Greek 1253, Hebrew 1255,
#              Japanese 932 with names holding ソ and 表, Simplified Chinese 936, Traditional Chinese 950 with
#              names holding 功, Korean 949, UTF-8), each with
#              the record of its code page: quilcheck reads the record and finds every target and sub-menu,
#              quildisc's image keeps the menus' bytes and names, and Quillora.exe, started from the image,
#              shows the captions (read back from the window's and the buttons' texts and from the X window's
#              title) and opens the sub-menu and the document by their names, on a wine in English and in the
#              author's language
#   no record  a folder without a record is read in the system's ANSI code page: a Russian menu shows right
#              on a Russian wine and as Windows-1252 on an English one, a Japanese one right on a Japanese wine
#   bash scripts/code-pages-wine.sh [BUILD]     (BUILD: the Linux build folder, build by default)
# Run by scripts/quality.sh's windows step after scripts/menu-program-wine.sh. Any failure ends the script with
# a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh
source scripts/wine-common.sh

build=${1:-${QUILLORA_BUILD_DIR:-build}}
mkdir -p "$build"
build=$(cd "$build" && pwd)
work=${QUILLORA_QUALITY_DIR:-$root/build-quality}/code-pages
failure_picture=$work/failed.png

# fonts-wqy-microhei (5 MB installed) draws Japanese, Chinese and Korean, so the glyph check below bites for them
# as it does for the scripts the system's fonts hold.
need_packages wine wine64 wine32:i386 xvfb xauth xdotool imagemagick xorriso locales python3 fonts-wqy-microhei

families=(cyrillic central greek hebrew japanese chinese traditional korean utf8)
# The locale of each family's author; UTF-8 menus are shown on a Japanese wine, whose code page is not theirs.
declare -A author_locale=([cyrillic]=ru_RU [central]=pl_PL [greek]=el_GR [hebrew]=he_IL [japanese]=ja_JP
    [chinese]=zh_CN [traditional]=zh_TW [korean]=ko_KR [utf8]=ja_JP)
# A font for the script on this machine (fontconfig's language codes): without one no glyph can be drawn. Every
# family's script but Devanagari (the UTF-8 menu's) has one here, and the buttons' font must then draw all
# their characters.
declare -A font_language=([cyrillic]=ru [central]=pl [greek]=el [hebrew]=he [japanese]=ja [chinese]=zh-cn
    [traditional]=zh-tw [korean]=ko [utf8]=hi)
fonts_optional=(utf8)

# The locales wine is to run in, made into a folder of our own (LOCPATH), not into the system's.
locales=$work/locales
make_locales() {
    local l
    mkdir -p "$locales"
    for l in en_US "${author_locale[@]}"; do
        [ -d "$locales/$l.UTF-8" ] || localedef -i "$l" -f UTF-8 "$locales/$l.UTF-8" >/dev/null 2>&1 ||
            [ -d "$locales/$l.UTF-8" ] || fail "localedef could not make $l.UTF-8"
    done
}


# The block the menu program wrote for the last menu shown named NAME, without its font line.
shown_block() { # TEXTS-FILE NAME
    tr -d '\r' <"$1" | awk -v name="menu $2" '$0 == name { block = ""; keep = 1 } /^menu / && $0 != name { keep = 0 }
        keep && !/^font / { block = block $0 "\n" } END { printf "%s", block }'
}
same_block() { # TEXTS-FILE NAME EXPECTED-FILE WHAT
    local got
    got=$(shown_block "$1" "$2")
    [ "$got" = "$(cat "$3")" ] || { diff "$3" <(echo "$got") >&2 || true; fail "$4"; }
}

# Starts Quillora.exe from the CD's program folder in a locale; its process id in $menu_pid.
start_menu() { # LOCALE OPTIONS...
    local locale=$1
    shift
    (cd "$cd" && LOCPATH=$locales LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 "$wine" 'D:\Quillora\Quillora.exe' "$@" \
        >>"$work/$arch.log" 2>&1) &
    menu_pid=$!
}

# The menu program's one window: clicked so that it has the keyboard (its title is in the author's script, so it
# is found by its class).
menu_window() {
    local i id
    for i in $(seq 300); do
        id=$(xdo search --onlyvisible --class quillora 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "Quillora.exe showed no window"
}

# One family's CD played in one locale: the main menu's texts and title, the sub-menu by its name, the document
# by its path, back, and the exit button.
play() { # FAMILY LOCALE [EXPECT-FOLDER [HOW]]
    local family=$1 locale=$2 expect=${3:-$work/expect-$1} how=${4:-with its record} cdrive=$prefix/drive_c id title
    rm -f "$cdrive/texts.txt" "$cdrive/shell.txt"
    start_menu "$locale" --texts 'C:\texts.txt' --record-shell 'C:\shell.txt'
    wait_line "$cdrive/texts.txt" 'menu Quillora.ini'
    same_block "$cdrive/texts.txt" Quillora.ini "$expect/main.txt" "$family in $locale: the main menu's texts"
    id=$(menu_window)
    title=$(xdo getwindowname "$id" 2>/dev/null || true)
    [ "$title" = "$(cat "$expect/caption.txt")" ] || fail "$family in $locale: the window's title is \"$title\""
    local font missing
    font=$(tr -d '\r' <"$cdrive/texts.txt" | grep -m1 '^font ' || true)
    missing=$(sed -n 's/.*\tmissing //p' <<<"$font")
    if fc-list ":lang=${font_language[$family]}" | grep -q .; then
        [ "$missing" = 0 ] || fail "$family in $locale: the buttons' font lacks $missing of their characters ($font)"
    elif [[ " ${fonts_optional[*]} " != *" $family "* ]]; then
        fail "$family: no font on this machine has the script (fontconfig's language ${font_language[$family]})"
    fi
    click_window "$id" || fail "the menu window went"
    keys 1
    wait_line "$cdrive/texts.txt" "$(head -1 "$expect/sub.txt")"
    same_block "$cdrive/texts.txt" "$(head -1 "$expect/sub.txt" | cut -d' ' -f2-)" "$expect/sub.txt" \
        "$family in $locale: the sub-menu's texts"
    keys 1
    wait_line "$cdrive/shell.txt" "$(cat "$expect/shell.txt")"
    keys 2
    wait_lines_count "$cdrive/texts.txt" 'menu Quillora.ini' 2
    keys 3
    gone_process "$menu_pid" "Quillora.exe ($family in $locale)"
    ok "$arch: $family $how in $locale: \"$(cat "$expect/caption.txt")\" ($(sed -n 's/^font \([^\t]*\)\t\([^\t]*\)\tmissing \(.*\)/asked \1, drawn in \2, \3 missing/p' <<<"$font")); the sub-menu and $(cut -f2 "$expect/shell.txt") found"
}

# Waits until a file holds a line at least COUNT times.
wait_lines_count() { # FILE LINE COUNT
    for _ in $(seq 200); do
        [ "$(tr -d '\r' <"$1" | grep -cxF -- "$2" || true)" -ge "$3" ] && return 0
        sleep 0.1
    done
    fail "\"$2\" not $3 times in $1"
}

# The main menu alone, read in another code page than its own: its texts, then the window closed.
play_main_only() { # FAMILY LOCALE EXPECT-FOLDER
    local family=$1 locale=$2 expect=$3 cdrive=$prefix/drive_c id
    rm -f "$cdrive/texts.txt"
    start_menu "$locale" --texts 'C:\texts.txt' --record-shell 'C:\shell.txt'
    wait_line "$cdrive/texts.txt" 'menu Quillora.ini'
    same_block "$cdrive/texts.txt" Quillora.ini "$expect/main.txt" "$family in $locale: the main menu's texts"
    id=$(menu_window)
    click_window "$id" || fail "the menu window went"
    keys 3
    gone_process "$menu_pid" "Quillora.exe ($family in $locale)"
    ok "$arch: $family without a record in $locale: \"$(cat "$expect/caption.txt")\""
}

# ---- the tables
tables() {
    step "$arch: the code-page tables made at run time against the tools' own"
    local check=$build/runtime-$arch/install/tests/code_page_tables_check.exe out
    out=$(cd "$work" && bounded 120 "the table check" "$wine" "$(win_path "$check")" 2>&1) ||
        { echo "$out" >&2; fail "$arch: the tables made at run time differ"; }
    echo "$out" | tr -d '\r'
    ok "$arch: $(echo "$out" | tr -d '\r' | tail -1)"
}

# ---- one CD per script family, through quilcheck and quildisc
discs() {
    step "one CD per script family, checked and put on a disc"
    local family folder iso
    for family in "${families[@]}"; do
        folder=$work/source-$family
        rm -rf "$folder" "$work/expect-$family"
        mkdir -p "$folder/Quillora"
        cp demo/Quillora/logo.bmp "$folder/Quillora/"
        python3 scripts/code-page-menus.py "$family" "$folder" "$work/expect-$family"
        # The same menus without the record, as a reader in the system's code page is to show them.
        python3 scripts/code-page-menus.py "$family" "$work/scratch" "$work/expect-$family-acp" --no-record
        python3 scripts/code-page-menus.py "$family" "$work/scratch" "$work/expect-$family-1252" --no-record \
            --read-as 1252
        iso=$work/$family.iso
        rm -f "$iso"
        "$build/checker/quilcheck" --drives "D=$folder" "$folder/Quillora" >"$work/quilcheck-$family.txt" 2>&1 ||
            { cat "$work/quilcheck-$family.txt" >&2; fail "quilcheck found problems in the $family menus"; }
        grep -q ', as its Quillora.cpg says$' "$work/quilcheck-$family.txt" ||
            { cat "$work/quilcheck-$family.txt" >&2; fail "quilcheck did not read the $family menus by their record"; }
        "$build/disc/quildisc" --autorun "$folder" "$iso" >"$work/quildisc-$family.txt" 2>&1 ||
            { cat "$work/quildisc-$family.txt" >&2; fail "quildisc ($family)"; }
        rm -rf "$work/disc-$family"
        xorriso -osirrox on -indev "$iso" -extract / "$work/disc-$family" >/dev/null 2>&1 ||
            fail "the $family image could not be unpacked"
        chmod -R u+w "$work/disc-$family"
        # The names as Joliet holds them, and the menus' bytes and the record as the author wrote them.
        cmp -s "$folder/Quillora/Quillora.ini" "$work/disc-$family/Quillora/Quillora.ini" ||
            fail "the $family image changed Quillora.ini"
        cmp -s "$folder/Quillora/Quillora.cpg" "$work/disc-$family/Quillora/Quillora.cpg" ||
            fail "the $family image lost the record"
        (cd "$folder" && find . -type f ! -name Autorun.inf ! -name Quillora.exe | sort) >"$work/names-$family.source"
        (cd "$work/disc-$family" && find . -type f ! -name Autorun.inf ! -name Quillora.exe | sort) \
            >"$work/names-$family.disc"
        diff "$work/names-$family.source" "$work/names-$family.disc" >&2 || fail "the $family image's names differ"
        ok "$family: quilcheck reads the record and finds every target and sub-menu; the image keeps the names and bytes"
    done
}

run_arch() { # ARCH WINE
    arch=$1
    wine=$2
    prefix=$work/$arch/prefix
    export WINEPREFIX=$prefix
    [ -f "$build/runtime-$arch/install/Quillora.exe" ] || fail "Quillora.exe for $arch is not built"
    cd=$work/$arch/cd
    rm -rf "$cd"
    mkdir -p "$cd"
    rm -rf "$prefix"
    make_prefix "$prefix"
    tables
    local family
    for family in "${families[@]}"; do
        step "$arch: $family"
        rm -rf "$cd" && cp -r "$work/disc-$family" "$cd"
        # The program the image holds is the i686 build; each build plays the same disc.
        cp "$build/runtime-$arch/install/Quillora.exe" "$cd/Quillora/Quillora.exe"
        ln -sfn "$cd" "$prefix/dosdevices/d:"
        stop_prefix "$prefix"
        play "$family" en_US
        play "$family" "${author_locale[$family]}"
    done

    step "$arch: no record: the system's ANSI code page"
    for family in cyrillic japanese; do
        rm -rf "$cd" && cp -r "$work/disc-$family" "$cd"
        cp "$build/runtime-$arch/install/Quillora.exe" "$cd/Quillora/Quillora.exe"
        rm "$cd/Quillora/Quillora.cpg"
        ln -sfn "$cd" "$prefix/dosdevices/d:"
        stop_prefix "$prefix"
        play "$family" "${author_locale[$family]}" "$work/expect-$family-acp" "without a record"
        play_main_only "$family" en_US "$work/expect-$family-1252"
    done
    stop_prefix "$prefix"
    unset WINEPREFIX
}

mkdir -p "$work"
step "Quillora.exe, both builds, and the tools"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(build_jobs)" --target menu_program_i686 menu_program_x86_64 quilcheck quildisc
make_locales
discs
start_display
run_arch i686 "$wine32"
run_arch x86_64 "$wine64"
echo "$passed passed, 0 failed"
