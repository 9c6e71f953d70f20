#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Safe to run again: apt-get only adds what is missing.
set -euo pipefail
PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth
  zlib1g-dev libexpat1-dev libssl-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-linuxlibertine fonts-freefont-ttf
  libpng-dev libjpeg-dev libwebp-dev
  libopenal-dev libmpg123-dev libstb-dev
  libzip-dev libjsoncpp-dev libcurl4-openssl-dev libsqlite3-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The game's fonts come from Debian's packages: data/fonts/fonts.map names each
# font file the game loads and the installed file that stands in for it. They
# are linked into the default font set folder, data/fonts/font0.
root="$(cd "$(dirname "$0")/.." && pwd)"
map="$root/data/fonts/fonts.map"
if [ -f "$map" ]; then
  while IFS=$'\t' read -r name source; do
    case "$name" in ''|'#'*) continue ;; esac
    if [ -f "$source" ]; then
      mkdir -p "$root/data/fonts/font0"
      ln -sfn "$source" "$root/data/fonts/font0/$name"
    else
      echo "install: font $source for $name is missing" >&2
    fi
  done < "$map"
fi
