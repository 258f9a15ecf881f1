#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing. Sourced by run-demo.sh and test.sh.
# Usage: need_packages PACKAGE...
need_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
            echo "These Debian packages are missing and you are not root: ${missing[*]}" >&2
            return 1
        fi
    fi
    # apt's and dpkg's progress lines go to a log, shown only when something fails.
    local log
    log=$(mktemp)
    if ! { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# What building and testing the programs needs (quildisc's tests write and read real images with xorriso).
# libxkbcommon-dev: Qt's CMake files look for it, and say so when it is missing. MinGW-w64 cross-builds
# Quillora.exe, the menu program quildisc puts on the disc. libssl-dev: quildisc hashes the files through libcrypto.
# shellcheck disable=SC2034 # read by the scripts that source this file
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libgl-dev libxkbcommon-dev libgtest-dev libgmock-dev
    libssl-dev fonts-dejavu-core fonts-liberation2 xorriso g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64)

build_jobs() { nproc 2>/dev/null || echo 2; }

# Qt wants the per-user runtime folder (the editor's one-copy lock lives there). A session without one
# (ssh, a container, CI) gets a private folder, as a desktop login would give it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
    export XDG_RUNTIME_DIR
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
