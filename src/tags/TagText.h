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

// Removes ASCII spaces and ideographic spaces (U+3000) from both ends.
std::string TrimBlanks(std::string_view text);

}  // namespace tavio
