#!/usr/bin/env bash
# CPU while a song plays without any window: Tavio's engine (tavio-tool play,
# which attaches the equalizer's fifteen bands, flat, as the player does)
# against Audacious started headless (-H), both playing the same 40 s MP3
# into the session's PulseAudio null sink. After 3 s of settling, the CPU of
# the player's threads and of the sound server's over the next 20 s is
# counted: a player that writes in small pieces or asks the server often
# pays for it in the server. Runs of the two alternate.
source "$(dirname "$0")/setup.sh"
seconds=20
settle=3
[ -x "$build/tavio-tool" ] || { echo "build tavio-tool in $build first" >&2; exit 1; }
make_peer_state "$work/peer-empty"

# measure LABEL: runs "command" in the background, counts its CPU and the
# server's over the span, then listens to the sink while it still plays.
measure() {
  "${command[@]}" >"$work/headless.log" 2>&1 &
  local pid=$!
  sleep $settle
  local player=$(cpu_ms $pid) server=$(cpu_ms "$server_pid")
  sleep $seconds
  if ! kill -0 $pid 2>/dev/null; then
    echo "a run of $1 ended early" >&2
  else
    {
      echo "cpu_ms=$(calc "$(cpu_ms $pid) - $player")"
      echo "server_ms=$(calc "$(cpu_ms "$server_pid") - $server")"
    } | record "$1"
    echo "peak=$(sink_peak)" | record "$1"
  fi
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}

for ((i = 1; i <= runs; i++)); do
  command=("$build/tavio-tool" play "$fixtures/song.mp3")
  measure tavio
  command=(env "XDG_CONFIG_HOME=$(fresh_copy "$work/peer-empty")" audacious -H "$fixtures/song.mp3")
  measure peer
done

# Per run, the player's CPU plus the server's.
for label in tavio peer; do
  paste -d' ' <(awk -v l=$label '$1 == l && $2 == "cpu_ms" { print $3 }' "$results") \
    <(awk -v l=$label '$1 == l && $2 == "server_ms" { print $3 }' "$results") |
    awk -v l=$label '{ print l, "pair_ms", $1 + $2 }' >>"$results"
done

table_header "CPU while playing without a window, $runs runs of $seconds s"
t=$(median tavio pair_ms) a=$(median peer pair_ms)
loud_t=$(median tavio peak) loud_a=$(median peer peak)
table_row "player + sound server over $seconds s (ms)" "$(shown tavio pair_ms)" "$(shown peer pair_ms)" "<= 1.0x Audacious" \
  "$(verdict "$t <= $a && $loud_t > 300 && $loud_a > 300")"
table_row "  ratio of the medians" "$(ratio "$t" "$a")" "" "<= 1.0" ""
table_row "  player's threads (ms)" "$(shown tavio cpu_ms)" "$(shown peer cpu_ms)" "" ""
s_t=$(median tavio server_ms) s_a=$(median peer server_ms)
table_row "  sound server (ms)" "$(shown tavio server_ms)" "$(shown peer server_ms)" "<= 1.0x Audacious" \
  "$(verdict "$s_t <= $s_a")"
table_row "  pair as a share of one core (%)" "$(calc "$t / $seconds / 10")" "$(calc "$a / $seconds / 10")" "" ""
table_row "  loudest sample on the sink (of 32767)" "$loud_t" "$loud_a" "> 300: it plays" \
  "$(verdict "$loud_t > 300 && $loud_a > 300")"
