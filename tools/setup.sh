#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tallivor needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpcre2-dev liblzma-dev libssl-dev libicu-dev
    libzip-dev libpugixml-dev libdeflate-dev
    libcurl4-openssl-dev libarchive-dev zlib1g-dev libpng-dev libdw-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    xvfb xauth fonts-dejavu-core
    python3 python3-openpyxl python3-xlsxwriter python3-nameparser
    libreoffice-calc-nogui libreoffice-dev
    xz-utils file
    clang libclang-rt-dev
    dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
