/*
 * Builds the requests of HttpGetText and DownloadBytes as HttpTransfers and hands them to an
 * HttpClient. HttpGetText rebuilds the address as plain http from its host, port and path,
 * completes the caller's CR LF header text with CompleteGetTextHeaders and splits it into lines
 * with HeaderLines. It returns the body cut at its first zero byte together with the raw headers.
 * DownloadBytes sends the address as given and keeps the body only for a 2xx status.
 */
#include "net/HttpRequests.h"

#include <vector>

#include "base/TextCodec.h"
#include "net/UrlParts.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;

// Splits at CR LF and drops empty pieces: "A: 1\r\n\r\nB: 2\r\n" gives "A: 1" and "B: 2".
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

bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
  // The needle may appear anywhere in the text, in any letter case.
  return ToLowerAscii(text).find(ToLowerAscii(needle)) != std::string::npos;
}

std::string_view Truncated(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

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

HttpTextReply HttpGetText(const HttpClient& client, const HttpGetTextOptions& options) {
  const std::string host = SimpleUrlHost(options.Url);
  const int port = SimpleUrlPort(options.Url);
  // No request is made for an address without host or port.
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
    // An empty body is still posted, but without Content-Type and Content-Length.
    if (!options.BodyText.empty()) {
      headers += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                 std::to_string(options.BodyText.size()) + "\r\n";
    }
  }
  transfer.Headers = HeaderLines(headers);

  HttpTransferResult result = client.Perform(transfer);
  // Unlike DownloadBytes, any status counts here: an error page's text is returned too.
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
