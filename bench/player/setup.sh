# Sourced first by every player benchmark: paths, fixtures, the private
# session and the result file. Settings from the environment:
#   BUILD  the optimised build folder holding tavio and bench/ (build/release)
#   RUNS   measured runs per player and case (5); medians are reported
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${BUILD:-$here/../../build/release}" && pwd)
work=$build/player-bench
runs=${RUNS:-5}
source "$here/session.sh"
source "$here/players.sh"
source "$here/report.sh"

for tool in audacious audtool Xvfb pulseaudio dbus-daemon ffmpeg; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/install-deps.sh bench" >&2; exit 1; }
done
[ -x "$build/tavio" ] && [ -x "$build/bench/player-probe" ] ||
  { echo "build Tavio with -DTAVIO_BENCH=ON in $build first (scripts/bench.sh player)" >&2; exit 1; }

"$here/fixtures.sh" "$work/fixtures"
fixtures=$work/fixtures
# The local playlist of the cases that play a song: the fixture song alone.
song_list=$work/song.data
printf '%s|00:40|%s\r\n' song "$fixtures/song.mp3" >"$song_list"
# Every measurement of the last run of each benchmark stays here for a look at the spread.
results=$work/results-$(basename "$0" .sh).txt
: >"$results"
start_session "$work/session"
trap stop_session EXIT
probe=$build/bench/player-probe
