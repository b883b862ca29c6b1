#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh [release|sanitize] [targets...]
#   release   Release build in build/release
#   sanitize  Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in build/sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
shift || true
case "$kind" in
    release)  dir=build/release;  options=(-DCMAKE_BUILD_TYPE=Release) ;;
    sanitize) dir=build/sanitize; options=(-DCMAKE_BUILD_TYPE=Debug -DCOURSE_SANITIZE=ON -DCOURSE_BENCH=OFF) ;;
    *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

# Clones of the repository on one machine share a compiler cache: names under the clone are hashed
# relative to it, so a fresh clone compiles only what differs from what was compiled before.
if command -v ccache >/dev/null && cache=$(ccache -k cache_dir 2>/dev/null) && mkdir -p "$cache" 2>/dev/null \
        && [ -w "$cache" ]; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" -- "$@"
