// Addresses from web pages and answers: splitting them and the text helpers
// that work on them stay inside their input.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/UrlParts.h"
#include "net/WebText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  if (tavio::SimpleUrlPort(url) < 0 || tavio::SimpleUrlPort(url) > 65535) std::abort();
  if (tavio::SimpleUrlPath(url).empty()) std::abort();
  static_cast<void>(tavio::SimpleUrlHost(url));
  if (tavio::EncodeUnsafeUrlBytes(url).find_first_of(std::string_view("\r\n \0", 4)) != std::string_view::npos) {
    std::abort();
  }
  static_cast<void>(tavio::TextBetween(url, "#引号", "/", static_cast<long>(size % 7) - 2));
  static_cast<void>(tavio::QueryEncode(url));
  static_cast<void>(tavio::DecodeUtf8(url));
  return 0;
}
