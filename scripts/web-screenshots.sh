#!/usr/bin/env bash
# The web music window in a real run of the built player under Xvfb: a local
# site shaped like the music site (python's http.server on 127.0.0.1), follow
# mode on, the "乐库" tab opens the window glued to the main window's right
# edge; a click on a song link plays it and adds it to the online list.
#
# The screen is captured with ffmpeg's x11grab: the web engine draws the page
# itself, and an X server without a compositor shows the main window's
# translucent corners as black.
#
# usage: scripts/web-screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
out=$(realpath -m "${2:-$build/screenshots/web}")
source scripts/web-session.sh
mkdir -p "$out" "$work/site/fc" "$work/site/songs"
ffmpeg -v error -f lavfi -i "sine=f=440:d=30" -ac 2 -c:a libmp3lame -b:a 64k "$work/site/songs/1.mp3"
cat > "$work/site/index.html" <<HTML
<!DOCTYPE html><html><head><meta charset="utf-8"><title>音乐站</title>
<style>body{font-family:sans-serif;background:#f4f7fb;margin:0}h1{background:#2a7ae2;color:#fff;margin:0;padding:14px}
li{padding:8px 14px;font-size:18px}a{color:#1a4fa0}</style></head><body>
<h1>原创音乐 · 本周推荐</h1><ul>
<li><a id="song" href="/fc/1.html">夜空中最亮的星 - 逃跑计划</a></li>
<li><a href="/yc/2.html">平凡之路 - 朴树</a></li>
<li><a href="/fm/1.html">电台：深夜歌单（整列表）</a></li>
<li><a href="http://localhost:$port/away.html">友情链接（外站）</a></li></ul></body></html>
HTML
cat > "$work/site/fc/1.html" <<HTML
<html><head><meta charset="utf-8"></head><body><div class="info"><b>原创</b><h1>夜空中最亮的星</h1></div>
<em>演唱：</em><strong><a href="/u/1" target="_blank">逃跑计划</a></strong><br />
<script>var player = { file: "$site/songs/1.mp3" };</script></body></html>
HTML
web_start_player
shoot() { ffmpeg -v error -y -f x11grab -video_size 1280x800 -i "$display" -frames:v 1 "$out/$1.png"; }

web_open_window
xdotool mousemove $(at 600 400) sleep 5
shoot web-window-index
# The song link: the window's browser starts at (24, 64); the link is the first list item.
xdotool mousemove $(web_at $((24 + 80)) $((64 + 100))) sleep 0.3 click 1 sleep 4
xdotool mousemove $(at 33 90) sleep 0.3 click 1 sleep 0.3   # tab of the online list
xdotool mousemove $(at 600 400) sleep 1
shoot web-window-song-playing
cp "$work/player.log" "$out/player.log"
echo "screenshots in $out:"
ls "$out"
