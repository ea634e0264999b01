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
work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out" "$work/run/Bin/Res" "$work/run/Bin/config" "$work/site/fc" "$work/site/songs"
cp "$build/tavio" "$build/tavio-decoders.so" "$build/tavio-web" "$work/run/"
cp "$build"/Bin/Res/{Default.rdb,Skin.rdb,skin.png,1.png} "$work/run/Bin/Res/"

port=$((20000 + RANDOM % 20000))
site="http://127.0.0.1:$port"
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
(cd "$work/site" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
pids+=($!)

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Xvfb has no GPU: the web engine draws its pages in software.
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
unset PULSE_SERVER
# A private runtime folder: the player's one-per-user channel must not reach another running player.
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR=$work/xdg
# A first start seeds the settings; then follow mode goes on and every online service is the local site.
"$work/run/tavio" --quit-after-first-frame > "$work/seed.log" 2>&1
python3 - "$work/run/Bin/config/config.ini" "$site" <<'PY'
import configparser, sys
path, site = sys.argv[1], sys.argv[2]
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(path, encoding="gb18030")
ini.setdefault("核心配置", {})
ini["核心配置"]["跟随窗口"] = "真"
ini["在线服务"] = {key: site for key in ("音乐网站", "歌词服务器", "歌手头像接口", "音乐搜索", "开放歌词库")}
with open(path, "w", encoding="gb18030", newline="\r\n") as out:
    ini.write(out, space_around_delimiters=False)
PY
"$work/run/tavio" > "$work/player.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool search --name "Tavio 2014" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1.5

at() { echo $((100 + $1)) $((100 + $2)); }  # the main window sits at (100, 100)
shoot() { ffmpeg -v error -y -f x11grab -video_size 1280x800 -i "$display" -frames:v 1 "$out/$1.png"; }

xdotool mousemove $(at 33 373) sleep 0.3 click 1 sleep 0.3   # tab "乐库"
for _ in $(seq 300); do xdotool search --onlyvisible --name "音乐馆" >/dev/null 2>&1 && break; sleep 0.1; done
xdotool mousemove $(at 600 400) sleep 5
shoot web-window-index
# The song link: the window's browser starts at (24, 64); the link is the first list item.
xdotool mousemove $((100 + 371 - 10 + 24 + 80)) $((100 + 64 + 100)) sleep 0.3 click 1 sleep 4
xdotool mousemove $(at 33 90) sleep 0.3 click 1 sleep 0.3   # tab of the online list
xdotool mousemove $(at 600 400) sleep 1
shoot web-window-song-playing
cp "$work/player.log" "$out/player.log"
echo "screenshots in $out:"
ls "$out"
