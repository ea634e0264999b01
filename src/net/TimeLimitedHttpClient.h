#pragma once
// An HttpClient that shortens the time-outs of every exchange it passes on,
// for callers that must give up sooner than a request function's own
// defaults (a fetch that should move on to the next source).

#include <chrono>

#include "net/HttpClient.h"

namespace tavio {

struct HttpTimeLimits {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds stall{10'000};
  std::chrono::milliseconds total{20'000};
};

class TimeLimitedHttpClient final : public HttpClient {
 public:
  // inner must outlive this.
  TimeLimitedHttpClient(const HttpClient& inner, HttpTimeLimits limits) : inner_(inner), limits_(limits) {}

  // The transfer with each time-out at most its limit.
  HttpTransferResult Perform(const HttpTransfer& transfer) const override;

 private:
  const HttpClient& inner_;
  HttpTimeLimits limits_;
};

}  // namespace tavio
