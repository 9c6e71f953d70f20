#!/usr/bin/env bash
# Builds the tests labelled "tsan" (threads against shared records) under
# ThreadSanitizer in build-tsan/ and runs them (warnings are the normal
# build's business, so no -Werror here).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARO_SANITIZE=thread -DVARO_WERROR=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target varo_tsan_tests
cd build-tsan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j"$(nproc)" --timeout 600 -L tsan
