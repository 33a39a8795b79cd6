#!/usr/bin/env bash
# Configures and builds Kalvro and its tests into build/ (or $KALVRO_BUILD).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVRO_BUILD:-$top/build}
jobs=${KALVRO_JOBS:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build-configure.log" 2>&1 || { cat "$build-configure.log"; exit 1; }
fi
cmake --build "$build" -j "$jobs" "$@"
