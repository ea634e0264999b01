#!/usr/bin/env bash
# CPU of the player's UI thread per second of playing, with the lyrics view
# visible and with the spectrum view visible, each against the same run with
# the views hidden (views_demo, one MP3 through the engine's null output); and,
# in the same Xvfb session, Audacious playing the same file into a PulseAudio
# null sink with and without its spectrum analyser window.
#
# bench_views_cpu [SECONDS] [ROUNDS]   (defaults 20 and 2; the least CPU of the rounds counts)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
rounds=${2:-2}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool audacious pulseaudio ffmpeg; do
  command -v "$tool" >/dev/null || { echo "bench_views_cpu: $tool is missing (scripts/install-deps.sh bench)" >&2; exit 1; }
done

# One display for every run.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The music: a tone over pink noise, so every band moves; a lyric line every three seconds.
length=$((seconds + 10))
ffmpeg -loglevel error -f lavfi -i "sine=f=220:d=$length" -f lavfi -i "anoisesrc=d=$length:c=pink:a=0.25" \
  -filter_complex amix=inputs=2 -ac 2 -ar 44100 -c:a libmp3lame -b:a 192k "$work/music.mp3"
for ((s = 0; s < length; s += 3)); do
  printf '[%02d:%02d.00]第 %d 行歌词 line %d of the song\n' $((s / 60)) $((s % 60)) $((s / 3 + 1)) $((s / 3 + 1))
done >"$work/music.lrc"

# Least of the rounds: other load on the machine only ever adds.
least() { sort -n | head -1; }

ours() {  # show -> "ui process" ms of CPU per second
  local show=$1 ui=() process=()
  for _ in $(seq "$rounds"); do
    local line
    line=$(QT_QPA_PLATFORM=xcb "$here/views_demo" --show "$show" --seconds "$seconds" --report \
      --audio "$work/music.mp3" --lrc "$work/music.lrc" | grep '^show=')
    ui+=("$(sed 's/.*ui_thread_cpu_ms_per_s=\([0-9.]*\).*/\1/' <<<"$line")")
    process+=("$(sed 's/.*process_cpu_ms_per_s=\([0-9.]*\).*/\1/' <<<"$line")")
  done
  echo "$(printf '%s\n' "${ui[@]}" | least) $(printf '%s\n' "${process[@]}" | least)"
}

# CPU nanoseconds of every thread of a process so far.
process_cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$task" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# A private PulseAudio server with a null sink, for Audacious.
mkdir -p "$work/pulse" "$work/home" "$work/runtime"
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --use-pid-file=no --system=false -L "module-null-sink sink_name=tavio_null" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" -L module-always-sink \
  >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -S $work/pulse/native ]] && break; sleep 0.1; done

audacious_run() {  # spectrum on|off -> ms of CPU per second, whole process
  local spectrum=$1 results=()
  for _ in $(seq "$rounds"); do
    local config=$work/audacious-$spectrum
    rm -rf "$config"
    mkdir -p "$config"
    # A first start writes the plugin registry; the spectrum analyser is then switched on in it.
    HOME=$work/home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work/runtime PULSE_SERVER=unix:$work/pulse/native \
      audacious >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 100); do [[ -s $config/audacious/plugin-registry ]] && break; sleep 0.1; done
    sleep 1
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    if [[ $spectrum == on ]]; then
      awk '/^[a-z]+ \//{block = ($0 ~ /Visualization\/cairo-spectrum\.so$/)} {print (block && $0 == "enabled 0") ? "enabled 1" : $0}' \
        "$config/audacious/plugin-registry" >"$config/registry" && mv "$config/registry" "$config/audacious/plugin-registry"
    fi
    HOME=$work/home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work/runtime PULSE_SERVER=unix:$work/pulse/native \
      audacious "$work/music.mp3" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    if [[ $spectrum == on ]]; then
      # The analyser opens at the origin under the main window; move it where it is seen.
      local window
      window=$(xdotool search --sync --onlyvisible --name '^Spectrum Analyzer$' | head -1)
      xdotool windowmove "$window" 850 100
    fi
    sleep 1
    local before start
    before=$(process_cpu_ns "$pid")
    start=$(date +%s%N)
    sleep "$seconds"
    results+=("$(awk -v cpu=$(($(process_cpu_ns "$pid") - before)) -v wall=$(($(date +%s%N) - start)) \
      'BEGIN {printf "%.2f", cpu / wall * 1000}')")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
  done
  printf '%s\n' "${results[@]}" | least
}

read -r none_ui none_process < <(ours none)
read -r lyrics_ui lyrics_process < <(ours lyrics)
read -r spectrum_ui spectrum_process < <(ours spectrum)
aud_off=$(audacious_run off)
aud_on=$(audacious_run on)

pct() { awk -v ms="$1" 'BEGIN {printf "%.2f %%", ms / 10}'; }
delta() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f %%", (a - b) / 10}'; }
echo "CPU of one core while playing $seconds s (least of $rounds rounds), under Xvfb"
printf '%-38s UI thread %9s   process %9s\n' "Tavio, views hidden" "$(pct "$none_ui")" "$(pct "$none_process")"
printf '%-38s UI thread %9s   process %9s\n' "Tavio, lyrics view visible" "$(pct "$lyrics_ui")" "$(pct "$lyrics_process")"
printf '%-38s UI thread %9s   process %9s\n' "Tavio, spectrum view visible (10 ms)" "$(pct "$spectrum_ui")" "$(pct "$spectrum_process")"
printf '%-38s                       process %9s\n' "Audacious, no spectrum window" "$(pct "$aud_off")"
printf '%-38s                       process %9s\n' "Audacious, spectrum analyser window" "$(pct "$aud_on")"
echo "lyrics view adds:     UI thread $(delta "$lyrics_ui" "$none_ui")   (target under 1 %)"
echo "spectrum view adds:   UI thread $(delta "$spectrum_ui" "$none_ui"), process $(delta "$spectrum_process" "$none_process")"
echo "Audacious' analyser:  process $(delta "$aud_on" "$aud_off")   (the spectrum view should cost no more)"
