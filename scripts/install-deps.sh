#!/usr/bin/env bash
# Installs the Debian 12 packages one purpose needs: "player", "test", "fuzz",
# "bench" or "package". Quick when everything is there already: apt runs only for
# packages that are missing.
set -euo pipefail

build=(cmake ninja-build ccache pkg-config g++ qt6-base-dev qt6-svg-dev libqt6svg6 libxcb1-dev
       libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libpulse-dev
       libcurl4-openssl-dev libtag1-dev nlohmann-json3-dev zlib1g-dev libssl-dev libebur128-dev fonts-wqy-microhei)
# The web music window's browser (a module the player loads when that window opens).
webengine=(qt6-webengine-dev)
# Qt's Wayland platform plugin, so the player runs natively in a Wayland session.
wayland=(qt6-wayland)
# Building the Debian package and checking it: the dependency finder, the
# desktop entry and AppStream validators, lintian, and debootstrap for trying
# the package in a clean system with songs made by ffmpeg (scripts/try-deb-in-chroot.sh).
packaging=(dpkg-dev desktop-file-utils appstream lintian debootstrap ffmpeg)
case "${1:-player}" in
  player) packages=("${build[@]}" "${webengine[@]}" "${wayland[@]}") ;;
  test)   packages=("${build[@]}" "${webengine[@]}" "${wayland[@]}" libgtest-dev libgmock-dev libcpp-httplib-dev ffmpeg pulseaudio dbus-daemon) ;;
  fuzz)   packages=("${build[@]}" clang libclang-rt-14-dev libgtest-dev libgmock-dev) ;;
  bench)  packages=("${build[@]}" "${webengine[@]}" "${wayland[@]}" libbenchmark-dev ffmpeg mpv pulseaudio pulseaudio-utils audacious
                    xvfb xdotool dbus-daemon libx11-dev) ;;
  package) packages=("${build[@]}" "${webengine[@]}" "${wayland[@]}" "${packaging[@]}") ;;
  *) echo "usage: $0 player|test|fuzz|bench|package" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
