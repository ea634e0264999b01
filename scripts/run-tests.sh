#!/usr/bin/env bash
# Installs what the tests need, builds the suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
scripts/install-deps.sh test
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIO_SANITIZE=ON -DTAVIO_TESTS=ON
cmake --build build/asan
# The window-free core builds on its own, without Qt's GUI modules (the same
# flags as above, so the compiler cache makes this quick).
cmake -S . -B build/core -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIO_SANITIZE=ON -DTAVIO_GUI=OFF -DTAVIO_TESTS=OFF
cmake --build build/core
# A private PulseAudio server with a null sink, so the engine's PulseAudio
# output is tested for real; tests skip that part when it is not reachable.
pulse_dir=$(mktemp -d)
HOME=$pulse_dir XDG_RUNTIME_DIR=$pulse_dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --use-pid-file=no --system=false -L "module-null-sink sink_name=tavio_null" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native" -L module-always-sink >/dev/null 2>&1 &
pulse_pid=$!
trap 'kill "$pulse_pid" 2>/dev/null; rm -rf "$pulse_dir"' EXIT
for _ in $(seq 50); do [ -S "$pulse_dir/native" ] && break; sleep 0.1; done
export PULSE_SERVER=unix:$pulse_dir/native
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j2 --timeout 300
