#pragma once
// Text helpers shared by the tag readers. All results are valid UTF-8.

#include <string>
#include <string_view>

#include "base/ByteReader.h"

namespace tavio {

// The bytes before the first zero byte (all of them when there is none).
std::string_view UpToFirstZero(std::string_view bytes);

// UTF-8 bytes as they are; bytes that are not valid UTF-8 are taken as local
// text, since some writers store their code page where UTF-8 belongs.
std::string Utf8OrLocalText(std::string_view bytes);

// A copy without ASCII spaces and ideographic spaces (U+3000) at either end,
// the padding tag writers use; tabs and other bytes are kept.
std::string TrimAsciiAndIdeographicSpaces(std::string_view text);

}  // namespace tavio
