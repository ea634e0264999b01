// The entry point of the network module (tavio-network.so), which holds the
// libcurl client. Nothing else leaves the module.

#include "net/NetworkModule.h"

extern "C" __attribute__((visibility("default"))) const tavio::NetworkModuleFunctions* tavio_network_module() {
  static constexpr tavio::NetworkModuleFunctions kFunctions{&tavio::NetworkHttpClient};
  return &kFunctions;
}
