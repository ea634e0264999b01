#!/usr/bin/env bash
# Builds the benchmarks optimised and runs the ones named (all when none):
# scripts/bench.sh [BENCH...]
# scripts/bench.sh player [startup|playing-cpu|headless-cpu|latency|spectrum-cpu|add-folder|scale|slow-world|web-memory]...: the whole
#   player against Audacious (slow-world: Tavio alone against silent hosts, a FIFO and a hung mount;
#   web-memory: Tavio alone, the web music window's memory before, open and 60 s after closing)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = player ] && exec bench/player/run.sh "${@:2}"
scripts/install-deps.sh bench
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIO_BENCH=ON -DTAVIO_TESTS=OFF >/dev/null
cmake --build build/bench
benches=("$@")
if ((${#benches[@]} == 0)); then
  mapfile -t benches < <(find build/bench/bench -maxdepth 1 -type f -executable -name 'bench_*' -printf '%f\n' | sort)
fi
for b in "${benches[@]}"; do
  echo "== $b"
  "build/bench/bench/$b"
done
