#pragma once
// Decoding the text of ID3v2 frames. A text-bearing frame starts with an
// encoding byte: 0 ISO-8859-1 (read as local text, as old writers put their
// code page there), 1 UTF-16 with byte-order mark, 2 UTF-16 big-endian, 3 UTF-8.

#include <string>

#include "base/ByteReader.h"

namespace tavio {

// What stands between the encoding byte and the text.
enum class Id3v2TextLayout {
  Plain,            // text frames (TIT2, TPE1, ...): the text itself
  WithDescription,  // WXXX: a description, then the address in ISO-8859-1
  WithLanguage,     // COMM, USLT: a 3-letter language code, a description, then the text
};

// The text of a frame's content (everything behind the frame header), up to
// its first terminator; a text frame holding several values yields the first
// one that is not empty. An unknown encoding byte yields empty text.
std::string DecodeId3v2Text(Bytes content, Id3v2TextLayout layout = Id3v2TextLayout::Plain);

// A user text frame (TXXX): a description naming the value, then the value,
// both in the frame's encoding. Empty texts for an unknown encoding byte.
struct Id3v2UserText {
  std::string description;
  std::string value;
};
Id3v2UserText DecodeId3v2UserText(Bytes content);

// Where a string of the given encoding that starts at offset ends: the offset
// just behind its terminator, or the end of content when it has none.
std::size_t SkipId3v2String(Bytes content, std::size_t offset, std::uint8_t encoding);

}  // namespace tavio
