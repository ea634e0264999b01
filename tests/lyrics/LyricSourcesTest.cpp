// The lyric sources in the player's order, against local servers speaking
// the lyrics server's protocol and the open lyrics database's: which source
// answers, what is taken, and giving up on servers that never answer.

#include <gtest/gtest.h>

#include <chrono>

#include "lyrics/Lrclib.h"
#include "lyrics/LyricSources.h"
#include "net/CurlHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/LrclibRecords.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::LocalHttpServer;
using test::LrclibRecord;
using test::ReceivedRequest;
using test::ServedReply;

const CurlHttpClient kCurl;
constexpr const char* kServerLyrics = "[00:01.00]from the server\n";
constexpr const char* kSyncedLyrics = "[00:01.00]from the database\n";

// The lyrics server knows "abc" / "x" exactly and "abc" / "y" only inexactly.
ServedReply LyricsServer(const ReceivedRequest& request) {
  const std::string& target = request.target;
  if (target.starts_with("/dll/lyricsvr.dll?sh?Artist=610062006300&Title=7800&")) {
    return Answer("200 OK", "<result><lrc id=\"7\" artist=\"abc\" title=\"x\"></lrc></result>");
  }
  if (target.starts_with("/dll/lyricsvr.dll?sh?Artist=610062006300&Title=7900&")) {
    return Answer("200 OK", "<result><lrc id=\"8\" artist=\"abc\" title=\"y (live)\"></lrc></result>");
  }
  if (target.starts_with("/dll/lyricsvr.dll?dl?Id=7&")) return Answer("200 OK", kServerLyrics);
  if (target.starts_with("/dll/")) return Answer("200 OK", "<result></result>");
  return Answer("404 Not Found", "");
}

// The database has synced lyrics for "abc" / "y", plain ones for "abc" / "p".
ServedReply Lrclib(const ReceivedRequest& request) {
  const std::string& target = request.target;
  if (target == "/api/get?track_name=y&artist_name=abc&album_name=A&duration=215" || target == "/api/get/21") {
    return Answer("200 OK", LrclibRecord(21, "abc", "y", kSyncedLyrics, "from the database"));
  }
  if (target.starts_with("/api/get?track_name=p&")) return Answer("200 OK", LrclibRecord(22, "abc", "p", "", "plain"));
  if (target.starts_with("/api/search?q=y%20abc"))
    return Answer("200 OK", "[" + LrclibRecord(21, "abc", "y", kSyncedLyrics) + "]");
  return Answer("404 Not Found", R"({"code":404,"name":"TrackNotFound"})");
}

class LyricSourcesTest : public ::testing::Test {
 protected:
  int LrclibRequests() const { return static_cast<int>(lrclib.requests().size()); }

  LocalHttpServer server{LyricsServer};
  LocalHttpServer lrclib{Lrclib};
  LyricServices services{server.url(""), lrclib.url("")};
};

TEST_F(LyricSourcesTest, TheServersExactMatchComesFirst) {
  const FoundLyrics found = FindSongLyrics(kCurl, services, {"abc", "x", "A", 215});
  EXPECT_EQ(found.text, kServerLyrics);
  EXPECT_EQ(LrclibRequests(), 0) << "the second source is not asked";
}

TEST_F(LyricSourcesTest, TheDatabaseAnswersWhenTheServerHasNothing) {
  struct Case {
    LyricQuery query;
    std::string_view text, failure;
  } cases[] = {
      {{"abc", "y", "A", 215}, kSyncedLyrics, ""},  // the server's match is inexact
      {{"abc", "p", "", 0}, "", "lyrics server: no matches; LRCLIB: no synced lyrics"},
      {{"abc", "y", "B", 215}, "", "lyrics server: no exact match; LRCLIB: not found"},
  };
  for (const Case& c : cases) {
    const FoundLyrics found = FindSongLyrics(kCurl, services, c.query);
    EXPECT_EQ(found.text, c.text) << c.query.title;
    EXPECT_EQ(found.failure, c.failure) << c.query.title;
  }
  // An unreachable lyrics server is only a reason to ask the database.
  const FoundLyrics found = FindSongLyrics(kCurl, {"http://127.0.0.1:1", services.lrclib}, {"abc", "y", "A", 215});
  EXPECT_EQ(found.text, kSyncedLyrics);
}

TEST_F(LyricSourcesTest, TheSearchListsBothSourcesAndFetchesFromEither) {
  const std::vector<LyricMatch> matches = SearchLyricSources(kCurl, services, "abc", "y");
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].Source, LyricSource::LyricsServer);
  EXPECT_EQ(matches[0].Title, "y (live)");
  EXPECT_EQ(matches[1], (LyricMatch{"abc", "y", services.lrclib + "/api/get/21", LyricSource::Lrclib}));
  EXPECT_EQ(FetchMatchLyrics(kCurl, matches[1]), kSyncedLyrics);

  const LyricMatch exact = SearchLyricSources(kCurl, services, "abc", "x").at(0);
  EXPECT_EQ(FetchMatchLyrics(kCurl, exact), kServerLyrics);
  EXPECT_EQ(FetchMatchLyrics(kCurl, {"abc", "p", services.lrclib + "/api/get/99", LyricSource::Lrclib}), "");
}

// Neither server ever answers: each request gives up at its limit, and the
// fetch and the search end with nothing instead of waiting.
TEST(LyricSourcesSilence, ServersThatNeverAnswerAreGivenUpOn) {
  LocalHttpServer silent([](const ReceivedRequest&) {
    ServedReply reply = Answer("200 OK", "");
    reply.stallBeforeHead = 60s;
    return reply;
  });
  const LyricServices services{silent.url(""), silent.url("")};
  const HttpTimeLimits limits{1s, 1s, 1500ms};
  const auto start = std::chrono::steady_clock::now();
  const FoundLyrics found = FindSongLyrics(kCurl, services, {"abc", "x", "", 0}, limits);
  EXPECT_EQ(found.text, "");
  EXPECT_EQ(found.failure, "lyrics server: no matches; LRCLIB: no usable answer");
  EXPECT_TRUE(SearchLyricSources(kCurl, services, "abc", "x", limits).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}

}  // namespace
}  // namespace tavio
