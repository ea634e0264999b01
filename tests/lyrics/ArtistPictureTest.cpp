/*
 * Checks the artist-picture lookup in two steps: the lookup address built from a base and a
 * singer, then reading a picture address out of the interface's JSON answer. It then runs the
 * whole fetch against two local servers, one answering lookups and one serving picture bytes. The
 * lookup server's answer for each singer covers one outcome: a picture, no "url" field, a missing
 * picture, a picture on another host name, and a file address. Counting the requests the picture
 * server received shows which answers led to a download.
 */
#include <gtest/gtest.h>

#include "lyrics/ArtistPicture.h"
#include "net/CurlHttpClient.h"
#include "support/FakeHttpClient.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::ReceivedRequest;

TEST(ArtistPicture, LookupAddressAndAnswer) {
  // ASCII spaces stay as they are in the built address, while non-ASCII singers are
  // percent-encoded as UTF-8 bytes.
  EXPECT_EQ(ArtistPictureLookupAddress("http://pic.test", "Daft Punk"),
            "http://pic.test/new/app/i/yueku.php?singer=Daft Punk&cmd=104&type=softhead&size=120");
  EXPECT_EQ(ArtistPictureLookupAddress("http://pic.test", "王菲"),
            "http://pic.test/new/app/i/yueku.php?singer=%E7%8E%8B%E8%8F%B2&cmd=104&type=softhead&size=120");

  // The answer's "\/" escapes are undone, and any other fields around "url" are ignored.
  EXPECT_EQ(ArtistPictureUrl(R"({"status":1,"url":"http:\/\/img.test\/a\/b.jpg","x":"y"})"), "http://img.test/a/b.jpg");
  EXPECT_EQ(ArtistPictureUrl(R"({"url":"http://plain.test/p.png"})"), "http://plain.test/p.png");
  // An answer with no "url" field and a string with no closing quote both give an empty string,
  // not an error.
  EXPECT_EQ(ArtistPictureUrl(R"({"status":0})"), "");
  EXPECT_EQ(ArtistPictureUrl(R"({"url":"unterminated)"), "");
}

// Writes every "/" of an address as "\/", the way the interface answers.
std::string Escaped(std::string_view address) {
  std::string out;
  for (char c : address) out += c == '/' ? std::string("\\/") : std::string(1, c);
  return out;
}

TEST(ArtistPicture, LookupThenDownloadAgainstALocalServer) {
  LocalHttpServer pictures([](const ReceivedRequest& request) {
    if (request.target == "/heads/daft.jpg") return Answer("200 OK", "\xFF\xD8jpeg bytes");
    return Answer("404 Not Found", "");
  });
  LocalHttpServer lookup([&](const ReceivedRequest& request) {
    // The space in "Daft Punk" arrives at the server as %20, although the built address keeps it
    // raw.
    if (request.target == "/new/app/i/yueku.php?singer=Daft%20Punk&cmd=104&type=softhead&size=120") {
      return Answer("200 OK", R"({"url":")" + Escaped(pictures.url("/heads/daft.jpg")) + R"("})");
    }
    if (request.target.starts_with("/new/app/i/yueku.php?singer=Nobody")) return Answer("200 OK", R"({"status":0})");
    // The same picture server by another name: a host of the machine that is not the interface's own.
    if (request.target.starts_with("/new/app/i/yueku.php?singer=Inward")) {
      // Only the host name differs from the good answer, naming the same picture server as
      // "localhost", so any refusal can only come from the host check.
      return Answer("200 OK", R"({"url":")" + Escaped("http://localhost:" + std::to_string(pictures.port()) +
                                                       "/heads/daft.jpg") + R"("})");
    }
    if (request.target.starts_with("/new/app/i/yueku.php?singer=File")) {
      return Answer("200 OK", R"({"url":"file:\/\/\/etc\/passwd"})");
    }
    // Every other singer, "Broken" among them, gets a picture address on the picture server that
    // answers 404.
    return Answer("200 OK", R"({"url":")" + Escaped(pictures.url("/missing.jpg")) + R"("})");
  });
  const CurlHttpClient client;
  EXPECT_EQ(FetchArtistPicture(client, lookup.url(""), "Daft Punk"), "\xFF\xD8jpeg bytes");
  // The first recorded request is the "Daft Punk" lookup, and it must carry this exact User-Agent
  // line.
  EXPECT_NE(lookup.requests().at(0).head.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"),
            std::string::npos);
  EXPECT_EQ(FetchArtistPicture(client, lookup.url(""), "Nobody"), std::nullopt);  // no "url" in the answer
  EXPECT_EQ(FetchArtistPicture(client, lookup.url(""), "Broken"), std::nullopt);  // the picture is missing
  // Refused before any download, because the picture's host is not the lookup's host.
  EXPECT_EQ(FetchArtistPicture(client, lookup.url(""), "Inward"), std::nullopt);
  EXPECT_EQ(FetchArtistPicture(client, lookup.url(""), "File"), std::nullopt);
  // The two fetches are "Daft Punk" and "Broken"; "Inward" and "File" never reached the picture
  // server.
  EXPECT_EQ(pictures.requests().size(), 2u) << "only addresses on the interface's own host were fetched";
  // A default-constructed FakeHttpClient gives the fetch no answer, so it yields nullopt rather
  // than failing loudly.
  EXPECT_EQ(FetchArtistPicture(test::FakeHttpClient(), "http://offline.test", "Daft Punk"), std::nullopt);
}

}  // namespace
}  // namespace tavio
