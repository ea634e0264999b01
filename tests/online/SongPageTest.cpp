/*
 * Checks the song-page reader on a page shaped like the site's, on pages lacking its markers and
 * on oversized names. It then checks which audio addresses count as playable, and finally has
 * ScrapeSongPage fetch a page over HTTP from a local server through the curl client. ParseSongPage
 * returns a WebSong, and its HasAudio answer is what decides whether there is something to play.
 */
#include <gtest/gtest.h>

#include "net/CurlHttpClient.h"
#include "online/SongPage.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::ReceivedRequest;

// The parts of a song page the reader looks at, as the site writes them.
constexpr std::string_view kSongPage =
    "<html><div class=\"info\"><b>原创</b><h1>夜空中最亮的星</h1></div>\n"
    "<em>演唱：</em><strong><a href=\"/u/1\" target=\"_blank\">逃跑计划</a></strong><br />\n"
    "<script>player.setup({ file: \"http://data.test/songs/42.mp3\", autostart: true });</script></html>";

TEST(SongPage, ReadsNameSingerAndAudio) {
  WebSong song = ParseSongPage(kSongPage);
  EXPECT_EQ(song.Name, "夜空中最亮的星");
  EXPECT_EQ(song.Singer, "逃跑计划");
  EXPECT_EQ(song.AudioUrl, "http://data.test/songs/42.mp3");
  EXPECT_TRUE(song.HasAudio());
}

TEST(SongPage, PageWithoutMarkers) {
  WebSong song = ParseSongPage("<html>nothing here</html>");
  // With no audio marker the reader still returns the ".mp3" ending on its own, and HasAudio
  // rejects that.
  EXPECT_EQ(song.AudioUrl, ".mp3");
  EXPECT_FALSE(song.HasAudio());
  EXPECT_EQ(song.Name, "");
  EXPECT_EQ(song.Singer, "");
  // A singer field without a link gives no singer; markers match in any case.
  song = ParseSongPage("<EM>演唱：</EM><STRONG>plain</a></strong><br />FILE: \"x.MP3 y.mp3");
  EXPECT_EQ(song.Singer, "");
  // The address ends at the first ".mp3" in any case and comes back with the ending in lower case,
  // so "x.MP3 y.mp3" gives "x.mp3".
  EXPECT_EQ(song.AudioUrl, "x.mp3");
}

// A hostile page's names are cut to 256 characters on one line, however long.
TEST(SongPage, NamesAreBoundedAndOnOneLine) {
  std::string name = "夜\r\n空";
  for (int i = 0; i < (4 << 20); ++i) name += 'x';
  const std::string page = "</b><h1>" + name + "</h1></div><em>演唱：</em><strong><a target=\"_blank\">逃跑\x07计划" +
                           std::string(1 << 20, 'y') + "</a></strong><br />";
  const WebSong song = ParseSongPage(page);
  // Characters are counted, not bytes: the carriage return and the line feed each become a space,
  // so the four leading characters plus 252 of the 4 Mi x's make 256.
  EXPECT_EQ(song.Name, "夜  空" + std::string(252, 'x'));
  // The control byte 0x07 is dropped rather than turned into a space, which leaves four characters
  // before 252 of the y's.
  EXPECT_EQ(song.Singer, "逃跑计划" + std::string(252, 'y'));
}

TEST(SongPage, OnlyOneLineWebAddressesArePlayable) {
  struct Case {
    std::string address;
    bool playable;
  };
  const Case cases[] = {
      {"http://data.test/songs/42.mp3", true},
      {"HTTPS://data.test:8443/a b.mp3", true},
      {".mp3", false},
      {"/songs/42.mp3", false},
      {"file:///home/user/42.mp3", false},
      {"ftp://data.test/42.mp3", false},
      {"http:///42.mp3", false},
      {"http://data.test/a|00:00|b.mp3", false},  // would add fields to the playlist line
      {"http://data.test/a\r\nnext.mp3", false},
      {"http://data.test/a\tb.mp3", false},
      {"http://data.test/" + std::string(kMaxAddressLength - 21, 'a') + ".mp3", true},
      {"http://data.test/" + std::string(kMaxAddressLength - 20, 'a') + ".mp3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlayableAudioAddress(c.address), c.playable) << c.address;
}

TEST(SongPage, ScrapedFromALocalServer) {
  LocalHttpServer site([](const ReceivedRequest& request) {
    if (request.target == "/yc/42.html") return Answer("200 OK", kSongPage);
    return Answer("404 Not Found", "");
  });
  const CurlHttpClient client;
  WebSong song = ScrapeSongPage(client, site.url("/yc/42.html"));
  EXPECT_EQ(song.Name, "夜空中最亮的星");
  EXPECT_EQ(song.AudioUrl, "http://data.test/songs/42.mp3");
  // The server answers 404 for this page, and the scrape gives a song without audio.
  EXPECT_FALSE(ScrapeSongPage(client, site.url("/yc/missing.html")).HasAudio());
}

}  // namespace
}  // namespace tavio
