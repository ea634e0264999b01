#!/bin/sh
# tavio-tool tags: the exact JSON lines that other tools compare.
# usage: TagsCommandTest.sh PATH/TO/tavio-tool
set -eu
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# An ID3v2.3 tag of 63 bytes: a title that needs escaping (quotes, backslash,
# tab), a UTF-16 artist and a 3-byte picture "abc"; no audio behind it.
{
  printf 'ID3\003\000\000\000\000\000\077'
  printf 'TIT2\000\000\000\014\000\000\000Say "hi"\\\tx'
  printf 'TPE1\000\000\000\005\000\000\001\377\376\114\153'
  printf 'APIC\000\000\000\020\000\000\000image/png\000\003\000abc'
} > song.mp3

expected_song='{"file":"song.mp3","ok":true,"Artist":"歌","Title":"Say \"hi\"\\\tx","Album":"","Copyright":"","Comment":"","Track":"","Encoding":" ","Genre":"","Lyrics":"","Year":"","Url":"","Composer":"","Version":"","BitRate":"0","SampleRate":"0","ChannelMode":"","Description":"","Duration":"","Picture":"YWJj","PictureSize":3,"PictureSha256":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}'
expected_missing='{"file":"missing.mp3","ok":false,"Artist":"","Title":"","Album":"","Copyright":"","Comment":"","Track":"","Encoding":"","Genre":"","Lyrics":"","Year":"","Url":"","Composer":"","Version":"","BitRate":"","SampleRate":"","ChannelMode":"","Description":"","Duration":"","Picture":"","PictureSize":0,"PictureSha256":""}'

status=0
output=$("$tool" tags song.mp3 missing.mp3) || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1 (one file unreadable)"; exit 1; }
[ "$output" = "$expected_song
$expected_missing" ] || { printf 'got:\n%s\nexpected:\n%s\n%s\n' "$output" "$expected_song" "$expected_missing"; exit 1; }

"$tool" tags song.mp3 > /dev/null || { echo "a readable file should exit 0"; exit 1; }
status=0
"$tool" tags 2> /dev/null || status=$?
[ "$status" -eq 2 ] || { echo "no files: exit status $status, expected 2"; exit 1; }
echo "tags command: JSON lines as expected"
