#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Without a display it
# runs headless; extra arguments go to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel --target bombrun
# Without arguments: the window when there is a display, else ten seconds
# headless with the trace.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --seconds 10 --trace
fi
exec ./build/bombrun "$@"
