#!/usr/bin/env bash
# Builds the Debian package of the player, the course tool and the demo course:
# build/release/course-player_VERSION_ARCH.deb (install it with: sudo apt install ./FILE.deb).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh release
cd build/release
cpack -G DEB
