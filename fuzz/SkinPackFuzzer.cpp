// Skin packs from outside: loading never fails badly, and the pictures of a
// pack that loads, packed again, load back unchanged. The input cut at NUL
// bytes is also packed as pictures, which must load back unchanged: the
// builder's separator must survive pictures that hold its candidates.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/SkinPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto roundTrip = [](const std::vector<std::string>& pictures) {
    tavio::SkinPackResult again = tavio::LoadSkinPack(tavio::BuildSkinPack(pictures));
    if (!again.ok || again.pictures != pictures) __builtin_trap();
  };
  tavio::SkinPackResult result = tavio::LoadSkinPack(bytes);
  if (result.ok) roundTrip(result.pictures);

  std::vector<std::string> pictures;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    pictures.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  roundTrip(pictures);
  return 0;
}
