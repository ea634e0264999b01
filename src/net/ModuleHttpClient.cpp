// The player's network client: libcurl lives in the network module, loaded
// beside the program by the first exchange (always on a worker: exchanges
// block). Without the module every exchange fails as with no network, and
// the reason is printed once.

#include "base/PlayerModule.h"
#include "net/NetworkModule.h"

namespace tavio {
namespace {

class ModuleHttpClient final : public HttpClient {
 public:
  HttpTransferResult Perform(const HttpTransfer& transfer) const override {
    static const NetworkModuleFunctions* const module =
        LoadPlayerModule<NetworkModuleFunctions>(kNetworkModuleFile, kNetworkModuleEntry, "no network");
    return module ? module->client().Perform(transfer) : HttpTransferResult{};
  }
};

}  // namespace

const HttpClient& NetworkHttpClient() {
  static const ModuleHttpClient client;
  return client;
}

}  // namespace tavio
