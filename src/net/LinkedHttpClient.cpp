// The network client with libcurl linked in (see NetworkHttpClient.h).
// Nothing else may go in this file: the player replaces it.

#include "net/CurlHttpClient.h"
#include "net/NetworkHttpClient.h"

namespace tavio {

const HttpClient& NetworkHttpClient() {
  static const CurlHttpClient client;
  return client;
}

}  // namespace tavio
