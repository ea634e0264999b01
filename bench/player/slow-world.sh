#!/usr/bin/env bash
# The slow world: Tavio under Xvfb while everything it reaches is slow or
# dead. Its lyrics, artist-picture and music-site hosts point at a local
# server that accepts connections and never answers; the remembered song is
# a FIFO that no one writes; then a second start hands over a tagged song
# (added on the scan worker; its start asks the silent hosts for lyrics and
# a picture) and another hands over an address on the silent host (opened
# on a worker, given up after the open limit). With root, a further run
# remembers a song on a FUSE mount whose server never answers (a hung
# mount). The figure is the longest time the window's event loop went
# unanswered after its first second (TAVIO_STALL_PROBE), per run.
#   BUILD=build/release bench/player/slow-world.sh      (RUNS runs, 3 by default)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${BUILD:-$here/../../build/release}" && pwd)
work=$build/player-bench/slow-world
runs=${RUNS:-3}
source "$here/session.sh"
source "$here/players.sh"
source "$here/report.sh"
for tool in Xvfb pulseaudio dbus-daemon ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/install-deps.sh bench" >&2; exit 1; }
done
[ -x "$build/tavio" ] && [ -x "$build/bench/seed-run-directory" ] ||
  { echo "build Tavio with -DTAVIO_BENCH=ON in $build first (scripts/bench.sh player)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
results=$work/results.txt
: >"$results"
helpers=()
mount_point=$work/hung
hung_mount=""
cleanup() {
  local pid
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$hung_mount" ] && umount -l "$hung_mount" 2>/dev/null
  stop_session
}
trap cleanup EXIT
start_session "$work/session"

# A server that accepts every connection and never sends a byte; it counts
# the connections, to show that the player did ask.
python3 - "$work/port" "$work/connections" <<'PY' &
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(64)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
held = []
while True:
    held.append(server.accept()[0])
    open(sys.argv[2], "w").write(str(len(held)))
PY
helpers+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
host=127.0.0.1:$(cat "$work/port")

ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "sine=f=330:d=30" -ac 2 -c:a libmp3lame -b:a 128k \
  -metadata artist="慢歌手" -metadata title="慢歌" -id3v2_version 3 "$work/tagged.mp3"
mkfifo "$work/remembered.mp3"

# The hung mount: /dev/fuse mounted by hand, its requests never read.
if [ "$(id -u)" = 0 ] && [ -c /dev/fuse ]; then
  mkdir -p "$mount_point"
  python3 - "$mount_point" "$work/mounted" <<'PY' &
import ctypes, os, sys, time
libc = ctypes.CDLL(None, use_errno=True)
fd = os.open("/dev/fuse", os.O_RDWR)
options = f"fd={fd},rootmode=40000,user_id=0,group_id=0".encode()
if libc.mount(b"hung", sys.argv[1].encode(), b"fuse", 0, options) != 0:
    sys.exit(1)
open(sys.argv[2], "w").write("1")
time.sleep(3600)  # never answers; closing the device (on exit) ends the mount's waits
PY
  helpers+=($!)
  for _ in $(seq 50); do [ -s "$work/mounted" ] && break; sleep 0.1; done
  [ -s "$work/mounted" ] && hung_mount=$mount_point
fi

# run_case LABEL REMEMBERED: one run; files longest_stall_ms, or window=0 when
# the event loop never started within 20 s.
run_case() {
  local label=$1 remembered=$2 probe=$work/stalls-$1.txt
  printf 'remembered|00:30|%s\r\n' "$remembered" >"$work/list"
  make_tavio_state "$work/tavio" "$work/list" "在线服务" "歌词服务器" "$host" "在线服务" "歌手头像接口" "$host" \
    "在线服务" "音乐网站" "$host" "在线服务" "开放歌词库" "$host" "全局配置" "列表选中ID" 1 "歌词配置" "自动下载歌词" "真" \
    "歌词配置" "获取歌手头像及专辑" "真"
  local run
  run=$(fresh_copy "$work/tavio")
  rm -f "$probe"
  local before
  before=$(cat "$work/connections" 2>/dev/null || echo 0)
  TAVIO_STALL_PROBE=$probe "$run/tavio" >"$work/tavio-$label.log" 2>&1 &
  local pid=$!
  for _ in $(seq 200); do grep -q ready "$probe" 2>/dev/null && break; sleep 0.1; done
  if ! grep -q ready "$probe" 2>/dev/null; then
    echo "$label window 0" >>"$results"
    kill -9 "$pid" 2>/dev/null || true
    return
  fi
  sleep 1.5
  timeout 10 "$run/tavio" "$work/tagged.mp3" || true
  sleep 2
  timeout 10 "$run/tavio" "http://$host/live.mp3" || true
  sleep 6  # past the stream's open limit and the hosts' answers that never come
  echo "$label window 1" >>"$results"
  echo "$label connections $(($(cat "$work/connections" 2>/dev/null || echo 0) - before))" >>"$results"
  tail -n 1 "$probe" | sed -n 's/^longest_stall_ms=\([0-9]*\).*/\1/p' | sed "s/^/$label longest_stall_ms /" >>"$results"
  kill "$pid" 2>/dev/null || true
  sleep 1
  kill -9 "$pid" 2>/dev/null || true
}

for ((i = 1; i <= runs; i++)); do
  run_case fifo "$work/remembered.mp3"
  [ -n "$hung_mount" ] && run_case fuse "$hung_mount/remembered.mp3"
done

echo
echo "== slow world: silent hosts, a FIFO or a hung mount as the remembered song, $runs runs ($(uptime | sed 's/.*load average/load average/'))"
printf '%-52s %10s  %-10s %s\n' what Tavio target verdict
s=$(median fifo longest_stall_ms)
printf '%-52s %10s  %-10s %s\n' "FIFO: longest event-loop stall (ms)" "$s" "< 100" "$(verdict "$s < 100")"
printf '%-52s %10s  %-10s %s\n' "  requests left unanswered by the silent host" "$(median fifo connections)" "" ""
if [ -n "$hung_mount" ]; then
  s=$(median fuse longest_stall_ms)
  printf '%-52s %10s  %-10s %s\n' "hung mount: window answered (runs)" "$(awk '$1 == "fuse" && $2 == "window" && $3 == 1' "$results" | wc -l)/$runs" "all" ""
  printf '%-52s %10s  %-10s %s\n' "hung mount: longest event-loop stall (ms)" "$s" "< 100" "$(verdict "$s < 100")"
else
  echo "hung mount: not run (needs root and /dev/fuse to mount a FUSE file system by hand)"
fi
