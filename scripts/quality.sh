#!/usr/bin/env bash
# The quality checks that run after the test suite:
#   lint      shellcheck on every script (warnings and errors), clang-format --dry-run -Werror on every source
#   release   a Release build with warnings as errors (QUILLORA_WERROR), and its tests
#   readme    the README's blocks, as a normal user in a home of their own, each twice (scripts/readme-blocks.sh)
#   sanitize  the whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      the menu file reader and the code page conversions under libFuzzer (about 60 s)
#   windows   the programs built for Windows with MinGW-w64 against Qt for MinGW; the core, platform, wizard,
#             editor and player suites run under wine; the Windows zip made and walked end to end in a fresh
#             wine prefix (scripts/windows.sh, which also names the steps' times); Quillora.exe, both builds,
#             driven under wine from the demo CD and from quildisc's image of it (scripts/menu-program-wine.sh),
#             and one menu per script family in the author's code page (scripts/code-pages-wine.sh)
#   install   cmake --install --strip into a scratch prefix: the files, the menu files' MIME type and its
#             default program, the desktop entries validated; as root, the permission tests again as nobody
#   bench     (only when named) builds the benchmarks optimised and runs them; the ratios come last.
#             Start-up is timed as whole processes to the first frame flushed and, with valgrind (installed
#             here), counted in instructions by callgrind. QUILLORA_BENCH_ARGS passes options to Google
#             Benchmark; QUILLORA_BENCH_ROUNDS sets the alternating process runs (31). Then quildisc on three
#             CD folders against xorriso and a floor (bench/quildisc.sh), Quilstart and Quiledit against separate
#             bare Qt programs of the same widget trees (bench/startup.sh), and Quillora.exe under wine
#             (bench/menu-program.sh).
#   deb       the Debian package through cpack, lintian without errors, installed with apt-get, its programs
#             run, the installed demo CD checked, purged, and nothing of it left
#   tidy      clang-tidy (bugprone, performance, clang-analyzer; .clang-tidy) on the product's sources, with the
#             test suite's compile commands; last, so that a finding holds back none of the steps
#             that run the programs
# With no arguments all but bench run in that order; name steps to run only those (bash scripts/quality.sh fuzz).
# Any failure ends the script with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh

quality=${QUILLORA_QUALITY_DIR:-$root/build-quality}
build=${QUILLORA_BUILD_DIR:-build}
fuzz_seconds=${QUILLORA_FUZZ_SECONDS:-60}

QUALITY_PACKAGES=(clang libclang-rt-14-dev libbenchmark-dev googletest desktop-file-utils shared-mime-info
    xdg-utils libglib2.0-bin groff-base appstream shellcheck clang-format clang-tidy)

step() { printf '\n==== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

sanitize() {
    step "test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
    local dir=$quality/asan
    # -O1 keeps the instrumented suite quick; the benchmarks come along so they are built and run once.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DQUILLORA_WERROR=ON \
        -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCH=ON -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
    cmake --build "$dir" -j"$(build_jobs)"
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$(build_jobs)" --timeout 600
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
    cmake --build "$dir" -j"$(build_jobs)"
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
        echo "Copy it to tests/fixtures/menudef_regress_<what> and add a case to tests/menudef/MenuReadTest.cpp." >&2
        return 1
    fi
}

release() {
    step "a Release build with warnings as errors, and its tests"
    # Optimisation brings warnings of its own (GCC's -Wrestrict, -Wmaybe-uninitialized): the suite's build alone
    # would not see them.
    local dir=$quality/release
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_WERROR=ON
    cmake --build "$dir" -j"$(build_jobs)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$(build_jobs)" --timeout 300
}

windows() {
    step "the programs on Windows: MinGW-w64, Qt for MinGW, wine"
    bash scripts/windows.sh
    step "Quillora.exe, the menu program on the disc, under wine"
    bash scripts/menu-program-wine.sh "$build"
    step "menus in the author's language: one per script family, quilcheck, quildisc, Quillora.exe under wine"
    bash scripts/code-pages-wine.sh "$build"
}

install_check() {
    step "installation into a scratch prefix: files, MIME type, desktop entries"
    # The test suite's build when there is one; a build of its own otherwise.
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON >/dev/null
    cmake --build "$build" -j"$(build_jobs)" --target Quilstart Quiledit Quilplay quilcheck quildisc menu_program_i686 \
        menu_program_x86_64
    local prefix=$quality/prefix
    rm -rf "$prefix"
    # A real prefix, not DESTDIR: the install registers the MIME type and the entries as a user's would.
    # Its data folder is searched, as it will be by the desktop test below (update-mime-database says so when not).
    XDG_DATA_DIRS="$prefix/share:/usr/share" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
    local expected=(
        bin/Quilstart
        bin/Quiledit
        bin/quilcheck
        bin/Quilplay
        share/man/man1/quilcheck.1.gz
        bin/quildisc
        share/man/man1/quildisc.1.gz
        share/applications/quillora-quilstart.desktop
        share/applications/quillora-quiledit.desktop
        share/applications/quillora-quilplay.desktop
        share/man/man1/Quilstart.1.gz
        share/man/man1/Quiledit.1.gz
        share/man/man1/Quilplay.1.gz
        share/icons/hicolor/48x48/apps/quillora-quilplay.png
        share/applications/mimeinfo.cache
        share/icons/hicolor/scalable/apps/quillora-quilstart.svg
        share/icons/hicolor/scalable/apps/quillora-quiledit.svg
        share/icons/hicolor/48x48/apps/quillora-quilstart.png
        share/icons/hicolor/48x48/apps/quillora-quiledit.png
        share/mime/packages/quillora-menu.xml
        share/metainfo/org.quillora.Quillora.metainfo.xml
        share/mime/application/x-quillora-menu.xml
        share/doc/quillora/manual.html
        share/quillora/demo/Quillora/Quillora.ini
        share/quillora/Quillora.exe
        share/quillora/x86-64/Quillora.exe
    )
    local absent=0 f
    for f in "${expected[@]}"; do
        [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; absent=1; }
    done
    [ "$absent" -eq 0 ]
    for f in "$prefix"/bin/*; do
        if readelf -S "$f" | grep -q '\.debug_'; then
            echo "not stripped: $f" >&2
            return 1
        fi
    done
    desktop-file-validate "$prefix"/share/applications/*.desktop
    appstreamcli validate --no-net "$prefix"/share/metainfo/org.quillora.Quillora.metainfo.xml
    # The pictures it names are the repository's own docs/, as published under the home page.
    local image
    for image in $(sed -n 's|.*<image>.*/docs/\([^<]*\)</image>.*|\1|p' \
        "$prefix"/share/metainfo/org.quillora.Quillora.metainfo.xml); do
        [ -f "docs/$image" ] || { echo "the metainfo names docs/$image, which is not there" >&2; return 1; }
    done
    "$prefix/bin/Quiledit" --version
    # The manual pages must format without a warning.
    for page in "$prefix"/share/man/man1/*.1.gz; do
        [ -z "$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)" ] || { echo "manual page warnings: $page" >&2; return 1; }
    done

    # The desktop as a file manager sees it, with only the scratch prefix's data and no user settings.
    local menus=$quality/menus
    rm -rf "$menus" && mkdir -p "$menus/Quillora" "$menus/config"
    cp demo/Quillora/Quillora.ini demo/Quillora/quilmore.ini "$menus/Quillora/"
    cp demo/Quillora/Quillora.ini "$menus/Quillora/renamed.ini" # found by its header line alone
    local env=(env XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share"
        XDG_CONFIG_HOME="$menus/config" XDG_CONFIG_DIRS="$menus/config" XDG_CURRENT_DESKTOP= DESKTOP_SESSION=)
    for f in Quillora.ini quilmore.ini renamed.ini; do
        local type
        type=$("${env[@]}" gio info -a standard::content-type "$menus/Quillora/$f" | awk '/content-type/ {print $2}')
        echo "$f: $type"
        [ "$type" = application/x-quillora-menu ] || { echo "wrong MIME type for $f" >&2; return 1; }
    done
    local default
    default=$("${env[@]}" xdg-mime query default application/x-quillora-menu)
    echo "default for application/x-quillora-menu: $default"
    [ "$default" = quillora-quiledit.desktop ] || { echo "Quiledit is not the default for menu files" >&2; return 1; }
    unprivileged_tests
}

# The Debian package as a user installs it: made by cpack from the install rules, held to lintian (no errors),
# installed with apt-get, each program asked its version, the installed demo CD checked, then purged, and
# nothing of it left behind. It installs into /usr, so it runs only as root (CI's machine).
deb_package() {
    step "the Debian package: lintian, apt-get install, the programs, purge"
    if [ "$(id -u)" -ne 0 ]; then
        echo "not root: the package is made and checked, not installed"
    fi
    need_packages lintian dpkg-dev
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON >/dev/null
    cmake --build "$build" -j"$(build_jobs)"
    rm -rf "$build/package"
    (cd "$build" && cpack -G DEB >/dev/null)
    local deb
    deb=$(realpath "$build"/package/quillora_*.deb)
    echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB; $(dpkg-deb -f "$deb" Depends)"
    # The long description is prose that apt show folds: a line with two leading spaces would be shown verbatim.
    if dpkg-deb -f "$deb" Description | tail -n +2 | grep -n '^  '; then
        echo "the package's long description has verbatim lines (above)" >&2
        return 1
    fi
    # Without xdg-open nothing can open the manual or a menu's documents.
    if ! dpkg-deb -f "$deb" Recommends | grep -qw 'xdg-utils'; then
        echo "the package does not recommend xdg-utils: $(dpkg-deb -f "$deb" Recommends)" >&2
        return 1
    fi
    local report
    report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$report" ] || printf '%s\n' "$report"
    if grep -q '^E: ' <<<"$report"; then
        echo "lintian finds errors in the package" >&2
        return 1
    fi
    [ "$(id -u)" -eq 0 ] || return 0
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
    local files status=0 p
    files=$(dpkg -L quillora)
    for p in Quilstart Quiledit Quilplay quilcheck quildisc; do
        "/usr/bin/$p" --version || status=1
    done
    # The demo CD as it was installed, its folder as drive D:, read-only as a package's files are.
    quilcheck --drives D=/usr/share/quillora/demo /usr/share/quillora/demo/Quillora || status=1
    # The way the manual page starts from the installed demo, run as it stands by a normal user, twice.
    local block home
    block=$(zcat /usr/share/man/man1/quildisc.1.gz | sed -n '/^\.SH FILES/,/^\.SH EXAMPLE/p' |
        sed -n '/^\.EX/,/^\.EE/p' | grep -v '^\.E[XE]' | sed 's/\\-/-/g')
    home=$(mktemp -d /tmp/quillora-demo-home.XXXXXX)
    chown nobody:nogroup "$home"
    for p in 1 2; do
        (cd "$home" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env HOME="$home" TMPDIR="$home" bash -euo pipefail -c "$block" >/dev/null) ||
            { echo "the manual page's demo commands failed (run $p):"$'\n'"$block" >&2; status=1; }
    done
    [ -s "$home/quillora-demo.iso" ] || { echo "the manual page's demo commands made no image" >&2; status=1; }
    rm -rf "$home"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quillora >/dev/null
    local left=()
    while IFS= read -r p; do
        [ -e "$p" ] && [ ! -d "$p" ] && left+=("$p")
        [ -d "$p" ] && [[ $p == */quillora* ]] && left+=("$p")
    done <<<"$files"
    if [ ${#left[@]} -gt 0 ]; then
        echo "left after the purge: ${left[*]}" >&2
        return 1
    fi
    echo "purged: nothing of the package is left"
    return "$status"
}

# The permission cases (a read-only folder, an unreadable file) mean nothing to root, who reads and writes
# everything: run as root, the suite skips them, so they run here again as an unprivileged user.
unprivileged_tests() {
    [ "$(id -u)" -eq 0 ] || return 0
    step "permission tests as the unprivileged user nobody"
    cmake --build "$build" -j"$(build_jobs)" --target platform_tests editor_tests wizard_tests checker_tests quilcheck
    # A copy the user can read, outside folders it may not enter (the checker's tests run this quilcheck).
    local dir
    dir=$(mktemp -d /tmp/quillora-nobody.XXXXXX)
    cp "$build/tests/platform_tests" "$build/tests/editor_tests" "$build/tests/wizard_tests" \
        "$build/tests/checker_tests" "$build/checker/quilcheck" "$dir/"
    chmod 755 "$dir" "$dir"/*
    local home=$dir/home
    install -d -o nobody -g nogroup -m 700 "$home"
    local filter='*ReadOnly*:*Unreadable*:*CannotWrite*:*CannotBeRead*' status=0 t out
    for t in platform_tests editor_tests wizard_tests checker_tests; do
        out=$(cd "$dir" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
            QUILLORA_QUILCHECK="$dir/quilcheck" "./$t" --gtest_filter="$filter" --gtest_brief=1 2>&1) || status=1
        printf '%s\n' "$out"
        # A skip here would be a permission case that never really ran.
        if grep -q 'SKIPPED' <<<"$out" || ! grep -q 'PASSED' <<<"$out"; then
            echo "$t: permission tests skipped or missing as nobody" >&2
            status=1
        fi
    done
    rm -rf "$dir"
    return "$status"
}

# Instruction counts of whole processes, which the machine's load does not change; the floor quildisc is timed
# against (genisoimage).
BENCH_PACKAGES=(valgrind genisoimage)

bench() {
    step "benchmarks"
    need_packages "${BENCH_PACKAGES[@]}"
    local dir=$quality/bench
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BUILD_BENCH=ON -DQUILLORA_BUILD_TESTS=OFF -DQUILLORA_WERROR=ON
    cmake --build "$dir" -j"$(build_jobs)" --target quillora_bench quildisc menu_program_i686 menu_program_x86_64
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$dir/bench/quillora_bench" ${QUILLORA_BENCH_ARGS:-}
    step "quildisc on 96 MB, 1 GB and 40,000 files, against xorriso and a floor"
    bash bench/quildisc.sh "$dir/disc/quildisc"
    step "quilcheck on 1,000 menus among 100,000 files, on 10,000 findings and on 16 MB menus"
    bash bench/quilcheck.sh "$dir/checker/quilcheck"
    step "Quilstart and Quiledit to their first frame, against separate bare Qt programs"
    bash bench/startup.sh "$dir"
    step "Quillora.exe under wine: size, start-up against a minimal Win32 program, working set"
    bash bench/menu-program.sh "$dir"
}

lint() {
    step "shellcheck on every script, clang-format on every source file"
    shellcheck -x -S warning scripts/*.sh bench/*.sh .ci/run
    # The generated tables keep the layout their generators give them.
    git ls-files -z '*.cpp' '*.h' ':!:menudef/CodePageData.cpp' ':!:menudef/CaseTables.cpp' |
        xargs -0 clang-format --dry-run -Werror
}

tidy() {
    step "clang-tidy on the product's sources"
    # The suite's build has the compile commands; building it first makes the headers Qt generates.
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON >/dev/null
    cmake --build "$build" -j"$(build_jobs)" >/dev/null
    # Every product source this system compiles (the Windows-only ones are not in the commands), tests and the
    # developer tools aside; the generated tables hold only data.
    local sources
    sources=$(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | sort -u |
        grep -E "^$root/(menudef|platform|wizard|editor|player|checker|disc)/" |
        grep -vE '/menudef/(CodePageData|CaseTables)\.cpp$')
    [ -n "$sources" ] || { echo "no sources in $build/compile_commands.json" >&2; return 1; }
    local log=$quality/tidy.log status=0
    mkdir -p "$quality"
    # Each file's findings come whole (clang-tidy writes them at its end); its counts of warnings are noise.
    printf '%s\n' "$sources" | xargs -d '\n' -P "$(build_jobs)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 ||
        status=$?
    grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "clang-tidy has findings (above): fix them, or suppress one at its line with // NOLINT(check): why" >&2
        return 1
    fi
    echo "clang-tidy: $(wc -l <<<"$sources") files, no findings"
}

readme() {
    step "the README's blocks, run as a normal user, each twice"
    bash scripts/readme-blocks.sh "$build"
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(lint release readme sanitize fuzz windows install deb tidy)
need_packages "${BUILD_PACKAGES[@]}" "${QUALITY_PACKAGES[@]}"
for s in "${steps[@]}"; do
    case $s in
        lint) lint ;;
        tidy) tidy ;;
        release) release ;;
        readme) readme ;;
        sanitize) sanitize ;;
        fuzz) fuzz ;;
        windows) windows ;;
        install) install_check ;;
        deb) deb_package ;;
        bench) bench ;;
        *) echo "unknown step: $s (lint, tidy, release, readme, sanitize, fuzz, windows, install, deb, bench)" >&2; exit 2 ;;
    esac
done
step "quality checks passed"
