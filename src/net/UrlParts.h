#pragma once
// Splitting request addresses into host, port and path. Two families: the
// Url* functions understand "http://", "https://" and scheme-less addresses;
// the SimpleUrl* functions only "http://" and scheme-less ones.

#include <string>
#include <string_view>

namespace tavio {

// The host in lower case, with its ":port" when keepPort is set.
std::string UrlHost(std::string_view url, bool keepPort = false);
// The port after the host; 443 for "https" addresses without one, else 80.
// A port that is not a number in 1..65535 gives 0.
int UrlPort(std::string_view url);
// Everything from the first "/" after the host (query included, case kept),
// or "/" when there is none.
std::string UrlPath(std::string_view url);

std::string SimpleUrlHost(std::string_view url);
int SimpleUrlPort(std::string_view url);
std::string SimpleUrlPath(std::string_view url);

// The address with spaces, control bytes and non-ASCII bytes percent-encoded,
// so it reaches a server as one request target or header value and can never
// split a request.
std::string EncodeUnsafeUrlBytes(std::string_view url);

// True when the address starts with "https" in any letter case.
bool IsHttpsUrl(std::string_view url);

}  // namespace tavio
