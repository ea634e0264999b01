/*
 * Passes each transfer to the inner client with every time-out lowered to at most its configured
 * limit; a shorter time-out already on the transfer is kept as it is.
 */
#include "net/TimeLimitedHttpClient.h"

#include <algorithm>

namespace tavio {

HttpTransferResult TimeLimitedHttpClient::Perform(const HttpTransfer& transfer) const {
  HttpTransfer limited = transfer;
  limited.ConnectTimeout = std::min(limited.ConnectTimeout, limits_.connect);
  limited.StallTimeout = std::min(limited.StallTimeout, limits_.stall);
  limited.TotalTimeout = std::min(limited.TotalTimeout, limits_.total);
  return inner_.Perform(limited);
}

}  // namespace tavio
