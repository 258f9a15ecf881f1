#!/usr/bin/env bash
# Start-up of Quilstart and Quiledit to their first frame flushed, each beside a separate bare Qt program that
# builds the same widget tree (bench/bare-program.py). Every process runs from exec to the moment its start-up
# windows have flushed their first frame, where QUILLORA_EXIT_AT_FIRST_FRAME ends it.
#   - instructions: valgrind --tool=callgrind, the whole process;
#   - wall time: exec to exit, pinned to two cores, rounds rotated among the four programs, medians.
# Qt's offscreen platform throughout. Ratios last.
#   bench/startup.sh [BUILD-DIR]     (configured with -DQUILLORA_BUILD_BENCH=ON; built here if needed)
# Environment: ROUNDS (wall-time rounds, 41), CORES (taskset list, 6,7), NO_CALLGRIND=1 to skip instructions,
# KEEP=1 to keep the work folder and the callgrind files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
rounds=${ROUNDS:-41}
cores=${CORES:-6,7}

cmake --build "$build" -j6 --target Quilstart Quiledit bare_wizard bare_editor >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quillora-startup-XXXXXX")
# The per-user runtime folder, where the editor's lock lives, on the temporary folder's disk as Qt's own fallback
# (/tmp/runtime-USER) and a login without one have it: a lock's cost there is part of the start-up.
runtime=$(mktemp -d "$work/runtime-XXXXXX")
chmod 700 "$runtime"
cleanup() {
    rm -rf "$runtime"
    if [[ -z ${KEEP:-} ]]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

# The demo folder as an author has it after a first use: the flag file present (no first-use notice), the
# folder last changed a minute ago.
program="$work/program"
cp -r "$here/../demo/Quillora" "$program"
printf 'This file is a flag that just says you have previously used the program, delete it to bring up the first use message.\r\n' \
    >"$program/INIProg.ini"
touch -d '1 minute ago' "$program"
mkdir "$work/empty"

export QT_QPA_PLATFORM=offscreen QUILLORA_FOLDER="$program" XDG_RUNTIME_DIR="$runtime" QUILLORA_EXIT_AT_FIRST_FRAME=1
cd "$work/empty"

python3 - "$build" "$rounds" "$cores" "$work" "${NO_CALLGRIND:-}" <<'EOF'
import glob, os, shutil, statistics, subprocess, sys, time

build, rounds, cores, work, no_callgrind = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
programs = {
    'wizard': os.path.join(build, 'wizard', 'Quilstart'),
    'wizard (bare)': os.path.join(build, 'bench', 'bare_wizard'),
    'editor': os.path.join(build, 'editor', 'Quiledit'),
    'editor (bare)': os.path.join(build, 'bench', 'bare_editor'),
}
names = list(programs)
runtime = os.environ['XDG_RUNTIME_DIR']


def clear_locks():
    # A process ended at its first frame leaves the editor's lock behind; the next must not take over a stale one.
    for lock in glob.glob(os.path.join(runtime, 'quillora-*.lock*')):
        os.remove(lock)


quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0), (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]


def run_once(argv):
    clear_locks()
    start = time.perf_counter_ns()
    # Output goes nowhere for all alike: a terminal's speed is no part of the start-up.
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=quiet)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit('%s ended with status %d' % (argv, os.waitstatus_to_exitcode(status)))
    return elapsed / 1e6


pin = [shutil.which('taskset'), '-c', cores]
instructions = {}
if not no_callgrind:
    for name in names:
        out = os.path.join(work, 'callgrind.%s.out' % name.replace(' ', '').replace('(', '-').replace(')', ''))
        clear_locks()
        subprocess.run(pin + ['valgrind', '--tool=callgrind', '--dump-line=no',
                              '--callgrind-out-file=' + out, programs[name]],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        total = 0
        with open(out) as f:
            for line in f:
                if line.startswith('summary:') or line.startswith('totals:'):
                    total = int(line.split()[1])
                    break
        instructions[name] = total

# Pinned by taskset itself, which then execs the program: the same few instructions for all four.
for name in names:  # one unmeasured start each: disk cache and font cache warm for all alike
    run_once(pin + [programs[name]])
times = {name: [] for name in names}
for i in range(rounds):
    for k in range(len(names)):
        name = names[(i + k) % len(names)]
        times[name].append(run_once(pin + [programs[name]]))

print('\nload average %.1f %.1f %.1f on %d cores' % (os.getloadavg() + (os.cpu_count(),)))
print('\n%-16s %14s %12s' % ('program', 'instructions', 'wall (ms)'))
for name in names:
    ir = '%.1f M' % (instructions[name] / 1e6) if name in instructions else '-'
    print('%-16s %14s %12.2f' % (name, ir, statistics.median(times[name])))
print('\n%-36s %8s  %s' % ('ratio (ours / bare)', '', 'goal'))
for program in ('wizard', 'editor'):
    if instructions:
        r = instructions[program] / instructions[program + ' (bare)']
        print('%-36s %8.3f  at most 1.05: %s' % (program + ' start-up, instructions', r, 'met' if r <= 1.05 else 'MISSED'))
    r = statistics.median(times[program]) / statistics.median(times[program + ' (bare)'])
    print('%-36s %8.3f  at most 1.05: %s' % (program + ' start-up, wall time', r, 'met' if r <= 1.05 else 'MISSED'))
EOF
