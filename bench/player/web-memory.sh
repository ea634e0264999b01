#!/usr/bin/env bash
# The web music window's memory given back: Tavio's resident memory, and the
# count and resident memory of the processes it started (the browser and its
# helpers), 5 s after start-up, while the web music window shows a local page
# (python's http.server), and 60 s after the window was closed; then the
# window opens again and must show the page it showed last. The window opens
# by a click on its page button and closes by its close button (xdotool; the
# X server has no window manager, so windows sit where the player puts them).
# The peer has no such window: its column stays empty.
source "$(dirname "$0")/setup.sh"

site_dir=$work/web-site
mkdir -p "$site_dir"
# The start page moves on to a second page by itself: opened again, the window must show that one.
printf '<html><body><h1>start</h1><script>setTimeout(function () { location.href = "/second.html"; }, 300);</script></body></html>' \
  >"$site_dir/index.html"
printf '<html><head><meta charset="utf-8"></head><body><h1>音乐站</h1><p>第二页</p></body></html>' >"$site_dir/second.html"
port=$((20000 + RANDOM % 20000))
(cd "$site_dir" && exec python3 -m http.server "$port" --bind 127.0.0.1 >"$work/web-site.log" 2>&1) &
site_pid=$!
trap 'kill $site_pid 2>/dev/null || true; stop_session' EXIT
make_tavio_state "$work/tavio-web" "" 在线服务 音乐网站 "http://127.0.0.1:$port"

# rss_kb PID: resident memory of a process in kB, 0 once it is gone.
rss_kb() { awk '/^VmRSS:/ { print $2; found = 1 } END { if (!found) print 0 }' /proc/"$1"/status 2>/dev/null || echo 0; }
# descendants PID: the processes PID started, and theirs.
descendants() {
  local pid child
  for pid in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    echo "$pid"
    descendants "$pid"
  done
}
# measure STAGE PID: the player's memory and its helpers' count and memory, as key=value lines.
measure() {
  local helpers=0 helper_kb=0 pid
  for pid in $(descendants "$2"); do
    helpers=$((helpers + 1))
    helper_kb=$((helper_kb + $(rss_kb "$pid")))
  done
  echo "$1_rss_kb=$(rss_kb "$2")"
  echo "$1_helpers=$helpers"
  echo "$1_helper_kb=$helper_kb"
}
# click_in NAME X Y: a click at X,Y of the visible window named NAME.
click_in() {
  local id x y
  id=$(xdotool search --onlyvisible --name "$1" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + $2)) $((Y + $3)) sleep 0.3 click 1
}
wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local tries=$(($1 * 10))
  shift
  for ((t = 0; t < tries; t++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
page_asked() { [ "$(grep -c "GET /$1 " "$work/web-site.log")" -ge "$2" ]; }

one_run() {
  local run pid
  run=$(fresh_copy "$work/tavio-web")
  : >"$work/web-site.log"
  "$run/tavio" >"$work/tavio-web.log" 2>&1 &
  pid=$!
  wait_for 20 xdotool search --onlyvisible --name "Tavio 2014" >/dev/null || return 1
  sleep 5
  measure before "$pid"
  click_in "Tavio 2014" 33 373  # the web music page's button
  wait_for 30 page_asked second.html 1 || return 1
  sleep 10
  measure open "$pid"
  click_in "音乐馆" 722 15  # the window's close button
  sleep 60
  measure closed "$pid"
  click_in "Tavio 2014" 33 373
  if wait_for 30 page_asked second.html 2 && ! page_asked index.html 2; then echo "reopened=1"; else echo "reopened=0"; fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Run 0 warms the page cache and is not counted.
for ((i = 0; i <= runs; i++)); do
  counted=$( ((i > 0)) && echo "" || echo "warm-up-")
  one_run | record "${counted}web" || echo "run $i of the web window failed" >&2
done

mb() { calc "$(median web "$1") / 1024"; }
table_header "web music window's memory, $runs runs"
table_row "player memory before the window opens (MB)" "$(mb before_rss_kb)" "" "" ""
table_row "  while it shows a page: player + helpers (MB)" "$(mb open_rss_kb) + $(mb open_helper_kb)" "" "" ""
table_row "  helper processes while it shows a page" "$(median web open_helpers)" "" "" ""
grown=$(calc "($(median web closed_rss_kb) - $(median web before_rss_kb)) / 1024")
table_row "player memory 60 s after closing (MB)" "$(mb closed_rss_kb) [+$grown]" "" "<= before + 30 MB" \
  "$(verdict "$grown <= 30")"
table_row "  helper processes left 60 s after closing" "$(shown web closed_helpers)" "" "0" \
  "$(verdict "$(awk '$1 == "web" && $2 == "closed_helpers" { m = $3 > m ? $3 : m } END { print m + 0 }' "$results") == 0")"
table_row "  opened again, shows the last page (runs)" "$(awk '$1 == "web" && $2 == "reopened" { s += $3 } END { print s + 0 }' "$results")/$(count web reopened)" "" "all" \
  "$(verdict "$(awk '$1 == "web" && $2 == "reopened" { s += $3 } END { print s + 0 }' "$results") == $(count web reopened)")"
