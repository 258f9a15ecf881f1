#!/usr/bin/env bash
# The real quilcheck binary on the CD folders that cost it most, each figure the median of rotated rounds:
#   bash bench/quilcheck.sh PATH/TO/quilcheck [ROUNDS]
# Folders (SETS chooses among them, "mid big bigcase findings large" by default):
#   mid       300 menus in a program folder of 30,000 files, timed beside `find CD | wc -l` on the same tree
#   big       1,000 menus in a program folder of 100,000 files, timed the same way
#   bigcase   the same, each sub-menu named in capitals ("QUIL0001.INI" for quil0001.ini): every look-up of a
#             menu goes through the case-insensitive listing of the folder
#   findings  280 menus of 20 buttons: 10,360 findings (missing documents, shared access keys), text and --json
#   large     menus just under the 16 MB a menu file may hold: 1.1 million plain buttons, one 16 MB caption, and
#             290,000 buttons that each name a missing document (only the first 20 are read as buttons)
# CPU time is user + system of the process; the bare figure is quilcheck --version, the start-up every run shares.
# Everything runs pinned (CPUS, "0,1" by default), the folders in TMPDIR with the page cache warm for both sides.
# The goals: mid, big and bigcase ≤ 2× find; 10,000 findings ≤ 50 ms; every large menu ≤ 2 s per 100 MB.
# Ratios are printed last.
set -euo pipefail
quilcheck=$(realpath "${1:?usage: bash bench/quilcheck.sh PATH/TO/quilcheck [ROUNDS]}")
rounds=${2:-5}
read -r -a sets <<<"${SETS:-mid big bigcase findings large}"
cpus=${CPUS:-0,1}
# KEEP=FOLDER keeps the generated folders there, for a profile of one case.
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    work=$(realpath "$KEEP")
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/quilcheck-bench.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in python3 taskset find; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

# CD folders written by one small generator, in the menu file's own form (CR LF, header, nine settings, five
# lines a button, two empty lines and a last line end).
python3 - "$work" "$root/demo/Quillora/logo.bmp" "${sets[@]}" <<'EOF'
import os, shutil, sys
work, logo, sets = sys.argv[1], sys.argv[2], sys.argv[3:]
def menu(caption, buttons, bitmap="logo.bmp"):
    lines = ["Quillora Menu Editor Menu Definition File. Version: 2.0.0", caption, bitmap, "2", "20", "0",
             "-1", "-1", "-1", ""]
    for b in buttons:
        lines += list(b)
    return ("\r\n".join(lines + ["", ""]) + "\r\n\r\n").encode("cp1252")
def cd(name):
    folder = os.path.join(work, name, "Quillora")
    shutil.rmtree(os.path.join(work, name), ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(work, name, "Autorun.inf"), "wb") as f:
        f.write(b"[autorun]\r\nopen=Quillora\\Quillora.exe\r\n")
    with open(os.path.join(folder, "Quillora.exe"), "wb") as f:
        f.write(b"stand-in")
    shutil.copy(logo, os.path.join(folder, "logo.bmp"))
    return folder
def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
for big in [s for s in sets if s in ("mid", "big", "bigcase")]:
    menus = 300 if big == "mid" else 1000
    folder = cd(big)
    os.makedirs(os.path.join(work, big, "docs"))
    write(os.path.join(work, big, "docs"), "guide.txt", b"A page.\r\n")
    for frame in ("logo1.bmp", "logo2.bmp"):
        shutil.copy(logo, os.path.join(folder, frame))
    for f in range(menus * 100):
        write(folder, "file%06d.txt" % f, b"")
    name = lambda k: "Quillora.ini" if k == 0 else "quil%04d.ini" % k
    named = (lambda k: name(k).upper()) if big == "bigcase" else name
    for k in range(menus):
        write(folder, name(k), menu("Menu %d" % k, [("&Next", "25", named((k + 1) % menus), "", "0"),
                                                    ("&Guide", "25", "\\docs\\guide.txt", "", "0"),
                                                    ("&Web", "25", "http://www.example.com/", "", "0"),
                                                    ("E&xit", "25", "", "", "1")]))
if "findings" in sets:
    folder = cd("findings")
    name = lambda k: "Quillora.ini" if k == 0 else "quil%03d.ini" % k
    for k in range(280):
        buttons = [("&Next", "25", name((k + 1) % 280), "", "0")]
        buttons += [("&A%d" % b, "25", "\\docs\\gone%d_%d.txt" % (k, b), "", "1") for b in range(2, 21)]
        write(folder, name(k), menu("Findings", buttons))
if "large" in sets:
    limit = 16 * 1024 * 1024
    def fitted(name, make):
        data = make()
        assert len(data) <= limit, (name, len(data))
        write(cd(name), "Quillora.ini", data)
    fitted("buttons", lambda: menu("Menu", [("a", "25", "", "", "0")] * 1100000))
    fitted("caption", lambda: menu("c" * (limit - 200), [("E&xit", "25", "", "", "1")]))
    fitted("missing", lambda: menu("Menu", [("&A%d" % b, "25", "\\d\\g%d.txt" % b, "", "1") for b in range(290000)]))
EOF

# Wall and CPU seconds of one run, its exit status checked: "WALL CPU". The child's own resource use, to the
# microsecond, from wait4.
timed() { # STATUS COMMAND...
    python3 - "$work" "$cpus" "$@" <<'PY'
import os, subprocess, sys, time
work, cpus, want, command = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
with open(os.path.join(work, "out"), "wb") as out, open(os.path.join(work, "err"), "wb") as err:
    start = time.perf_counter()
    child = subprocess.Popen(["taskset", "-c", cpus] + command, stdout=out, stderr=err)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
status = os.waitstatus_to_exitcode(status)
if status != want:
    sys.stderr.write("exit status %d, not %d: %s\n" % (status, want, " ".join(command)))
    sys.stderr.write(open(os.path.join(work, "err"), errors="replace").read()[:2000])
    sys.exit(1)
print("%.6f %.6f" % (wall, usage.ru_utime + usage.ru_stime))
PY
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A listing of a folder changed within the last 3 s is not kept (a later change could share its time): the
# folders are left to settle, as an author's are between a save and a check.
sleep 4

# Each case a name, its expected status and its command; the cases of a set run in an order rotated each round.
declare -A want cmd
cases=()
add() { cases+=("$1"); want[$1]=$2; cmd[$1]=$3; }
drives() { echo "--drives D=$work/$1 --today 2026-01-01 $work/$1/Quillora"; }
add bare 0 "$quilcheck --version"
for set in "${sets[@]}"; do
    case $set in
        mid | big | bigcase)
            add $set 0 "$quilcheck $(drives $set)"
            add find_$set 0 "sh -c 'find \"\$0\" | wc -l' $work/$set"
            ;;
        findings)
            add findings 1 "$quilcheck $(drives findings)"
            add findings_json 1 "$quilcheck --json $(drives findings)"
            ;;
        large)
            add buttons 1 "$quilcheck $(drives buttons)"
            add caption 0 "$quilcheck $(drives caption)"
            add missing 1 "$quilcheck $(drives missing)"
            ;;
    esac
done

# A first run of each warms the page cache and checks the output is what the figure claims.
for c in "${cases[@]}"; do
    eval "timed ${want[$c]} ${cmd[$c]}" >/dev/null
    case $c in
        mid) grep -q "0 errors, 0 warnings, 300 info in 300 menus" "$work/out" ;;
        big | bigcase) grep -q "0 errors, 0 warnings, 1000 info in 1000 menus" "$work/out" ;;
        findings) [ "$(grep -c '\[missing-target\]\|\[duplicate-key\]' "$work/out")" -eq 10360 ] ;;
        buttons | missing) grep -q '\[too-many-buttons\]' "$work/out" ;;
    esac || { echo "$c: quilcheck did not report what the figure measures" >&2; tail -3 "$work/out" >&2; exit 1; }
done

declare -A walls cpus_used
for round in $(seq 1 "$rounds"); do
    n=${#cases[@]}
    for i in $(seq 0 $((n - 1))); do
        c=${cases[$(((i + round) % n))]}
        read -r wall cpu < <(eval "timed ${want[$c]} ${cmd[$c]}")
        walls[$c]+="$wall "
        cpus_used[$c]+="$cpu "
    done
done

declare -A wall cpu
printf '%-14s %10s %10s\n' case wall_ms cpu_ms
for c in "${cases[@]}"; do
    wall[$c]=$(tr ' ' '\n' <<<"${walls[$c]}" | grep . | median)
    cpu[$c]=$(tr ' ' '\n' <<<"${cpus_used[$c]}" | grep . | median)
    printf '%-14s %10.1f %10.1f\n' "$c" "$(awk -v v="${wall[$c]}" 'BEGIN { print v * 1000 }')" \
        "$(awk -v v="${cpu[$c]}" 'BEGIN { print v * 1000 }')"
done

echo
for set in "${sets[@]}"; do
    case $set in
        mid | big | bigcase)
            awk -v s="$set" -v a="${wall[$set]}" -v b="${wall[find_$set]}" \
                'BEGIN { printf "%s: quilcheck / find = %.2f× (goal ≤ 2×)\n", s, a / b }'
            ;;
        findings)
            for c in findings findings_json; do
                awk -v c="$c" -v a="${cpu[$c]}" -v b="${cpu[bare]}" 'BEGIN {
                    printf "%s: 10,360 findings, %.0f ms CPU, %.0f ms beyond start-up (goal ≤ 50 ms)\n",
                           c, a * 1000, (a - b) * 1000 }'
            done
            ;;
        large)
            for c in buttons caption missing; do
                size=$(stat -c %s "$work/$c/Quillora/Quillora.ini")
                awk -v c="$c" -v a="${wall[$c]}" -v s="$size" 'BEGIN {
                    printf "%s: %.1f MB menu in %.2f s = %.2f s per 100 MB (goal ≤ 2 s)\n",
                           c, s / 1e6, a, a * 1e8 / s }'
            done
            ;;
    esac
done
