#!/usr/bin/env bash
# Tries the Debian package in a clean Debian 12 system: installs it with apt
# into a fresh copy of a minimal bookworm chroot, checks that every library
# the programs and modules link is there, runs tavio-tool on songs made for
# the purpose, and starts the player under Xvfb as an ordinary user for a
# few seconds. Prints the installed sizes, the package's dependencies and
# what each check saw.
#
#   scripts/try-deb-in-chroot.sh [PACKAGE.deb]   (as root; default: the newest build/package/tavio_*.deb)
#
# The bootstrapped system and the downloaded packages are kept in
# build/chroot/, so a second run only copies the system and installs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "try-deb-in-chroot: needs root (debootstrap, chroot, mount)" >&2; exit 2; }

deb=${1:-$(ls -t build/package/tavio_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || { echo "try-deb-in-chroot: no package; build one with scripts/package-deb.sh" >&2; exit 2; }
scripts/install-deps.sh package

cache=$PWD/build/chroot
base=$cache/bookworm
work=$cache/work
archives=$cache/apt-archives
mirror=http://deb.debian.org/debian

in_chroot() { chroot "$work" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }

mounted=()
player_pid=
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

mount_in_work() {  # mount_in_work TARGET MOUNT-ARGS...
  mkdir -p "$work$1"
  mount "${@:2}" "$work$1"
  mounted+=("$work$1")
}

# The clean system, made once: a minimal bookworm with its updates.
if [ ! -f "$base/.complete" ]; then
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror"
  cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  chroot "$base" apt-get update
  DEBIAN_FRONTEND=noninteractive chroot "$base" apt-get -y upgrade
  chroot "$base" apt-get clean
  touch "$base/.complete"
fi

# A fresh copy for every run, so what one run installs never helps the next.
if [ -d "$work" ]; then
  grep -q " $work/" /proc/mounts && { echo "try-deb-in-chroot: $work is still mounted" >&2; exit 1; }
  rm -rf "$work"
fi
cp -a "$base" "$work"
cp /etc/resolv.conf "$work/etc/resolv.conf"
# A throwaway system: dpkg need not wait for each file to reach the disk.
echo force-unsafe-io >"$work/etc/dpkg/dpkg.cfg.d/unsafe-io"
mkdir -p "$archives/partial"
mount_in_work /proc -t proc proc
mount_in_work /sys -t sysfs sysfs
mount_in_work /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in_work /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
ln -sf pts/ptmx "$work/dev/ptmx"
mount_in_work /var/cache/apt/archives --bind "$archives"

# Two short tagged songs, made here and copied in (the chroot has no encoder).
songs=$(mktemp -d)
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=3" -ac 2 -ar 44100 -b:a 128k \
  -metadata title="Test Tone" -metadata artist="Tavio Check" -metadata album="Chroot" "$songs/tone.mp3"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=660:duration=20" -ac 2 -ar 44100 \
  -metadata title="测试音" -metadata artist="检查" "$songs/tone.flac"
mkdir -p "$work/srv/songs"
cp "$songs"/* "$work/srv/songs/"
chmod -R a+rX "$work/srv/songs"
rm -rf "$songs"

package=$(basename "$deb")
cp "$deb" "$work/tmp/$package"
disk_used() { (cd "$work" && du -skx --exclude=./var/cache/apt/archives . | cut -f1); }
package_count() { in_chroot dpkg-query -W -f='${Package}\n' | wc -l; }
used_before=$(disk_used)
packages_before=$(package_count)
echo "== apt-get install ./$package"
in_chroot env DEBIAN_FRONTEND=noninteractive sh -c "cd /tmp && apt-get install -y ./$package" 2>&1 |
  grep -E '^(After this operation|Setting up tavio|E:|W:)' || true
in_chroot dpkg-query -W -f='${Status}\n' tavio | grep -q 'install ok installed'
used_after=$(disk_used)

status=0
check() {  # check NAME COMMAND...: runs the command, prints its result
  local output
  if output=$("${@:2}" 2>&1); then
    printf '[ok]   %s\n' "$1"
  else
    printf '[FAIL] %s\n' "$1"
    status=1
  fi
  [ -z "$output" ] || printf '%s\n' "$output" | sed 's/^/         /'
}

echo "== the package"
in_chroot dpkg-query -W -f='Version: ${Version}\nInstalled-Size: ${Installed-Size} KiB\nDepends: ${Depends}\nRecommends: ${Recommends}\n' tavio
echo "Packages: $packages_before in the clean system, $(package_count) with tavio and what it pulled in"
echo "Disk used by the package and everything it pulled in: $(((used_after - used_before) / 1024)) MiB"

echo "== checks"
check "no library missing for the programs and modules" \
  in_chroot sh -c '! ldd /usr/lib/tavio/tavio /usr/lib/tavio/tavio-tool /usr/lib/tavio/*.so | grep "not found"'
check "tavio-tool help" in_chroot tavio-tool help
check "tavio-tool tags (MP3 and FLAC)" in_chroot sh -c \
  'tavio-tool tags /srv/songs/tone.mp3 /srv/songs/tone.flac | cut -c1-170 | tee /dev/stderr | grep -c "\"ok\":true" | grep -qx 2'
check "tavio-tool duration" in_chroot sh -c \
  'tavio-tool duration /srv/songs/tone.mp3 /srv/songs/tone.flac | tee /dev/stderr | tr "\n" " " | grep -qx "00:03 00:20 "'
check "tavio-tool play through the null output" in_chroot tavio-tool play /srv/songs/tone.mp3 --seconds 2 --null
check "manual pages" in_chroot sh -c 'ls /usr/share/man/man1/tavio.1.gz /usr/share/man/man1/tavio-tool.1.gz'

# The player, started as an ordinary user: the installed folder is not
# writable, so it makes its run directory in the user's data folder.
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xvfb xauth >/dev/null
in_chroot useradd --create-home listener 2>/dev/null || true
as_listener() { in_chroot runuser -u listener -- env HOME=/home/listener "$@"; }
check "the player paints its first frame and quits (--quit-after-first-frame)" \
  as_listener timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" tavio --quit-after-first-frame

frames=/home/listener/frames
as_listener sh -c "rm -rf /tmp/player.pid $frames; mkdir -p $frames"
log=$work/tmp/player.log
as_listener sh -c "cd /home/listener && TAVIO_FRAME_DUMP=$frames xvfb-run -a -s '-screen 0 1280x800x24' \
  sh -c 'echo \$\$ >/tmp/player.pid; exec tavio /srv/songs/tone.flac'" >"$log" 2>&1 &
xvfb_run_pid=$!
for _ in $(seq 100); do [ -s "$work/tmp/player.pid" ] && break; sleep 0.1; done
player_pid=$(cat "$work/tmp/player.pid" 2>/dev/null || true)
sleep 6
alive() { [ -n "$player_pid" ] && kill -0 "$player_pid" 2>/dev/null; }
check "the player with a song is still running after 6 s" alive
if alive; then
  kill -USR1 "$player_pid"
  sleep 1
fi
run_dir=/home/listener/.local/share/tavio
check "its run directory was seeded from the installed files" \
  in_chroot sh -c "ls $run_dir/Bin/Res/Default.rdb $run_dir/Bin/Res/Skin.rdb && ls $run_dir/Bin/config"
check "it left the installed folder alone" in_chroot sh -c '! ls /usr/lib/tavio/Bin/config 2>/dev/null'
if alive; then kill "$player_pid"; fi
player_pid=
wait "$xvfb_run_pid" 2>/dev/null || true
echo "== the player's output"
sed 's/^/         /' "$log"
frame=$(ls "$work$frames"/*.png 2>/dev/null | head -n 1 || true)
if [ -n "$frame" ]; then
  cp "$frame" "$cache/player-frame.png"
  echo "The player's window as it drew it: $cache/player-frame.png"
else
  echo "[FAIL] the player wrote no frame on SIGUSR1"
  status=1
fi
exit $status
