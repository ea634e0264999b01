#!/usr/bin/env bash
# A real run of the built player under Xvfb: a run directory with the packs,
# a local playlist of 20 generated songs with tags (the first a FLAC file
# with a cover picture and bilingual lyrics in its tags, the others MP3),
# a double click that plays the first song, and pictures of pages 1 to 4 and
# of the local menu while it plays; then the caption's skin button opens "更改外观" (a picture of each of its
# pages), the main menu's "系统设置" (key S) opens "设置" (a picture of each
# page), the main menu itself (where "本地关联" shows whether it is set) and its
# "定时关机" the sleep timer, and its "关于程序" (key A) the about window.
#
# The pictures come from the player itself (TAVIO_FRAME_DUMP and SIGUSR1):
# a capture of an X server without a compositor would lose the alpha.
#
# usage: scripts/screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
out=$(realpath -m "${2:-$build/screenshots/xvfb}")
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
xvfb_pid=""
player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out" "$work/run/Bin/Res" "$work/run/Bin/config" "$work/music"
cp "$build/tavio" "$build"/tavio-*.so "$work/run/"
cp "$build"/Bin/Res/{Default.rdb,Skin.rdb,skin.png,1.png} "$work/run/Bin/Res/"

# Twenty songs of 40 seconds with ID3v2 tags; the first carries a cover.
titles=(晴天 "Someone Like You" 十年 红豆 Yellow 江南 "Fix You" 后来 "Hotel California" 小幸运
        "Viva la Vida" 稻香 "Let It Be" 夜曲 "Shape of You" 光年之外 Imagine 七里香 "Hey Jude" 平凡之路)
artists=(周杰伦 Adele 陈奕迅 王菲 Coldplay 林俊杰 Coldplay 刘若英 Eagles 田馥甄
         Coldplay 周杰伦 "The Beatles" 周杰伦 "Ed Sheeran" 邓紫棋 "John Lennon" 周杰伦 "The Beatles" 朴树)
ffmpeg -v error -f lavfi -i "mandelbrot=s=240x240:end_pts=1" -frames:v 1 "$work/cover.png"
playlist="$work/playlist.txt"
: > "$playlist"
# Lyrics as taggers embed them today: each line with its translation under the same time.
lyrics=$'[ti:晴天]\n[ar:周杰伦]'
lines=("00.50|故事的小黄花|The little yellow flowers of the story" "03.00|从出生那年就飘着|have drifted since the year I was born"
       "05.50|童年的荡秋千|The swing of my childhood" "08.00|随记忆一直晃到现在|sways with memory until today"
       "10.50|Re So So Si Do Si La|" "13.00|So La Si Si Si Si La Si La So|"
       "15.50|吹着前奏望着天空|Playing the prelude, looking at the sky" "18.00|我想起花瓣试着掉落|I remember the petals trying to fall"
       "20.50|为你翘课的那一天|The day I skipped class for you" "23.00|花落的那一天|The day the flowers fell"
       "25.50|教室的那一间|That classroom" "28.00|我怎么看不见|Why can I not see"
       "30.50|消失的下雨天|the rainy day that vanished" "33.00|我好想再淋一遍|I want to be caught in that rain again")
for line in "${lines[@]}"; do
  IFS="|" read -r stamp text translation <<< "$line"
  lyrics+=$'\n'"[00:$stamp]$text"
  [ -n "$translation" ] && lyrics+=$'\n'"[00:$stamp]$translation"
done
for i in $(seq 0 19); do
  # A tone over pink noise, so the spectrum has something to show in every band.
  inputs=(-f lavfi -i "sine=f=$((220 + 40 * i)):d=40" -f lavfi -i "anoisesrc=c=pink:a=0.25:d=40")
  maps=(-filter_complex "[0:a][1:a]amix=inputs=2[a]" -map "[a]")
  if [ "$i" = 0 ]; then
    file="$work/music/01 ${titles[0]}.flac"
    inputs+=(-i "$work/cover.png")
    maps+=(-map 2:v -c:v png -disposition:v attached_pic -c:a flac -metadata album=叶惠美 -metadata lyrics="$lyrics")
  else
    file="$work/music/$(printf '%02d' $((i + 1))) ${titles[$i]}.mp3"
    maps+=(-c:a libmp3lame -b:a 64k -id3v2_version 3)
  fi
  ffmpeg -v error "${inputs[@]}" "${maps[@]}" -ac 2 -metadata title="${titles[$i]}" -metadata artist="${artists[$i]}" "$file"
  name=$(basename "$file")
  printf '%s|00:40|%s\r\n' "${name%.*}" "$file" >> "$playlist"
done
iconv -f UTF-8 -t GB18030 "$playlist" > "$work/run/Bin/config/My Music.data"

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# No sound server here: the player falls back to its null output, in real time.
export TAVIO_FRAME_DUMP="$work/frames" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
unset PULSE_SERVER
"$work/run/tavio" > "$work/player.log" 2>&1 &
player_pid=$!
for _ in $(seq 100); do xdotool search --name "Tavio 2014" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1.5

# Window-relative clicks: the window sits at (100, 100).
at() { echo $((100 + $1)) $((100 + $2)); }
frame=0
shoot() {
  frame=$((frame + 1))
  kill -USR1 "$player_pid"
  local file
  file=$(printf '%s/frame-%03d.png' "$TAVIO_FRAME_DUMP" "$frame")
  # The player writes the file in place: wait for the PNG's closing chunk.
  for _ in $(seq 100); do [ -s "$file" ] && tail -c 8 "$file" | grep -q IEND && break; sleep 0.1; done
  cp "$file" "$out/$1.png"
}
click_tab() {  # the middle of a tab button
  xdotool mousemove $(at 33 "$1") sleep 0.2 click 1 sleep 0.2
  xdotool mousemove $(at 200 20) sleep 0.5
}

xdotool mousemove $(at 200 80) sleep 0.3 click --repeat 2 --delay 80 1  # double click on row 1
xdotool mousemove $(at 200 230) sleep 0.3 click 1                      # select row 4
xdotool mousemove $(at 200 330) sleep 4                                 # hover row 6
shoot page1-local
click_tab 233; sleep 1; shoot page2-spectrum
click_tab 303; sleep 2; shoot page3-lyrics
click_tab 90;  sleep 0.5; shoot page4-online
click_tab 160
xdotool mousemove $(at 200 180) sleep 0.3 click 3 sleep 0.8             # right click on row 3
shoot local-menu
xdotool key Escape
sleep 0.5

# A secondary window's top-left corner on the screen, found by its title.
origin() {
  local id=""
  for _ in $(seq 50); do id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && break; sleep 0.1; done
  xdotool getwindowgeometry "$id" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}
in_window() { echo $(($1 + $3)) $(($2 + $4)); }  # origin x y, then offsets

xdotool mousemove $(at 258 13) sleep 0.3 click 1 sleep 1.5              # the caption's skin button
read -r ax ay < <(origin "更改外观")
for page in 1 2 3 4; do
  xdotool mousemove $(in_window "$ax" "$ay" $((51 + 91 * (page - 1))) 45) sleep 0.2 click 1 sleep 0.2
  xdotool mousemove $(in_window "$ax" "$ay" 700 440) sleep 0.8
  shoot "appearance-page$page"
done
xdotool mousemove $(in_window "$ax" "$ay" 740 15) sleep 0.2 click 1 sleep 0.8   # its close button

xdotool mousemove $(at 286 13) sleep 0.3 click 1 sleep 0.6 key s sleep 1.5  # main menu, "系统设置"
read -r sx sy < <(origin "设置")
xdotool mousemove $(in_window "$sx" "$sy" 600 300) sleep 0.3
for page in 1 2 3 4 5 6 7 0; do  # Ctrl+Tab steps through the pages, wrapping
  shoot "settings-page$page"
  xdotool key ctrl+Tab sleep 0.6
done
xdotool mousemove $(in_window "$sx" "$sy" 630 458) sleep 0.2 click 1 sleep 1.2   # "取消"

xdotool mousemove $(at 286 13) sleep 0.3 click 1 sleep 0.6 key Up Up sleep 0.5  # main menu, on "定时关机"
shoot main-menu
xdotool key Return sleep 1.5
read -r tx ty < <(origin "定时关机")
xdotool mousemove $(in_window "$tx" "$ty" 200 300) sleep 0.5
shoot sleep-timer
xdotool mousemove $(in_window "$tx" "$ty" 352 15) sleep 0.2 click 1 sleep 0.8   # its close button

xdotool mousemove $(at 286 13) sleep 0.3 click 1 sleep 0.6 key a sleep 1.5  # main menu, "关于程序"
shoot about

kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
player_pid=""
echo "screenshots in $out:"
ls "$out"
