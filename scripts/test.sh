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
# Steps that run beside others, each in a process group of its own.
background=()
scratch=""
finish() {
  local rc=$?
  local took=$((SECONDS - started))
  for pid in "${background[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
  if [ -n "$scratch" ]; then
    rm -rf "$scratch"
  fi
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
# Waits for a step started beside others; on failure shows its log.
await() {
  local name="$1" pid="$2" log="$3"
  step="$name"
  echo "== $name, run beside other steps, ends ($((SECONDS - started)) s)"
  if ! wait "$pid"; then
    tail -n 80 "$log"
    exit 1
  fi
  tail -n 3 "$log"
}

begin "install"
bash scripts/install-deps.sh
begin "layer check"
python3 scripts/check-layers.py

# The tests' temporary folders (the players' databases and save files, which
# the game flushes to the disk) go to memory when it can hold them, so the
# tests do not wait on a disk shared with other work. The same calls run.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/bombrun-test-XXXXXX)
  # Open to every user, as /tmp is: tests that drop to another user read there.
  chmod 1777 "$scratch"
  export TMPDIR="$scratch"
fi

begin "build"
# Line tables only (-g1): backtraces keep their files and lines, the build
# writes a fifth less. The code is the same as with -g.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
# The programs, and every header compiling on its own, in one go.
cmake --build build --parallel --target all header_check
begin "tests"
# All tests in one process, twice over, takes one core for a minute or two:
# it runs beside the other tests and the sanitizer build, and its report of
# each test's time shapes the sanitizer shards.
rm -f build/test-times.json
GTEST_OUTPUT="json:$PWD/build/test-times.json" setsid ctest --test-dir build --output-on-failure \
  -R '^all_tests_in_one_process$' >build/all-tests-in-one-process.log 2>&1 &
one_process=$!
background+=("$one_process")
ctest --test-dir build --output-on-failure --parallel "$(nproc)" -E '^all_tests_in_one_process$'

fuzz_build=""
start_fuzz_build() {
  if [ "${BOMBRUN_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ >/dev/null; then
    # Beside the sanitizer tests, whose last shards leave cores idle.
    setsid sh -c "cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DBOMBRUN_FUZZ=ON -DBOMBRUN_WERROR=OFF \
      -DCMAKE_CXX_FLAGS='-fsanitize=fuzzer-no-link,address,undefined' &&
      cmake --build build-fuzz --parallel --target json_fuzz" >build/fuzz-build.log 2>&1 &
    fuzz_build=$!
    background+=("$fuzz_build")
  fi
}

if [ "${BOMBRUN_SKIP_SANITIZERS:-0}" != "1" ]; then
  begin "sanitizer build"
  # -Og (the optimisation meant for debugging) runs the tests about three
  # times as fast as -O0 and compiles in a quarter less time than -O1, whose
  # tests are only a few per cent faster; the build keeps its assertions (no NDEBUG) and line
  # tables for the reports. GCC 12 reports maybe-uninitialized inside the
  # standard library's <regex> when it optimises with the sanitizers; the
  # normal build keeps that warning as an error.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wno-maybe-uninitialized" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-asan --parallel --target bombrun bombrun_tests
  await "tests in one process" "$one_process" build/all-tests-in-one-process.log
  begin "sanitizer tests"
  start_fuzz_build
  # Every test under the sanitizers, in shards that run side by side (each
  # test in exactly one shard), each shard in its own process and twice over.
  python3 scripts/run-test-shards.py build-asan/bombrun_tests build-asan/shards \
    --times build/test-times.json --jobs "$(nproc)"
else
  await "tests in one process" "$one_process" build/all-tests-in-one-process.log
fi

if [ "${BOMBRUN_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ >/dev/null; then
  begin "fuzz"
  if [ -z "$fuzz_build" ]; then
    start_fuzz_build
  fi
  await "fuzz build" "$fuzz_build" build/fuzz-build.log
  step="fuzz"
  # New inputs go to the build folder; the corpus in the tree is the seed.
  mkdir -p build-fuzz/corpus
  ./build-fuzz/json_fuzz -max_total_time="${BOMBRUN_FUZZ_SECONDS:-20}" -max_len=8192 -timeout=5 \
    build-fuzz/corpus fuzz/corpus
fi
step="done"
