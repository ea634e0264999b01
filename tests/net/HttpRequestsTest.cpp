#include <gtest/gtest.h>

#include <chrono>

#include "net/CurlHttpClient.h"
#include "net/HttpRequests.h"
#include "support/FakeHttpClient.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::Answer;
using test::LocalHttpServer;
using test::ReceivedRequest;
using test::ServedReply;
using namespace std::chrono_literals;

const CurlHttpClient kCurl;

ServedReply Hello(const ReceivedRequest&) { return Answer("200 OK", "hello", "X-Test: 1\r\n"); }

TEST(HttpRequest, SendsTheDefaultHeaderTextAndAgent) {
  const std::string url = "http://example.com/p";
  EXPECT_EQ(CompleteRequestHeaders("", url, ""),
            "Referer: http://example.com/p\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
            "Content-Type: application/x-www-form-urlencoded");

  LocalHttpServer server(Hello);
  std::optional<HttpRequestReply> reply = HttpRequest(kCurl, {.Url = server.url("/p?q=1")});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->Body, "hello");
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string head = server.requests().at(0).head;
  EXPECT_TRUE(head.starts_with("GET /p?q=1 HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: " + std::string(kRequestUserAgent) + "\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nReferer: " + server.url("/p?q=1") +
                      "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\n"),
            std::string::npos)
      << head;
  EXPECT_EQ(head.find("Cookie:"), std::string::npos);
  EXPECT_TRUE(reply->RawHeaders.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_NE(reply->RawHeaders.find("\r\nX-Test: 1\r\n"), std::string::npos);
  EXPECT_EQ(reply->RedirectTarget, reply->RawHeaders);  // no Location header
}

TEST(HttpRequest, UserAgentAndRefererFromExtraHeaders) {
  struct Case {
    std::string_view extraHeaders, agent;
  };
  const Case cases[] = {
      {"", kRequestUserAgent},
      {"User-Agent: Custom/1", "Custom/1"},
      {"user-agent:  Custom/2 \r\nX-A: b", "Custom/2"},  // the name in any case
      {"X-A: b\r\nUser-Agent: Last/3", "Last/3"},        // last line without CR LF
      {"User-Agent:\r\n", kRequestUserAgent},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestUserAgent(c.extraHeaders), c.agent) << c.extraHeaders;

  LocalHttpServer server(Hello);
  ASSERT_TRUE(
      HttpRequest(kCurl, {.Url = server.url("/"), .ExtraHeaders = "user-agent: Custom/1\r\nreferer: http://r/"}));
  const std::string head = server.requests().at(0).head;
  EXPECT_NE(head.find("user-agent: Custom/1\r\n"), std::string::npos) << head;
  EXPECT_EQ(head.find(std::string(kRequestUserAgent)), std::string::npos) << head;
  // The Referer test is case-sensitive, so the default one is added as well.
  EXPECT_NE(head.find("\r\nReferer: " + server.url("/") + "\r\n"), std::string::npos) << head;
}

TEST(HttpRequest, PostsTheBodyBytesOrText) {
  LocalHttpServer server(Hello);
  ASSERT_TRUE(HttpRequest(kCurl, {.Url = server.url("/a"), .Method = 1, .BodyText = "text=1"}));
  ASSERT_TRUE(HttpRequest(
      kCurl, {.Url = server.url("/b"), .Method = 1, .BodyText = "text", .BodyBytes = std::string("b\0y", 3)}));
  ASSERT_TRUE(HttpRequest(kCurl, {.Url = server.url("/c"), .Method = 0, .BodyText = "ignored"}));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[0].head.starts_with("POST /a "));
  EXPECT_EQ(requests[0].body, "text=1");
  EXPECT_EQ(requests[1].body, std::string("b\0y", 3));
  EXPECT_TRUE(requests[2].head.starts_with("GET /c "));
  EXPECT_EQ(requests[2].body, "");
}

TEST(HttpRequest, CookiesSentCollectedAndMerged) {
  LocalHttpServer server(
      [](const ReceivedRequest&) { return Answer("200 OK", "", "Set-Cookie: b=3; Path=/\r\nSet-Cookie: c=4\r\n"); });
  auto reply = HttpRequest(kCurl, {.Url = server.url("/"), .Cookies = "a=1; b=2"});
  ASSERT_TRUE(reply.has_value());
  EXPECT_NE(server.requests().at(0).head.find("\r\nCookie: a=1; b=2\r\n"), std::string::npos);
  EXPECT_EQ(reply->ReturnedCookies, "b=3; c=4");
  EXPECT_EQ(reply->Cookies, "b=3; c=4; a=1");

  auto withoutCookies = HttpRequest(kCurl, {.Url = server.url("/")});
  ASSERT_TRUE(withoutCookies.has_value());
  EXPECT_EQ(withoutCookies->ReturnedCookies, "b=3; c=4");
  EXPECT_FALSE(withoutCookies->Cookies.has_value());
}

TEST(HttpRequest, RedirectFollowedOrReported) {
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target == "/from") return Answer("302 Found", "moved", "Location: /to\r\n");
    if (request.target == "/file") return Answer("302 Found", "", "Location: file:///etc/passwd\r\n");
    if (request.target == "/loop") return Answer("302 Found", "", "Location: /loop\r\n");
    return Answer("200 OK", "arrived");
  });
  auto followed = HttpRequest(kCurl, {.Url = server.url("/from")});
  ASSERT_TRUE(followed.has_value());
  EXPECT_EQ(followed->Body, "arrived");
  EXPECT_TRUE(followed->RawHeaders.starts_with("HTTP/1.1 200 OK\r\n")) << followed->RawHeaders;
  EXPECT_EQ(followed->RedirectTarget, followed->RawHeaders);

  auto reported = HttpRequest(kCurl, {.Url = server.url("/from"), .NoRedirect = true});
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->Body, "moved");
  EXPECT_EQ(reported->RedirectTarget, "/to");

  // Never to a local file, and not forever.
  EXPECT_FALSE(HttpRequest(kCurl, {.Url = server.url("/file")}).has_value());
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/file")), "");
  EXPECT_EQ(DownloadBytes(kCurl, "file:///etc/passwd"), "");
  EXPECT_FALSE(HttpRequest(kCurl, {.Url = server.url("/loop")}).has_value());
  EXPECT_LE(server.requests().size(), 2u + 2u + 1u + 11u);
}

TEST(HttpRequest, ThroughAProxy) {
  LocalHttpServer proxy(Hello);
  auto reply = HttpRequest(kCurl, {.Url = "http://music.example/p?q=1", .Proxy = proxy.hostAndPort()});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->Body, "hello");
  EXPECT_EQ(proxy.requests().at(0).target, "http://music.example/p?q=1");
}

TEST(HttpRequest, AddressCannotSplitTheRequest) {
  LocalHttpServer server(Hello);
  ASSERT_TRUE(HttpRequest(kCurl, {.Url = server.url("/a b\r\nX-Injected: 1")}));
  const std::string head = server.requests().at(0).head;
  EXPECT_TRUE(head.starts_with("GET /a%20b%0D%0AX-Injected:%201 HTTP/1.1\r\n")) << head;
  EXPECT_EQ(head.find("\r\nX-Injected"), std::string::npos);
}

TEST(HttpRequest, FailuresGiveNothing) {
  int closedPort;
  {
    LocalHttpServer gone(Hello);
    closedPort = gone.port();
  }
  EXPECT_FALSE(HttpRequest(kCurl, {.Url = "http://127.0.0.1:" + std::to_string(closedPort) + "/"}).has_value());
  EXPECT_FALSE(HttpRequest(kCurl, {.Url = "http://127.0.0.1:0/"}).has_value());
  EXPECT_FALSE(HttpRequest(kCurl, {.Url = ""}).has_value());
  EXPECT_EQ(HttpGetText(kCurl, {.Url = "127.0.0.1:" + std::to_string(closedPort) + "/"}).Text, "");
}

TEST(CurlHttpClient, StallingServerTimesOut) {
  LocalHttpServer server([](const ReceivedRequest&) {
    ServedReply reply = Answer("200 OK", "late");
    reply.stallBeforeHead = 10s;
    return reply;
  });
  HttpTransfer transfer{.Url = server.url("/")};
  transfer.StallTimeout = 1s;
  auto started = std::chrono::steady_clock::now();
  HttpTransferResult result = kCurl.Perform(transfer);
  EXPECT_FALSE(result.Completed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(CurlHttpClient, ServerClosingEarlyIsAFailure) {
  LocalHttpServer server([](const ReceivedRequest&) {
    return ServedReply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", "only ten b"};
  });
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/")}).Completed);
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/")), "");
}

TEST(CurlHttpClient, BodyOver64MiBIsCutOffAsAFailure) {
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  LocalHttpServer server([&](const ReceivedRequest& request) {
    if (request.target == "/declared") return ServedReply{"HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n", ""};
    // No length: the body runs until the connection closes.
    return ServedReply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", mebibyte, 65};
  });
  EXPECT_FALSE(kCurl.Perform({.Url = server.url("/declared")}).Completed);
  HttpTransferResult streamed = kCurl.Perform({.Url = server.url("/streamed")});
  EXPECT_FALSE(streamed.Completed);
  EXPECT_TRUE(streamed.Body.empty());
}

TEST(DownloadBytes, BodyOfASuccessOnly) {
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target == "/missing") return Answer("404 Not Found", "error page");
    return Answer("200 OK", std::string("\x89PNG\0\x01", 6));
  });
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/pic.png")), std::string("\x89PNG\0\x01", 6));
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/missing")), "");
}

TEST(HttpGetText, OldIdentityHeadersAndTextUpToTheFirstZeroByte) {
  LocalHttpServer server([](const ReceivedRequest&) { return Answer("200 OK", std::string("text\0rest", 9)); });
  const std::string url = server.hostAndPort() + "/look?x=1";  // no scheme
  HttpTextReply reply = HttpGetText(kCurl, {.Url = url, .ExtraHeaders = "X-A: 1\r\n"});
  EXPECT_EQ(reply.Text, "text");
  EXPECT_TRUE(reply.RawHeaders.starts_with("HTTP/1.1 200 OK\r\n"));
  const std::string head = server.requests().at(0).head;
  EXPECT_TRUE(head.starts_with("GET /look?x=1 HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: " + std::string(kGetTextUserAgent) + "\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nX-A: 1\r\nAccept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                      "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
                      "application/msword, */*\r\nReferer: " +
                      url + "\r\nAccept-Language: zh-cn\r\n"),
            std::string::npos)
      << head;

  HttpGetText(kCurl, {.Url = "http://" + url, .Verb = "post", .BodyText = "a=1"});
  const ReceivedRequest posted = server.requests().at(1);
  EXPECT_TRUE(posted.head.starts_with("POST /look?x=1 HTTP/1.1\r\n")) << posted.head;
  EXPECT_NE(posted.head.find("\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n"),
            std::string::npos)
      << posted.head;
  EXPECT_EQ(posted.body, "a=1");
}

TEST(HttpGetText, KeepsHeadersGivenInAnyCaseAndItsTimeOuts) {
  EXPECT_EQ(CompleteGetTextHeaders("accept: x\r\nREFERER: y\r\naccept-language: z\r\n", "u"),
            "accept: x\r\nREFERER: y\r\naccept-language: z\r\n");
  test::FakeHttpClient fake;
  HttpGetText(fake, {.Url = "host/p"});
  ASSERT_EQ(fake.asked().size(), 1u);
  EXPECT_EQ(fake.asked()[0].ConnectTimeout, 18s);
  EXPECT_EQ(fake.asked()[0].StallTimeout, 18s);
  EXPECT_EQ(fake.asked()[0].Url, "http://host:80/p");
}

}  // namespace
}  // namespace tavio
