#pragma once
// Splitting request addresses into host, port and path, and making an address
// safe to send. The SimpleUrl* functions understand "http://" and scheme-less
// addresses only.

#include <string>
#include <string_view>

namespace tavio {

// The host in lower case.
std::string SimpleUrlHost(std::string_view url);
// The port after the host, else 80. A port that is not a number in 1..65535
// gives 0.
int SimpleUrlPort(std::string_view url);
// Everything from the first "/" after the host (query included, case kept),
// or "/" when there is none.
std::string SimpleUrlPath(std::string_view url);

// The address with spaces, control bytes and non-ASCII bytes percent-encoded,
// so it reaches a server as one request target or header value and can never
// split a request.
std::string EncodeUnsafeUrlBytes(std::string_view url);

}  // namespace tavio
