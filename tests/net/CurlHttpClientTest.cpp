/*
 * Exercises CurlHttpClient::Perform against a LocalHttpServer running in the process, covering
 * redirects, proxies, address encoding, failed connections, time-outs, short bodies and size
 * limits. Each test builds an HttpTransfer with designated initialisers and passes it to the one
 * shared client. It then checks the HttpTransferResult's Completed flag, Status, Body and
 * RawHeaders, and sometimes the requests the server recorded.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "net/CurlHttpClient.h"
#include "net/HttpRequests.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::ReceivedRequest;
using test::ServedReply;
using namespace std::chrono_literals;

// Perform is called on a const object, so one client serves every test.
const CurlHttpClient kCurl;

// A plain success with an extra header line, used where only the reply matters.
ServedReply Hello(const ReceivedRequest&) { return Answer("200 OK", "hello", "X-Test: 1\r\n"); }

TEST(CurlHttpClient, RedirectFollowedOrReported) {
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target == "/from") return Answer("302 Found", "moved", "Location: /to\r\n");
    if (request.target == "/file") return Answer("302 Found", "", "Location: file:///etc/passwd\r\n");
    if (request.target == "/loop") return Answer("302 Found", "", "Location: /loop\r\n");
    return Answer("200 OK", "arrived");
  });
  // Redirects are followed unless asked not to, and RawHeaders then starts with the final reply's
  // status line, not the 302.
  HttpTransferResult followed = kCurl.Perform({.Url = server.url("/from")});
  ASSERT_TRUE(followed.Completed);
  EXPECT_EQ(followed.Body, "arrived");
  EXPECT_TRUE(followed.RawHeaders.starts_with("HTTP/1.1 200 OK\r\n")) << followed.RawHeaders;

  // With FollowRedirects off, the 302 itself is the result, with its own body and Location header.
  HttpTransferResult reported = kCurl.Perform({.Url = server.url("/from"), .FollowRedirects = false});
  ASSERT_TRUE(reported.Completed);
  EXPECT_EQ(reported.Status, 302);
  EXPECT_EQ(reported.Body, "moved");
  EXPECT_NE(reported.RawHeaders.find("\r\nLocation: /to\r\n"), std::string::npos) << reported.RawHeaders;

  // Never to a local file, and not forever.
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/file")}).Completed);
  EXPECT_FALSE(kCurl.Perform({.Url = "file:///etc/passwd"}).Completed);
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/loop")}).Completed);
  // Worked bound: 2 requests for the followed /from and /to, 1 for the reported /from, 1 for
  // /file, whose redirect is not taken, and up to 11 for /loop (its first request plus 10
  // redirects).
  EXPECT_LE(server.requests().size(), 2u + 1u + 1u + 11u);  // the loop stops after 10 redirects
}

TEST(CurlHttpClient, ThroughAProxy) {
  LocalHttpServer proxy(Hello);
  // The proxy answers in the remote host's place, so the host name never needs to resolve, and the
  // proxy receives the absolute address as the request target.
  HttpTransferResult result = kCurl.Perform({.Url = "http://music.example/p?q=1", .Proxy = proxy.hostAndPort()});
  ASSERT_TRUE(result.Completed);
  EXPECT_EQ(result.Body, "hello");
  EXPECT_EQ(proxy.requests().at(0).target, "http://music.example/p?q=1");
}

TEST(CurlHttpClient, AddressCannotSplitTheRequest) {
  LocalHttpServer server(Hello);
  // The space and the CR LF in the path go out as %20 and %0D%0A, so the request line ends where
  // it should and no header line is added.
  ASSERT_TRUE(kCurl.Perform({.Url = server.url("/a b\r\nX-Injected: 1")}).Completed);
  const std::string head = server.requests().at(0).head;
  EXPECT_TRUE(head.starts_with("GET /a%20b%0D%0AX-Injected:%201 HTTP/1.1\r\n")) << head;
  EXPECT_EQ(head.find("\r\nX-Injected"), std::string::npos);
}

TEST(CurlHttpClient, ClosedPortIsAFailure) {
  // The server is destroyed at the end of the block, which frees its port, so the next connection
  // there finds nothing listening.
  int closedPort;
  {
    LocalHttpServer gone(Hello);
    closedPort = gone.port();
  }
  EXPECT_FALSE(kCurl.Perform({.Url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"}).Completed);
  // An empty address is reported as a failed transfer.
  EXPECT_FALSE(kCurl.Perform({.Url = ""}).Completed);
}

TEST(CurlHttpClient, StallingServerTimesOut) {
  LocalHttpServer server([](const ReceivedRequest&) {
    ServedReply reply = Answer("200 OK", "late");
    reply.stallBeforeHead = 10s;
    return reply;
  });
  HttpTransfer transfer{.Url = server.url("/")};
  // The server holds back its head for 10 seconds, and with a 1 second stall limit the transfer
  // must give up well before 5 seconds.
  transfer.StallTimeout = 1s;
  auto started = std::chrono::steady_clock::now();
  HttpTransferResult result = kCurl.Perform(transfer);
  EXPECT_FALSE(result.Completed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(CurlHttpClient, ServerClosingEarlyIsAFailure) {
  LocalHttpServer server([](const ReceivedRequest&) {
    // Content-Length promises 100 bytes but only 10 arrive before the connection closes. The short
    // body makes the transfer incomplete, and DownloadBytes turns that into an empty string.
    return ServedReply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", "only ten b"};
  });
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/")}).Completed);
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/")), "");
}

TEST(CurlHttpClient, BodyOver64MiBIsCutOffAsAFailure) {
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  LocalHttpServer server([&](const ReceivedRequest& request) {
    // 104857600 bytes is 100 MiB, above the limit, so the declared length alone is enough to fail.
    if (request.target == "/declared") return ServedReply{"HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n", ""};
    // No length: the body runs until the connection closes.
    return ServedReply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", mebibyte, 65};
  });
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/declared")}).Completed);
  HttpTransferResult streamed = kCurl.Perform({.Url = server.url("/streamed")});
  // Without a length the limit is only found while reading, so the transfer fails and the part
  // already received is dropped.
  EXPECT_FALSE(streamed.Completed);
  EXPECT_TRUE(streamed.Body.empty());
}

}  // namespace
}  // namespace tavio
