// Cookie lists as servers send them: the input is "held" NUL "received".

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/WebText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string_view held = input.substr(0, split);
  std::string_view received = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const std::string merged = tavio::MergeCookies(held, received);
  // Items joined by "; ": none empty, none holding a space or ";", none deleted.
  std::string_view rest = merged;
  while (!merged.empty()) {
    std::size_t end = rest.find("; ");
    std::string_view item = rest.substr(0, end);
    if (item.empty() || item.find_first_of("; ") != std::string_view::npos || item.ends_with("=deleted")) std::abort();
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return 0;
}
