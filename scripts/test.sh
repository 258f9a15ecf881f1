#!/usr/bin/env bash
# Builds both programs and runs the whole test suite through ctest, headless (Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

build=${QUILLORA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR=ON
cmake --build "$build" -j"$(jobs)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(jobs)" --timeout 300
