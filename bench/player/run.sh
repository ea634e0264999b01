#!/usr/bin/env bash
# Builds Tavio optimised with the benchmark helpers and runs the player
# benchmarks against Audacious, each printing its table:
#   bench/player/run.sh [startup] [playing-cpu] [headless-cpu] [latency] [spectrum-cpu] [add-folder] [scale] [slow-world] [web-memory]   (all when none)
# RUNS sets the runs per case (5). Results are medians with min-max; the machine's load is
# printed with each table, since other work on the machine moves the figures.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
scripts/install-deps.sh bench
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_TESTS=OFF -DTAVIO_BENCH=ON >/dev/null
cmake --build build/release -j2
benches=("$@")
((${#benches[@]})) || benches=(startup playing-cpu headless-cpu latency spectrum-cpu add-folder scale slow-world web-memory)
for b in "${benches[@]}"; do
  BUILD=build/release "bench/player/$b.sh"
done
