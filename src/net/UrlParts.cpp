#include "net/UrlParts.h"

#include <charconv>

#include "base/TextCodec.h"

namespace tavio {
namespace {

int ParsePort(std::string_view digits) {
  int port = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (ec != std::errc() || end == digits.data() || port < 1 || port > 65535) return 0;
  return port;
}

std::string_view BeforeColon(std::string_view host) { return host.substr(0, host.find(':')); }

// The path starting at the first "/" after the host. The host is looked for
// after the scheme, so a host such as "h" is not found inside "http".
std::string PathAfterHost(std::string_view url, std::string_view host) {
  std::size_t schemeEnd = url.find("://");
  std::size_t hostAt = ToLowerAscii(url).find(host, schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3);
  if (hostAt == std::string::npos) hostAt = 0;
  std::size_t slash = url.find('/', hostAt + host.size());
  return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

// The "host[:port]" part of a SimpleUrl address, letter case kept.
std::string_view SimpleHostPart(std::string_view url) {
  if (url.starts_with("http://")) url.remove_prefix(7);
  return url.substr(0, url.find('/'));
}

}  // namespace

std::string EncodeUnsafeUrlBytes(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

std::string SimpleUrlHost(std::string_view url) { return ToLowerAscii(BeforeColon(SimpleHostPart(url))); }

int SimpleUrlPort(std::string_view url) {
  std::string_view host = SimpleHostPart(url);
  std::size_t colon = host.find(':');
  return colon == std::string_view::npos ? 80 : ParsePort(host.substr(colon + 1));
}

std::string SimpleUrlPath(std::string_view url) { return PathAfterHost(url, SimpleUrlHost(url)); }

}  // namespace tavio
