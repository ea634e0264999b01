/*
 * Tests DownloadBytes and HttpGetText, the request helpers layered over an HttpClient.
 * DownloadBytes goes through a real CurlHttpClient to a LocalHttpServer. HttpGetText is checked
 * against that server, through the header lines it sends, and against a FakeHttpClient that
 * records the HttpTransfer it was asked for without answering.
 */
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
using namespace std::chrono_literals;

const CurlHttpClient kCurl;

// Only the body of a success comes back, and a 404 body or a refused address gives an empty
// string. Binary bytes, including zero bytes, pass through whole.
TEST(DownloadBytes, BodyOfASuccessOnly) {
  LocalHttpServer server([](const ReceivedRequest& request) {
    if (request.target == "/missing") return Answer("404 Not Found", "error page");
    return Answer("200 OK", std::string("\x89PNG\0\x01", 6));
  });
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/pic.png")), std::string("\x89PNG\0\x01", 6));
  EXPECT_EQ(DownloadBytes(kCurl, server.url("/missing")), "");
  EXPECT_EQ(DownloadBytes(kCurl, "file:///etc/passwd"), "");
}

TEST(HttpGetText, OldIdentityHeadersAndTextUpToTheFirstZeroByte) {
  LocalHttpServer server([](const ReceivedRequest&) { return Answer("200 OK", std::string("text\0rest", 9)); });
  // The address has no scheme, and HttpGetText accepts it as HTTP.
  const std::string url = server.hostAndPort() + "/look?x=1";  // no scheme
  HttpTextReply reply = HttpGetText(kCurl, {.Url = url, .ExtraHeaders = "X-A: 1\r\n"});
  // The reply text stops at the first zero byte, so "text\0rest" reads as "text".
  EXPECT_EQ(reply.Text, "text");
  EXPECT_TRUE(reply.RawHeaders.starts_with("HTTP/1.1 200 OK\r\n"));
  const std::string head = server.requests().at(0).head;
  EXPECT_TRUE(head.starts_with("GET /look?x=1 HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: " + std::string(kGetTextUserAgent) + "\r\n"), std::string::npos) << head;
  // The caller's extra headers come first, then the filled-in Accept, a Referer equal to the
  // address as given, and Accept-Language.
  EXPECT_NE(head.find("\r\nX-A: 1\r\nAccept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                      "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
                      "application/msword, */*\r\nReferer: " +
                      url + "\r\nAccept-Language: zh-cn\r\n"),
            std::string::npos)
      << head;

  // A lower-case verb is sent upper-case, and body text gets the form content type and its length,
  // 3 for "a=1".
  HttpGetText(kCurl, {.Url = "http://" + url, .Verb = "post", .BodyText = "a=1"});
  const ReceivedRequest posted = server.requests().at(1);
  EXPECT_TRUE(posted.head.starts_with("POST /look?x=1 HTTP/1.1\r\n")) << posted.head;
  EXPECT_NE(posted.head.find("\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n"),
            std::string::npos)
      << posted.head;
  EXPECT_EQ(posted.body, "a=1");
}

TEST(HttpGetText, KeepsHeadersGivenInAnyCaseAndItsTimeOuts) {
  // Headers the caller already gave, in any letter case, are not added again, so the input comes
  // back unchanged.
  EXPECT_EQ(CompleteGetTextHeaders("accept: x\r\nREFERER: y\r\naccept-language: z\r\n", "u"),
            "accept: x\r\nREFERER: y\r\naccept-language: z\r\n");
  test::FakeHttpClient fake;
  // The fake answers nothing, which yields empty text and empty headers rather than an error.
  const HttpTextReply unanswered = HttpGetText(fake, {.Url = "host/p"});
  EXPECT_EQ(unanswered.Text, "");
  EXPECT_EQ(unanswered.RawHeaders, "");
  ASSERT_EQ(fake.asked().size(), 1u);
  EXPECT_EQ(fake.asked()[0].ConnectTimeout, 18s);
  EXPECT_EQ(fake.asked()[0].StallTimeout, 18s);
  // Both time-outs default to 18 seconds, and the address is completed with the scheme and port 80
  // before it reaches the client.
  EXPECT_EQ(fake.asked()[0].Url, "http://host:80/p");
}

}  // namespace
}  // namespace tavio
