#!/usr/bin/env bash
# Installs what the player needs, builds it optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
scripts/install-deps.sh player
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_TESTS=OFF
cmake --build build/release
exec build/release/tavio "$@"
