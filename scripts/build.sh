#!/usr/bin/env bash
# Configures (once) and builds incrementally in build/ (or $BUILD_DIR).
# JOBS=n limits parallel compiles.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$ROOT/build}
# Several build folders of one checkout share compiled objects through ccache.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
if [ ! -f "$B/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$B" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
elif [ -n "$(find "$ROOT" \( -name '.*' -o -name 'build*' \) -prune -o -name CMakeLists.txt -newer "$B/Makefile" -print -quit)" ]; then
  # A target added since the last configure must be known before it is asked for.
  cmake "$B" >/dev/null
fi
# TARGET="name ..." builds those targets only (and what they need).
targets=()
for t in ${TARGET:-}; do targets+=(--target "$t"); done
cmake --build "$B" "${targets[@]}" -j"${JOBS:-$(nproc)}" 2>&1 | { grep -vE '^\[ *[0-9]+%\]|^-- ' || true; }
