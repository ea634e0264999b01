// The player's network module, loaded as the player loads it: its client
// talks to a server as the linked one does.

#include "net/NetworkModule.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

TEST(NetworkModule, ItsClientFetches) {
  void* module = ::dlopen(TAVIO_NETWORK_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<const NetworkModuleFunctions* (*)()>(::dlsym(module, kNetworkModuleEntry));
  ASSERT_NE(entry, nullptr) << ::dlerror();
  const HttpClient& client = entry()->client();

  test::LocalHttpServer server([](const test::ReceivedRequest&) { return test::Answer("200 OK", "hello"); });
  const HttpTransferResult result = client.Perform({.Url = server.url("/")});
  ASSERT_TRUE(result.Completed);
  EXPECT_EQ(result.Status, 200);
  EXPECT_EQ(result.Body, "hello");
  EXPECT_FALSE(client.Perform({.Url = "file:///etc/passwd"}).Completed);
}

}  // namespace
}  // namespace tavio
