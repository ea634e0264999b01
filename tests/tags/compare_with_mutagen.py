#!/usr/bin/python3
"""Checks `tavio-tool tags` against mutagen and ffprobe on files made here.

Makes MP3 files with ffmpeg in several stream layouts (CBR and VBR, MPEG 1,
2 and 2.5, mono and stereo), tags them with mutagen (ID3v2.3 and 2.4 in every
text encoding, ID3v1, APEv2, pictures, comments and lyrics in several
languages) and WMA files with mutagen's ASF writer, runs the tool over them
and compares every field with what mutagen reads, and bit rate, sample rate
and play time with ffprobe (play time within 1 s).

usage: compare_with_mutagen.py PATH/TO/tavio-tool
Needs ffmpeg, ffprobe and python3-mutagen; uses no network.
"""
import hashlib
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from mutagen import apev2, asf, id3

COVER_PNG = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c63f8cfc0f01f0005000201a5f6e3d90000000049454e44ae426082")
COVER_JPEG = b"\xff\xd8\xff\xe0" + bytes(range(256)) * 4 + b"\xff\xd9"

STREAMS = {  # name: ffmpeg arguments of the audio
    "cbr128": "-ac 2 -ar 44100 -c:a libmp3lame -b:a 128k",
    "cbr64mono": "-ac 1 -ar 44100 -c:a libmp3lame -b:a 64k",
    "cbr320": "-ac 2 -ar 48000 -c:a libmp3lame -b:a 320k",
    "vbr": "-ac 2 -ar 44100 -c:a libmp3lame -q:a 2",
    "vbr-mpeg2": "-ac 1 -ar 22050 -c:a libmp3lame -q:a 5",
    "cbr-mpeg25": "-ac 1 -ar 8000 -c:a libmp3lame -b:a 16k",
    "noxing": "-ac 2 -ar 32000 -c:a libmp3lame -b:a 96k -write_xing 0",
}

failures = []


def run(args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def make_audio(folder, name, args, seconds):
    path = folder / f"{name}.mp3"
    run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"sine=frequency=330:duration={seconds}", *args.split(),
         "-write_id3v1", "0", "-id3v2_version", "0", "-map_metadata", "-1", str(path)])
    return path


def id3_frames(text_encoding, variant):
    e = text_encoding
    title = {0: "Caf\u00e9 Ol\u00e9", 1: "\u4eff\u62ff \u6807\u9898", 2: "\u6807\u9898 BE", 3: "\u6807\u9898 utf8"}[e]
    lang = ["eng", "chi", "zho", "XXX", "und"][variant % 5]
    frames = [
        id3.TIT2(encoding=e, text=title),
        id3.TPE1(encoding=e, text="eng Artist" if e == 0 else "\u6b4c\u624b"),
        id3.TALB(encoding=e, text=f"Album {variant}"),
        id3.TRCK(encoding=e, text=f"{variant + 1}/12"),
        id3.TCON(encoding=e, text="(13)" if variant % 2 else "Pop"),
        id3.COMM(encoding=e, lang=lang, desc="" if variant % 2 else "desc", text=f"Comment {lang}"),
        id3.USLT(encoding=e, lang=lang, desc="lyr" if variant % 2 else "",
                 text="[00:01.00]paroles \u00e9" if e == 0 else "[00:01.00]\u6b4c\u8bcd\n[00:02]la"),
        id3.APIC(encoding=e, mime=["image/png", "image/jpeg", "image/webp"][variant % 3], type=3,
                 desc=["", "Front", "Couverture" if e == 0 else "\u5c01\u9762"][variant % 3], data=COVER_PNG if variant % 2 else COVER_JPEG),
    ]
    return frames


def tag_id3(path, version, encoding, variant, year_frame, with_v1):
    tags = id3.ID3()
    for frame in id3_frames(encoding, variant):
        tags.add(frame)
    tags.add(year_frame(encoding=encoding, text="2013"))
    tags.save(path, v2_version=version, v1=2 if with_v1 else 0)


def tag_ape(path, variant):
    tags = apev2.APEv2()
    tags["Album Artist"] = "Band"
    tags["Comment"] = "Cover Art (Front) is mentioned here"
    tags["ARTIST"] = "\u6b4c\u624b APE"
    tags["title"] = f"APE title {variant}"
    tags["Album"] = "APE album"
    tags["Year"] = "2014"
    tags["Track"] = "7"
    tags["Genre"] = "Rock"
    tags["Lyrics"] = "[00:01]ape"
    tags["Cover Art (Front)"] = apev2.APEValue(b"cover.jpg\0" + COVER_JPEG, apev2.BINARY)
    tags.save(path)


def mutagen_id3_expectation(path):
    tags = id3.ID3(path, translate=False)
    first = lambda key: str(tags.getall(key)[-1].text[0]) if tags.getall(key) else ""
    year = first("TYER") or (first("TDRC") if tags.version[1] >= 4 else "")
    pictures = tags.getall("APIC")
    return {
        "Title": first("TIT2"), "Artist": first("TPE1"), "Album": first("TALB"), "Year": year,
        "Track": first("TRCK"), "Genre": first("TCON"), "Comment": first("COMM"), "Lyrics":
        tags.getall("USLT")[-1].text if tags.getall("USLT") else "",
        "Picture": pictures[-1].data if pictures else b"",
    }


def mutagen_ape_expectation(path):
    tags = apev2.APEv2(path)
    text = lambda key: str(tags[key]).split("\0")[0] if key in tags else ""
    cover = tags["Cover Art (Front)"].value if "Cover Art (Front)" in tags else b""
    return {"Title": text("Title"), "Artist": text("Artist"), "Album": text("Album"), "Year": text("Year"),
            "Track": text("Track"), "Genre": text("Genre"), "Comment": text("Comment"), "Lyrics": text("Lyrics"),
            "Picture": cover.split(b"\0", 1)[1] if b"\0" in cover else b""}


def mutagen_asf_expectation(path):
    tags = asf.ASF(path).tags
    text = lambda key: str(tags[key][0]) if key in tags else ""
    picture = tags["WM/Picture"][0].value if "WM/Picture" in tags else b""
    return {"Title": text("Title"), "Artist": text("Author"), "Album": text("WM/AlbumTitle"),
            "Year": text("WM/Year"), "Track": text("WM/TrackNumber"), "Genre": text("WM/Genre"),
            "Comment": text("Description"), "Lyrics": text("WM/Lyrics"),
            "Picture": picture[-len(COVER_JPEG):] if picture else b""}


def ffprobe_stream(path):
    out = json.loads(run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                          "stream=bit_rate,sample_rate,duration", "-of", "json", str(path)]))
    return out["streams"][0]


def check(path, line, expected, stream_checks=True):
    name = path.name
    if not line["ok"]:
        failures.append(f"{name}: ok is false")
    for key, value in expected.items():
        if key == "Picture":
            digest = hashlib.sha256(value).hexdigest() if value else ""
            if line["PictureSha256"] != digest or line["PictureSize"] != len(value):
                failures.append(f"{name}: picture {line['PictureSize']} bytes, expected {len(value)}")
        elif line[key] != value:
            failures.append(f"{name}: {key} {line[key]!r}, mutagen {value!r}")
    if not stream_checks:
        return
    probe = ffprobe_stream(path)
    minutes, seconds = line["Duration"].split(":")
    ours = int(minutes) * 60 + int(seconds)
    if abs(ours - float(probe["duration"])) >= 1:
        failures.append(f"{name}: duration {line['Duration']}, ffprobe {probe['duration']}")
    if line["SampleRate"] != probe["sample_rate"]:
        failures.append(f"{name}: sample rate {line['SampleRate']}, ffprobe {probe['sample_rate']}")
    probe_kbps = int(probe["bit_rate"]) / 1000
    if abs(int(line["BitRate"]) - probe_kbps) > max(1.0, probe_kbps * 0.01):
        failures.append(f"{name}: bit rate {line['BitRate']}, ffprobe {probe_kbps:.1f}")
    return probe


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as temp:
        folder = Path(temp)
        cases = []  # (path, expected, check streams)
        variant = 0
        for stream, args in STREAMS.items():
            for version, year_frame in ((3, id3.TYER), (4, id3.TDRC)):
                for encoding in (0, 1, 2, 3):
                    if version == 3 and encoding in (2, 3):
                        continue  # not defined before 2.4
                    path = make_audio(folder, f"{stream}-v2{version}-e{encoding}", args, 2 + variant % 4)
                    tag_id3(path, version, encoding, variant, year_frame, with_v1=variant % 2 == 0)
                    cases.append((path, mutagen_id3_expectation(path), True))
                    variant += 1
            ape = make_audio(folder, f"{stream}-ape", args, 3)
            tag_ape(ape, variant)
            cases.append((ape, mutagen_ape_expectation(ape), True))
        # ID3v2 and APEv2 together: ID3v2 wins where it has the field, APEv2 gives the rest.
        both = make_audio(folder, "both", STREAMS["cbr128"], 3)
        tag_ape(both, 0)
        tags = id3.ID3()
        tags.add(id3.TIT2(encoding=3, text="ID3 title"))
        tags.save(both, v2_version=4)
        expected = mutagen_ape_expectation(both)
        expected["Title"] = "ID3 title"
        cases.append((both, expected, True))
        # WMA: mutagen's ASF writer on a file ffmpeg made.
        for index, bits in enumerate(("64k", "128k")):
            wma = folder / f"song{index}.wma"
            run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=4", "-ac", "2", "-c:a", "wmav2",
                 "-b:a", bits, str(wma)])
            f = asf.ASF(wma)
            f["Title"] = "\u6807\u9898 WMA"
            f["Author"] = "Artist"
            f["Description"] = "Comment"
            f["WM/AlbumTitle"] = "Album"
            f["WM/Year"] = "2013" if index == 0 else asf.ASFDWordAttribute(2013)
            f["WM/TrackNumber"] = asf.ASFDWordAttribute(5)
            f["WM/Genre"] = "Pop"
            f["WM/Lyrics"] = "[00:01]wma"
            f["WM/Picture"] = asf.ASFByteArrayAttribute(
                b"\x03" + len(COVER_JPEG).to_bytes(4, "little") + "image/jpeg\0".encode("utf-16-le") +
                "\0".encode("utf-16-le") + COVER_JPEG)
            f.save()
            expected = mutagen_asf_expectation(wma)
            cases.append((wma, expected, False))  # WMA rates are the codec's texts; only the time is checked
        lines = run([tool, "tags", *(str(path) for path, _, _ in cases)]).splitlines()
        durations = []
        for (path, expected, streams), text in zip(cases, lines):
            line = json.loads(text)
            check(path, line, expected, streams)
            if path.suffix == ".wma":
                probe = json.loads(run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "json",
                                        str(path)]))["format"]
                minutes, seconds = line["Duration"].split(":")
                durations.append(abs(int(minutes) * 60 + int(seconds) - float(probe["duration"])))
                if durations[-1] >= 1:
                    failures.append(f"{path.name}: duration {line['Duration']}, ffprobe {probe['duration']}")
        print(f"{len(cases)} files compared, {len(failures)} differences")
        for failure in failures:
            print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
