#!/usr/bin/env bash
# Installs every Debian package Beamtown needs to build, run and test. Idempotent, no prompts.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev ca-certificates nlohmann-json3-dev
  librecast-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libpng-dev
  fonts-dejavu-core xvfb xauth mesa-utils libgl1-mesa-dri xdotool
  libcpp-httplib-dev openssl
  libnotify-dev dbus-daemon dunst xclip xdotool
  python3 python3-matplotlib
  clang-16 libclang-rt-16-dev
  dpkg-dev desktop-file-utils appstream man-db
  # The web build (make web, make test-web): Debian's Emscripten (acorn for its optimiser), the
  # host's tclsh for SQLite's one-file source, Chromium for the browser test.
  emscripten node-acorn tcl chromium
)
# node and npm: the machine's own when it has them, else Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
