#!/usr/bin/env bash
# What the steps under wine share: a private X display, wine prefixes as the programs meet them, and the waits
# for windows, the keyboard, files and processes; fail and ok for the checks. Sourced by the scripts under wine.
# Every wait is bounded; a wait that runs out says what it was waiting for, what was on the screen (the
# visible windows' titles, and a picture in $failure_picture) and returns 1, which ends the sourcing script.

# shellcheck disable=SC2034 # wine32 is for the scripts that run 32-bit programs
wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# Where the picture of the screen goes when a wait runs out; each script names a file in its own folder.
failure_picture=${failure_picture:-}

# No prompts for wine's optional .NET and HTML engines: nothing here needs them.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

step() { printf '\n==== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

win_path() { local p=${1//\//\\}; echo "Z:$p"; }

# xdotool and xwininfo speak to the X server; a server that stops answering must not stop the script.
xdo() { timeout 20 xdotool "$@"; }

# What the screen shows, for a failure's report: the titles of the visible windows, and a picture of it.
report_screen() {
    [ -n "${DISPLAY:-}" ] || return 0
    local titles
    titles=$(xdo search --onlyvisible --name . 2>/dev/null | while read -r id; do
        xdo getwindowname "$id" 2>/dev/null || true
    done | grep -v '^$' | sort -u | sed 's/^/"/; s/$/"/' | tr '\n' ' ' || true)
    echo "windows on the screen: ${titles:-none}" >&2
    if [ -n "$failure_picture" ] && timeout 30 import -window root "$failure_picture" 2>/dev/null; then
        echo "screen: $failure_picture" >&2
    fi
}

# A failure told with what was seen; returns 1.
seen_failure() { # MESSAGE
    echo "$1" >&2
    report_screen
    return 1
}

# A failure that ends the script, told with what was seen.
fail() {
    seen_failure "FAILED: $*" || true
    exit 1
}
# A check that held, counted in $passed.
passed=0
ok() {
    passed=$((passed + 1))
    echo "ok: $*"
}

# ---- a private X display; wine draws real windows on it
xvfb_pid=""
start_display() {
    [ -z "$xvfb_pid" ] || return 0
    local fd_file log number i
    fd_file=$(mktemp)
    log=$(mktemp)
    # The server picks a free display number itself and writes it once it takes connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >"$log" 2>&1 &
    xvfb_pid=$!
    for i in $(seq 300); do
        [ -s "$fd_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    number=$(tr -dc '0-9' <"$fd_file")
    rm -f "$fd_file"
    if [ -z "$number" ]; then
        echo "Xvfb gave no display within 30 s; it said:" >&2
        cat "$log" >&2
        rm -f "$log"
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$number"
    echo "Xvfb on $DISPLAY"
}

# The processes of one prefix, for a report: those started with its WINEPREFIX.
prefix_processes() { # PREFIX
    local f pid list=""
    for f in /proc/[0-9]*/environ; do
        pid=${f#/proc/}
        pid=${pid%/environ}
        if { tr '\0' '\n' <"$f"; } 2>/dev/null | grep -qxF "WINEPREFIX=$1"; then
            list="$list $pid:$({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | sed 's/ *$//' | cut -c1-80)"
        fi
    done
    echo "${list:- none}"
}

# Waits until every process of the prefix has ended and its wineserver with them, at most SECONDS; what is
# still running then is told and ended.
settle() { # PREFIX [SECONDS]
    local seconds=${2:-120}
    WINEPREFIX=$1 timeout "$seconds" "$wineserver" -w && return 0
    echo "wine in $1 did not settle within $seconds s; still running:$(prefix_processes "$1")" >&2
    report_screen
    WINEPREFIX=$1 timeout 30 "$wineserver" -k 2>/dev/null || true
    return 1
}

# Ends what runs in the prefix (a drive letter is seen only by a wineserver started after it is made).
stop_prefix() { # PREFIX
    WINEPREFIX=$1 timeout 30 "$wineserver" -k 2>/dev/null || true
    settle "$1" 60
}

# A command that must end by itself, at most SECONDS; its status is kept, and a timeout says so.
bounded() { # SECONDS WHAT COMMAND...
    local seconds=$1 what=$2 status=0
    shift 2
    timeout -k 10 "$seconds" "$@" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        seen_failure "$what did not end within $seconds s" || true
    fi
    return "$status"
}

prefixes=()
cleanup() {
    local p
    for p in "${prefixes[@]}"; do WINEPREFIX=$p timeout 30 "$wineserver" -k 2>/dev/null || true; done
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A wine prefix as the programs meet it, made when it is not there yet: windows drawn by wine itself (no
# window manager on the display, and none of its waits for one), a crash ending the program with its status
# rather than waiting behind wine's crash dialog, and pinned fonts: Liberation Sans, Arial's metric twin,
# stands for the Windows faces the programs and the message boxes ask for, wherever the host's font set differs.
make_prefix() { # PREFIX
    local prefix=$1
    prefixes+=("$prefix")
    if [ ! -d "$prefix/drive_c" ]; then
        mkdir -p "$prefix"
        # wine's note about the missing 32-bit part (syswow64) is harmless; the log is shown on failure.
        WINEPREFIX=$prefix bounded 300 "wineboot in $prefix" "$wine64" wineboot --init >"$prefix.boot.log" 2>&1 ||
            { cat "$prefix.boot.log" >&2; return 1; }
        settle "$prefix" 300
    fi
    local fonts=$prefix/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/liberation2/LiberationSans-{Regular,Bold,Italic,BoldItalic}.ttf "$fonts/"
    local reg=$prefix.settings.reg face
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n"Decorated"="Y"\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        for face in "MS Sans Serif" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" Tahoma Arial \
            "Segoe UI" "Times New Roman"; do
            printf '"%s"="Liberation Sans"\r\n' "$face"
        done
        printf '\r\n'
    } >"$reg"
    WINEPREFIX=$prefix bounded 120 "regedit in $prefix" "$wine64" regedit /S "$(win_path "$reg")"
    settle "$prefix"
}

# ---- windows, the keyboard, processes
# The windows whose title matches NAME (a pattern), one id a line: the visible ones, or with "any" hidden ones
# too (a native dialog's owner may never be shown).
windows_named() { # NAME [visible|any]
    local only=(--onlyvisible)
    [ "${2:-visible}" = visible ] || only=()
    xdo search "${only[@]}" --name "$1" 2>/dev/null || true
}

# Waits until n, the number of windows named NAME, meets a condition ("n >= 1", "n == 0"): a message box over
# a menu may share its title, so the count can matter.
wait_windows() { # NAME CONDITION FAILURE [SECONDS [visible|any]]
    local i n
    for i in $(seq $((${4:-30} * 10))); do
        n=$(windows_named "$1" "${5:-visible}" | wc -l)
        (($2)) && return 0
        sleep 0.1
    done
    seen_failure "$3 (after ${4:-30} s, $n ${5:-visible} windows \"$1\")"
}
wait_window() { # NAME [SECONDS [visible|any]]
    wait_windows "$1" "n >= 1" "no window \"$1\" appeared" "${2:-30}" "${3:-visible}"
}
gone_window() { wait_windows "$1" "n == 0" "the window \"$1\" stayed" "${2:-30}"; } # NAME [SECONDS]

# The title of the window that has the keyboard, or nothing. With no window manager wine gives the focus
# to a window of its own; the title is its top-level window's, found by walking up.
focused_title() {
    local id name
    id=$(xdo getwindowfocus -f 2>/dev/null) || return 0
    # The root window's parent is 0x0, and xwininfo handed 0x0 waits for a click on the screen: stop before it.
    while [ -n "$id" ] && [ "$id" != 0 ] && [ "$id" != 0x0 ]; do
        name=$(xdo getwindowname "$id" 2>/dev/null || true)
        [ -n "$name" ] && { echo "$name"; return 0; }
        id=$(timeout 5 xwininfo -id "$id" -children 2>/dev/null |
            sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    done
}

# Clicks a window's title bar: wine hands the keyboard to a window the user clicked (there is no window
# manager to ask). False when the window went meanwhile.
click_window() { # ID
    local geometry x y
    geometry=$(xdo getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    [ -n "$x" ] && [ -n "$y" ] || return 1
    xdo mousemove $((x + 60)) $((y + 8)) click 1 >/dev/null 2>&1 || return 1
    sleep 0.3
}
# The same for the first visible window named NAME; false when there is none.
click_title() { # NAME
    local id
    id=$(windows_named "$1" | head -1)
    [ -n "$id" ] && click_window "$id"
}

# Waits until the window named NAME (a pattern) has the keyboard; one that does not take it by itself
# within a second is clicked, as a user would, and again every few seconds.
focus_window() { # NAME
    local i
    wait_window "$1" 60 || return 1
    for i in $(seq 300); do
        grep -Eq "$1" <<<"$(focused_title)" && return 0
        [ $((i % 30)) -eq 10 ] && { click_title "$1" || true; }
        sleep 0.1
    done
    seen_failure "the window \"$1\" never took the keyboard (it went to \"$(focused_title)\")"
}

keys() { xdo key --delay 80 "$@"; sleep 0.4; }
typed() { xdo type --delay 40 "$1"; sleep 0.3; }

# Waits until a process started in the background has ended, at most SECONDS; it is not reaped.
gone_process() { # PID WHAT [SECONDS]
    local i
    for i in $(seq $((${3:-30} * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    seen_failure "$2 ($1) did not end within ${3:-30} s"
}
# The same, then its exit status; one that did not end is ended.
wait_process() { # PID WHAT [SECONDS]
    if ! gone_process "$@"; then
        kill "$1" 2>/dev/null || true
        return 1
    fi
    wait "$1"
}

# Waits until a file holds a line.
wait_line() { # FILE LINE [seconds]
    local i
    for i in $(seq $((${3:-20} * 10))); do
        [ -f "$1" ] && tr -d '\r' <"$1" | grep -qxF -- "$2" && return 0
        sleep 0.1
    done
    echo "--- $1:" >&2
    [ -f "$1" ] && cat -A "$1" >&2
    fail "no line \"$2\" in $1"
}
