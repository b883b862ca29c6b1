#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the fuzzers need; does nothing when
# they are all present already.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache lld dpkg-dev file
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    zlib1g-dev libjpeg62-turbo-dev liblzma-dev libmpg123-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
    clang libclang-rt-14-dev
    xvfb xauth fonts-dejavu-core fonts-noto-core
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
