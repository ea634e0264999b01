# Sourced by the scripts that drive the web music window in a real run of the
# built player under Xvfb (web-screenshots.sh, web-typing-check.sh): a copy of
# the player, a local site shaped like the music site (python's http.server
# on 127.0.0.1, its requests logged in $work/site.log), follow mode on and
# every online service pointing at the site. The caller writes the site's
# pages into $work/site, then calls web_start_player and web_open_window; the
# main window sits at (100, 100), the web music window glued to its right.
#
# Needs: build (the build folder). Sets: work, site, display, DISPLAY.
set -euo pipefail
work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
pids=()
web_session_end() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap web_session_end EXIT
mkdir -p "$work/run/Bin/Res" "$work/run/Bin/config" "$work/site"
cp "$build/tavio" "$build"/tavio-*.so "$build/tavio-web" "$work/run/"
cp "$build"/Bin/Res/{Default.rdb,Skin.rdb,skin.png,1.png} "$work/run/Bin/Res/"

port=$((20000 + RANDOM % 20000))
site="http://127.0.0.1:$port"
(cd "$work/site" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>"$work/site.log") &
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

at() { echo $((100 + $1)) $((100 + $2)); }  # a point of the main window
web_at() { echo $((100 + 371 - 10 + $1)) $((100 + $2)); }  # a point of the web music window

# A first start seeds the settings; then follow mode goes on and every online service is the local site.
web_start_player() {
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
}

# The "乐库" tab opens the web music window.
web_open_window() {
  xdotool mousemove $(at 33 373) sleep 0.3 click 1 sleep 0.3
  for _ in $(seq 300); do xdotool search --onlyvisible --name "音乐馆" >/dev/null 2>&1 && break; sleep 0.1; done
}
