#!/usr/bin/env bash
# Adding a folder of 2,000 MP3 files to the local playlist. Tavio: the
# playlist editor's folder scan in the dressed main window (add-folder-probe),
# timed until the first frame painted with all 2,000 rows, and the longest
# time the window's event loop went unanswered meanwhile. Audacious: the same
# folder added to its running Qt interface over D-Bus, timed until all 2,000
# entries are listed with their lengths (polled every 20 ms or so, so its
# figure is a little late); how it answers input meanwhile is not measured.
source "$(dirname "$0")/setup.sh"
folder=$fixtures/folder
files=$(find "$folder" -name '*.mp3' | wc -l)

make_tavio_state "$work/tavio-empty" ""
make_peer_state "$work/peer-empty"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# peer_add_folder: prints rows_ms and shown_ms of one run of the peer; no
# shown_ms when it had not read every length within a minute.
peer_add_folder() {
  player_command peer "$(fresh_copy "$work/peer-empty")"
  "${command[@]}" >/dev/null 2>&1 &
  local pid=$! start listed="" shown=""
  until audtool version >/dev/null 2>&1; do sleep 0.1; done
  sleep 1
  start=$(now_ms)
  audtool playlist-addurl "$folder"
  while [ -z "$shown" ] && (($(now_ms) - start < 60000)); do
    [ -z "$listed" ] && [ "$(audtool playlist-length)" = "$files" ] && listed=$(now_ms)
    [ -n "$listed" ] && (($(audtool playlist-song-length-seconds "$files" || echo 0) > 0)) && shown=$(now_ms)
  done
  [ -n "$listed" ] && echo "rows_ms=$((listed - start))"
  [ -n "$shown" ] && echo "shown_ms=$((shown - start))"
  audtool shutdown
  wait "$pid"
}

for ((i = 1; i <= runs; i++)); do
  "$build/bench/add-folder-probe" "$(fresh_copy "$work/tavio-empty")" "$folder" "$files" | record tavio ||
    echo "run $i of Tavio failed" >&2
  peer_add_folder | record peer
done

table_header "adding a folder of $files MP3 files, $runs runs"
t=$(median tavio shown_ms) a=$(median peer shown_ms)
table_row "command -> all rows listed with lengths (ms)" "$t" "$a" "< 3000" "$(verdict "$t < 3000")"
table_row "  command -> all rows listed, any length (ms)" "" "$(median peer rows_ms)" "" ""
table_row "  rows given a length" "$(median tavio timed_rows)" "" "$files" "$(verdict "$(median tavio timed_rows) == $files")"
g=$(median tavio longest_gap_ms)
table_row "longest wait of the window's event loop (ms)" "$g" "" "<= 100: answering" "$(verdict "$g <= 100")"
table_row "CPU used, all threads (ms)" "$(median tavio cpu_ms)" "" "" ""
table_row "  of it on the UI thread (ms)" "$(median tavio ui_cpu_ms)" "" "" ""
