#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need. Runs apt-get only
# when something is missing, so repeated runs cost nothing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev libgl-dev
    libcpp-httplib-dev
    fonts-liberation
    xvfb xauth imagemagick
    poppler-utils
    tinyproxy
    clang-format
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test proxy is started by the tests themselves; the packaged service is not wanted.
if command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet tinyproxy 2>/dev/null; then
    systemctl stop tinyproxy || true
fi
