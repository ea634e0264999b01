#pragma once
// The process's network client, for callers outside tests. Two builds
// provide it:
//   LinkedHttpClient.cpp (part of the network library): libcurl linked in,
//     for tavio-tool, the tests and the benchmarks;
//   ModuleHttpClient.cpp (linked into the player only, where it takes the
//     library's place): libcurl in the network module, loaded by the first
//     exchange, so the player can show its window before libcurl and what it
//     pulls in are loaded.

#include "net/HttpClient.h"

namespace tavio {

const HttpClient& NetworkHttpClient();

}  // namespace tavio
