#!/usr/bin/env bash
# Builds both programs and runs the whole test suite through ctest, headless (Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

build=${QUILLORA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON
cmake --build "$build" -j"$(build_jobs)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(build_jobs)" --timeout 300

# Once more, each suite as one process in a shuffled order: a test that leans on what an earlier one left
# (the pointer, the environment, a file) fails here. The seed is printed so a failure can be replayed.
seed=${QUILLORA_SHUFFLE_SEED:-$((RANDOM + 1))}
echo "The suites again, each as one process, shuffled (seed $seed; QUILLORA_SHUFFLE_SEED=$seed replays it)"
for suite in tests/*_tests; do
    [ -x "$suite" ] || continue
    QT_QPA_PLATFORM=offscreen "$suite" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$suite.shuffled.log" 2>&1 ||
        { cat "$suite.shuffled.log" >&2; echo "$suite failed in shuffled order (seed $seed)" >&2; exit 1; }
    echo "${suite#tests/}: $(grep -E '^\[  PASSED  \]' "$suite.shuffled.log")"
done
