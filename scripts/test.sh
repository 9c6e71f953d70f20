#!/usr/bin/env bash
# Installs what is needed, builds the game and its tests, and runs every test;
# then the threaded tests once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
bash scripts/test_tsan.sh
