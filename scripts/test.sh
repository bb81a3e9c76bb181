#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in
# the normal build (each test on its own, then all in one process twice over,
# the data checker, the runner and the fuzz corpus), once more with the
# address and undefined-behaviour sanitizers, and, when clang is installed, a
# short libFuzzer run of the JSON reader and the record codecs. Set
# BOMBRUN_SKIP_SANITIZERS=1 to skip the sanitizer pass, BOMBRUN_SKIP_FUZZ=1 to
# skip the fuzz run, BOMBRUN_FUZZ_SECONDS to change its length (default 20).
# The last line says whether everything passed, and how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
step="set-up"
finish() {
  local rc=$?
  local took=$((SECONDS - started))
  if [ "$rc" -eq 0 ]; then
    echo "test.sh: PASSED, every step, in $((took / 60)) min $((took % 60)) s"
  else
    echo "test.sh: FAILED in the step '$step' (exit code $rc) after $((took / 60)) min $((took % 60)) s"
  fi
}
trap finish EXIT
begin() {
  step="$1"
  echo "== $step ($((SECONDS - started)) s)"
}

begin "install"
bash scripts/install-deps.sh
begin "layer check"
python3 scripts/check-layers.py
begin "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
# Every header compiles on its own.
cmake --build build --parallel --target header_check
begin "tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

if [ "${BOMBRUN_SKIP_SANITIZERS:-0}" != "1" ]; then
  begin "sanitizer build"
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-asan --parallel --target bombrun bombrun_tests
  begin "sanitizer tests"
  # Every test under the sanitizers, split into shards (GoogleTest's
  # sharding: each test in exactly one shard) that run side by side, each
  # in its own process and twice over.
  shards=$(($(nproc) * 2))
  rm -rf build-asan/shards
  mkdir -p build-asan/shards
  if ! seq 0 $((shards - 1)) | xargs -P "$(nproc)" -I{} sh -c \
    "GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX={} ./build-asan/bombrun_tests --gtest_brief=1 --gtest_repeat=2 \
       >build-asan/shards/shard-{}.log 2>&1 || { echo 'shard {} failed'; exit 1; }"; then
    for log in build-asan/shards/shard-*.log; do
      if grep -q "FAILED\|ERROR: AddressSanitizer\|runtime error" "$log"; then
        echo "--- $log"
        tail -n 60 "$log"
      fi
    done
    exit 1
  fi
  echo "$(cat build-asan/shards/shard-*.log | grep -c '^\[  PASSED  \]') of $((shards * 2)) shard runs passed"
fi

if [ "${BOMBRUN_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ >/dev/null; then
  begin "fuzz"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBOMBRUN_FUZZ=ON -DBOMBRUN_WERROR=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
  cmake --build build-fuzz --parallel --target json_fuzz
  # New inputs go to the build folder; the corpus in the tree is the seed.
  mkdir -p build-fuzz/corpus
  ./build-fuzz/json_fuzz -max_total_time="${BOMBRUN_FUZZ_SECONDS:-20}" -max_len=8192 -timeout=5 \
    build-fuzz/corpus fuzz/corpus
fi
step="done"
