#pragma once
// The blocking request functions of the online features, on an HttpClient.
// They keep no state and touch no window: call them from worker threads.
//
// HttpRequest: full options and a current browser identity.
// HttpGetText: the short form with an older identity and 18 s time-outs.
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

struct HttpRequestOptions {
  std::string Url{};        // "http://", "https://" or no scheme (then http)
  int Method = 0;           // 1 is POST, anything else GET; any value but 0 sends a body
  std::string BodyText{};   // the body when BodyBytes is empty
  std::string BodyBytes{};  // bytes
  // When supplied, sent as the Cookie header, and the reply carries the held
  // cookies merged with those the response set.
  std::optional<std::string> Cookies{};
  std::string ExtraHeaders{};  // header lines separated by CR LF
  bool NoRedirect = false;
  std::optional<std::string> Proxy{};  // an HTTP proxy as host:port, for http addresses
};

struct HttpRequestReply {
  std::string Body{};  // bytes
  // "name=value" of every Set-Cookie line, joined by "; ".
  std::string ReturnedCookies{};
  // The last Location header, or the whole RawHeaders when there is none.
  std::string RedirectTarget{};
  std::string RawHeaders{};              // status line and header lines, CR LF separated
  std::optional<std::string> Cookies{};  // set when the options supplied cookies
};

// Nothing when no complete response arrived.
std::optional<HttpRequestReply> HttpRequest(const HttpClient& client, const HttpRequestOptions& options);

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

// The pieces of HttpRequest, exposed for tests.
//
// The user agent: the value of a "User-Agent:" line of the extra headers
// (name matched in any case), else kRequestUserAgent.
std::string RequestUserAgent(std::string_view extraHeaders);
// The extra headers completed with Referer (the address, made safe for a
// header line), Accept, Accept-Language,
// Content-Type (each unless present, case-sensitively) and the cookies.
std::string CompleteRequestHeaders(std::string_view extraHeaders, std::string_view url, std::string_view cookies);
// The extra headers completed with Accept, Referer and Accept-Language, each
// unless present in any letter case.
std::string CompleteGetTextHeaders(std::string_view extraHeaders, std::string_view url);

}  // namespace tavio
