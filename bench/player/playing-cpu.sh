#!/usr/bin/env bash
# CPU while a song plays: Tavio with page 1 (playlist, scrolling lyrics,
# spectrum) in view and Audacious's Qt interface play the same 40 s MP3 into
# the same PulseAudio null sink; after 3 s of settling, the CPU time of all
# their threads over the next 20 s is counted. Tavio starts the song the way
# it resumes the last session (the saved row of its local playlist), with its
# lyrics beside it and its two online look-ups (lyrics, artist picture) off,
# since Audacious makes none; Audacious is given the file on its command line.
# The sound server's CPU over the same span is counted with each run: a
# player's costly runs have shown up there too.
source "$(dirname "$0")/setup.sh"
seconds=20

make_tavio_state "$work/tavio-song" "$song_list" 全局配置 列表选中ID 1 全局配置 列表界面 1 \
  歌词配置 自动下载歌词 假 歌词配置 获取歌手头像及专辑 假
make_peer_state "$work/peer-empty"

# measure LABEL: runs "command" through the probe and listens to the sink
# in the middle of the measured time.
measure() {
  "$probe" --settle 3 --cpu $seconds --server "$server_pid" -- "${command[@]}" >"$work/probe.out" &
  local pid=$!
  sleep 10
  echo "peak=$(sink_peak)" | record "$1"
  wait "$pid" || echo "a run of $1 failed" >&2
  record "$1" <"$work/probe.out"
}

for ((i = 1; i <= runs; i++)); do
  player_command tavio "$(fresh_copy "$work/tavio-song")"
  measure tavio
  player_command peer "$(fresh_copy "$work/peer-empty")" "$fixtures/song.mp3"
  measure peer
done

table_header "CPU while playing, $runs runs of $seconds s"
t=$(median tavio cpu_ms) a=$(median peer cpu_ms)
loud_t=$(median tavio peak) loud_a=$(median peer peak)
worst_t=$(spread tavio cpu_ms | cut -d- -f2) worst_a=$(spread peer cpu_ms | cut -d- -f2)
# A player that stayed silent has not shown what playing costs it.
table_row "CPU time over $seconds s of playing (ms)" "$(shown tavio cpu_ms)" "$(shown peer cpu_ms)" "<= 0.8x Audacious" \
  "$(verdict "$t <= 0.8 * $a && $loud_t > 300 && $loud_a > 300")"
table_row "  ratio of the medians" "$(ratio "$t" "$a")" "" "<= 0.8" ""
table_row "  as a share of one core (%)" "$(calc "$t / $seconds / 10")" "$(calc "$a / $seconds / 10")" "" ""
table_row "  costliest run / median" "$(calc "$worst_t / $t")" "$(calc "$worst_a / $a")" "<= 1.5" \
  "$(verdict "$worst_t <= 1.5 * $t")"
table_row "  sound server over the same span (ms)" "$(shown tavio server_ms)" "$(shown peer server_ms)" "" ""
table_row "  loudest sample on the sink (of 32767)" "$loud_t" "$loud_a" "> 300: it plays" \
  "$(verdict "$loud_t > 300 && $loud_a > 300")"
