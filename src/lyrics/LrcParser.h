#pragma once
// The LRC grammar: decoding a lyric file's bytes and scanning its tags.

#include <cstdint>
#include <string_view>
#include <vector>

#include "lyrics/LyricDocument.h"

namespace tavio {

struct ParsedLrc {
  std::vector<LyricLine> Lines;  // in tag order, not yet sorted
  std::int32_t OffsetMs = 0;
};

// Every time tag of every line in file order, and the last "offset" tag.
//
// The file is UTF-8 when its bytes are valid UTF-8 (a character cut short by
// the end of the file is dropped); otherwise each line is GB18030, or
// ISO-8859-1 when it is not valid GB18030, so one broken line does not spoil
// the others. CR LF, LF and a lone CR all end a line.
ParsedLrc ParseLrc(std::string_view bytes);

}  // namespace tavio
