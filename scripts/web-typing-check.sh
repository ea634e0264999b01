#!/usr/bin/env bash
# Typing into the web music window's page, in a real run of the built player
# under Xvfb (see web-session.sh): the page runs in the browser's own process,
# its window embedded in the player's, so the keyboard focus has to cross
# between the two processes as the user clicks. The page reports each change
# of its two text fields to the local site, whose request log is checked:
#   - a click into a field and typing fills it; Tab moves to the next field;
#   - a click on the window's search box takes the keys back (the page gets
#     none of them, and the search sent holds them);
#   - a click into the page again gives it the keys again;
#   - the window closed and opened again (a new browser process) takes keys.
# An X11 check: the test suite runs offscreen, where nothing is embedded.
#
# usage: scripts/web-typing-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
source scripts/web-session.sh
cat > "$work/site/index.html" <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>音乐站</title></head><body style="margin:0">
<input id="q" style="position:absolute;left:20px;top:20px;width:300px;height:40px;font-size:20px">
<input id="r" style="position:absolute;left:20px;top:100px;width:300px;height:40px;font-size:20px">
<script>
requestAnimationFrame(() => requestAnimationFrame(() => fetch("/shown")));
for (const id of ["q", "r"]) document.getElementById(id).addEventListener("input", e =>
  fetch("/typed?" + id + "=" + encodeURIComponent(e.target.value)));
</script></body></html>
HTML

failures=0
# Waits up to 10 s for a request whose path matches the pattern (grep -E).
requested() {
  for _ in $(seq 100); do
    grep -qE "\"GET $1 HTTP" "$work/site.log" && return 0
    sleep 0.1
  done
  return 1
}
check() {  # name, then the command that must succeed
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
page_shown() {  # the page shown for the nth time
  for _ in $(seq 300); do
    [ "$(grep -c '"GET /shown' "$work/site.log")" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# A field of the page: (20, 20) and (20, 100) in the browser, which starts at (24, 64); a click near
# a field's right end puts the caret after its text.
field_q() { web_at $((24 + 300)) $((64 + 40)); }
field_r() { web_at $((24 + 300)) $((64 + 120)); }
search_box() { web_at 300 46; }
search_button() { web_at 400 46; }
close_button() { web_at 722 15; }

web_start_player
web_open_window
check "the page shows" page_shown 1
# A click right as the page first shows is at times lost inside the engine
# (seen under Xvfb: the press reaches the browser's window, the page never
# hears of it, the keys after it do arrive), so the user's first click waits a little.
sleep 1

xdotool mousemove $(field_q) sleep 0.3 click 1 sleep 0.3 type --delay 60 hello
check "typing into a field of the page" requested '/typed\?q=hello'
xdotool key Tab sleep 0.3 type --delay 60 xy
check "Tab moves to the page's next field" requested '/typed\?r=xy'

xdotool mousemove $(search_box) sleep 0.3 click 1 sleep 0.3 type --delay 60 abc
xdotool mousemove $(field_q) sleep 0.3 click 1 sleep 0.3 type --delay 60 zz
check "a click into the page after the search box gives it the keys again" requested '/typed\?q=hellozz'
check "the keys typed into the search box stay out of the page" eval '! grep -q "typed?.*abc" "$work/site.log"'

xdotool mousemove $(close_button) sleep 0.3 click 1 sleep 1
web_open_window
check "the page shows in the window opened again" page_shown 2
sleep 1
xdotool mousemove $(field_q) sleep 0.3 click 1 sleep 0.3 type --delay 60 again
check "typing into the page of the window opened again" requested '/typed\?q=again'
xdotool mousemove $(search_box) sleep 0.3 click 1 sleep 0.3 type --delay 60 d
xdotool mousemove $(search_button) sleep 0.3 click 1
check "the search box takes the keys in the window opened again" requested '/sfc\.aspx\?key=[^ ]*abcd'

if [ "$failures" -gt 0 ]; then
  echo "--- the site's requests:"
  grep -o '"GET [^"]*' "$work/site.log" || true
  echo "--- the player's output (last lines):"
  tail -n 30 "$work/player.log"
  exit 1
fi
echo "typing into the web music window's page works"
