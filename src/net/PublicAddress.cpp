/*
 * Judges from the text of an address alone whether its host is public. WebAddressHost cuts the
 * host out of an http(s) address. IsPublicWebAddress then refuses localhost names, hosts with
 * stray characters, and IPv4 or IPv6 literals in the listed non-public ranges, and passes every
 * other name.
 */
#include "net/PublicAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/TextCodec.h"

namespace tavio {
namespace {

bool IsPublicIpv4(std::uint32_t address) {
  struct Range {
    std::uint32_t base;
    int bits;
  };
  static constexpr std::array<Range, 10> kNotPublic{{
      {0x00000000, 8},   // "this" network, 0.0.0.0
      {0x0A000000, 8},   // private
      {0x64400000, 10},  // shared (carrier-grade NAT)
      {0x7F000000, 8},   // loopback
      {0xA9FE0000, 16},  // link-local
      {0xAC100000, 12},  // private
      {0xC0000000, 24},  // protocol assignments
      {0xC0A80000, 16},  // private
      {0xC6120000, 15},  // benchmarking
      {0xE0000000, 3},   // multicast and reserved, broadcast
  }};
  for (const Range& range : kNotPublic) {
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - range.bits);
    if ((address & mask) == range.base) return false;
  }
  return true;
}

bool IsPublicIpv6(const std::array<std::uint8_t, 16>& bytes) {
  // Ten zero bytes are the prefix shared by both embedded-IPv4 forms tested next.
  const bool leadingZeros = std::all_of(bytes.begin(), bytes.begin() + 10, [](std::uint8_t b) { return b == 0; });
  // ::ffff:a.b.c.d and the old ::a.b.c.d name IPv4 addresses (:: and ::1 among them).
  if (leadingZeros && ((bytes[10] == 0xFF && bytes[11] == 0xFF) || (bytes[10] == 0 && bytes[11] == 0))) {
    // The last four bytes, most significant first, are the IPv4 address judged instead.
    const std::uint32_t v4 = std::uint32_t{bytes[12]} << 24 | std::uint32_t{bytes[13]} << 16 |
                             std::uint32_t{bytes[14]} << 8 | bytes[15];
    return IsPublicIpv4(v4);
  }
  // Dropping the lowest bit of the first byte makes both 0xFC and 0xFD match.
  if ((bytes[0] & 0xFE) == 0xFC) return false;                     // unique local
  if (bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80) return false;  // link-local
  if (bytes[0] == 0xFF) return false;                              // multicast
  return true;
}

}  // namespace

std::string WebAddressHost(std::string_view url) {
  const std::string lower = ToLowerAscii(url.substr(0, 8));
  std::size_t schemeLength = 0;
  if (lower.starts_with("http://")) schemeLength = 7;
  if (lower.starts_with("https://")) schemeLength = 8;
  if (schemeLength == 0) return {};
  std::string_view authority = url.substr(schemeLength);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // The last "@" ends the user part: "u@x@host" leaves "host".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = authority.substr(1, close - 1);
  } else {
    // Without brackets the port begins at the first colon.
    host = authority.substr(0, authority.find(':'));
  }
  return ToLowerAscii(host);
}

bool IsPublicWebAddress(std::string_view url) {
  std::string host = WebAddressHost(url);
  while (host.ends_with('.')) host.pop_back();  // "localhost." is localhost
  if (host.empty() || host == "localhost" || host.ends_with(".localhost")) return false;
  // A host holding NUL, whitespace or "%" is refused; a NUL would also end the c_str() the parsers
  // below read.
  if (host.find_first_of(std::string_view("\0 \t\r\n%", 7)) != std::string::npos) return false;
  std::array<std::uint8_t, 16> v6{};
  if (::inet_pton(AF_INET6, host.c_str(), v6.data()) == 1) return IsPublicIpv6(v6);
  // inet_aton takes every form resolvers take: "127.1", "0x7f.0.0.1", "2130706433".
  in_addr v4{};
  if (::inet_aton(host.c_str(), &v4) != 0) return IsPublicIpv4(ntohl(v4.s_addr));
  // A name that parses as neither address family counts as public, without any lookup.
  return true;
}

}  // namespace tavio
