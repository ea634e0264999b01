#!/usr/bin/env bash
# How soon a pause, a seek and a stop are heard: Tavio (the player, driven
# over its media bus interface) against Audacious started headless (driven by
# audtool), both playing a 20 s tone followed by 20 s of silence. Each request
# is timed from the moment its command starts until the null sink falls
# silent (heard-latency.py): a pause after 3 s of playing, a seek into the
# silent half after resuming, and a stop after seeking back into the tone.
source "$(dirname "$0")/setup.sh"

tone=$work/tone-then-silence.mp3
[ -f "$tone" ] || ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "sine=f=440:d=20" \
  -af "apad=whole_dur=40" -ac 2 -c:a libmp3lame -b:a 192k "$tone"
tone_list=$work/tone.data
printf 'tone|00:40|%s\r\n' "$tone" >"$tone_list"
make_tavio_state "$work/tavio-tone" "$tone_list" 全局配置 列表选中ID 1 \
  歌词配置 自动下载歌词 假 歌词配置 获取歌手头像及专辑 假
make_peer_state "$work/peer-empty"

mpris="dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.tavio /org/mpris/MediaPlayer2 \
org.mpris.MediaPlayer2.Player."

# heard_after LABEL KEY COMMAND...: files how long COMMAND took to be heard;
# a request never heard is reported and not filed, so its row misses.
heard_after() {
  local label=$1 key=$2 result
  shift 2
  result=$("$here/heard-latency.py" bench_null.monitor -- "$@")
  case $result in
    ms=n/a) echo "a $key of $label was not heard" >&2 ;;
    *) echo "$key=${result#ms=}" | record "$label" ;;
  esac
}

# measure LABEL PAUSE RESUME SEEK_TO_SILENCE SEEK_TO_TONE STOP: each a command
# line as one word, for the player started as "command".
measure() {
  local label=$1
  "${command[@]}" >"$work/latency.log" 2>&1 &
  local pid=$!
  sleep 3
  heard_after "$label" pause_ms $2
  $3 >/dev/null 2>&1
  sleep 2
  heard_after "$label" seek_ms $4
  $5 >/dev/null 2>&1
  sleep 2
  heard_after "$label" stop_ms $6
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}

for ((i = 1; i <= runs; i++)); do
  player_command tavio "$(fresh_copy "$work/tavio-tone")"
  measure tavio "${mpris}Pause" "${mpris}Play" "${mpris}Seek int64:25000000" "${mpris}Seek int64:-26000000" \
    "${mpris}Stop"
  command=(env "XDG_CONFIG_HOME=$(fresh_copy "$work/peer-empty")" audacious -H "$tone")
  measure peer "audtool playback-pause" "audtool playback-play" "audtool playback-seek 30" \
    "audtool playback-seek 4" "audtool playback-stop"
done

table_header "request -> heard on the sink, $runs runs (ms, including starting the request's command)"
for action in pause seek stop; do
  t=$(median tavio ${action}_ms)
  table_row "$action heard after (ms)" "$(shown tavio ${action}_ms)" "$(shown peer ${action}_ms)" "<= 50 ms" \
    "$(verdict "$t <= 50 && $(count tavio ${action}_ms) == $runs")"
done
