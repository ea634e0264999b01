#!/usr/bin/env bash
# Plays a recording cut into three parts (at sample positions no codec frame
# ends on) through the built player and a private PulseAudio server with a
# null sink, records what the sink plays from its monitor, and reports every
# stretch of silence between the first and the last sound: none means the
# songs joined without a gap.
#
# The player plays the list in a loop, so the recording is sound from end to
# end when every join is gapless.
#
# usage: scripts/gapless-check.sh [BUILD_DIR] [CODEC_EXTENSION]   (flac, mp3, ogg, opus, m4a)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
extension=${2:-flac}
work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run/Bin/Res" "$work/run/Bin/config" "$work/music" "$work/pulse"
cp "$build/tavio" "$build"/tavio-*.so "$work/run/"
cp "$build"/Bin/Res/{Default.rdb,Skin.rdb,skin.png,1.png} "$work/run/Bin/Res/"

case "$extension" in
  flac) codec=(-c:a flac) ;;
  mp3) codec=(-c:a libmp3lame -b:a 192k) ;;
  ogg) codec=(-c:a libvorbis -q:a 6) ;;
  opus) codec=(-c:a libopus -b:a 160k) ;;
  m4a) codec=(-c:a aac -b:a 192k -movie_timescale 48000) ;;
  *) echo "unknown codec $extension" >&2; exit 2 ;;
esac
cuts=(0 96011 191777 288000)  # 6 s at 48 kHz
for part in 1 2 3; do
  ffmpeg -v error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*660*t):s=48000:d=6" \
    -af "atrim=start_sample=${cuts[$((part - 1))]}:end_sample=${cuts[$part]},asetpts=PTS-STARTPTS" "${codec[@]}" "$work/music/part$part.$extension"
done

HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --use-pid-file=no --system=false -L "module-null-sink sink_name=check rate=48000" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" >/dev/null 2>&1 &
pids+=($!)
export PULSE_SERVER=unix:$work/pulse/native
for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
parec --device=check.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=20 > "$work/recorded.raw" &
pids+=($!)

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  "$work/run/tavio" "$work/music/part1.$extension" "$work/music/part2.$extension" "$work/music/part3.$extension" \
  >"$work/player.log" 2>&1 &
pids+=($!)
sleep 12
kill "${pids[@]:1}" 2>/dev/null || true
sleep 1

# Silences of 2 ms or more under -40 dB, after the first sound and before the last.
ffmpeg -v info -f s16le -ar 48000 -ac 2 -i "$work/recorded.raw" -af "silencedetect=n=-40dB:d=0.002" -f null - 2>&1 |
  grep -o 'silence_\(start\|end\): [0-9.]*' > "$work/silences.txt" || true
seconds=$(stat -c %s "$work/recorded.raw" | awk '{ printf "%.3f", $1 / 192000 }')
echo "recorded $seconds s from the sink; silences:"
cat "$work/silences.txt"
# Silences that start after the first sound and end before the last one.
inner=$(awk -v total="$seconds" '
  /silence_start/ { start = $2; open = 1 }
  /silence_end/ { if (start > 0.001 && $2 < total - 0.01) gaps++; open = 0 }
  END { print gaps + 0 }' "$work/silences.txt")
silent=$(awk '/silence_start/ { start = $2 } /silence_end/ { sum += $2 - start } END { printf "%.3f", sum }' "$work/silences.txt")
if awk -v silent="$silent" -v total="$seconds" 'BEGIN { exit !(total - silent < 3) }'; then
  echo "the player played (almost) nothing: $silent s of $seconds s silent; see its log:" >&2
  cat "$work/player.log" >&2
  exit 1
fi
if [ "$inner" -gt 0 ]; then
  echo "gaps between the parts: $inner"
  exit 1
fi
echo "no gap between the parts"
