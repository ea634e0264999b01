/*
 * Tests the lyrics-server helpers: turning text into search keys, deriving each result's signed
 * download code, building the search and download addresses, and reading the server's XML answer
 * into matches. The parsed rows carry download addresses built from each element's id and a code
 * computed from its id, artist and title, which is why the parsing cases compare against
 * LyricDownloadAddress and LyricsCode. SearchLyrics and FetchLyrics run the same path over a real
 * or fake HTTP client, under size and count caps. FindExactMatch then picks one row from a result
 * list.
 */
#include <gtest/gtest.h>

#include "lyrics/LyricSearch.h"
#include "net/CurlHttpClient.h"
#include "support/FakeHttpClient.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::ReceivedRequest;

// Each key is the text's UTF-16 units written low byte first in upper-case hex, so "AB" gives 4100
// then 4200. Spaces, punctuation and full-width brackets, and the listed symbol and dash ranges,
// are dropped.
TEST(LyricSearch, SearchKeys) {
  struct Case {
    std::string_view text, key;
  };
  const Case cases[] = {
      {"AB", "41004200"},
      {"A B!", "41004200"},
      {"ab", "61006200"},  // letter case kept
      {"", ""},
      {"晴天", "74662959"},      // U+6674 U+5929, low byte first
      {"它's", "835B27007300"},  // the apostrophe stays
      {"《晴　天》（Live）", "746629594C00690076006500"},
      {"①Ⅻ⒛㈩╋─", ""},  // ranges
      {"—―…·€", ""},
      {"😀", "3DD800DE"},  // a surrogate pair
  };
  // Streaming the input into the failure message shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(MakeSearchKey(c.text), c.key) << c.text;
}

TEST(LyricSearch, LyricsCodes) {
  struct Case {
    std::string_view id, artist, title;
    std::int32_t code;
  };
  // Values from the server's published examples and a separate reference
  // implementation; an id of 0 makes its two upper bytes FF.
  const Case cases[] = {
      {"1", "abc", "", 252405022},
      {"123456", "abc", "", -306116922},
      {"0", "abc", "", 1548889222},
      {"0", "", "", 0},
      {"305419896", "周杰伦", "晴天", 207689200},
  };
  // The codes are signed 32-bit values, so negative results are expected.
  for (const Case& c : cases) EXPECT_EQ(LyricsCode(c.id, c.artist, c.title), c.code) << c.id << " " << c.artist;
}

// Artist and title go through MakeSearchKey, so "A B!" becomes 41004200, and Flags=2 is appended
// to every search address.
TEST(LyricSearch, Addresses) {
  EXPECT_EQ(LyricSearchAddress("http://lrc.test", "A B!", "ab"),
            "http://lrc.test/dll/lyricsvr.dll?sh?Artist=41004200&Title=61006200&Flags=2");
  EXPECT_EQ(LyricDownloadAddress("http://lrc.test", "123456", -306116922),
            "http://lrc.test/dll/lyricsvr.dll?dl?Id=123456&Code=-306116922");
  // An id that is not a number cannot add parameters to the address.
  EXPECT_EQ(LyricDownloadAddress("http://lrc.test", "1&x=2#f", 5),
            "http://lrc.test/dll/lyricsvr.dll?dl?Id=1%26x%3D2%23f&Code=5");
}

TEST(LyricSearch, AnswerParsing) {
  const std::string base = "http://lrc.test";
  auto rows = [&](std::string_view answer) { return ParseLyricSearchAnswer(answer, base); };
  EXPECT_TRUE(rows("").empty());
  EXPECT_TRUE(rows("<?xml version=\"1.0\"?><result></result>").empty());

  auto matches = rows(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result>"
      "<lrc id=\"1\" artist=\"abc\" title=\"\"></lrc>"
      "<lrc id=\"7\" artist=\"Simon &amp; Garfunkel\" title=\"晴天\"></lrc></result>");
  ASSERT_EQ(matches.size(), 2u);
  // 252405022 is the same code the LyricsCodes table gives for id 1, artist abc and an empty
  // title.
  EXPECT_EQ(matches[0], (LyricMatch{"abc", "", LyricDownloadAddress(base, "1", 252405022)}));
  // The entity is read as a plain ampersand, in the row and in the code.
  EXPECT_EQ(matches[1].Artist, "Simon & Garfunkel");
  EXPECT_EQ(matches[1].Title, "晴天");
  EXPECT_EQ(matches[1].DownloadAddress, LyricDownloadAddress(base, "7", LyricsCode("7", "Simon & Garfunkel", "晴天")));

  // Missing attributes and an unclosed element still give a row.
  matches = rows("<lrc artist=\"x\"><lrc id=\"3\" title=\"t");
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].Artist, "x");
  // An attribute whose closing quote never comes is read as empty.
  EXPECT_EQ(matches[1].Title, "");
  EXPECT_EQ(matches[1].DownloadAddress, LyricDownloadAddress(base, "3", LyricsCode("3", "", "")));
}

TEST(LyricSearch, SearchAndDownloadAgainstALocalServer) {
  // Any search target gets one row, but only the download address built for that row's id and code
  // finds lyrics; everything else is a 404.
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target.starts_with("/dll/lyricsvr.dll?sh?")) {
      return Answer("200 OK", "<result><lrc id=\"1\" artist=\"abc\" title=\"\"></lrc></result>");
    }
    if (request.target == "/dll/lyricsvr.dll?dl?Id=1&Code=252405022") return Answer("200 OK", "[00:01]你好\xFF");
    return Answer("404 Not Found", "");
  });
  const CurlHttpClient client;
  const std::string base = server.url("");
  std::vector<LyricMatch> matches = SearchLyrics(client, base, "abc", "x");
  ASSERT_EQ(matches.size(), 1u);
  // "abc" and "x" appear in the request as their search keys.
  EXPECT_EQ(server.requests().at(0).target, "/dll/lyricsvr.dll?sh?Artist=610062006300&Title=7800&Flags=2");
  EXPECT_EQ(FetchLyrics(client, matches[0]), "[00:01]你好\xEF\xBF\xBD");  // broken UTF-8 replaced

  // A 404 download gives an empty string rather than the error body.
  EXPECT_EQ(FetchLyrics(client, {"a", "b", base + "/elsewhere"}), "");
  EXPECT_TRUE(SearchLyrics(test::FakeHttpClient(), base, "abc", "x").empty());  // unreachable server
}

// What the server sends is capped: a larger answer, more matches or larger
// lyrics are failures that give no result.
TEST(LyricSearch, AnswersOverTheCapsGiveNoResult) {
  const std::string base = "http://lrc.test";
  const std::string searchAddress = LyricSearchAddress(base, "a", "t");
  const std::string element = "<lrc id=\"1\" artist=\"a\" title=\"t\"></lrc>";
  const auto repeated = [&](std::size_t times) {
    std::string answer;
    for (std::size_t i = 0; i < times; ++i) answer += element;
    return answer;
  };
  test::FakeHttpClient fake;
  // Exactly kMaxLyricMatches rows pass, while one more empties the whole result rather than
  // trimming it.
  fake.serve(searchAddress, repeated(kMaxLyricMatches));
  EXPECT_EQ(SearchLyrics(fake, base, "a", "t").size(), kMaxLyricMatches);
  fake.serve(searchAddress, repeated(kMaxLyricMatches + 1));
  EXPECT_TRUE(SearchLyrics(fake, base, "a", "t").empty());
  // The padding pushes a single valid element past kMaxSearchAnswerBytes.
  fake.serve(searchAddress, element + std::string(kMaxSearchAnswerBytes, ' '));
  EXPECT_TRUE(SearchLyrics(fake, base, "a", "t").empty());
  // The search passes its byte cap to the client, so the transport can stop reading early.
  EXPECT_EQ(fake.asked().back().MaxBodyBytes, kMaxSearchAnswerBytes);

  // The real transport ends a body over the cap.
  LocalHttpServer server([](const ReceivedRequest&) {
    // The body is one byte over kMaxLyricsBytes, so the fetch fails and returns nothing.
    test::ServedReply reply = Answer("200 OK", std::string(kMaxLyricsBytes + 1, 'x'));
    return reply;
  });
  EXPECT_EQ(FetchLyrics(CurlHttpClient(), {"a", "t", server.url("/dl")}), "");
}

TEST(LyricSearch, ExactMatchIgnoresCaseAndSurroundingSpaces) {
  const std::vector<LyricMatch> matches = {
      {"Other", "Song", "1"}, {" the BAND ", "song ", "2"}, {"The Band", "Song", "3"}};
  struct Case {
    const char* artist;
    const char* title;
    const char* address;  // nullptr: no match
  } cases[] = {
      {"The Band", "Song", "2"},
      {"the band", "  SONG", "2"},
      {"The Band", "Song 2", nullptr},
      {"TheBand", "Song", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    const LyricMatch* match = FindExactMatch(matches, c.artist, c.title);
    if (c.address == nullptr) {
      EXPECT_EQ(match, nullptr) << c.artist << " / " << c.title;
    } else {
      // ASSERT stops the case before a null match would be dereferenced.
      ASSERT_NE(match, nullptr) << c.artist << " / " << c.title;
      EXPECT_EQ(match->DownloadAddress, c.address);
    }
  }
}

}  // namespace
}  // namespace tavio
