#!/usr/bin/env bash
# The quality checks that run after the test suite:
#   sanitize  the whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      the menu file reader and the code page conversions under libFuzzer (about 60 s)
#   windows   the core and its tests built with MinGW-w64 and run under wine; the Windows-only
#             platform files compiled with -fsyntax-only by the same compiler
#   install   cmake --install into a scratch folder; the desktop entries validated
#   bench     (only when named) builds the benchmarks optimised and runs them; the ratios come last.
#             Start-up is timed as whole processes to the first frame flushed and, with valgrind (installed
#             here), counted in instructions by callgrind. QUILLORA_BENCH_ARGS passes options to Google
#             Benchmark; QUILLORA_BENCH_ROUNDS sets the alternating process runs (31).
# With no arguments the first four run in that order; name steps to run only those (bash scripts/quality.sh fuzz).
# Any failure ends the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh

quality=${QUILLORA_QUALITY_DIR:-$root/build-quality}
build=${QUILLORA_BUILD_DIR:-build}
fuzz_seconds=${QUILLORA_FUZZ_SECONDS:-60}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

QUALITY_PACKAGES=(clang libclang-rt-14-dev libbenchmark-dev googletest g++-mingw-w64-x86-64-posix wine64
    desktop-file-utils)

step() { printf '\n==== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

sanitize() {
    step "test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
    local dir=$quality/asan
    # -O1 keeps the instrumented suite quick; the benchmarks come along so they are built and run once.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCH=ON -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
    cmake --build "$dir" -j"$(jobs)"
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$(jobs)" --timeout 600
    if [ -x "$dir/bench/quillora_bench" ]; then
        step "benchmarks, one short pass under the sanitizers"
        # One round of the process figures, and no callgrind: valgrind cannot run sanitized programs.
        QT_QPA_PLATFORM=offscreen QUILLORA_BENCH_ROUNDS=1 QUILLORA_BENCH_NO_CALLGRIND=1 \
            "$dir/bench/quillora_bench" --benchmark_min_time=0.001
    fi
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
}

fuzz() {
    step "fuzzing the menu file reader for ${fuzz_seconds} s"
    local dir=$quality/fuzz
    cmake -S fuzz -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release
    cmake --build "$dir" -j"$(jobs)"
    # New inputs go into the first folder; the fixtures and the demo menus are read-only seeds.
    mkdir -p "$dir/corpus" "$dir/artifacts"
    local status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$dir/menu_reader_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -dict=fuzz/menu.dict -artifact_prefix="$dir/artifacts/" -print_final_stats=1 \
        "$dir/corpus" tests/fixtures demo || status=$?
    if [ "$status" -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
        echo "The fuzzer found a failing input (status $status):" >&2
        ls -l "$dir/artifacts" >&2
        echo "Copy it to tests/fixtures/menudef_regress_<what> and add a case to tests/menudef/RegressionTest.cpp." >&2
        return 1
    fi
}

stop_wine() {
    [ -d "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
}

windows() {
    step "the core on Windows: MinGW-w64 and wine"
    local toolchain=$root/cmake/mingw-w64-x86_64.cmake
    local gtest=$quality/win-googletest
    cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest/prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
    cmake --build "$gtest/build" -j"$(jobs)"
    cmake --install "$gtest/build" >/dev/null

    local dir=$quality/win
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BUILD_GUI=OFF \
        -DQUILLORA_MINGW_PREFIX="$gtest/prefix" -DQUILLORA_WINEPREFIX="$dir/wineprefix" \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
    cmake --build "$dir" -j"$(jobs)" --target menudef_tests

    # No prompts for wine's optional .NET and HTML engines: nothing here needs them.
    export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    trap stop_wine EXIT
    # One run of the whole program: wine's start-up per process would make ctest's one-test runs slow.
    # The prefix is made on first use; wine's note about the missing 32-bit part is harmless.
    (cd "$dir/tests" && "$wine" ./menudef_tests.exe --gtest_brief=1)
    stop_wine
    trap - EXIT
    unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

    step "Windows-only platform files, -fsyntax-only with MinGW-w64"
    local qt
    qt=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
    local files=(platform/win/*.cpp)
    if [ ! -e "${files[0]}" ]; then
        echo "no platform/win/*.cpp files" >&2
        return 1
    fi
    for f in "${files[@]}"; do
        echo "$f"
        # Qt for MinGW is not packaged in Debian: the host's Qt headers stand in, as system headers so their
        # warnings stay theirs; our own code is held to -Werror.
        x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I. \
            -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets" \
            -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DUNICODE -D_UNICODE "$f"
    done
}

install_check() {
    step "installation into a scratch folder"
    # The test suite's build when there is one; a build of its own otherwise.
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$(jobs)" --target Quilstart Quiledit
    local dest=$quality/install
    rm -rf "$dest"
    DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
    local expected=(
        usr/bin/Quilstart
        usr/bin/Quiledit
        usr/share/applications/quillora-quilstart.desktop
        usr/share/applications/quillora-quiledit.desktop
        usr/share/icons/hicolor/scalable/apps/quillora-quilstart.svg
        usr/share/icons/hicolor/scalable/apps/quillora-quiledit.svg
        usr/share/icons/hicolor/48x48/apps/quillora-quilstart.png
        usr/share/icons/hicolor/48x48/apps/quillora-quiledit.png
    )
    local missing=0
    for f in "${expected[@]}"; do
        [ -e "$dest/$f" ] || { echo "not installed: $f" >&2; missing=1; }
    done
    [ "$missing" -eq 0 ]
    desktop-file-validate "$dest"/usr/share/applications/*.desktop
    echo "installed: $(cd "$dest" && find . -type f | sort | tr '\n' ' ')"
}

# Instruction counts of whole processes, which the machine's load does not change.
BENCH_PACKAGES=(valgrind)

bench() {
    step "benchmarks"
    need_packages "${BENCH_PACKAGES[@]}"
    local dir=$quality/bench
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BUILD_BENCH=ON -DQUILLORA_BUILD_TESTS=OFF
    cmake --build "$dir" -j"$(jobs)" --target quillora_bench
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$dir/bench/quillora_bench" ${QUILLORA_BENCH_ARGS:-}
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(sanitize fuzz windows install)
need_packages "${BUILD_PACKAGES[@]}" "${QUALITY_PACKAGES[@]}"
for s in "${steps[@]}"; do
    case $s in
        sanitize) sanitize ;;
        fuzz) fuzz ;;
        windows) windows ;;
        install) install_check ;;
        bench) bench ;;
        *) echo "unknown step: $s (sanitize, fuzz, windows, install, bench)" >&2; exit 2 ;;
    esac
done
step "quality checks passed"
