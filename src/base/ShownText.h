#pragma once
// Names from outside (a web page, a tag, a file) as the player shows and
// stores them: on one line, without control characters, and bounded, so that
// a hostile name cannot make a window title, a list row or a file the player
// writes unreasonably large.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavio {

// The most characters a shown name keeps.
inline constexpr std::size_t kShownTextLimit = 256;

// TAB, CR and LF become a space and the other control characters (C0, DEL and
// C1) are dropped; the text is then cut after maxCharacters characters (code
// points), never inside one. Bytes that are not UTF-8 pass as they are.
std::string ShownText(std::string_view utf8, std::size_t maxCharacters = kShownTextLimit);

}  // namespace tavio
