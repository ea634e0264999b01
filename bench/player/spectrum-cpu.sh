#!/usr/bin/env bash
# What a visible spectrum costs while a song plays, and what the lyrics view
# costs: Tavio on page 2 (the spectrum) and on page 3 (the scrolling lyrics)
# against the same player on page 1 (the list), and Audacious (Qt interface)
# with its spectrum analyser window against Audacious without it. All play
# the same 40 s MP3 into the session's null sink; after 5 s of settling the
# CPU of the player's threads over the next 20 s is counted. The rounds
# interleave the seven kinds of run, and what a view adds is taken round by
# round, so both players' figures meet the same machine load.
#
# Two more kinds of run set a yardstick for each view: repaint-floor, a bare Qt
# window of the main window's size that repaints one view's region with a
# plain fill as often as that view draws: the spectrum's once per refresh of
# a 60 Hz screen (every 17 ms, whatever its tick), the lyrics' 10 times a second (the
# fixture's text moves a pixel every 100 ms). That is what the toolkit and the
# X server cost for those frames before any drawing of the player's own.
#
# Without a window manager the analyser window opens at the origin under the
# peer's main window; it is moved beside it, given about the size of Tavio's
# spectrum view, and checked to be viewable and clear of the main window.
source "$(dirname "$0")/setup.sh"
seconds=20
settle=5

for page in 1 2 3; do
  make_tavio_state "$work/tavio-page$page" "$song_list" 全局配置 列表选中ID 1 全局配置 列表界面 $page \
    歌词配置 自动下载歌词 假 歌词配置 获取歌手头像及专辑 假
done
make_peer_state "$work/peer-empty"
rm -rf "$work/peer-spectrum"
cp -a "$work/peer-empty" "$work/peer-spectrum"
registry=$work/peer-spectrum/audacious/plugin-registry
awk '/^[a-z]+ \//{ block = ($0 ~ /Visualization\/qt-spectrum\.so$/) } { print (block && $0 == "enabled 0") ? "enabled 1" : $0 }' \
  "$registry" >"$registry.new" && mv "$registry.new" "$registry"

# The size of Tavio's spectrum view in its main window of 371 x 688 (the window's width less 100, by 90).
spectrum_width=271 spectrum_height=90

# The views' places in that window, as the main window lays them out.
floor_spectrum=("$build/bench/repaint-floor" 371 688 62 $((688 - 290)) $spectrum_width $spectrum_height 17)
floor_lyrics=("$build/bench/repaint-floor" 371 688 62 55 $((371 - 70)) $((688 - 250)) 100)

# place_analyser: waits for the peer's analyser window, moves it beside the
# main window at Tavio's view size and records whether it is viewable and
# clear of the main window (1) or not (0).
place_analyser() {
  local window main
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Spectrum Analyzer$' | head -1) || true
  # The main window's title ends in the player's name (after the song's, once it plays).
  main=$(xdotool search --onlyvisible --name '(^| - )Audacious$' 2>/dev/null | head -1) || true
  [ -n "$window" ] && [ -n "$main" ] || { echo "analyser_clear=0"; return; }
  xdotool windowsize "$window" $spectrum_width $spectrum_height windowmove "$window" 900 100
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/main_/')"
  eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/view_/')"
  local viewable=0
  xwininfo -id "$window" | grep -q 'Map State: IsViewable' && viewable=1
  echo "analyser_width=$view_WIDTH"
  echo "analyser_height=$view_HEIGHT"
  awk -v v=$viewable -v mx=$main_X -v my=$main_Y -v mw=$main_WIDTH -v mh=$main_HEIGHT \
    -v x=$view_X -v y=$view_Y -v w=$view_WIDTH -v h=$view_HEIGHT \
    'BEGIN { apart = x >= mx + mw || x + w <= mx || y >= my + mh || y + h <= my; print "analyser_clear=" (v && apart ? 1 : 0) }'
}

# measure LABEL: runs "command" through the probe; for the analyser run,
# places the window while the probe lets the player settle.
measure() {
  "$probe" --settle $settle --cpu $seconds --server "$server_pid" -- "${command[@]}" >"$work/probe.out" &
  local pid=$!
  [ "$1" = peer-spectrum ] && place_analyser | record "$1"
  wait "$pid" || echo "a run of $1 failed" >&2
  record "$1" <"$work/probe.out"
}

for ((i = 1; i <= runs; i++)); do
  for page in 1 2 3; do
    player_command tavio "$(fresh_copy "$work/tavio-page$page")"
    measure tavio-page$page
  done
  for kind in empty spectrum; do
    player_command peer "$(fresh_copy "$work/peer-$kind")" "$fixtures/song.mp3"
    measure peer-$kind
  done
  command=("${floor_spectrum[@]}")
  measure floor-spectrum
  command=("${floor_lyrics[@]}")
  measure floor-lyrics
done

# added VIEW BASE LABEL: files, round by round, VIEW's CPU minus BASE's under LABEL.
added() {
  paste -d' ' <(awk -v l="$1" '$1 == l && $2 == "cpu_ms" { print $3 }' "$results") \
    <(awk -v l="$2" '$1 == l && $2 == "cpu_ms" { print $3 }' "$results") |
    awk -v l="$3" 'NF == 2 { print l, "added_ms", $1 - $2 }' >>"$results"
}
added tavio-page2 tavio-page1 tavio-spectrum
added tavio-page3 tavio-page1 tavio-lyrics
added peer-spectrum peer-empty peer-spectrum-added

table_header "what a visible view adds while playing, $runs rounds of $seconds s"
table_row "CPU, list only / no analyser (ms)" "$(shown tavio-page1 cpu_ms)" "$(shown peer-empty cpu_ms)" "" ""
table_row "CPU, spectrum visible (ms)" "$(shown tavio-page2 cpu_ms)" "$(shown peer-spectrum cpu_ms)" "" ""
t=$(median tavio-spectrum added_ms) a=$(median peer-spectrum-added added_ms)
clear=$(spread peer-spectrum analyser_clear | cut -d- -f1)
table_row "spectrum adds, per round (ms)" "$(shown tavio-spectrum added_ms)" "$(shown peer-spectrum-added added_ms)" \
  "<= 0.5x Audacious" "$(verdict "$t <= 0.5 * $a && $clear == 1")"
table_row "  as a share of one core (%)" "$(calc "$t / $seconds / 10")" "$(calc "$a / $seconds / 10")" "" ""
table_row "  bare Qt window, same region, a frame per 17 ms (ms)" "$(shown floor-spectrum cpu_ms)" "" "" ""
table_row "  analyser window viewable, clear of main" "" "$(shown peer-spectrum analyser_clear)" "1 in every run" \
  "$(verdict "$clear == 1")"
table_row "  view size (px)" "${spectrum_width}x$spectrum_height" \
  "$(median peer-spectrum analyser_width)x$(median peer-spectrum analyser_height)" "similar" ""
l=$(median tavio-lyrics added_ms)
table_row "CPU, lyrics view visible (ms)" "$(shown tavio-page3 cpu_ms)" "" "" ""
table_row "lyrics view adds, per round (ms)" "$(shown tavio-lyrics added_ms)" "" "" ""
table_row "  as a share of one core (%)" "$(calc "$l / $seconds / 10")" "" "<= 0.5" "$(verdict "$l / $seconds / 10 <= 0.5")"
table_row "  bare Qt window, same region, 10 frames/s (%)" "$(calc "$(median floor-lyrics cpu_ms) / $seconds / 10")" "" "" ""
table_row "sound server, list / spectrum (ms)" "$(median tavio-page1 server_ms) / $(median tavio-page2 server_ms)" \
  "$(median peer-empty server_ms) / $(median peer-spectrum server_ms)" "" ""
