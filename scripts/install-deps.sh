#!/usr/bin/env bash
# Installs what is missing from Debian's packages: `run` for building and running the program,
# `test` for that plus the test desktop, sanitizers and the fuzzer. Installs nothing when all is
# there. Needs root (or sudo) only when something is missing.
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libpng-dev zlib1g-dev libxcb1-dev
              libxcb-shape0-dev libfontconfig-dev fonts-noto-cjk xdg-utils libgtest-dev)
test_packages=(googletest libbenchmark-dev xvfb openbox xcompmgr hsetroot xdotool x11-utils imagemagick
               clang libclang-rt-14-dev)

packages=("${run_packages[@]}")
if [ "${1:-run}" = "test" ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
