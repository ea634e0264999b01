// What a song start fetches from the network: the artist picture (cached on
// disk) and the lyrics, against a local server speaking the lyrics server's
// protocol and the artist-picture interface.

#include <gtest/gtest.h>

#include <chrono>

#include "PlayerRig.h"
#include "base/TextCodec.h"
#include "net/CurlHttpClient.h"
#include "net/NetworkService.h"
#include "online/ServiceAddress.h"
#include "support/EventWait.h"
#include "support/FakePlaybackEngine.h"
#include "support/LocalHttpServer.h"
#include "support/LrclibRecords.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::ColorOf;
using test::LocalHttpServer;
using test::ProcessEventsUntil;
using test::ReceivedRequest;
using test::ServedReply;

// The single HTTP client every test's NetworkService is built on.
const CurlHttpClient kCurl;
const QRgb kCover = qRgb(10, 200, 30);
const QRgb kArtistColor = qRgb(200, 20, 90);
// The two texts differ so a test can tell whether the lyrics server or the database answered.
constexpr const char* kLyrics = "[00:01.00]下载的歌词\n";
constexpr const char* kDatabaseLyrics = "[00:01.00]数据库的歌词\n";

// Four bytes, most significant first, the size form of the frames built here.
std::string BigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// A frame is its id, a four-byte size of the body, two zero flag bytes, then the body.
std::string TextFrame(std::string_view id, std::string_view text) {
  const std::string body = std::string(1, '\x03') + std::string(text);  // UTF-8 text
  return std::string(id) + BigEndian32(static_cast<std::uint32_t>(body.size())) + std::string(2, '\0') + body;
}

// An ID3v2.4 tag with artist and title, and a PNG cover when given.
std::string Mp3With(std::string_view artist, std::string_view title, std::string_view png = {}) {
  std::string frames = TextFrame("TPE1", artist) + TextFrame("TIT2", title);
  if (!png.empty()) {
    // APIC body: text encoding 0, MIME type ended by a zero byte, picture type 3, an empty
    // description ended by a zero byte, then the image bytes.
    const std::string body = std::string(1, '\0') + "image/png" + std::string(1, '\0') + "\x03" +
                             std::string(1, '\0') + std::string(png);
    frames += "APIC" + BigEndian32(static_cast<std::uint32_t>(body.size())) + std::string(2, '\0') + body;
  }
  std::string header = "ID3\x03";
  header += std::string(2, '\0');
  const auto size = static_cast<std::uint32_t>(frames.size());
  // The tag size goes into four bytes of seven bits each; a size of 200 gives 0, 0, 1, 72.
  for (int shift : {21, 14, 7, 0}) header += static_cast<char>((size >> shift) & 0x7F);
  return header + frames + std::string(64, '\0');
}

// The lyrics server (matches for abc / x only), the open lyrics database
// (synced lyrics for abc / y, a song of ten seconds, only) and the picture
// interface (a picture for "abc" only, sent after pictureDelay).
class OnlineServer {
 public:
  // Every request is answered by Serve; only the picture reply uses pictureDelay.
  explicit OnlineServer(std::chrono::milliseconds pictureDelay = 0ms)
      : server_([this, pictureDelay](const ReceivedRequest& request) { return Serve(request, pictureDelay); }) {}

  std::string hostAndPort() const { return server_.hostAndPort(); }
  // Counts received requests whose target starts with prefix, so a test can tell which services
  // were asked and how often.
  int Requests(std::string_view prefix) const {
    int count = 0;
    for (const ReceivedRequest& request : server_.requests()) count += request.target.starts_with(prefix) ? 1 : 0;
    return count;
  }

 private:
  ServedReply Serve(const ReceivedRequest& request, std::chrono::milliseconds pictureDelay) {
    const std::string& target = request.target;
    // One particular search query gets an entry whose artist differs only by case and a trailing
    // space; every other search falls through to the next branch.
    if (target.starts_with("/dll/lyricsvr.dll?sh?Artist=610062006300&Title=7800&")) {
      return Answer("200 OK", "<result><lrc id=\"7\" artist=\"ABC \" title=\"x\"></lrc></result>");
    }
    // Any search gets entry 7 as abc / x, whatever was asked; a song titled "x (live)" still gets
    // this answer and must be judged inexact on the player's side.
    if (target.starts_with("/dll/lyricsvr.dll?sh?")) {
      return Answer("200 OK", "<result><lrc id=\"7\" artist=\"abc\" title=\"x\"></lrc></result>");
    }
    if (target.starts_with("/dll/lyricsvr.dll?dl?Id=7&")) return Answer("200 OK", kLyrics);
    // Matches only an exact target, including duration=10, the length AddSong gives every source.
    if (target == "/api/get?track_name=y&artist_name=abc&duration=10") {
      return Answer("200 OK", test::LrclibRecord(3, "abc", "y", kDatabaseLyrics));
    }
    if (target.starts_with("/new/app/i/yueku.php?singer=abc&")) {
      // The reply names a picture address on this same server.
      return Answer("200 OK", "{\"url\":\"" + server_.url("/pics/abc.png") + "\"}");
    }
    if (target == "/pics/abc.png") {
      ServedReply reply = Answer("200 OK", test::PngBytes(kArtistColor));
      // Holding back the reply's head keeps the picture in flight long enough for a test to change
      // songs.
      reply.stallBeforeHead = pictureDelay;
      return reply;
    }
    // Everything else is not found, such as the picture for "nobody" or a database query for abc /
    // x.
    return Answer("404 Not Found", "");
  }

  LocalHttpServer server_;
};

class SongFetchTest : public ::testing::Test {
 protected:
  // All three service settings point at the one local server before the extras are given the
  // network.
  void Connect(const OnlineServer& server) {
    for (const char* service : {"歌词服务器", "开放歌词库", "歌手头像接口"}) {
      rig.config.WriteSetting(kConfigIni, std::string(kOnlineServicesSection), service, server.hostAndPort());
    }
    rig.extras->UseNetwork(network);
  }
  void AddSong(std::string_view name, std::string_view content, std::string title) {
    const std::string path = rig.dir.write(std::string("songs/") + std::string(name), content).string();
    // Each song is registered with the fake engine as ten seconds long, matching the "00:10" in
    // its row.
    engine.AddSource(path, 10);
    rig.local.Append({std::move(title), "00:10", path});
  }
  void Play(int row) {
    rig.session->PlayRow(PlaylistVariant::Local, row);
    ASSERT_TRUE(rig.WaitForOpen());
  }
  std::string LyricsText() const {
    const LyricDocument& lyrics = rig.lyrics.Document();
    return lyrics.LineCount() == 0 ? "<none>" : lyrics.Line(1).Text;
  }
  bool WaitForFetches() {
    // Fetches run asynchronously, so this spins the event loop until the extras report none busy.
    return ProcessEventsUntil([&] { return !rig.extras->Busy(); });
  }

  test::FakePlaybackEngine engine;
  // Declared after engine, since the rig is built with it and members are initialised in
  // declaration order.
  test::PlayerRig rig{engine};
  NetworkService network{kCurl};
};

TEST_F(SongFetchTest, AnExactMatchIsSavedAndShownWithoutAWindow) {
  OnlineServer server;
  Connect(server);
  rig.SetSetting("歌词配置", "自动下载歌词", "真");
  AddSong("a.mp3", Mp3With("abc", "x"), "Song A");
  Play(1);
  // Right after opening nothing has been fetched yet.
  EXPECT_EQ(LyricsText(), "<none>");
  ASSERT_TRUE(WaitForFetches());
  // The saved file is named by the row title and stored as GB18030, not UTF-8.
  EXPECT_EQ(rig.dir.read("Lrc/Song A.lrc"), Utf8ToGb18030(kLyrics));
  EXPECT_EQ(LyricsText(), "下载的歌词");
  EXPECT_EQ(rig.shell.lyricSearches, 0);
}

TEST_F(SongFetchTest, TheDatabaseAnswersWhenTheServerHasNoExactMatch) {
  OnlineServer server;
  Connect(server);
  rig.SetSetting("歌词配置", "自动下载歌词", "真");
  AddSong("y.mp3", Mp3With("abc", "y"), "Song Y");
  Play(1);
  ASSERT_TRUE(WaitForFetches());
  // Exactly one search reached the lyrics server before the database supplied the lyrics.
  EXPECT_EQ(server.Requests("/dll/lyricsvr.dll?sh?"), 1) << "the lyrics server is asked first";
  EXPECT_EQ(rig.dir.read("Lrc/Song Y.lrc"), Utf8ToGb18030(kDatabaseLyrics));
  EXPECT_EQ(LyricsText(), "数据库的歌词");
  EXPECT_EQ(rig.shell.lyricSearches, 0);
}

TEST_F(SongFetchTest, AnInexactMatchOpensTheSearchWindowAndASongWithLyricsNothing) {
  OnlineServer server;
  Connect(server);
  rig.SetSetting("歌词配置", "自动下载歌词", "真");
  AddSong("b.mp3", Mp3With("abc", "x (live)"), "Song B");
  AddSong("c.mp3", Mp3With("abc", "x"), "Song C");
  rig.dir.write("Lrc/Song C.lrc", "[00:01.00]kept");
  // Empty content gives the .ape song no tags to search with.
  AddSong("d.ape", "", "Song D");

  Play(1);
  ASSERT_TRUE(WaitForFetches());
  EXPECT_EQ(rig.shell.lyricSearches, 1);
  // An inexact match opens the window and saves no file.
  EXPECT_FALSE(std::filesystem::exists(rig.dir / "Lrc/Song B.lrc"));

  // Counting before song C lets the check below show song C sent no request at all.
  const int searches = server.Requests("/dll/");
  Play(2);
  ASSERT_TRUE(WaitForFetches());
  EXPECT_EQ(rig.shell.lyricSearches, 1);
  EXPECT_EQ(server.Requests("/dll/"), searches) << "a song with lyrics asks nothing";
  EXPECT_EQ(LyricsText(), "kept");

  Play(3);  // no tags to search with: the window, where the user can type
  // No wait for fetches: the window opens as the song starts, with no network round.
  EXPECT_EQ(rig.shell.lyricSearches, 2);
}

TEST_F(SongFetchTest, TheArtistPictureFollowsTheTagPictureAndIsCached) {
  rig.SetSetting("歌词配置", "获取歌手头像及专辑", "真");
  AddSong("a.mp3", Mp3With("abc", "x", test::PngBytes(kCover)), "Song A");
  AddSong("b.mp3", Mp3With("nobody", "y", test::PngBytes(kCover)), "Song B");
  {
    OnlineServer server;
    Connect(server);
    Play(1);
    EXPECT_EQ(ColorOf(rig.pictureButton), kCover) << "the tag picture at once";
    ASSERT_TRUE(WaitForFetches());
    EXPECT_EQ(ColorOf(rig.pictureButton), kArtistColor);
    rig.session->TogglePlayPause();
    // Pausing does not bring the tag picture back.
    EXPECT_EQ(ColorOf(rig.pictureButton), kArtistColor) << "a pause keeps the artist picture";

    Play(2);  // the interface knows no picture: the tag picture stays
    ASSERT_TRUE(WaitForFetches());
    EXPECT_EQ(ColorOf(rig.pictureButton), kCover);
  }
  // The server is gone; the picture comes from the disk cache.
  Play(1);
  ASSERT_TRUE(WaitForFetches());
  EXPECT_EQ(ColorOf(rig.pictureButton), kArtistColor);
}

TEST_F(SongFetchTest, AnArtistPictureArrivingAfterTheSongChangedIsNotShown) {
  rig.SetSetting("歌词配置", "获取歌手头像及专辑", "真");
  OnlineServer server(600ms);
  Connect(server);
  AddSong("a.mp3", Mp3With("abc", "x"), "Song A");
  AddSong("b.ape", "", "Song B");
  Play(1);
  // Waiting for the picture request means the song changes while its reply is stalled.
  ASSERT_TRUE(ProcessEventsUntil([&] { return server.Requests("/pics/") == 1; }));
  Play(2);
  // Longer than the 600 ms stall, so the late picture has arrived by now.
  test::ProcessEventsFor(1000ms);
  // Song B has no tag picture, so the placeholder shows and the late artist picture is dropped.
  EXPECT_EQ(ColorOf(rig.pictureButton), test::ResourceColors().at("Default.png"));
}

}  // namespace
}  // namespace tavio
