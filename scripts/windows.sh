#!/usr/bin/env bash
# Both programs for Windows: cross-built with MinGW-w64 against Qt for MinGW, their tests run under wine, the
# Windows package made and started in a fresh wine prefix. Run by scripts/quality.sh's windows step.
#   bash scripts/windows.sh [build] [suites] [package] [e2e] [installer] [installed] [shots]
#   (no arguments: all but shots)
#   build    GoogleTest for MinGW, then the programs, the tests and the screenshot tool (build-quality/win)
#   suites   the core, platform, wizard, editor and player tests under wine64 on a private Xvfb display
#   package  Quillora-<version>-win64.zip through cpack, its contents checked
#   e2e      the zip unpacked into a fresh wine prefix, the demo CD as drive D:; the wizard walked with the
#            keyboard to a saved menu, the editor started on it, a button edited and saved; bytes compared
#   installer  Quillora-<version>-win64-setup.exe through makensis: a per-user install from the package's files
#   installed  the installer in a fresh prefix: silent install, the Start-menu shortcuts, each program started
#            from its shortcut, its window and icon pictured into screenshots/installed, then the uninstaller
#   shots    pictures of every window under wine into screenshots/windows (fonts pinned)
# Qt for MinGW: QUILLORA_QT_MINGW names its archive (qt-win-6.4.2-mingw.tar.xz) or an unpacked folder; else it
# is looked for in ../shared/qt-mingw/ beside the checkout (or beside the checkout's parent). It is unpacked
# once into build-quality/qt-win and reused while the archive stays the same.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh
source scripts/wine-common.sh

quality=${QUILLORA_QUALITY_DIR:-$root/build-quality}
dir=$quality/win
wine=$wine64
failure_picture=$dir/failed.png
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32

WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 googletest xvfb xauth xdotool x11-utils imagemagick unzip nsis
    qt6-base-dev-tools fonts-liberation2 base-files)

timings=()
timed() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    timings+=("$name $((SECONDS - start)) s")
}

# ---- Qt for MinGW, unpacked once
qt_archive() {
    local given=${QUILLORA_QT_MINGW:-} c
    if [ -n "$given" ]; then
        echo "$given"
        return
    fi
    for c in "$root/../shared/qt-mingw" "$root/../../shared/qt-mingw"; do
        if [ -f "$c/qt-win-6.4.2-mingw.tar.xz" ]; then
            echo "$c/qt-win-6.4.2-mingw.tar.xz"
            return
        fi
    done
    return 1
}

# Without Qt for MinGW only the Qt-free core is built and tested: the programs need it, and a checkout
# without it must still say what it checked rather than fail.
if qt_archive >/dev/null; then
    have_qt=1
else
    have_qt=0
    echo "Qt for MinGW not found (set QUILLORA_QT_MINGW or put qt-win-6.4.2-mingw.tar.xz in ../shared/qt-mingw/):"
    echo "only the core and its tests are built for Windows; the programs, their suites and the zip are not."
fi

qt_dir=$quality/qt-win
unpack_qt() {
    local archive
    archive=$(qt_archive)
    if [ -d "$archive" ]; then
        qt_dir=$(cd "$archive" && pwd)
        return
    fi
    local stamp
    stamp="$(stat -c '%s %Y' "$archive") $(basename "$archive")"
    if [ -f "$qt_dir/.unpacked" ] && [ "$(cat "$qt_dir/.unpacked")" = "$stamp" ]; then
        echo "Qt for MinGW: $qt_dir (unpacked before)"
        return
    fi
    rm -rf "$qt_dir"
    mkdir -p "$quality"
    tar -xJf "$archive" -C "$quality"
    echo "$stamp" >"$qt_dir/.unpacked"
    echo "Qt for MinGW: unpacked $archive into $qt_dir"
}

# ---- build
build() {
    step "Windows build: GoogleTest, both programs, their tests (MinGW-w64, Qt for MinGW)"
    [ "$have_qt" -eq 0 ] || unpack_qt
    local gtest=$quality/win-googletest
    if [ ! -f "$gtest/prefix/lib/libgtest.a" ]; then
        cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
            >/dev/null
        cmake --build "$gtest/build" -j"$(build_jobs)" >/dev/null
        cmake --install "$gtest/build" >/dev/null
    fi
    if [ "$have_qt" -eq 1 ]; then
        cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_WERROR=ON \
            "-DQUILLORA_MINGW_PREFIX=$qt_dir;$gtest/prefix" -DQUILLORA_WINEPREFIX="$dir/wineprefix" \
            -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
    else
        cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BUILD_GUI=OFF \
            -DQUILLORA_WERROR=ON \
            "-DQUILLORA_MINGW_PREFIX=$gtest/prefix" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
    fi
    cmake --build "$dir" -j"$(build_jobs)"
}

# ---- the suites under wine
runtime_path() {
    local p d
    p=$(win_path "$qt_dir/bin")
    for d in libstdc++-6.dll libwinpthread-1.dll; do
        p="$p;$(win_path "$(dirname "$("$triplet-g++-posix" -print-file-name=$d)")")"
    done
    echo "$p"
}

# A wine suite's run, at most this long: the slowest takes about a minute, more on a loaded two-core machine.
suite_seconds=${QUILLORA_WINE_SUITE_SECONDS:-900}

# What a failed suite showed: its failures and its last lines, or that it printed nothing at all.
suite_failure() { # SUITE LOG STATUS
    local suite=$1 log=$2 status=$3
    if [ ! -s "$log" ]; then
        echo "the $suite suite printed nothing (exit status $status)" >&2
        return
    fi
    echo "the $suite suite failed (exit status $status); its failures and last lines ($log):" >&2
    grep -E '^\[  FAILED  \]|: Failure$' "$log" | sort -u >&2 || true
    echo "..." >&2
    tail -n 40 "$log" >&2
}

suites() {
    step "the core, platform, wizard, editor and player suites under wine64"
    local suites=(menudef)
    if [ "$have_qt" -eq 1 ]; then
        suites+=(platform wizard editor player)
        unpack_qt
    fi
    start_display
    make_prefix "$dir/wineprefix"
    export WINEPREFIX=$dir/wineprefix
    # The Qt and MinGW DLLs from where they lie: nothing is copied into the prefix or beside the tests.
    export WINEPATH
    WINEPATH=$([ "$have_qt" -eq 0 ] || runtime_path)
    local suite failed=0 summary=()
    for suite in "${suites[@]}"; do
        # One run of each whole program: wine's start-up per process would make ctest's one-test runs slow.
        # Every test's line is kept (GoogleTest flushes each), so a suite that dies or hangs shows where; one
        # that does not end in time is stopped and told as such.
        local log=$dir/tests/$suite.wine.log start=$SECONDS status=0
        (cd "$dir/tests" && bounded "$suite_seconds" "the $suite suite" "$wine" "./${suite}_tests.exe") >"$log" 2>&1 ||
            status=$?
        local passed skipped failures
        passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -1)
        skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?.*/\1/p' "$log" | tail -1)
        failures=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?.*/\1/p' "$log" | tail -1)
        summary+=("$suite: ${passed:-0} passed, ${skipped:-0} skipped, ${failures:-0} failed ($((SECONDS - start)) s)")
        if [ "$status" -ne 0 ] || [ -z "$passed" ] || [ -n "$failures" ]; then
            suite_failure "$suite" "$log" "$status"
            failed=1
        fi
        # The next suite starts in a prefix where nothing of this one runs any more.
        settle "$WINEPREFIX" || failed=1
    done
    stop_prefix "$dir/wineprefix" || true
    unset WINEPREFIX WINEPATH
    printf 'Under wine: %s\n' "${summary[@]}"
    [ "$failed" -eq 0 ]
}

# ---- the package
# The menu program the CD starts, both builds, beside the authoring programs.
menu_program_in_package() { # LISTING TOP
    local f
    for f in share/quillora/Quillora.exe share/quillora/x86-64/Quillora.exe; do
        grep -qx "$2/$f" <<<"$1" || { echo "not in the package: $f" >&2; return 1; }
    done
}

zip_file() { echo "$dir/package/Quillora-$(sed -n 's/^project(Quillora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win64.zip"; }

package() {
    step "the Windows package"
    rm -rf "$dir/package"
    (cd "$dir" && cpack -G ZIP >/dev/null)
    local zip top listing absent=0 f
    zip=$(zip_file)
    top=$(basename "$zip" .zip)
    listing=$(unzip -Z1 "$zip")
    for f in bin/Quilstart.exe bin/Quiledit.exe bin/Quilplay.exe bin/quilcheck.exe bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll \
        bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll \
        bin/libwinpthread-1.dll demo/Quillora/Quillora.ini demo/Quillora/logo.bmp README.txt licenses/Qt/LGPL-3.0.txt \
        licenses/Qt/GPL-3.0.txt; do
        grep -qx "$top/$f" <<<"$listing" || { echo "not in the package: $f" >&2; absent=1; }
    done
    [ "$absent" -eq 0 ]
    menu_program_in_package "$listing" "$top"
    echo "$zip: $(du -h "$zip" | cut -f1), $(grep -cv '/$' <<<"$listing") files"
}

# ---- end to end in a fresh prefix
# Answers a message box: once it has the keyboard the key goes to it, and the box must then go.
answer_box() { # NAME KEY
    focus_window "$1" && keys "$2" && gone_window "$1"
}
same_bytes() { # FILE EXPECTED
    if ! cmp -s "$1" "$2"; then
        echo "$1 differs from $2:" >&2
        diff <(cat -A "$2") <(cat -A "$1") >&2 || true
        return 1
    fi
    echo "byte for byte as expected: $(basename "$1")"
}

e2e() {
    step "end to end under wine: the package in a fresh prefix, the demo CD as D:"
    start_display
    e2e=$dir/e2e
    failure_picture=$e2e/failed.png
    rm -rf "$e2e"
    mkdir -p "$e2e/cd"
    make_prefix "$e2e/prefix"
    local prefix=$e2e/prefix zip top
    zip=$(zip_file)
    top=$(basename "$zip" .zip)
    unzip -q "$zip" -d "$prefix/drive_c/"
    cp -r "$prefix/drive_c/$top/demo/." "$e2e/cd/"
    # A drive letter is seen only by a wineserver started after it is made.
    ln -sfn "$e2e/cd" "$prefix/dosdevices/d:"
    stop_prefix "$prefix"
    export WINEPREFIX=$prefix QUILLORA_FOLDER='D:\Quillora'
    local bin="C:\\$top\\bin"

    # The wizard, with the keyboard only: two buttons on the short path, saved as quilwine.ini.
    "$wine" "$bin\\Quilstart.exe" >"$e2e/wizard.log" 2>&1 &
    local wizard=$!
    # Keys go to the window that has the keyboard: on a loaded machine that may not be the new window yet.
    focus_window "Step 0 of 10"
    keys alt+n && wait_window "Step 1 of 10"
    keys alt+n alt+n && wait_window "Step 4 of 10"
    keys shift+Tab shift+Tab && typed 'D:\docs\guide.txt'
    keys alt+n && wait_window "Step 5 of 10" && typed '&Guide'
    keys alt+n && wait_window "Step 8 of 10"
    keys alt+n && wait_window "Step 4 of 10"
    keys shift+Tab shift+Tab && typed 'D:\'
    keys alt+n && wait_window "Step 5 of 10" && typed '&Browse the CD'
    keys alt+n && wait_window "Step 8 of 10"
    keys space alt+n && wait_window "Step 10 of 10"
    keys shift+Tab ctrl+a && typed 'quilwine.ini'
    keys alt+f && answer_box "^Quillora Setup Wizard$" Return
    keys alt+x
    wait_process "$wizard" "the wizard"
    same_bytes "$e2e/cd/Quillora/quilwine.ini" tests/fixtures/wine_wizard.ini

    # The editor on it: the second button edited through Button Properties, the menu saved.
    "$wine" "$bin\\Quiledit.exe" quilwine.ini >"$e2e/editor.log" 2>&1 &
    local editor=$!
    # The first-use note comes before the editor's windows; a Return that reached another window is lost.
    answer_box "^Please Note$" Return && wait_window "^Menu Editor - "
    focus_window "^Quiledit$"
    keys alt+b && wait_window "Button Properties"
    focus_window "Button Properties"
    keys ctrl+a && typed 'E&xplore the CD'
    # A command with a drive and no leading backslash brings the note about paths first.
    keys alt+o && answer_box "^Path Information Entered$" Return && gone_window "Button Properties"
    focus_window "^Menu Editor - "
    keys alt+s && answer_box "^Quillora Menu Editor$" Return
    focus_window "^Menu Editor - "
    keys alt+x
    wait_process "$editor" "the editor"
    same_bytes "$e2e/cd/Quillora/quilwine.ini" tests/fixtures/wine_editor.ini
    stop_prefix "$prefix"
    unset WINEPREFIX QUILLORA_FOLDER
}

# ---- the installer: NSIS, per user, from the package's files
installer_file() { echo "$dir/package/$(basename "$(zip_file)" .zip)-setup.exe"; }

# NSIS lines for every file of the installed tree: files.nsh installs them, remove.nsh deletes them by name and
# then each folder it made, deepest first, only when left empty.
installer_lists() { # FILES LISTS
    local files=$1 lists=$2 d f
    if find "$files" -name '*[$"]*' | grep -q .; then
        echo "a file name holds \$ or \" and cannot be written into the installer's script" >&2
        return 1
    fi
    : >"$lists/files.nsh"
    : >"$lists/remove.nsh"
    while IFS= read -r d; do
        local win='$INSTDIR'
        [ "$d" = . ] || win="\$INSTDIR\\$(tr / '\\' <<<"${d#./}")"
        printf 'SetOutPath "%s"\n' "$win" >>"$lists/files.nsh"
        while IFS= read -r f; do
            printf 'File "%s"\n' "$files/${d#./}/$f" | sed 's|//|/|g' >>"$lists/files.nsh"
            printf 'Delete "%s\\%s"\n' "$win" "$f" >>"$lists/remove.nsh"
        done < <(find "$files/$d" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | sort)
    done < <(cd "$files" && find . -type d | sort)
    while IFS= read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(tr / '\\' <<<"${d#./}")" >>"$lists/remove.nsh"
    done < <(cd "$files" && find . -mindepth 1 -type d | sort -r)
}

installer() {
    step "the Windows installer (NSIS)"
    local zip top stage=$dir/installer
    zip=$(zip_file)
    top=$(basename "$zip" .zip)
    rm -rf "$stage" && mkdir -p "$stage/lists" "$stage/files/share/quillora" "$stage/files/share/doc"
    unzip -q "$zip" -d "$stage/unpacked"
    # An installed copy's layout: the programs in bin\ beside share\quillora\, which tells them they are
    # installed, so they ask for the menu folder and never write beside themselves. The demo's launchers stay
    # in the zip: an installed copy asks for the folder. Its README speaks of the installed copy; the zip keeps
    # its own.
    cp -r "$stage/unpacked/$top/bin" "$stage/unpacked/$top/licenses" "$stage/files/"
    cp install/windows/README-installed.txt "$stage/files/README.txt"
    cp -r "$stage/unpacked/$top/demo" "$stage/files/share/quillora/demo"
    # The package's own share\ (the menu program for discs) as it lies.
    [ ! -d "$stage/unpacked/$top/share" ] || cp -r "$stage/unpacked/$top/share/." "$stage/files/share/"
    cp -r docs/manual "$stage/files/share/doc/quillora"
    installer_lists "$stage/files" "$stage/lists"
    local out version
    out=$(installer_file)
    version=$(sed -n 's/^project(Quillora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage/files" -DLISTS="$stage/lists" \
        -DICONS="$root/install/windows/icons" -DOUTFILE="$out" install/windows/Quillora.nsi
    echo "$out: $(du -h "$out" | cut -f1), $(grep -c '^File ' "$stage/lists/files.nsh") files"
}

# The installer as a user meets it, in a fresh prefix: a silent install, the Start-menu shortcuts, each
# program started from its shortcut, each program's window with its icon, then the uninstaller.
installed() {
    step "the installer under wine: silent install, shortcuts, the programs, the uninstaller"
    start_display
    local run=$dir/installed
    failure_picture=$run/failed.png
    rm -rf "$run" && mkdir -p "$run"
    local prefix=$run/prefix
    make_prefix "$prefix"
    export WINEPREFIX=$prefix
    # Shortcuts made in the prefix must not become menu entries of the host's desktop.
    local overrides=$WINEDLLOVERRIDES
    export WINEDLLOVERRIDES="$overrides;winemenubuilder.exe="
    settle "$prefix"
    local listing_before=$run/before.txt
    (cd "$prefix" && find drive_c -path drive_c/windows -prune -o -print | sort) >"$listing_before"

    bounded 300 "the silent install" "$wine" "$(win_path "$(installer_file)")" /S
    settle "$prefix"
    local home
    home=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
    local installed=$home/AppData/Local/Programs/Quillora
    local menu=$home/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quillora
    local f absent=0
    for f in bin/Quilstart.exe bin/Quiledit.exe bin/Quilplay.exe bin/quilcheck.exe bin/Qt6Widgets.dll \
        share/quillora/demo/Quillora/Quillora.ini share/doc/quillora/manual.html Uninstall.exe; do
        [ -f "$installed/$f" ] || { echo "not installed: $f" >&2; absent=1; }
    done
    for f in Quilstart Quiledit Quilplay "Quillora manual" "Quillora README" "Uninstall Quillora"; do
        [ -f "$menu/$f.lnk" ] || { echo "no Start-menu shortcut: $f" >&2; absent=1; }
    done
    # The programs' shortcuts start in the user's Documents, read back from the .lnk files (their working
    # folder, the string after the name and the relative path when the flags say they are there).
    local documents start_in
    documents="C:\\users\\$(basename "$home")\\Documents"
    for f in Quilstart Quiledit Quilplay; do
        start_in=$(python3 - "$menu/$f.lnk" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
flags = struct.unpack_from('<I', data, 0x14)[0]
at = 0x4C
if flags & 0x1:
    at += 2 + struct.unpack_from('<H', data, at)[0]
if flags & 0x2:
    at += struct.unpack_from('<I', data, at)[0]
unicode = flags & 0x80
for bit in (0x4, 0x8, 0x10):
    if not flags & bit:
        if bit == 0x10:
            print('')
        continue
    count = struct.unpack_from('<H', data, at)[0]
    size = count * 2 if unicode else count
    text = data[at + 2:at + 2 + size].decode('utf-16-le' if unicode else 'latin-1').rstrip('\0')
    at += 2 + size
    if bit == 0x10:
        print(text)
PY
        )
        [ "${start_in,,}" = "${documents,,}" ] ||
            { echo "the $f shortcut starts in '$start_in', not in $documents" >&2; absent=1; }
    done
    [ "$absent" -ne 0 ] || echo "the programs' shortcuts start in $documents"
    if ! grep -q 'share\\quillora\\demo' "$installed/README.txt" || grep -q '\.cmd' "$installed/README.txt"; then
        echo "the installed README.txt does not speak of the installed copy" >&2
        absent=1
    fi
    bounded 60 "reg query" "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillora' \
        >"$run/reg.txt" 2>&1 ||
        { echo "no entry among the installed programs" >&2; cat "$run/reg.txt" >&2; absent=1; }
    [ "$absent" -eq 0 ]
    echo "installed into $(win_path "$installed" | sed 's|.*drive_c|C:|'), shortcuts: $(ls "$menu" | tr '\n' ' ')"

    # From its shortcut, an installed program with no folder asks for one; Escape cancels and ends it.
    local program title
    for program in Quilstart Quiledit Quilplay; do
        case $program in
            Quilstart) title="^Quilstart: choose the folder for your new menu$" ;;
            Quiledit) title="^Quiledit: choose the folder of your menu$" ;;
            Quilplay) title="^Quilplay: choose the menu folder to play$" ;;
        esac
        # By its C: path, as Explorer would start it (wine's start finds no shortcut by its Z: path).
        local link=${menu#"$prefix/drive_c"}/$program.lnk
        bounded 60 "wine start $program" "$wine" start "C:${link//\//\\}" >"$run/$program.start.log" 2>&1
        # Qt hands the choice to Windows' own folder dialog, under the program's titled chooser, which is
        # never shown itself.
        wait_window "$title" 30 any && answer_box "^Select Folder$" Escape
        settle "$prefix"
        echo "$program started from its shortcut and asked for the menu folder"
    done

    # Each program on a copy of the demo CD: its window with its icon in the title bar, and not a line
    # written to a console on the way.
    local cd=$run/cd shots=$root/screenshots/installed
    rm -rf "$shots" && mkdir -p "$shots"
    cp -r demo "$cd"
    local bin=${installed#"$prefix/drive_c"}/bin
    bin="C:${bin//\//\\}"
    local log=$run/programs.log
    QUILLORA_FOLDER=$(win_path "$cd/Quillora") "$wine" "$bin\\Quilstart.exe" >"$log" 2>&1 &
    local wizard=$!
    focus_window "Step 0 of 10" && shot "Step 0 of 10" "$shots/quilstart.png"
    keys alt+c
    wait_process "$wizard" "Quilstart"
    QUILLORA_FOLDER=$(win_path "$cd/Quillora") "$wine" "$bin\\Quiledit.exe" Quillora.ini >>"$log" 2>&1 &
    local editor=$!
    answer_box "^Please Note$" Return && wait_window "^Menu Editor - " && wait_window "^Quillora Demo CD$"
    shot "^Menu Editor - " "$shots/quiledit.png"
    focus_window "^Menu Editor - " && keys alt+x
    wait_process "$editor" "Quiledit"
    QUILLORA_FOLDER=$(win_path "$cd/Quillora") "$wine" "$bin\\Quilplay.exe" >>"$log" 2>&1 &
    local player=$!
    focus_window "^Quillora Demo CD$" && shot "^Quillora Demo CD$" "$shots/quilplay.png"
    keys alt+F4
    wait_process "$player" "Quilplay"
    if [ -s "$log" ]; then
        echo "the programs wrote to the console:" >&2
        cat "$log" >&2
        return 1
    fi
    echo "pictures of the installed programs in $shots"

    # The uninstaller removes what it installed and only that: a file of the author's inside the
    # installation folder stays, with the folders that hold it.
    local mine=$installed/share/quillora/demo/Quillora/mymenu.ini
    printf 'mine\r\n' >"$mine"
    bounded 300 "the silent uninstall" "$wine" "$(win_path "$installed/Uninstall.exe")" /S
    settle "$prefix"
    [ -f "$mine" ] || { echo "the uninstaller removed a file it did not install" >&2; return 1; }
    local left
    left=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
    [ "$left" = "./share ./share/quillora ./share/quillora/demo ./share/quillora/demo/Quillora ./share/quillora/demo/Quillora/mymenu.ini " ] ||
        { echo "left in the installation folder: $left" >&2; return 1; }
    rm -rf "$installed"
    [ ! -e "$menu" ] || { echo "the Start-menu folder stayed" >&2; return 1; }
    local status=0
    bounded 60 "reg query" "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillora' \
        >"$run/reg-after.txt" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        cat "$run/reg-after.txt" >&2
        echo "the entry among the installed programs stayed (or could not be asked for)" >&2
        return 1
    fi
    local new
    new=$(comm -13 "$listing_before" <(cd "$prefix" && find drive_c -path drive_c/windows -prune -o -print | sort) |
        grep -vi '/AppData/Local/Temp' | grep -i 'quil' || true)
    [ -z "$new" ] || { echo "left behind by the kit:" >&2; echo "$new" >&2; return 1; }
    echo "uninstalled: nothing of the kit is left, and the author's file stayed"
    stop_prefix "$prefix"
    export WINEDLLOVERRIDES=$overrides
    unset WINEPREFIX
}
# A picture of one window, its title bar and frame included.
shot() { # NAME FILE
    local id
    id=$(windows_named "$1" | head -1)
    # import without a window waits for a click on the screen.
    [ -n "$id" ] || { seen_failure "no window \"$1\" to picture"; return 1; }
    sleep 0.5
    timeout 30 import -window "$id" -frame "$2" 2>/dev/null || timeout 30 import -window "$id" "$2"
    echo "picture: $2"
}

# ---- pictures
shots() {
    step "pictures of every window under wine"
    unpack_qt
    start_display
    make_prefix "$dir/wineprefix"
    local out=$root/screenshots/windows folder=$dir/shots-folder
    rm -rf "$out" "$folder" && mkdir -p "$out" "$folder"
    cp -r demo/. "$folder/"
    # The demo folder as the CD in drive D:, as an author would see it; the link goes again afterwards.
    ln -sfn "$folder" "$dir/wineprefix/dosdevices/d:"
    stop_prefix "$dir/wineprefix"
    WINEPREFIX=$dir/wineprefix WINEPATH=$(runtime_path) QUILLORA_FOLDER='D:\Quillora' \
        bounded 600 "the screenshot tool" "$wine" "$dir/tools/quillora_screenshots.exe" "$(win_path "$out")"
    stop_prefix "$dir/wineprefix"
    rm -f "$dir/wineprefix/dosdevices/d:"
    echo "pictures in $out"
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(build suites package e2e installer installed)
need_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
for s in "${steps[@]}"; do
    case $s in
        build | suites) timed "$s" "$s" ;;
        package | e2e | installer | installed | shots)
            if [ "$have_qt" -eq 1 ]; then timed "$s" "$s"; else echo "$s: not run without Qt for MinGW"; fi
            ;;
        *) echo "unknown step: $s (build, suites, package, e2e, installer, installed, shots)" >&2; exit 2 ;;
    esac
done
printf '\nWindows steps took: %s\n' "$(IFS=','; echo "${timings[*]}" | sed 's/,/, /g')"
