#include "net/HttpRequests.h"

#include <vector>

#include "base/TextCodec.h"
#include "net/UrlParts.h"
#include "net/WebText.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> HeaderLines(std::string_view headerText) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= headerText.size()) {
    std::size_t end = headerText.find("\r\n", start);
    if (end == std::string_view::npos) end = headerText.size();
    if (end > start) lines.emplace_back(headerText.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Location and cookies of a response's header block. Names are matched as
// written ("Location:", "Set-Cookie"), the way the services send them.
void ReadResponseHeaders(HttpRequestReply& reply) {
  std::string cookies;
  for (const std::string& line : HeaderLines(reply.RawHeaders)) {
    if (line.find("Location:") != std::string::npos) reply.RedirectTarget = HeaderValue(line);
    if (line.find("Set-Cookie") != std::string::npos) {
      // The cookie ends at its first ";", or at the line's end when the server
      // set it without attributes.
      std::string cookie(TrimBlanks(TextBetween(line + ";", "Set-Cookie:", ";")));
      if (cookie.empty()) continue;
      if (!cookies.empty()) cookies += "; ";
      cookies += cookie;
    }
  }
  reply.ReturnedCookies = std::move(cookies);
  if (reply.RedirectTarget.empty()) reply.RedirectTarget = reply.RawHeaders;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
  return ToLowerAscii(text).find(ToLowerAscii(needle)) != std::string::npos;
}

std::string_view Truncated(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::string RequestUserAgent(std::string_view extraHeaders) {
  if (!ContainsIgnoringCase(extraHeaders, "User-Agent:")) return std::string(kRequestUserAgent);
  std::string agent(TrimBlanks(TextBetween(std::string(extraHeaders) + "\r\n", "User-Agent:", "\r\n")));
  return agent.empty() ? std::string(kRequestUserAgent) : agent;
}

std::string CompleteRequestHeaders(std::string_view extraHeaders, std::string_view url, std::string_view cookies) {
  std::string headers(extraHeaders);
  auto lacks = [&](std::string_view name) { return headers.find(name) == std::string::npos; };
  if (lacks("Referer:")) headers += (headers.empty() ? "Referer: " : "\r\nReferer: ") + EncodeUnsafeUrlBytes(url);
  if (lacks("Accept:")) headers += "\r\nAccept: */*";
  if (lacks("Accept-Language:")) headers += "\r\nAccept-Language: zh-cn";
  if (lacks("Content-Type:")) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
  if (!cookies.empty()) headers += "\r\nCookie: " + std::string(cookies);
  return headers;
}

std::string CompleteGetTextHeaders(std::string_view extraHeaders, std::string_view url) {
  std::string headers(extraHeaders);
  if (!ContainsIgnoringCase(headers, "Accept: ")) {
    headers +=
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
        "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  }
  if (!ContainsIgnoringCase(headers, "Referer: ")) headers += "Referer: " + EncodeUnsafeUrlBytes(url) + "\r\n";
  if (!ContainsIgnoringCase(headers, "Accept-Language: ")) headers += "Accept-Language: zh-cn\r\n";
  return headers;
}

std::optional<HttpRequestReply> HttpRequest(const HttpClient& client, const HttpRequestOptions& options) {
  const std::string host = UrlHost(options.Url);
  const int port = UrlPort(options.Url);
  if (host.empty() || port == 0) return std::nullopt;

  HttpTransfer transfer;
  transfer.Url =
      (IsHttpsUrl(options.Url) ? "https://" : "http://") + host + ":" + std::to_string(port) + UrlPath(options.Url);
  transfer.Method = options.Method == 1 ? "POST" : "GET";
  transfer.UserAgent = RequestUserAgent(options.ExtraHeaders);
  transfer.Headers =
      HeaderLines(CompleteRequestHeaders(options.ExtraHeaders, options.Url, options.Cookies.value_or("")));
  if (options.Method != 0) transfer.Body = options.BodyBytes.empty() ? options.BodyText : options.BodyBytes;
  // The proxy serves http addresses; https ones go direct.
  if (!IsHttpsUrl(options.Url)) transfer.Proxy = options.Proxy;
  transfer.FollowRedirects = !options.NoRedirect;
  // Callers that hold cookies themselves get none added behind their back.
  transfer.CarryCookiesAcrossRedirects = !options.Cookies.has_value();

  HttpTransferResult result = client.Perform(transfer);
  if (!result.Completed) return std::nullopt;
  HttpRequestReply reply;
  reply.Body = std::move(result.Body);
  reply.RawHeaders = std::move(result.RawHeaders);
  ReadResponseHeaders(reply);
  if (options.Cookies) reply.Cookies = MergeCookies(*options.Cookies, reply.ReturnedCookies);
  return reply;
}

HttpTextReply HttpGetText(const HttpClient& client, const HttpGetTextOptions& options) {
  const std::string host = SimpleUrlHost(options.Url);
  const int port = SimpleUrlPort(options.Url);
  if (host.empty() || port == 0) return {};

  HttpTransfer transfer;
  transfer.Url = "http://" + host + ":" + std::to_string(port) + SimpleUrlPath(options.Url);
  transfer.UserAgent = std::string(kGetTextUserAgent);
  transfer.Proxy = options.Proxy;
  transfer.ConnectTimeout = 18s;
  transfer.StallTimeout = 18s;
  std::string headers = CompleteGetTextHeaders(options.ExtraHeaders, options.Url);
  if (ToLowerAscii(options.Verb) == "post") {
    transfer.Method = "POST";
    transfer.Body = options.BodyText;
    if (!options.BodyText.empty()) {
      headers += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                 std::to_string(options.BodyText.size()) + "\r\n";
    }
  }
  transfer.Headers = HeaderLines(headers);

  HttpTransferResult result = client.Perform(transfer);
  if (!result.Completed) return {};
  return {std::string(Truncated(result.Body)), std::move(result.RawHeaders)};
}

std::string DownloadBytes(const HttpClient& client, std::string_view url, std::size_t maxBytes) {
  HttpTransfer transfer;
  transfer.Url = std::string(url);
  transfer.MaxBodyBytes = maxBytes;
  transfer.UserAgent = std::string(kRequestUserAgent);
  HttpTransferResult result = client.Perform(transfer);
  if (!result.Completed || result.Status < 200 || result.Status > 299) return {};
  return std::move(result.Body);
}

}  // namespace tavio
