#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in
# the normal build (each test on its own, then all in one process, the data
# checker and the runner), once more with the address and undefined-behaviour
# sanitizers. Set BOMBRUN_SKIP_SANITIZERS=1 to skip the second pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check-layers.py
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
# Every header compiles on its own.
cmake --build build --parallel --target header_check
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

if [ "${BOMBRUN_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-asan --parallel --target bombrun bombrun_tests
  ./build-asan/bombrun_tests --gtest_brief=1
fi
