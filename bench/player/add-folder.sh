#!/usr/bin/env bash
# Adding a folder of 2,000 MP3 files, and one of 20,000, to the local
# playlist. Tavio: the playlist editor's folder scan in the dressed main
# window (add-folder-probe), timed until the first frame painted with all
# rows, and the longest time the window's event loop went unanswered meanwhile. Audacious: the same
# folder added to its running Qt interface over D-Bus, timed until all
# entries are listed with their lengths (polled every 20 ms or so, so its
# figure is a little late); how it answers input meanwhile is not measured.
source "$(dirname "$0")/setup.sh"

make_tavio_state "$work/tavio-empty" ""
make_peer_state "$work/peer-empty"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# peer_add_folder FOLDER FILES: prints rows_ms and shown_ms of one run of the peer; no
# shown_ms when it had not read every length within a minute.
peer_add_folder() {
  local folder=$1 files=$2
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

# add_folder NAME FOLDER: runs both players on FOLDER, filed under tavio-NAME and peer-NAME.
add_folder() {
  local name=$1 folder=$2 files
  files=$(find "$folder" -name '*.mp3' | wc -l)
  for ((i = 1; i <= runs; i++)); do
    "$build/bench/add-folder-probe" "$(fresh_copy "$work/tavio-empty")" "$folder" "$files" | record "tavio-$name" ||
      echo "run $i of Tavio, $name files, failed" >&2
    peer_add_folder "$folder" "$files" | record "peer-$name"
  done
}
add_folder 2k "$fixtures/folder"
add_folder 20k "$fixtures/folder20k"

# table NAME FILES SHOWN_TARGET SHOWN_CONDITION GAP_TARGET GAP_CONDITION: the
# table of one folder; the conditions compare $t and $a (Tavio's and
# Audacious's times) and $g (the longest wait).
table() {
  local name=$1 files=$2 shown_target=$3 condition=$4 gap_target=$5 gap_condition=$6 t a g timed
  t=$(median "tavio-$name" shown_ms) a=$(median "peer-$name" shown_ms)
  timed=$(median "tavio-$name" timed_rows) g=$(median "tavio-$name" longest_gap_ms)
  table_header "adding a folder of $files MP3 files, $runs runs"
  table_row "command -> all rows listed with lengths (ms)" "$(shown "tavio-$name" shown_ms)" "$(shown "peer-$name" shown_ms)" \
    "$shown_target" "$(verdict "$(eval "echo \"$condition\"")") $(ratio "$t" "$a")x"
  table_row "  command -> all rows listed, any length (ms)" "" "$(median "peer-$name" rows_ms)" "" ""
  table_row "  rows given a length" "$timed" "" "$files" "$(verdict "$timed == $files")"
  table_row "longest wait of the window's event loop (ms)" "$(shown "tavio-$name" longest_gap_ms)" "" \
    "$gap_target: answering" "$(verdict "$(eval "echo \"$gap_condition\"")")"
  table_row "CPU used, all threads (ms)" "$(median "tavio-$name" cpu_ms)" "" "" ""
  table_row "  of it on the UI thread (ms)" "$(median "tavio-$name" ui_cpu_ms)" "" "" ""
}
table 2k 2000 "< 3000" '$t < 3000' "<= 100" '$g <= 100'
table 20k 20000 "<= 0.5x Audacious" '$t <= 0.5 * $a' "< 50" '$g < 50'
