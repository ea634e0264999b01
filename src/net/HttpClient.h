#pragma once
// One HTTP exchange as the request functions describe it to a transport, and
// the transport interface: CurlHttpClient talks to the network, tests put a
// fake with canned answers in its place.

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tavio {

struct HttpTransfer {
  std::string Url{};  // absolute http:// or https:// address
  std::string Method = "GET";
  std::string UserAgent{};
  // "Name: value" lines sent after the transport's own Host and User-Agent
  // lines; a line holding CR, LF or NUL is not sent.
  std::vector<std::string> Headers{};
  std::optional<std::string> Body{};   // sent when present, even for GET
  std::optional<std::string> Proxy{};  // an HTTP proxy as host:port
  bool FollowRedirects = true;         // at most 10, only to http and https
  std::chrono::milliseconds ConnectTimeout{10'000};
  // The exchange fails when no byte moves for this long…
  std::chrono::milliseconds StallTimeout{30'000};
  // …or when it takes longer than this in all.
  std::chrono::milliseconds TotalTimeout{120'000};
  // A body longer than this fails the exchange.
  std::size_t MaxBodyBytes = std::size_t{64} << 20;
  // A stop requested here ends the exchange as failed within about a second,
  // also while the server sends nothing.
  std::stop_token Stop{};
};

struct HttpTransferResult {
  // False when no complete response arrived: no connection, a time-out, a
  // connection closed early, a body over the limit, a refused address.
  bool Completed = false;
  int Status = 0;
  std::string Body{};
  // The final response's status line and header lines, each ending in CR LF,
  // and the empty line that ends the block.
  std::string RawHeaders{};
};

// Blocking; implementations are safe to call from any thread at once.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpTransferResult Perform(const HttpTransfer& transfer) const = 0;
};

}  // namespace tavio
