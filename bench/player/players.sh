# Sourced by the player benchmarks: how each player is prepared and started.
# Both start from a prepared state that is copied afresh for every run, so
# every run finds the same files: Tavio a run directory (its program, Bin/
# with seeded settings and a local playlist), the peer a configuration folder
# made by a first session of its own (plugin registry, imported playlist).
# Needs $build (the optimised build folder) and $work (a scratch folder).

# make_tavio_state DEST PLAYLIST [SECTION KEY VALUE]...
# PLAYLIST is the local playlist file to install ("" for an empty list); the
# triples are config.ini keys written after the first-start seeding.
make_tavio_state() {
  local dest=$1 playlist=$2
  shift 2
  rm -rf "$dest"
  mkdir -p "$dest"
  cp "$build/tavio" "$build"/tavio-*.so "$build/tavio-web" "$dest/"
  cp -r "$build/Bin" "$dest/"
  "$build/bench/seed-run-directory" "$dest" "$@"
  if [ -n "$playlist" ]; then cp "$playlist" "$dest/Bin/config/My Music.data"; else : >"$dest/Bin/config/My Music.data"; fi
}

# make_peer_state DEST [M3U]: runs the peer once with DEST as its
# configuration folder, lets it import M3U and read every entry's length,
# and shuts it down cleanly so that it saves the playlist with them.
make_peer_state() {
  local dest=$1 list=${2:-}
  rm -rf "$dest"
  mkdir -p "$dest"
  XDG_CONFIG_HOME=$dest audacious -Q ${list:+-e "$list"} >"$dest.log" 2>&1 &
  local pid=$! entries=0 last=0
  [ -n "$list" ] && entries=$(wc -l <"$list")
  # Two minutes, and a little longer per entry for a long list.
  for _ in $(seq $((1200 + entries / 20))); do
    if [ "$(audtool playlist-length 2>/dev/null)" = "$entries" ]; then
      # Entries are scanned in list order by a few threads: once the last has
      # its length, the others have theirs or are about to.
      ((entries == 0)) && break
      last=$(audtool playlist-song-length-seconds "$entries" 2>/dev/null || echo 0)
      ((last > 0)) && break
    fi
    sleep 0.1
  done
  sleep 2
  audtool shutdown
  wait "$pid"
  if ((entries > 0)) && [ "$(cat "$dest"/audacious/playlists/*.audpl | grep -c '^length=')" != "$entries" ]; then
    echo "the peer player did not read every entry of $list" >&2
    return 1
  fi
}

# fresh_copy STATE → prints a new copy's path, the one run folder of $work.
fresh_copy() {
  rm -rf "$work/run"
  cp -a "$1" "$work/run"
  echo "$work/run"
}

# player_command PLAYER RUN [ARG...]: sets the array "command" to what starts
# PLAYER (tavio or peer) from RUN, a fresh copy of one of its prepared states.
player_command() {
  local player=$1 run=$2
  shift 2
  case $player in
    tavio) command=("$run/tavio" "$@") ;;
    peer) command=(env "XDG_CONFIG_HOME=$run" audacious -Q "$@") ;;
  esac
}
