/*
 * Checks WebAddressHost, expected to return the lower-cased host of an http or https address. It
 * also checks IsPublicWebAddress, expected to accept http and https addresses except those naming
 * localhost or a literal address in a loopback, private, link-local, shared, multicast or
 * broadcast range.
 */
#include "net/PublicAddress.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

TEST(PublicAddress, HostOfWebAddresses) {
  // User and password, port, the brackets around IPv6, and a query right after the host are all
  // stripped. Other schemes and an unclosed bracket give an empty host.
  EXPECT_EQ(WebAddressHost("http://Img.Example.COM/a.jpg"), "img.example.com");
  EXPECT_EQ(WebAddressHost("HTTPS://user:pw@host.test:8080/x"), "host.test");
  EXPECT_EQ(WebAddressHost("http://[::1]:80/"), "::1");
  EXPECT_EQ(WebAddressHost("http://a.test?x=/b"), "a.test");
  EXPECT_EQ(WebAddressHost("ftp://a.test/"), "");
  EXPECT_EQ(WebAddressHost("file:///etc/passwd"), "");
  EXPECT_EQ(WebAddressHost("http://[::1/"), "");
}

TEST(PublicAddress, OnlyHttpToPublicHosts) {
  struct Case {
    const char* url;
    bool isPublic;
  };
  const Case cases[] = {
      {"http://img.example.com/a.jpg", true},
      {"https://93.184.216.34/a.jpg", true},
      {"http://[2606:2800:220:1::1]/", true},
      {"http://8.8.8.8.nip.io/", true},  // a name: not looked up
      {"http://localhost/", false},
      {"http://LOCALHOST./", false},
      {"http://db.localhost:5432/", false},
      {"http://127.0.0.1:631/", false},
      {"http://127.1/", false},
      {"http://2130706433/", false},  // 127.0.0.1 as one number
      {"http://0x7f.0.0.1/", false},
      {"http://0.0.0.0/", false},
      {"http://10.1.2.3/", false},
      {"http://172.16.0.1/", false},
      {"http://172.32.0.1/", true},
      {"http://192.168.1.1/", false},
      {"http://169.254.169.254/latest/meta-data/", false},
      {"http://100.64.0.1/", false},
      {"http://224.0.0.1/", false},
      {"http://255.255.255.255/", false},
      {"http://[::1]/", false},
      {"http://[::]/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"http://[::ffff:192.168.0.1]/", false},
      {"http://[fd00::1]/", false},
      {"http://[fe80::1]/", false},
      {"http://evil.test@127.0.0.1/", false},
      {"http://127.0.0.1%2f@evil.test/", true},  // the host is evil.test
      {"file:///etc/passwd", false},
      {"gopher://example.com/", false},
      {"http:///path", false},
  };
  // Each failure prints its address.
  for (const Case& c : cases) EXPECT_EQ(IsPublicWebAddress(c.url), c.isPublic) << c.url;
}

}  // namespace
}  // namespace tavio
