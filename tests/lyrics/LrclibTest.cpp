// The open lyrics database's interface: addresses, reading its records and
// search lists, and lookups against a local server answering as it does,
// also with answers it would never send.

#include <gtest/gtest.h>

#include <httplib.h>

#include <cctype>
#include <thread>

#include "lyrics/Lrclib.h"
#include "net/CurlHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/LrclibRecords.h"
#include "support/SelfSignedCertificate.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::LrclibRecord;
using test::ReceivedRequest;
using test::ServedReply;

// One shared client serves every test here, so each lookup goes out through the same curl-based
// HTTP path.
const CurlHttpClient kCurl;

TEST(Lrclib, Addresses) {
  const std::string base = "https://lrc.test";
  // Every field is percent-encoded, "/" and "&" included, and the query order is track, artist,
  // album, duration, whatever order the fields are passed in.
  EXPECT_EQ(LrclibGetAddress(base, {"AC/DC & Co", "晴天", "Best Of", 215}),
            "https://lrc.test/api/get?track_name=%E6%99%B4%E5%A4%A9&artist_name=AC%2FDC%20%26%20Co"
            "&album_name=Best%20Of&duration=215");
  // Unknown album and duration are left out.
  EXPECT_EQ(LrclibGetAddress(base, {"a", "t?x=1#y", "", 0}),
            "https://lrc.test/api/get?track_name=t%3Fx%3D1%23y&artist_name=a");
  // A record address puts the numeric id straight into the path, with no query.
  EXPECT_EQ(LrclibRecordAddress(base, 3396226), "https://lrc.test/api/get/3396226");
  // The query puts the title before the artist, joined by an encoded space; with an empty artist
  // only the title remains.
  EXPECT_EQ(LrclibSearchAddress(base, "abc", "x y"), "https://lrc.test/api/search?q=x%20y%20abc");
  EXPECT_EQ(LrclibSearchAddress(base, "", "x"), "https://lrc.test/api/search?q=x");

  const std::string agent = LrclibUserAgent();
  // The agent must carry a version after "Tavio/", so index 6 has to be a digit.
  EXPECT_TRUE(agent.starts_with("Tavio/") && agent.size() > 6 && std::isdigit(agent[6])) << agent;
}

TEST(Lrclib, ReadsRecords) {
  // The test helper record fills in album "Album" and 215 seconds, which the checks below rely on.
  const std::optional<LrclibTrack> track =
      ParseLrclibTrack(LrclibRecord(7, "周杰伦", "晴天", "[00:01.00]一\n[00:02.00]二", "一\n二"));
  ASSERT_TRUE(track);
  EXPECT_EQ(track->Id, 7);
  EXPECT_EQ(track->Artist, "周杰伦");
  EXPECT_EQ(track->Title, "晴天");
  EXPECT_EQ(track->Album, "Album");
  EXPECT_EQ(track->DurationSeconds, 215);
  EXPECT_FALSE(track->Instrumental);
  EXPECT_EQ(track->SyncedLyrics, "[00:01.00]一\n[00:02.00]二");
  EXPECT_EQ(track->PlainLyrics, "一\n二");
  // With both kinds present, BestLyrics prefers the synced text over the plain one.
  EXPECT_EQ(track->BestLyrics(), track->SyncedLyrics);

  // Null lyrics, fields of the wrong type and unusable numbers read as missing.
  struct Case {
    std::string_view json;
    std::int64_t id;
    std::string_view best;
  } cases[] = {
      {R"({"id":2,"instrumental":true,"plainLyrics":null,"syncedLyrics":null})", 2, ""},
      {R"({"id":"2","plainLyrics":"words","syncedLyrics":5})", 0, "words"},
      {R"({"id":2.5,"syncedLyrics":"[00:01]a"})", 0, "[00:01]a"},
      {R"({"id":-4})", 0, ""},
      {R"({"id":1e300})", 0, ""},
      {R"({})", 0, ""},
  };
  // Each case still parses as a record; only the bad field is dropped, giving id 0 or lyrics
  // falling back to the plain text.
  for (const Case& c : cases) {
    const std::optional<LrclibTrack> read = ParseLrclibTrack(c.json);
    ASSERT_TRUE(read) << c.json;
    EXPECT_EQ(read->Id, c.id) << c.json;
    EXPECT_EQ(read->BestLyrics(), c.best) << c.json;
  }
  // Anything that is not one complete JSON object, including empty input and HTML error pages,
  // gives nullopt.
  for (std::string_view notARecord : {"", "[]", "null", "\"text\"", "{\"id\":1", "<html>404</html>"}) {
    EXPECT_FALSE(ParseLrclibTrack(notARecord)) << notARecord;
  }
  // Nesting a hostile server can send costs neither the stack nor a crash.
  const std::size_t depth = 100'000;
  // A deeply nested value in a field that is never read must be skipped without recursing, and the
  // record's id must still be read.
  EXPECT_EQ(ParseLrclibTrack(R"({"id":3,"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}")->Id, 3);
  // Unbalanced nesting at the top level is rejected instead of crashing.
  EXPECT_FALSE(ParseLrclibTrack(std::string(depth, '[')));
}

TEST(Lrclib, ReadsSearchListsUpToTheCap) {
  // Entries that are not objects (a number, a string, null) are skipped, leaving only the two
  // records.
  const std::string two =
      "[" + LrclibRecord(1, "a", "t", "[00:01]x") + ", 5, \"x\", null, " + LrclibRecord(2, "b", "u", "", "plain") + "]";
  const auto tracks = ParseLrclibTrackList(two);
  ASSERT_TRUE(tracks);
  ASSERT_EQ(tracks->size(), 2u);
  EXPECT_EQ((*tracks)[1].Artist, "b");
  EXPECT_TRUE(ParseLrclibTrackList("[]").value().empty());
  // An object where a list belongs fails, and so does a list with no closing bracket.
  EXPECT_FALSE(ParseLrclibTrackList("{}"));
  EXPECT_FALSE(ParseLrclibTrackList("[{}"));

  std::string full = "[{}";
  // Builds exactly kMaxLyricMatches empty objects; one more, as on the last line, makes the whole
  // list fail rather than being cut short.
  for (std::size_t i = 1; i < kMaxLyricMatches; ++i) full += ",{}";
  EXPECT_EQ(ParseLrclibTrackList(full + "]").value().size(), kMaxLyricMatches);
  EXPECT_FALSE(ParseLrclibTrackList(full + ",{}]"));
}

// Every answer the lookup can meet, from a local server: the record, the
// service's 404, and answers it should not send (bad JSON, a wrong status,
// a list where a record belongs, a body over the cap).
TEST(Lrclib, LookUpsAgainstALocalServer) {
  const std::string record = LrclibRecord(9, "abc", "x", "[00:01.00]line");
  struct Case {
    const char* name;
    ServedReply reply;
    LrclibOutcome outcome;
  } cases[] = {
      {"record", Answer("200 OK", record, "Content-Type: application/json\r\n"), LrclibOutcome::Found},
      {"unknown", Answer("404 Not Found", R"({"code":404,"name":"TrackNotFound","message":"Failed"})"),
       LrclibOutcome::NotFound},
      {"malformed", Answer("200 OK", record.substr(0, record.size() - 1)), LrclibOutcome::Failed},
      {"html", Answer("200 OK", "<html><body>maintenance</body></html>"), LrclibOutcome::Failed},
      {"server error", Answer("503 Service Unavailable", record), LrclibOutcome::Failed},
      {"a list", Answer("200 OK", "[" + record + "]"), LrclibOutcome::Failed},
      {"huge", Answer("200 OK", std::string(kMaxLrclibAnswerBytes + 1, ' ') + record), LrclibOutcome::Failed},
  };
  // Each case starts a fresh server, so every case must record exactly one request.
  for (const Case& c : cases) {
    LocalHttpServer server([&](const ReceivedRequest&) { return c.reply; });
    // The empty album is left out of the query, so the target checked below has no album_name.
    const std::string address = LrclibGetAddress(server.url(""), {"abc", "x", "", 215});
    const LrclibReply reply = LookUpLrclib(kCurl, address);
    EXPECT_EQ(reply.outcome, c.outcome) << c.name;
    if (c.outcome == LrclibOutcome::Found) {
      EXPECT_EQ(reply.track.SyncedLyrics, "[00:01.00]line");
    }
    const std::vector<ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << c.name;
    const ReceivedRequest& request = requests[0];
    // The target stays the same in every case, so only the answer decides the outcome.
    EXPECT_EQ(request.target, "/api/get?track_name=x&artist_name=abc&duration=215");
    EXPECT_NE(request.head.find("\r\nUser-Agent: " + LrclibUserAgent() + "\r\n"), std::string::npos) << request.head;
    EXPECT_NE(request.head.find("\r\nAccept: application/json\r\n"), std::string::npos);
  }
  // Nothing listens on port 1, so the refused connection reads as Failed, not NotFound.
  EXPECT_EQ(LookUpLrclib(kCurl, "http://127.0.0.1:1/api/get/1").outcome, LrclibOutcome::Failed) << "no server";
}

// The service is asked over https, so whom it answers from matters: a server
// whose certificate nobody vouches for gets no request through.
TEST(Lrclib, AnUntrustedCertificateIsRefused) {
  test::TempDir dir;
  const auto certificate = dir.write("cert.pem", test::kSelfSignedCertificatePem);
  const auto key = dir.write("key.pem", test::kSelfSignedKeyPem);
  // The certificate and key come from files written into a temporary directory, and is_valid
  // confirms the server could load them.
  httplib::SSLServer server(certificate.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  int answered = 0;
  server.Get("/api/get/1", [&](const httplib::Request&, httplib::Response& response) {
    ++answered;
    response.set_content(LrclibRecord(1, "abc", "x", "[00:01]a"), "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const LrclibReply reply = LookUpLrclib(kCurl, LrclibRecordAddress("https://127.0.0.1:" + std::to_string(port), 1));
  // The server must be stopped before joining the serving thread, or the join would never return.
  server.stop();
  serving.join();
  EXPECT_EQ(reply.outcome, LrclibOutcome::Failed);
  // The handler never ran, so the refusal happened during the TLS handshake, before any request
  // was sent.
  EXPECT_EQ(answered, 0);
}

TEST(Lrclib, SearchGivesTheResultsWithLyricsAsMatches) {
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target != "/api/search?q=x%20abc") return Answer("404 Not Found", "");
    // The list holds four records, but only the two with lyrics become matches; the instrumental
    // record with null lyrics and the record without an id are dropped.
    return Answer("200 OK", "[" + LrclibRecord(1, "abc", "x", "[00:01]a") + "," +
                                LrclibRecord(2, "abc", "x (live)", "", "plain") + "," +
                                R"({"id":3,"instrumental":true,"plainLyrics":null,"syncedLyrics":null},)" +
                                R"({"trackName":"no id","plainLyrics":"p"}])");
  });
  const std::string base = server.url("");
  const std::vector<LyricMatch> matches = SearchLrclib(kCurl, base, "abc", "x");
  ASSERT_EQ(matches.size(), 2u);
  // A match points at the record address built from the record's id, with the source marked as
  // Lrclib.
  EXPECT_EQ(matches[0], (LyricMatch{"abc", "x", base + "/api/get/1", LyricSource::Lrclib}));
  EXPECT_EQ(matches[1].Title, "x (live)");
  // Any other query gets a 404 here, and the search then gives an empty list.
  EXPECT_TRUE(SearchLrclib(kCurl, base, "nobody", "y").empty());
}

}  // namespace
}  // namespace tavio
