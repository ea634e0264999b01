#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan and runs each for
# SECONDS (default 60), every target when none is named:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target starts from its hostile-input corpus in fuzz/corpus/<target>;
# what it adds is kept in build/fuzz/corpus/<target>, and inputs that crash,
# leak or exceed a limit go to build/fuzz/findings/<target>/. The closing table
# gives the executions and the findings of this run per target; the status is
# 1 when any target found something. Only the targets named are built;
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh fuzz
seconds=${1:-60}
shift || true
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIO_FUZZ=ON -DTAVIO_GUI=OFF -DTAVIO_TESTS=OFF >/dev/null
targets=("$@")
if ((${#targets[@]} > 0)); then
  cmake --build build/fuzz --target "${targets[@]}"
else
  cmake --build build/fuzz
  mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*' -printf '%f\n' | sort)
fi
summary=()
failed=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  log=build/fuzz/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  echo "== $target for ${seconds}s"
  stamp=$findings/.started
  touch "$stamp"
  status=0
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==|SUMMARY)' "$log" || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f -newer "$stamp" ! -name .started | wc -l)
  if ((status != 0)) || ((found > 0)); then failed=1; fi
  summary+=("$(printf '%-28s %12s executions %4s findings%s' "$target" "${runs:-?}" "$found" \
    "$( ((status != 0)) && echo "  (exit $status, see $log)")")")
done
echo
printf '%s\n' "${summary[@]}"
exit "$failed"
