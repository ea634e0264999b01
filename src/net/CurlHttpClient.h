#pragma once
// The network transport on libcurl. Each exchange has its own easy handle, so
// the client holds no state and any number of threads may use it at once.
// Only http and https are reachable, TLS certificates are verified, a
// redirect never leaves https for http, and the address is passed with spaces
// and control bytes percent-encoded.

#include <string_view>

#include "net/HttpClient.h"

namespace tavio {

class CurlHttpClient final : public HttpClient {
 public:
  HttpTransferResult Perform(const HttpTransfer& transfer) const override;
};

// The protocols a redirect may lead to from an address: "https" alone for an
// https address, "http,https" otherwise.
const char* RedirectProtocols(std::string_view url);

}  // namespace tavio
