#pragma once
// The blocking request functions of the online features, on an HttpClient.
// They keep no state and touch no window: call them from worker threads.
//
// HttpGetText: a request with an old browser identity and 18 s time-outs.
// DownloadBytes: a plain GET for files such as pictures and pages.

#include <optional>
#include <string>
#include <string_view>

#include "net/HttpClient.h"

namespace tavio {

inline constexpr std::string_view kRequestUserAgent =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; 125LA; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022)";
inline constexpr std::string_view kGetTextUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

struct HttpGetTextOptions {
  std::string Url{};         // "http://" or no scheme
  std::string Verb = "GET";  // "POST" in any case posts, anything else is GET
  std::optional<std::string> Proxy{};
  std::string ExtraHeaders{};  // each header line ending in CR LF
  std::string BodyText{};      // posted with POST
};

struct HttpTextReply {
  std::string Text{};  // the body's bytes up to the first zero byte
  std::string RawHeaders{};
};

// Empty text and headers when no complete response arrived.
HttpTextReply HttpGetText(const HttpClient& client, const HttpGetTextOptions& options);

// The body of a GET of an http or https address; empty on any failure,
// including an answer that is not a success (2xx) or a body over maxBytes.
std::string DownloadBytes(const HttpClient& client, std::string_view url,
                          std::size_t maxBytes = HttpTransfer{}.MaxBodyBytes);

// HttpGetText's extra headers completed with Accept, Referer and
// Accept-Language, each unless present in any letter case.
std::string CompleteGetTextHeaders(std::string_view extraHeaders, std::string_view url);

}  // namespace tavio
