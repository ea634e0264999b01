# Sourced by the player benchmarks: a private desktop session that both
# players share and nothing else on the machine can reach — an X server
# (Xvfb, no window manager), a PulseAudio server with a null sink, a D-Bus
# session bus, and private runtime and temporary folders, so that a player's
# single-instance check never finds a copy running elsewhere.
# start_session FOLDER sets DISPLAY, PULSE_SERVER, DBUS_SESSION_BUS_ADDRESS,
# XDG_RUNTIME_DIR and TMPDIR, and server_pid (the sound server's process);
# stop_session ends what it started, by process id.

session_pids=()

start_session() {
  local folder=$1
  mkdir -p "$folder/runtime" "$folder/tmp" "$folder/pulse"
  chmod 700 "$folder/runtime" "$folder/pulse"
  export XDG_RUNTIME_DIR=$folder/runtime TMPDIR=$folder/tmp

  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  session_pids+=($!)
  local display=""
  read -r -t 20 display <&"$display_fd" || { echo "Xvfb did not start" >&2; return 1; }
  exec {display_fd}<&-
  export DISPLAY=:$display

  HOME=$folder/pulse XDG_RUNTIME_DIR=$folder/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --system=false -L "module-null-sink sink_name=bench_null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/pulse/native" -L module-always-sink \
    >"$folder/pulse.log" 2>&1 &
  session_pids+=($!)
  server_pid=$!
  for _ in $(seq 100); do [ -S "$folder/pulse/native" ] && break; sleep 0.1; done
  [ -S "$folder/pulse/native" ] || { echo "PulseAudio did not start" >&2; return 1; }
  export PULSE_SERVER=unix:$folder/pulse/native

  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="unix:path=$folder/runtime/bus")
  session_pids+=("$(sed -n 2p <<<"$bus")")
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
}

stop_session() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  session_pids=()
}

# sink_peak: the loudest sample (of 32767) played into the null sink over
# half a second, to tell a player that plays from one that only looks busy.
sink_peak() {
  timeout 5 parec -d bench_null.monitor --format=s16le --channels=1 --rate=8000 --raw 2>/dev/null | head -c 8000 |
    od -An -v -td2 | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

# cpu_ms PID: CPU time of every live thread of a process so far, in ms, from
# the scheduler's nanosecond accounts; 0 once the process is gone.
cpu_ms() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }'
}
