#!/usr/bin/env bash
# Start-up and memory: the time from launch until the main window is mapped
# under Xvfb, and the resident memory 5 s later, with an empty local playlist
# and with 10,000 entries, Tavio against Audacious (Qt interface). Runs of the
# two players alternate so that both meet the same machine load. Tavio also
# runs with its --quit-after-first-frame switch: launch until it has drawn
# its first frame and ended; and with a remembered song that starts playing
# (Audacious does not resume by default, so that case has no peer).
source "$(dirname "$0")/setup.sh"

make_tavio_state "$work/tavio-empty" ""
make_tavio_state "$work/tavio-10k" "$fixtures/My Music.data"
make_tavio_state "$work/tavio-song" "$song_list" 全局配置 列表选中ID 1
make_peer_state "$work/peer-empty"
make_peer_state "$work/peer-10k" "$fixtures/list.m3u"

# Run 0 warms the page cache and is not counted.
for ((i = 0; i <= runs; i++)); do
  counted=$( ((i > 0)) && echo "" || echo "warm-up-")
  for list in empty 10k; do
    for player in tavio peer; do
      player_command "$player" "$(fresh_copy "$work/$player-$list")"
      "$probe" --settle 5 -- "${command[@]}" | record "$counted$player-$list" || echo "run $i of $player-$list failed" >&2
    done
    player_command tavio "$(fresh_copy "$work/tavio-$list")" --quit-after-first-frame
    "$probe" --exit --timeout 20 -- "${command[@]}" | record "${counted}frame-$list" ||
      echo "run $i of frame-$list failed" >&2
  done
  player_command tavio "$(fresh_copy "$work/tavio-song")"
  "$probe" --settle 5 -- "${command[@]}" | record "${counted}tavio-song" || echo "run $i of tavio-song failed" >&2
done

table_header "start-up and memory, $runs runs"
for list in empty 10k; do
  label=$([ $list = empty ] && echo "empty playlist" || echo "10,000 entries")
  t=$(median tavio-$list map_ms) a=$(median peer-$list map_ms)
  table_row "launch -> window mapped, $label (ms)" "$(shown tavio-$list map_ms)" "$(shown peer-$list map_ms)" "<= 0.8x Audacious" "$(verdict "$t <= 0.8 * $a")"
  table_row "  CPU used until mapped (ms)" "$(median tavio-$list map_cpu_ms)" "$(median peer-$list map_cpu_ms)" "" ""
  table_row "  launch -> first frame drawn, exit (ms)" "$(median frame-$list exit_ms)" "" "" ""
  rss_t=$(median tavio-$list rss_kb) rss_a=$(median peer-$list rss_kb)
  table_row "resident memory 5 s later, $label (MB)" "$(calc "$rss_t / 1024")" "$(calc "$rss_a / 1024")" \
    "$([ $list = 10k ] && echo "<= 80 MB")" "$([ $list = 10k ] && verdict "$rss_t <= 80 * 1024")"
done
table_row "launch -> window mapped, a remembered song playing (ms)" "$(shown tavio-song map_ms)" "" "" ""
per_t=$(calc "($(median tavio-10k rss_kb) - $(median tavio-empty rss_kb)) * 1024 / 10000")
per_a=$(calc "($(median peer-10k rss_kb) - $(median peer-empty rss_kb)) * 1024 / 10000")
table_row "memory per playlist entry (bytes)" "$per_t" "$per_a" "<= 1024" "$(verdict "$per_t <= 1024")"
