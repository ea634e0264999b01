// What a song start shows beyond the transport: the artist and picture from
// the song's tags, chosen by the file's ending, and the lyrics file found for
// it beside the song or in the lyrics folder.

#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerRig.h"
#include "support/FakePlaybackEngine.h"

namespace tavio {
namespace {

using test::ColorOf;
using test::FakePlaybackEngine;

std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string Frame(std::string_view id, std::string_view body) {
  return std::string(id) + BigEndian32(static_cast<std::uint32_t>(body.size())) + std::string(2, '\0') +
         std::string(body);
}

// An ID3v2.3 tag with an artist and, when given, a PNG picture and lyrics.
std::string Id3v2Tag(std::string_view artist, std::string_view png, std::string_view lyrics = {}) {
  std::string frames = Frame("TPE1", std::string(1, '\0') + std::string(artist));  // ISO-8859-1 text
  // encoding, language, empty description, text
  if (!lyrics.empty()) {
    frames += Frame("USLT", std::string(1, '\0') + "eng" + std::string(1, '\0') + std::string(lyrics));
  }
  if (!png.empty()) {
    // encoding, MIME type, picture type 3 (front cover), empty description, data
    frames += Frame("APIC", std::string(1, '\0') + "image/png" + std::string(1, '\0') + "\x03" +
                                std::string(1, '\0') + std::string(png));
  }
  const auto size = static_cast<std::uint32_t>(frames.size());
  std::string header = "ID3\x03";
  header += std::string(2, '\0');  // revision, flags
  for (int shift : {21, 14, 7, 0}) header += static_cast<char>((size >> shift) & 0x7F);  // syncsafe size
  return header + frames;
}

class SongStartTest : public ::testing::Test {
 protected:
  // A local row for a file of the run directory with the given content.
  void AddSong(std::string_view name, std::string_view content, std::string title = "title") {
    const std::string path = rig.dir.write(std::string("songs/") + std::string(name), content).string();
    engine.AddSource(path, 10);
    rig.local.Append({std::move(title), "00:10", path});
  }
  // The first line the lyrics view holds.
  std::string LyricsText() const {
    const LyricDocument& lyrics = rig.lyrics.Document();
    return lyrics.LineCount() == 0 ? "<none>" : lyrics.Line(1).Text;
  }
  void Play(int row) {
    rig.session->PlayRow(PlaylistVariant::Local, row);
    ASSERT_TRUE(rig.WaitForOpen());
  }

  FakePlaybackEngine engine;
  test::PlayerRig rig{engine};
};

TEST_F(SongStartTest, TagsChooseArtistAndPictureByTheFileEnding) {
  const QRgb cover = qRgb(10, 200, 30);
  const QRgb placeholder = test::ResourceColors().at("Default.png");
  struct Case {
    const char* name;
    std::string content;
    const char* artist;  // nullptr: the label keeps what it showed
    QRgb picture;        // 0: the button keeps what it showed
  } cases[] = {
      {"tagged.mp3", Id3v2Tag("Artist A", test::PngBytes(cover)), "Artist A", cover},
      {"bare.mp3", std::string(64, '\0'), "我的Tavio我有趣", placeholder},
      {"broken-cover.mp3", Id3v2Tag("B", "not a png"), "B", placeholder},
      {"untagged.ape", std::string(64, '\0'), "我的Tavio我有趣", placeholder},
      {"unreadable.wma", std::string(64, '\0'), nullptr, 0},
      // The formats read through the tag library: a damaged one shows no stale artist or picture.
      {"damaged.ogg", Id3v2Tag("C", ""), "我的Tavio我有趣", placeholder},
      {"other.ac3", Id3v2Tag("C", ""), nullptr, 0},
  };
  for (const Case& c : cases) {
    FakePlaybackEngine caseEngine;
    test::PlayerRig caseRig(caseEngine);
    const std::string path = caseRig.dir.write(c.name, c.content).string();
    caseEngine.AddSource(path, 10);
    caseRig.local.Append({"t", "00:10", path});
    caseRig.artist.SetText("before");
    caseRig.session->PlayRow(PlaylistVariant::Local, 1);
    ASSERT_TRUE(caseRig.WaitForOpen());
    EXPECT_EQ(caseRig.ArtistText(), c.artist ? c.artist : "before") << c.name;
    EXPECT_EQ(ColorOf(caseRig.pictureButton), c.picture) << c.name;
  }
}

TEST_F(SongStartTest, LyricsBesideTheSongWinOverTheLyricsFolder) {
  AddSong("a.b/song.mp3", "", "Song");
  AddSong("other.mp3", "", "Other");
  rig.dir.write("songs/a.b/song.lrc", "[00:01.00]beside");
  rig.dir.write("Lrc/Song.lrc", "[00:01.00]folder");
  Play(1);
  EXPECT_EQ(rig.lyrics.Stream(), rig.session->CurrentStream());
  // The spectrum view draws from the new stream.
  std::fill(engine.Find(rig.session->CurrentStream())->spectrum.begin(),
            engine.Find(rig.session->CurrentStream())->spectrum.end(), 1.0f);
  rig.spectrum.Refresh(false);
  float loudest = 0;
  for (int bin = 0; bin < 256; ++bin) loudest = std::max(loudest, rig.spectrum.Bars().Level(bin));
  EXPECT_GT(loudest, 0.0f);
  EXPECT_EQ(LyricsText(), "beside");

  std::filesystem::remove(rig.dir / "songs/a.b/song.lrc");
  Play(2);
  EXPECT_EQ(LyricsText(), "<none>");
  Play(1);
  EXPECT_EQ(LyricsText(), "folder");

  // An online entry is an address: it never names a lyrics file on this machine.
  rig.dir.write("songs/a.b/song.lrc", "[00:01.00]beside");
  const std::string address = (rig.dir / "songs/a.b/song.mp3").string();
  engine.AddSource(address, 10);
  rig.online.Append({"Song", "00:10", address});
  rig.session->PlayAddress(address);
  ASSERT_TRUE(rig.WaitForOpen());
  ASSERT_TRUE(rig.WaitForOpen());
  EXPECT_EQ(LyricsText(), "folder");
}

// Lyrics a tagger embedded show when no lyric file exists; a file still wins.
TEST_F(SongStartTest, EmbeddedLyricsShowWhenNoLyricFileExists) {
  AddSong("song.mp3", Id3v2Tag("A", "", "[00:01.00]embedded\n[00:01.00]translation"), "Song");
  Play(1);
  EXPECT_EQ(LyricsText(), "embedded");
  EXPECT_EQ(rig.lyrics.Document().Line(1).Translations, std::vector<std::string>{"translation"});
  rig.dir.write("Lrc/Song.lrc", "[00:01.00]from the folder");
  Play(1);
  EXPECT_EQ(LyricsText(), "from the folder");
}

// The song that plays is the one that was opened: rows removed before it or
// put in its place change neither its title, time and artist, nor its lyrics.
TEST_F(SongStartTest, RowsChangedWhileASongPlaysLeaveItAsItWasOpened) {
  AddSong("one.mp3", Id3v2Tag("Artist One", ""), "one");
  AddSong("two.mp3", Id3v2Tag("Artist Two", ""), "two");
  AddSong("three.mp3", Id3v2Tag("Artist Three", ""), "three");
  rig.dir.write("Lrc/two.lrc", "[00:01.00]second song");
  Play(2);
  ASSERT_EQ(rig.TitleText(), " 播放中： two");

  rig.local.Remove(1);  // the playing mark follows "two" to row 1
  rig.local.Remove(2);  // "three"
  rig.local.Insert(2, {"renamed", "09:99", "/elsewhere.mp3"});
  rig.session->Apply(PlaylistVariant::Local, PlayAction::Pause);
  EXPECT_EQ(rig.TitleText(), "已暂停 - two");
  rig.session->Apply(PlaylistVariant::Local, PlayAction::Play);
  EXPECT_EQ(rig.TitleText(), "正在播放 ： two");
  EXPECT_EQ(rig.title.Tooltip(), "two");
  EXPECT_EQ(rig.total.Text(), "00:10");
  EXPECT_EQ(rig.ArtistText(), "Artist Two");
  EXPECT_EQ(LyricsText(), "second song");
  EXPECT_EQ(rig.Setting("当前正在播放", "播放中"), "");  // baidu.ini, not config.ini
  EXPECT_EQ(rig.config.ReadSetting(kBaiduIni, "当前正在播放", "播放中"), "two");
  const OpenedSong& song = rig.session->Song();
  EXPECT_EQ(song.entry.title, "two");
  EXPECT_EQ(song.entry.path, (rig.dir / "songs/two.mp3").string());
  EXPECT_EQ(song.tags.Artist, "Artist Two");
  EXPECT_EQ(rig.local.PlayingRow(), 1) << "the song's row followed the removal before it";
}

}  // namespace
}  // namespace tavio
