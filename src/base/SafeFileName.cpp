#include "base/SafeFileName.h"

namespace tavio {
namespace {
constexpr std::size_t kMaxStemBytes = 240;  // leaves room for ".lrc" and the like
}

std::string SafeFileNameStem(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > kMaxStemBytes) {
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut);
  }
  std::string stem(text);
  for (char& c : stem) {
    if (c == '/' || c == '\\') c = '_';
  }
  return stem;
}

}  // namespace tavio
