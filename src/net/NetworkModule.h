#pragma once
// The network module's one entry point, shared by the module and the player
// that loads it: the libcurl client.

#include "net/NetworkHttpClient.h"

namespace tavio {

struct NetworkModuleFunctions {
  const HttpClient& (*client)();
};

inline constexpr char kNetworkModuleFile[] = "tavio-network.so";
inline constexpr char kNetworkModuleEntry[] = "tavio_network_module";

}  // namespace tavio

extern "C" const tavio::NetworkModuleFunctions* tavio_network_module();
