/*
 * Checks that SimpleUrlHost, SimpleUrlPort and SimpleUrlPath split one address into a lower-cased
 * host, a port and a path.
 */
#include <gtest/gtest.h>

#include "net/UrlParts.h"

namespace tavio {
namespace {

TEST(UrlParts, SimpleSplit) {
  struct Case {
    std::string_view url;
    std::string_view host;
    int port;
    std::string_view path;
  };
  // The scheme is optional and the port defaults to 80, becoming 0 when it is out of range or not
  // a number. The path defaults to "/" and keeps its case and query. An empty address gives an
  // empty host, 80 and "/".
  const Case cases[] = {
      {"http://Host.com:81/a/B?x=1", "host.com", 81, "/a/B?x=1"},
      {"host.com/p", "host.com", 80, "/p"},
      {"host.com", "host.com", 80, "/"},
      {"http://h:81/x", "h", 81, "/x"},        // "h" also appears in "http"
      {"http://host:99999/", "host", 0, "/"},  // no such port
      {"host:x/p", "host", 0, "/p"},
      {"", "", 80, "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimpleUrlHost(c.url), c.host) << c.url;
    EXPECT_EQ(SimpleUrlPort(c.url), c.port) << c.url;
    EXPECT_EQ(SimpleUrlPath(c.url), c.path) << c.url;
  }
}

}  // namespace
}  // namespace tavio
