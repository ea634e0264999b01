// INI text from outside: parsing never fails, an unchanged document writes
// back byte for byte, and a written key reads back from the rewritten bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tavio::IniDocument;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument document(bytes);
  if (document.Serialize() != bytes) __builtin_trap();
  document.Find("频谱", "主颜色");

  for (auto [section, key] : {std::pair{"频谱", "主颜色"}, std::pair{"A", "k"}, std::pair{"a", "new"}}) {
    document.Set(section, key, "v 1");
    const IniDocument reread(document.Serialize());
    const std::string* value = reread.Find(section, key);
    if (!value || *value != "v 1") __builtin_trap();
  }
  return 0;
}
