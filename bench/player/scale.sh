#!/usr/bin/env bash
# A local playlist of 100,000 entries: the time from launch until the main
# window is mapped and the resident memory 5 s later, against Audacious with
# the same list (and each player with an empty list, for the memory an entry
# costs); in Tavio, the frames drawn while the list is scrolled by the wheel
# and by dragging its scroll bar (list-probe: each frame timed from the
# event to the end of its paint; a run's figure is its slowest frame), and
# the time the close takes to save the list, which must come back byte for
# byte as it was loaded.
source "$(dirname "$0")/setup.sh"
entries=100000
steps=40

make_tavio_state "$work/tavio-empty" ""
make_tavio_state "$work/tavio-100k" "$fixtures/list100k.data"
make_peer_state "$work/peer-empty"
make_peer_state "$work/peer-100k" "$fixtures/list100k.m3u"

# Run 0 warms the page cache and is not counted.
for ((i = 0; i <= runs; i++)); do
  counted=$( ((i > 0)) && echo "" || echo "warm-up-")
  for list in empty 100k; do
    for player in tavio peer; do
      player_command "$player" "$(fresh_copy "$work/$player-$list")"
      "$probe" --settle 5 --timeout 120 -- "${command[@]}" | record "$counted$player-$list" ||
        echo "run $i of $player-$list failed" >&2
    done
  done
  run=$(fresh_copy "$work/tavio-100k")
  if "$build/bench/list-probe" "$run" "$entries" "$steps" | record "${counted}list"; then
    cmp -s "$run/Bin/config/My Music.data" "$fixtures/list100k.data" && same=1 || same=0
    echo "saved_same=$same" | record "${counted}list"
  else
    echo "run $i of list-probe failed" >&2
  fi
done

table_header "a list of 100,000 entries, $runs runs"
t=$(median tavio-100k map_ms) a=$(median peer-100k map_ms)
table_row "launch -> window mapped (ms)" "$(shown tavio-100k map_ms)" "$(shown peer-100k map_ms)" \
  "<= 0.5x Audacious" "$(verdict "$t <= 0.5 * $a") $(ratio "$t" "$a")x"
table_row "  CPU used until mapped (ms)" "$(median tavio-100k map_cpu_ms)" "$(median peer-100k map_cpu_ms)" "" ""
table_row "resident memory 5 s later (MB)" "$(calc "$(median tavio-100k rss_kb) / 1024")" \
  "$(calc "$(median peer-100k rss_kb) / 1024")" "" ""
per_t=$(calc "($(median tavio-100k rss_kb) - $(median tavio-empty rss_kb)) * 1024 / $entries")
per_a=$(calc "($(median peer-100k rss_kb) - $(median peer-empty rss_kb)) * 1024 / $entries")
table_row "memory per playlist entry (bytes)" "$per_t" "$per_a" "<= 200" "$(verdict "$per_t <= 200")"
w=$(median list wheel_worst_ms) d=$(median list drag_worst_ms)
table_row "scrolling by the wheel, slowest frame (ms)" "$(shown list wheel_worst_ms)" "" "<= 8" "$(verdict "$w <= 8")"
table_row "  median frame (ms)" "$(median list wheel_frame_ms)" "" "" ""
table_row "dragging the scroll bar, slowest frame (ms)" "$(shown list drag_worst_ms)" "" "<= 8" "$(verdict "$d <= 8")"
table_row "  median frame (ms)" "$(median list drag_frame_ms)" "" "" ""
s=$(median list save_ms)
table_row "saving the list at close (ms)" "$(shown list save_ms)" "" "<= 100" "$(verdict "$s <= 100")"
table_row "  saved list the same bytes as loaded (runs)" "$(awk '$1 == "list" && $2 == "saved_same" { n += $3 } END { print n + 0 }' "$results")/$(count list saved_same)" "" "all" \
  "$(verdict "$(awk '$1 == "list" && $2 == "saved_same" && $3 != 1 { bad = 1 } END { print bad + 0 }' "$results") == 0 && $(count list saved_same) > 0")"
