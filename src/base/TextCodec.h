#pragma once
// Text conversions at the edges of the program. Inside, text is UTF-8; files
// that hold text in the local code page (INI files, playlists, the resource
// index, old tags and lyric files) are GB18030, the superset of GBK.

#include <optional>
#include <string>
#include <string_view>

#include "base/ByteReader.h"

namespace tavio {

enum class Utf16Order { LittleEndian, BigEndian };

// GB18030 bytes to UTF-8, or nothing when the bytes are not valid GB18030.
std::optional<std::string> Gb18030ToUtf8(std::string_view bytes);

// Bytes "in the local code page": GB18030 when they are valid as such, else
// ISO-8859-1, so Western text keeps its accents. Never fails.
std::string LocalTextToUtf8(std::string_view bytes);

// UTF-8 to GB18030 bytes for files in the local code page, in linear time. Bytes
// not valid UTF-8, and each character iconv cannot write, become one "?".
std::string Utf8ToGb18030(std::string_view utf8);

// UTF-16 code units to UTF-8. Unpaired surrogates become U+FFFD; a trailing
// odd byte is ignored. A byte-order mark is not treated specially here.
std::string Utf16ToUtf8(Bytes bytes, Utf16Order order);

std::string Latin1ToUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t codePoint);

// ASCII-only case folding, for names compared "without regard to case".
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

}  // namespace tavio
