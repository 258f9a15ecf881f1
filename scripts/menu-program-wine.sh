#!/usr/bin/env bash
# Quillora.exe, the menu program on the disc, under wine: both builds (i686 in 32-bit wine, x86-64), each
# started from the demo CD as drive D: and driven with the keyboard on a private X display.
#   bash scripts/menu-program-wine.sh [BUILD]     (BUILD: the Linux build folder, build by default)
#   program   a button starts a small test program: its argument and working folder as the menu gives them
#   document  the demo's buttons through the recording seam: verb, file, parameters, folder
#   menus     a sub-menu and back by the keyboard, Tab and Enter; an exit flag 1 ends the program; the expiry
#             message of a past date comes before the menu; a missing Quillora.ini is told, then the end;
#             exit buttons underlined (an exit flag 1 is not); a target through .. not started; a last
#             --layout without its file ignored; a folder renamed after a menu is shown found by its new name
#   geometry  the title bitmap's place and every button's rectangle, as the window shows them, equal to
#             Quilplay's for the demo menus and a 20-button menu
#   script    one script of keys typed into both programs: the same menus in the same order (sub-menus,
#             exits, sub-menus with the exit flag in place of the menu shown)
#   disc      quildisc's image of the demo CD unpacked into a fresh prefix as D:, started by the open= line
#             of its own Autorun.inf; its first button opens the guide
#   corpus    every menu file of the fuzz corpus (tests/fixtures, demo) as Quillora.ini: no crash
#   users     what the people who put the CD in meet: buttons of 150, 2000 and 32767 pixels (the window inside
#             the work area, the exit button scrolled into view), Backspace, a second start, an empty, a cut-off
#             and a 17 MB Quillora.ini and a missing target (each box read as a screen reader reads it), and
#             the demo menu at 96, 144 and 192 DPI (layout, screenshot, text height)
# QUILLORA_MENU_PARTS="basics users" runs only those parts (basics is every part above geometry).
# First, for each build: a GUI program with its icon and version, importing Windows' own DLLs only, stripped
# to at most 512 KB.
# Run by scripts/quality.sh's windows step. Any failure ends the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh
source scripts/wine-common.sh

# A build folder not made yet is configured by prepare below.
build=${1:-${QUILLORA_BUILD_DIR:-build}}
mkdir -p "$build"
build=$(cd "$build" && pwd)
work=${QUILLORA_QUALITY_DIR:-$root/build-quality}/menu-program
failure_picture=$work/failed.png

MENU_PROGRAM_PACKAGES=(wine wine64 wine32:i386 xvfb xauth xdotool imagemagick xorriso)

# 32-bit wine is a package of the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture for 32-bit wine"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo dpkg --add-architecture i386
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
need_packages "${MENU_PROGRAM_PACKAGES[@]}"

# A fresh prefix whose D: is the folder given.
fresh_prefix() { # PREFIX CD-FOLDER
    rm -rf "$1"
    make_prefix "$1"
    use_cd "$1" "$2"
}

# A drive letter is seen only by a wineserver started after it is made.
use_cd() { # PREFIX CD-FOLDER
    ln -sfn "$2" "$1/dosdevices/d:"
    stop_prefix "$1"
}

same_text() { # FILE EXPECTED-TEXT WHAT
    local got
    got=$(tr -d '\r' <"$1")
    [ "$got" = "$2" ] || { diff <(echo "$2") <(echo "$got") >&2 || true; fail "$3"; }
}

# A menu file as the editor writes it. L writes its arguments as lines ending in CR LF.
L() { for line in "$@"; do printf '%s\r\n' "$line"; done; }
menu_file() { # CAPTION BITMAP YEAR MONTH DAY MESSAGE, then groups of CAPTION HEIGHT COMMAND ARGUMENT EXITFLAG
    L 'Quillora Menu Editor Menu Definition File. Version: 2.0.0' "$1" "$2" 4 20 0 "$3" "$4" "$5" "$6"
    shift 6
    L "$@"
    L '' '' ''
}

# The demo CD in a folder of its own, the menu program in its program folder.
fresh_cd() { # FOLDER ARCH
    rm -rf "$1"
    mkdir -p "$1"
    cp -r demo/. "$1/"
    cp "$build/runtime-$2/install/Quillora.exe" "$1/Quillora/Quillora.exe"
    mkdir -p "$1/tools"
    cp "$build/runtime-$2/install/tests/argument_echo.exe" "$1/tools/echo.exe"
    cp "$build/runtime-$2/install/tests/window_text.exe" "$1/tools/window_text.exe"
}

# The texts of the message box of that title as a screen reader reads them (its text, then its button), once
# it is there.
read_box() { # TITLE FILE (Linux path in drive C:)
    local i
    rm -f "$2"
    for i in $(seq 40); do
        (cd "$cd" && "$wine" 'D:\tools\window_text.exe' "$1" "C:\\$(basename "$2")" >>"$work/$arch.log" 2>&1) && return 0
        sleep 0.25
    done
    fail "no message box \"$1\" to read"
}

# A value of a --layout file's last line of that kind ("window 10 20 300 400": field 2 is 10).
layout_field() { # FILE KIND FIELD
    tr -d '\r' <"$1" | awk -v kind="$2" -v field="$3" '$1 == kind { value = $field } END { print value }'
}

# The window of the last layout written lies inside its monitor's work area, and X shows it there too.
on_screen() { # LAYOUT-FILE TITLE WHAT
    local x y w h wx wy ww wh geometry
    read -r x y w h <<<"$(tr -d '\r' <"$1" | awk '$1 == "window" { v = $2 " " $3 " " $4 " " $5 } END { print v }')"
    read -r wx wy ww wh <<<"$(tr -d '\r' <"$1" | awk '$1 == "work" { v = $2 " " $3 " " $4 " " $5 } END { print v }')"
    [ -n "$x" ] && [ -n "$wx" ] || fail "$3: no window or work line in $1"
    ((x >= wx && y >= wy && x + w <= wx + ww && y + h <= wy + wh)) ||
        fail "$3: the window $x,$y ${w}x$h is not inside the work area $wx,$wy ${ww}x$wh"
    geometry=$(xdo getwindowgeometry --shell "$(xdo search --onlyvisible --name "$2" | tail -1)")
    grep -qx "X=$x" <<<"$geometry" && grep -qx "Y=$y" <<<"$geometry" ||
        fail "$3: X shows the window elsewhere: $(tr '\n' ' ' <<<"$geometry")"
}

# Starts the menu program from D:\Quillora, as Autorun.inf does; its process id in $menu_pid.
start_menu() { # [OPTIONS...]
    (cd "$cd" && "$wine" 'D:\Quillora\Quillora.exe' "$@" >>"$work/$arch.log" 2>&1) &
    menu_pid=$!
}

run_arch() { # ARCH WINE
    arch=$1
    wine=$2
    local exe=$build/runtime-$arch/install/Quillora.exe
    [ -f "$exe" ] || fail "$exe is not built (MinGW-w64 for $arch missing?)"
    cd=$work/$arch/cd
    prefix=$work/$arch/prefix
    export WINEPREFIX=$prefix
    local c='C:\' cdrive=$prefix/drive_c
    fresh_cd "$cd" "$arch"
    step "$arch: a fresh prefix, the demo CD as D:"
    fresh_prefix "$prefix" "$cd"
    for part in ${QUILLORA_MENU_PARTS:-basics geometry same_script corpus users}; do
        "$part"
    done
    stop_prefix "$prefix"
    unset WINEPREFIX
}

# Starting programs, documents and sub-menus; exit flags; access keys; the expiry message; a missing menu.
basics() {
    local c='C:\' cdrive=$prefix/drive_c
    step "$arch: a button starts a program with its argument, in its own folder"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Echo' 25 '\tools\echo.exe' 'hello world' 0 \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/echo.txt"
    QUILLORA_ECHO_FILE="${c}echo.txt" start_menu
    focus_window '^Wine Test$'
    keys e
    wait_line "$cdrive/echo.txt" 'folder=D:\tools'
    same_text "$cdrive/echo.txt" $'argument=hello world\nfolder=D:\\tools' "the program's argument and folder"
    ok "$arch: \\tools\\echo.exe started with \"hello world\" in D:\\tools"
    # The program started takes the foreground, as on Windows: the user comes back to the menu.
    focus_window '^Wine Test$'
    keys alt+x
    gone_process "$menu_pid" "the menu program"
    ok "$arch: Alt+X on the exit button ended the program"

    step "$arch: the demo's buttons through the recording seam"
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/shell.txt" "$cdrive/layout.txt"
    start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
    focus_window '^Quillora Demo CD$'
    keys r
    keys B
    keys alt+w
    wait_line "$cdrive/shell.txt" $'open\thttp://www.example.com/quillora/\t\t'
    same_text "$cdrive/shell.txt" $'open\tD:\\docs\\guide.txt\t\tD:\\docs\nexplore\tD:\\\t\t\nopen\thttp://www.example.com/quillora/\t\t' \
        "the shell calls of the demo's buttons"
    ok "$arch: the document, the folder and the web page as ShellExecute is asked"

    step "$arch: a sub-menu and back by the keyboard"
    keys m
    wait_window '^More to explore$'
    wait_line "$cdrive/layout.txt" 'menu quilmore.ini'
    # The sub-menu's own exit button leads back; then Tab to the fourth button, and Enter presses it.
    keys b
    wait_window '^Quillora Demo CD$'
    [ "$(grep -c '^menu Quillora.ini' "$cdrive/layout.txt")" -eq 2 ] || fail "the main menu was not shown again"
    keys Tab Tab Tab Return
    wait_window '^More to explore$'
    [ "$(grep -c '^menu quilmore.ini' "$cdrive/layout.txt")" -eq 2 ] || fail "Tab, Tab, Tab, Enter did not open More..."
    keys alt+b
    wait_window '^Quillora Demo CD$'
    ok "$arch: More... and back, by its key, by Tab and Enter, by Alt and the key"
    keys x
    gone_process "$menu_pid" "the menu program"

    step "$arch: a folder renamed while a menu is shown is found by its new name in the next menu"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Guide' 25 '\docs\guide.txt' '' 0 \
        '&Sub' 25 'quilsub.ini' '' 0 >"$cd/Quillora/Quillora.ini"
    menu_file 'Wine Sub' logo.bmp -1 -1 -1 '' \
        '&Guide' 25 '\docs\guide.txt' '' 0 >"$cd/Quillora/quilsub.ini"
    rm -f "$cdrive/shell.txt"
    start_menu --record-shell "${c}shell.txt"
    focus_window '^Wine Test$'
    mv "$cd/docs" "$cd/DOCS"
    keys s
    wait_window '^Wine Sub$'
    keys g
    wait_line "$cdrive/shell.txt" $'open\tD:\\DOCS\\guide.txt\t\tD:\\DOCS'
    keys alt+F4
    gone_process "$menu_pid" "the menu program"
    mv "$cd/DOCS" "$cd/docs"
    rm "$cd/Quillora/quilsub.ini"
    ok "$arch: docs renamed DOCS after the first menu: the sub-menu's button opens D:\\DOCS\\guide.txt"

    step "$arch: an exit flag 1 ends the program after its command"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Echo and close' 25 '\tools\echo.exe' 'last' 1 \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/echo.txt"
    QUILLORA_ECHO_FILE="${c}echo.txt" start_menu
    focus_window '^Wine Test$'
    keys e
    gone_process "$menu_pid" "the menu program"
    wait_line "$cdrive/echo.txt" 'argument=last'
    ok "$arch: the command ran and the menu closed"

    step "$arch: two buttons share a key: it moves the focus and presses neither; a missing target is told"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Alpha' 25 '\tools\echo.exe' 'alpha' 0 \
        '&Another' 25 '\tools\echo.exe' 'another' 0 \
        '&Nowhere' 25 '\tools\nowhere.exe' '' 0 \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/echo.txt" "$cdrive/layout.txt"
    QUILLORA_ECHO_FILE="${c}echo.txt" start_menu --layout "${c}layout.txt"
    focus_window '^Wine Test$'
    keys a
    sleep 1
    [ ! -f "$cdrive/echo.txt" ] || fail "a key two buttons share pressed one of them"
    keys Return
    wait_line "$cdrive/echo.txt" 'argument=another'
    ok "$arch: A moved the focus from Alpha to Another, and Enter pressed Another"
    focus_window '^Wine Test$'
    keys n
    # The checker's finding in a message box of its own, over the menu; the menu stays.
    wait_windows '^Wine Test$' "n == 2" "no message for the missing target"
    read_box 'Wine Test' "$cdrive/box.txt"
    same_text "$cdrive/box.txt" $'Windows cannot find \'D:\\tools\\nowhere.exe\'. Make sure the CD is in its drive, and then try again.\nOK' \
        "the missing target's box"
    keys Return
    wait_windows '^Wine Test$' "n == 1" "the message stayed"
    kill -0 "$menu_pid" 2>/dev/null || fail "the menu ended after a missing target"
    ok "$arch: the missing target was told (\"$(head -1 "$cdrive/box.txt" | tr -d '\r')\") and the menu stayed"
    focus_window '^Wine Test$'
    keys x
    gone_process "$menu_pid" "the menu program"

    step "$arch: a target named through .. is not looked for there; --layout given last, without its file"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Up' 25 '\Quillora\..\tools\echo.exe' 'up' 0 \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/echo.txt"
    QUILLORA_ECHO_FILE="${c}echo.txt" start_menu --layout
    focus_window '^Wine Test$'
    keys u
    wait_windows '^Wine Test$' "n == 2" "no message for the target named through .."
    keys Return
    wait_windows '^Wine Test$' "n == 1" "the message stayed"
    [ ! -f "$cdrive/echo.txt" ] || fail "the program named through .. was started"
    focus_window '^Wine Test$'
    keys x
    gone_process "$menu_pid" "the menu program"
    ok "$arch: .. named no target, and a last --layout without its file was left alone"

    step "$arch: exit buttons are underlined, a button with the exit flag 1 is not"
    menu_file 'Wine Test' logo.bmp -1 -1 -1 '' \
        '&Run' 25 '\tools\echo.exe' 'run' 1 \
        'E&xit' 25 '' '' 0 \
        '&Leave' 25 '' '' 1 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/layout.txt"
    start_menu --layout "${c}layout.txt"
    wait_line "$cdrive/layout.txt" 'menu Quillora.ini'
    [ "$(tr -d '\r' <"$cdrive/layout.txt" | grep '^underlined' | tail -1)" = "underlined 2 3" ] ||
        fail "the underlined buttons are not the exit buttons: $(grep '^underlined' "$cdrive/layout.txt" | tr -d '\r')"
    focus_window '^Wine Test$'
    keys x
    gone_process "$menu_pid" "the menu program"
    ok "$arch: Exit and Leave underlined, Run not"

    step "$arch: the expiry message of a past date, before the menu"
    menu_file 'Expired Test' logo.bmp 2001 1 31 'This CD expired long ago.' \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/layout.txt"
    start_menu --layout "${c}layout.txt"
    wait_window '^(Quillora|Expired Test)$'
    sleep 1
    [ ! -f "$cdrive/layout.txt" ] || fail "the menu was shown before its expiry message"
    focus_window '^(Quillora|Expired Test)$'
    keys Return
    wait_line "$cdrive/layout.txt" 'menu Quillora.ini'
    ok "$arch: the expiry message came first, then the menu"
    focus_window '^Expired Test$'
    keys x
    gone_process "$menu_pid" "the menu program"

    step "$arch: no Quillora.ini: a message naming it and its folder, then the end"
    rm -f "$cd/Quillora/Quillora.ini"
    start_menu
    focus_window '^Quillora$'
    keys Return
    gone_process "$menu_pid" "the menu program"
    ok "$arch: told, and ended"
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
}

# What the people who put the CD in meet: tall menus on screen, the keys, one copy, broken files told plainly,
# the layout at 96, 144 and 192 DPI.
users() {
    local c='C:\' cdrive=$prefix/drive_c height scroll shown exit_bottom
    step "$arch: buttons of 150, 2000 and 32767 pixels: the window inside the work area, every button reachable"
    for height in 150 2000 32767; do
        menu_file 'Tall Test' logo.bmp -1 -1 -1 '' \
            '&One' 25 '\docs\guide.txt' '' 0 \
            '&Tall' "$height" '\docs\guide.txt' '' 0 \
            'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
        rm -f "$cdrive/layout.txt"
        start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
        focus_window '^Tall Test$'
        wait_line "$cdrive/layout.txt" 'menu Quillora.ini'
        on_screen "$cdrive/layout.txt" '^Tall Test$' "height $height"
        # Tab to the exit button brings it into view (the last scroll shows its bottom edge); Enter presses it.
        keys Tab Tab
        if [ "$(layout_field "$cdrive/layout.txt" dpi 6)" = 1 ]; then
            shown=$(layout_field "$cdrive/layout.txt" dpi 4)
            exit_bottom=$(tr -d '\r' <"$cdrive/layout.txt" | awk '$1 == "button" && $2 == 3 { print $4 + $6 }')
            wait_line "$cdrive/layout.txt" "scroll $((exit_bottom - shown))"
            scroll=" (scrolled to $((exit_bottom - shown)) for the exit button)"
        else
            [ "$height" -lt 1000 ] || fail "height $height: the window does not scroll"
            scroll=""
        fi
        keys Return
        gone_process "$menu_pid" "the menu program"
        ok "$arch: height $height: window $(layout_field "$cdrive/layout.txt" window 2),$(layout_field "$cdrive/layout.txt" window 3) $(layout_field "$cdrive/layout.txt" window 4)x$(layout_field "$cdrive/layout.txt" window 5) inside the work area$scroll"
    done
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"

    step "$arch: Backspace goes back to the menu before, and does nothing at the first"
    rm -f "$cdrive/layout.txt"
    start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
    focus_window '^Quillora Demo CD$'
    keys m
    wait_window '^More to explore$'
    keys BackSpace
    wait_window '^Quillora Demo CD$'
    [ "$(grep -c '^menu Quillora.ini' "$cdrive/layout.txt")" -eq 2 ] || fail "Backspace did not show the main menu again"
    keys BackSpace
    sleep 1
    kill -0 "$menu_pid" 2>/dev/null || fail "Backspace at the main menu ended the program"
    ok "$arch: More... then Backspace: the main menu again; Backspace there: the menu stays"

    step "$arch: a second start brings the first copy to the front and ends"
    local first=$menu_pid
    start_menu
    gone_process "$menu_pid" "the second copy" 20
    kill -0 "$first" 2>/dev/null || fail "the first copy ended"
    wait_windows '^Quillora Demo CD$' "n == 1" "not one menu window"
    [ "$(focused_title)" = "Quillora Demo CD" ] || fail "the first copy is not in front: \"$(focused_title)\""
    ok "$arch: the second copy ended; one menu, in front"
    focus_window '^Quillora Demo CD$'
    keys x
    gone_process "$first" "the menu program"

    step "$arch: an empty, a cut-off and a 17 MB Quillora.ini are told in plain words, then the end"
    local kind
    for kind in empty cut large; do
        case $kind in
        empty) : >"$cd/Quillora/Quillora.ini" ;;
        cut) L 'Quillora Menu Editor Menu Definition File. Version: 2.0.0' 'Cut Test' logo.bmp 4 >"$cd/Quillora/Quillora.ini" ;;
        large)
            cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
            head -c $((17 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >>"$cd/Quillora/Quillora.ini"
            ;;
        esac
        start_menu
        read_box 'Quillora' "$cdrive/box.txt"
        case $kind in
        empty) same_text "$cdrive/box.txt" $'This menu could not be read: \'D:\\Quillora\\Quillora.ini\' is empty.\nOK' "the empty file's box" ;;
        cut) same_text "$cdrive/box.txt" $'This menu could not be read: \'D:\\Quillora\\Quillora.ini\' ends before its first button.\nOK' "the cut-off file's box" ;;
        large) same_text "$cdrive/box.txt" $'This menu could not be read: \'D:\\Quillora\\Quillora.ini\' is larger than a menu file can be (16 MB).\nOK' "the 17 MB file's box" ;;
        esac
        windows_named '^Quillora Demo CD$' | grep -q . && fail "the $kind file's menu was shown"
        focus_window '^Quillora$'
        keys Return
        gone_process "$menu_pid" "the menu program"
        ok "$arch: $kind: \"$(head -1 "$cdrive/box.txt" | tr -d '\r')\", then the end"
    done
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"

    dpi_layouts
}

# The demo menu at 96, 144 and 192 DPI: every edge of Quilplay's 96-DPI layout scaled in the same proportions,
# a screenshot of each, and the text of the first button as tall as the DPI asks.
dpi_layouts() {
    local c='C:\' cdrive=$prefix/drive_c dpi id shot box text_height base_height=0 reg=$work/$arch.dpi.reg
    "$build/tools/quillora_player_layout" "$cd/Quillora" Quillora.ini >"$work/$arch.player-96.txt"
    for dpi in 96 144 192; do
        step "$arch: the demo menu at $dpi DPI"
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\r\n"LogPixels"=dword:%08x\r\n\r\n' \
            "$dpi" "$dpi" >"$reg"
        bounded 120 "regedit" "$wine" regedit /S "$(win_path "$reg")"
        stop_prefix "$prefix"
        rm -f "$cdrive/layout.txt"
        start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
        focus_window '^Quillora Demo CD$'
        wait_line "$cdrive/layout.txt" 'menu Quillora.ini'
        [ "$(layout_field "$cdrive/layout.txt" dpi 2)" = "$dpi" ] || fail "laid out at $(layout_field "$cdrive/layout.txt" dpi 2) DPI, not $dpi"
        # Each edge scaled and rounded: a rectangle's width is its scaled right edge less its scaled left one.
        same_text <(menu_lines "$cdrive/layout.txt") "$(awk -v d="$dpi" '
            function s(v) { return int(v * d / 96 + 0.5) }
            $1 == "menu" { print; next }
            $1 == "inner" { print "inner", s($2), s($3); next }
            { n = NF - 3; l = $(n); t = $(n + 1); printf "%s", $1; if ($1 == "button") printf " %s", $2
              print "", s(l), s(t), s(l + $(n + 2)) - s(l), s(t + $(n + 3)) - s(t) }' "$work/$arch.player-96.txt")" \
            "the layout at $dpi DPI is not Quilplay's scaled"
        on_screen "$cdrive/layout.txt" '^Quillora Demo CD$' "$dpi DPI"
        id=$(xdo search --onlyvisible --name '^Quillora Demo CD$' | tail -1)
        shot=$work/$arch.dpi$dpi.png
        import -window "$id" "$shot"
        # The first button's inside, its border left out, its text's bounding box in dark pixels.
        read -r box <<<"$(tr -d '\r' <"$cdrive/layout.txt" | awk -v d="$dpi" '
            $1 == "window" { ww = $4; wh = $5 } $1 == "inner" { iw = $2 }
            $1 == "dpi" { sh = $4 } $1 == "button" && $2 == 1 { l = $3; t = $4; w = $5; h = $6 }
            END { b = int((ww - iw) / 2); top = wh - sh - b; m = int(4 * d / 96)
                  printf "%dx%d+%d+%d\n", w - 2 * m, h - 2 * m, b + l + m, top + t + m }')"
        text_height=$(convert "$shot" -crop "$box" +repage -colorspace gray -threshold 50% -format '%@' info: |
            sed -n 's/^[0-9]*x\([0-9]*\)+.*/\1/p')
        [ -n "$text_height" ] && [ "$text_height" -gt 0 ] || fail "$dpi DPI: no text found in the first button ($box)"
        [ "$dpi" -eq 96 ] && base_height=$text_height
        # Text is drawn at the real DPI: its height scales with the layout, within a pixel or two of rounding.
        awk -v h="$text_height" -v b="$base_height" -v d="$dpi" 'BEGIN { e = b * d / 96; exit !(h >= e - 2 && h <= e + 2) }' ||
            fail "$dpi DPI: the text is $text_height pixels high, not about $base_height x $dpi/96"
        ok "$arch: $dpi DPI: window $(layout_field "$cdrive/layout.txt" window 4)x$(layout_field "$cdrive/layout.txt" window 5), the layout Quilplay's x $dpi/96, text $text_height px high; $shot"
        keys x
        gone_process "$menu_pid" "the menu program"
    done
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:00000060\r\n\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\r\n"LogPixels"=dword:00000060\r\n\r\n' >"$reg"
    bounded 120 "regedit" "$wine" regedit /S "$(win_path "$reg")"
    stop_prefix "$prefix"
}

# The menu's own lines of a --layout file, without the window's place, work area, DPI and scrolling, which
# Quilplay does not print.
menu_lines() { tr -d '\r' <"$1" | grep -vE '^(window|work|dpi|scroll|underlined)( |$)'; }

# The place of the title bitmap and of each button, as the window shows them, against Quilplay's.
geometry() {
    step "$arch: the geometry of the demo menus and a 20-button menu, against Quilplay's"
    local cdrive=$prefix/drive_c c='C:\' i groups=()
    rm -f "$cdrive/layout.txt"
    start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
    focus_window '^Quillora Demo CD$'
    keys m
    wait_line "$cdrive/layout.txt" 'menu quilmore.ini'
    keys b x
    gone_process "$menu_pid" "the menu program"
    "$build/tools/quillora_player_layout" "$cd/Quillora" Quillora.ini quilmore.ini Quillora.ini >"$work/$arch.player-demo.txt"
    same_text <(menu_lines "$cdrive/layout.txt") "$(cat "$work/$arch.player-demo.txt")" "the demo menus' geometry differs from Quilplay's"
    ok "$arch: the demo menus as Quilplay lays them out"

    # Twenty buttons of many heights, one a height the window cannot show, and a title bitmap that will not
    # load: the blank area in its place.
    for i in $(seq 20); do
        local height=$((18 + (i * 7) % 23))
        [ "$i" -eq 7 ] && height=40000
        groups+=("Button &$i" "$height" '\docs\guide.txt' '' 0)
    done
    printf 'not a bitmap' >"$cd/Quillora/broken.bmp"
    menu_file 'Twenty Buttons' broken.bmp -1 -1 -1 '' "${groups[@]}" >"$cd/Quillora/Quillora.ini"
    rm -f "$cdrive/layout.txt"
    start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
    focus_window '^Twenty Buttons$'
    keys alt+F4
    gone_process "$menu_pid" "the menu program"
    "$build/tools/quillora_player_layout" "$cd/Quillora" Quillora.ini >"$work/$arch.player-20.txt"
    same_text <(menu_lines "$cdrive/layout.txt") "$(cat "$work/$arch.player-20.txt")" "the 20-button menu's geometry differs from Quilplay's"
    ok "$arch: 20 buttons and the blank area as Quilplay lays them out"
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
    rm -f "$cd/Quillora/broken.bmp"
}

# One script of keys typed into both programs: the same menus in the same order, each laid out alike.
same_script() {
    step "$arch: one script of keys, the same menus in Quilplay and in Quillora.exe"
    local cdrive=$prefix/drive_c c='C:\' keys_typed=otobbtb i
    menu_file 'Script Test' logo.bmp -1 -1 -1 '' \
        '&One' 25 'quilone.ini' '' 0 \
        '&Two, in place of this menu' 30 'quiltwo.ini' '' 1 \
        'E&xit' 25 '' '' 0 >"$cd/Quillora/Quillora.ini"
    menu_file 'One' subhead.bmp -1 -1 -1 '' \
        '&Two' 25 'quiltwo.ini' '' 0 \
        '&Back' 25 '' '' 0 >"$cd/Quillora/quilone.ini"
    menu_file 'Two' logo.bmp -1 -1 -1 '' \
        '&One, in place of this menu' 40 'quilone.ini' '' 1 \
        '&Back' 25 '' '' 0 >"$cd/Quillora/quiltwo.ini"
    rm -f "$cdrive/layout.txt"
    start_menu --record-shell "${c}shell.txt" --layout "${c}layout.txt"
    focus_window '^Script Test$'
    for i in $(seq 0 $((${#keys_typed} - 1))); do
        kill -0 "$menu_pid" 2>/dev/null || fail "the menu program ended before the key ${keys_typed:$i:1}"
        keys "${keys_typed:$i:1}"
    done
    gone_process "$menu_pid" "the menu program"
    "$build/tools/quillora_player_layout" "$cd/Quillora" --keys "$keys_typed" >"$work/$arch.player-script.txt"
    [ "$(grep -c '^menu ' "$work/$arch.player-script.txt")" -eq 7 ] || fail "Quilplay did not show the seven menus"
    same_text <(menu_lines "$cdrive/layout.txt") "$(cat "$work/$arch.player-script.txt")" "the two programs went different ways"
    ok "$arch: $keys_typed: $(grep '^menu ' "$work/$arch.player-script.txt" | cut -d' ' -f2 | tr '\n' ' ')in both"
    rm -f "$cd/Quillora/quilone.ini" "$cd/Quillora/quiltwo.ini"
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
}

# Every menu file of the fuzz corpus as the main menu: each is shown or told about and closed, and the
# program ends by itself with status 0, never by a crash.
corpus() {
    step "$arch: the fuzz corpus as Quillora.ini"
    local file count=0 status id
    for file in tests/fixtures/* demo/Quillora/*.ini; do
        [ -f "$file" ] || continue
        cp "$file" "$cd/Quillora/Quillora.ini"
        start_menu --record-shell 'C:\corpus-shell.txt'
        for _ in $(seq 40); do
            kill -0 "$menu_pid" 2>/dev/null || break
            id=$(xdo search --onlyvisible --class 'quillora' 2>/dev/null | tail -1 || true)
            # The window may close by itself between the look and the click: the next round looks again.
            if [ -n "$id" ] && click_window "$id"; then
                xdo key alt+F4 || true
            fi
            sleep 0.3
        done
        gone_process "$menu_pid" "the menu program on $file"
        status=0
        wait "$menu_pid" || status=$?
        [ "$status" -eq 0 ] || fail "$file as Quillora.ini: the menu program ended with status $status"
        count=$((count + 1))
    done
    cp demo/Quillora/Quillora.ini "$cd/Quillora/Quillora.ini"
    ok "$arch: $count menu files of the corpus, each shown or told and closed, none crashed"
}

# quildisc's image of the demo CD, unpacked into a fresh prefix as D:, started as Windows starts a disc: by
# the open= line of its Autorun.inf, from the disc's root.
real_disc() {
    step "real disc: quildisc's image of the demo CD, started by its own Autorun.inf"
    local disc=$work/disc iso open
    rm -rf "$disc" && mkdir -p "$disc"
    iso=$disc/demo.iso
    "$build/disc/quildisc" demo "$iso" >"$disc/quildisc.log" || { cat "$disc/quildisc.log" >&2; fail "quildisc"; }
    grep -q 'autorun-open' "$disc/quildisc.log" && fail "quildisc still warns that Autorun.inf starts nothing"
    xorriso -osirrox on -indev "$iso" -extract / "$disc/cd" >/dev/null 2>&1 || fail "the image could not be unpacked"
    chmod -R u+w "$disc/cd"
    cmp -s "$disc/cd/Quillora/Quillora.exe" "$build/share/quillora/Quillora.exe" ||
        fail "the image's Quillora.exe is not the kit's own i686 build"
    open=$(tr -d '\r' <"$disc/cd/Autorun.inf" | sed -n 's/^open=//p')
    [ -n "$open" ] || fail "Autorun.inf has no open= line"
    prefix=$disc/prefix
    export WINEPREFIX=$prefix
    fresh_prefix "$prefix" "$disc/cd"
    # Text files open with the test program, which writes what it was given: the document and its folder.
    cp "$build/runtime-i686/install/tests/argument_echo.exe" "$prefix/drive_c/echo.exe"
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@="txtfile"\r\n\r\n[HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command]\r\n@="\\"C:\\\\echo.exe\\" \\"%%1\\""\r\n\r\n' \
        >"$disc/txt.reg"
    bounded 120 "regedit" "$wine64" regedit /S "$(win_path "$disc/txt.reg")"
    settle "$prefix"
    rm -f "$prefix/drive_c/echo.txt"
    (cd "$disc/cd" && QUILLORA_ECHO_FILE='C:\echo.txt' "$wine32" start /d 'D:\' "D:\\$open" >>"$work/disc.log" 2>&1) &
    focus_window '^Quillora Demo CD$'
    keys r
    wait_line "$prefix/drive_c/echo.txt" 'folder=D:\docs'
    same_text "$prefix/drive_c/echo.txt" $'argument="D:\\docs\\guide.txt"\nfolder=D:\\docs' "the guide as the first button opens it"
    ok "real disc: open=$open started the menu, and its first button opened the guide"
    stop_prefix "$prefix"
    unset WINEPREFIX
}

# What the disc carries: both builds made (with the test programs and the Quilplay tools they are compared
# with) in the Linux build folder, configured first when it is not.
prepare() {
    step "Quillora.exe, both builds, and the tools compared with"
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$(build_jobs)" --target menu_program_i686 menu_program_x86_64 quildisc quillora_player_layout
}

# The program file itself: subsystem, imports, icon and version, size.
inspect() { # ARCH TRIPLET
    local exe=$build/runtime-$1/install/Quillora.exe dlls unexpected size
    local objdump=$2-objdump headers sections texts version
    # Read whole before they are searched: grep -q would end the pipe early.
    headers=$("$objdump" -p "$exe")
    sections=$("$objdump" -h "$exe")
    texts=$(strings -el "$exe")
    version=$(sed -n 's/^project(Quillora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "$exe is not a GUI program"
    dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
    unexpected=$(grep -vxE 'kernel32\.dll|user32\.dll|gdi32\.dll|shell32\.dll|comctl32\.dll|msvcrt\.dll' <<<"$dlls" || true)
    [ -z "$unexpected" ] || fail "$exe imports DLLs Windows does not ship: $unexpected"
    grep -q '\.rsrc' <<<"$sections" || fail "$exe has no resources (icon, version)"
    grep -qx 'Quillora.exe' <<<"$texts" || fail "$exe has no version resource"
    grep -qx "$version" <<<"$texts" || fail "$exe's version resource is not the project's version $version"
    ! grep -q '\.debug' <<<"$sections" || fail "$exe is not stripped"
    size=$(stat -c %s "$exe")
    [ "$size" -le $((512 * 1024)) ] || fail "$exe is $size bytes, more than 512 KB"
    ok "$1: GUI, imports $(tr '\n' ' ' <<<"$dlls"); icon and version $version; $((size / 1024)) KB stripped"
}

mkdir -p "$work"
prepare
inspect i686 i686-w64-mingw32
inspect x86_64 x86_64-w64-mingw32
start_display
run_arch i686 "$wine32"
run_arch x86_64 "$wine64"
real_disc
echo "$passed passed, 0 failed"
