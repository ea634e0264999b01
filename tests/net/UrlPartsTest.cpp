#include <gtest/gtest.h>

#include "net/UrlParts.h"

namespace tavio {
namespace {

TEST(UrlParts, Split) {
  struct Case {
    std::string_view url;
    std::string_view host, hostWithPort;
    int port;
    std::string_view path;
  };
  const Case cases[] = {
      {"http://Example.com/A/b?Q=1", "example.com", "example.com", 80, "/A/b?Q=1"},
      {"example.com/x", "example.com", "example.com", 80, "/x"},  // no scheme: http
      {"https://example.com", "example.com", "example.com", 443, "/"},
      {"HTTPS://Example.com:8443/p", "example.com", "example.com:8443", 8443, "/p"},
      {"http://host:8080/p?q=1", "host", "host:8080", 8080, "/p?q=1"},
      {"http://host:99999/", "host", "host:99999", 0, "/"},  // no such port
      {"http://host:x/", "host", "host:x", 0, "/"},
      {"", "", "", 80, "/"},
      {"http://h/x", "h", "h", 80, "/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
    EXPECT_EQ(UrlHost(c.url, true), c.hostWithPort) << c.url;
    EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
    EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
  }
}

TEST(UrlParts, SimpleSplit) {
  struct Case {
    std::string_view url;
    std::string_view host;
    int port;
    std::string_view path;
  };
  const Case cases[] = {
      {"http://Host.com:81/a/B?x=1", "host.com", 81, "/a/B?x=1"},
      {"host.com/p", "host.com", 80, "/p"},
      {"host.com", "host.com", 80, "/"},
      {"http://h:81/x", "h", 81, "/x"},  // "h" also appears in "http"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimpleUrlHost(c.url), c.host) << c.url;
    EXPECT_EQ(SimpleUrlPath(c.url), c.path) << c.url;
  }
  EXPECT_EQ(SimpleUrlPort("http://Host.com:81/a"), 81);
  EXPECT_EQ(SimpleUrlPort("host.com/p"), 80);
}

}  // namespace
}  // namespace tavio
