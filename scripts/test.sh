#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in
# the normal build (each test on its own, then all in one process twice over,
# the data checker, the runner and the fuzz corpus), once more with the
# address and undefined-behaviour sanitizers, and, when clang is installed, a
# short libFuzzer run of the JSON reader and the record codecs. Set
# BOMBRUN_SKIP_SANITIZERS=1 to skip the sanitizer pass, BOMBRUN_SKIP_FUZZ=1 to
# skip the fuzz run, BOMBRUN_FUZZ_SECONDS to change its length (default 20).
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
  ./build-asan/bombrun_tests --gtest_brief=1 --gtest_repeat=2
fi

if [ "${BOMBRUN_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBOMBRUN_FUZZ=ON -DBOMBRUN_WERROR=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
  cmake --build build-fuzz --parallel --target json_fuzz
  # New inputs go to the build folder; the corpus in the tree is the seed.
  mkdir -p build-fuzz/corpus
  ./build-fuzz/json_fuzz -max_total_time="${BOMBRUN_FUZZ_SECONDS:-20}" -max_len=8192 -timeout=5 \
    build-fuzz/corpus fuzz/corpus
fi
