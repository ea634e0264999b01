#!/usr/bin/env bash
# Makes the player benchmarks' files in DIR, the same bytes on every run
# (ffmpeg writes no dates, and the noise source has a fixed seed):
#   song.mp3           40 s of music-like sound (pink noise under a chord), 192 kb/s
#   song.lrc           its lyrics, a line every 2 s, found beside it by the player
#   clip.mp3           a 3 s tone, the file behind every list entry
#   folder/            2,000 copies of clip.mp3
#   list/              10,000 hard links to a copy of clip.mp3
#   "My Music.data"    those 10,000 entries as Tavio's local playlist (GB18030, CR LF)
#   list.m3u           the same entries for the peer player (UTF-8)
#   folder20k/         20,000 hard links to a copy of clip.mp3
#   list100k/, list100k.data, list100k.m3u   the same as list/ and its two lists, 100,000 entries
# Names carry Chinese text, as a Chinese user's library does.
# Usage: fixtures.sh DIR   (does nothing when DIR holds this version's files)
set -euo pipefail
dir=$1
version=4
[ "$(cat "$dir/complete" 2>/dev/null)" = "$version" ] && exit 0
rm -rf "$dir"
mkdir -p "$dir/folder" "$dir/list" "$dir/folder20k" "$dir/list100k"
dir=$(cd "$dir" && pwd)

encode() { ffmpeg -hide_banner -loglevel error -nostdin -y -fflags +bitexact "$@"; }
encode -f lavfi -i "anoisesrc=c=pink:a=0.2:d=40:r=44100:seed=7" -f lavfi -i "sine=f=220:d=40" \
  -f lavfi -i "sine=f=277:d=40" -filter_complex amix=inputs=3 -ac 2 -c:a libmp3lame -b:a 192k \
  -flags +bitexact "$dir/song.mp3"
for ((second = 0; second < 40; second += 2)); do
  printf '[00:%02d.00]第 %d 行歌词，随着歌曲滚动\r\n' "$second" $((second / 2 + 1))
done >"$dir/song.lrc"
encode -f lavfi -i "sine=f=440:d=3" -ac 2 -c:a libmp3lame -b:a 128k -flags +bitexact "$dir/clip.mp3"

# Few processes: a machine busy with other work spawns them slowly. xargs
# may split a list, so every batch reads the clip itself.
for i in $(seq -w 1 2000); do echo "$dir/folder/曲目 $i.mp3"; done >"$dir/copies"
CLIP="$dir/clip.mp3" xargs -d '\n' -a "$dir/copies" perl -e '
  open(my $in, "<:raw", $ENV{CLIP}) or die "$ENV{CLIP}: $!\n";
  my $bytes = do { local $/; <$in> };
  for (@ARGV) { open(my $out, ">:raw", $_) or die "$_: $!\n"; print $out $bytes; close $out or die "$_: $!\n" }'

# make_list FOLDER ENTRIES DIGITS NAME: ENTRIES hard links to the clip in
# FOLDER, listed in NAME.data (Tavio's local playlist) and NAME.m3u.
make_list() {
  local folder=$1 entries=$2 digits=$3 name=$4
  awk -v dir="$dir" -v folder="$folder" -v entries="$entries" -v digits="$digits" -v name="$name" 'BEGIN {
    for (i = 1; i <= entries; i++) {
      title = sprintf("歌曲 %0" digits "d", i); path = dir "/" folder "/" title ".mp3"
      print path > (dir "/links")
      printf "%s|00:03|%s\r\n", title, path > (dir "/list.utf8")
      print path > (dir "/" name ".m3u")
    }
  }'
  # A file takes at most 65,000 links: every 50,000 get their own copy of the clip.
  split -l 50000 -d "$dir/links" "$dir/links."
  for part in "$dir"/links.*; do link_clip "$part"; done
  iconv -f UTF-8 -t GB18030 "$dir/list.utf8" >"$dir/$name.data"
  rm "$dir"/links* "$dir/list.utf8"
}
# link_clip LIST: a hard link per path in LIST to a copy of the clip of its own.
link_clip() {
  mkdir -p "$dir/clips"
  local clip=$dir/clips/$(basename "$1").mp3
  cp "$dir/clip.mp3" "$clip"
  CLIP="$clip" xargs -d '\n' -a "$1" perl -e 'link($ENV{CLIP}, $_) or die "$_: $!\n" for @ARGV'
}

make_list list 10000 5 list
mv "$dir/list.data" "$dir/My Music.data"
make_list list100k 100000 6 list100k
for i in $(seq -w 1 20000); do echo "$dir/folder20k/曲目 $i.mp3"; done >"$dir/copies"
link_clip "$dir/copies"
rm "$dir/copies"
echo "$version" >"$dir/complete"
