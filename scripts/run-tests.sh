#!/usr/bin/env bash
# Installs what the tests need, builds the suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
scripts/install-deps.sh test
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIO_SANITIZE=ON -DTAVIO_TESTS=ON
cmake --build build/asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j2 --timeout 300
