/*
 * Reads a cursor file's six-byte header and the hotspot of its first directory entry, all
 * little-endian, and rejects anything that is not a cursor with at least one image.
 */
#include "ui/CursorHotspot.h"

#include "base/ByteReader.h"

namespace tavio {

std::optional<CursorHotspot> ReadCursorHotspot(std::string_view fileBytes) {
  ByteReader reader(fileBytes);
  const std::uint16_t reserved = reader.readU16LE();
  const std::uint16_t type = reader.readU16LE();  // 1 icon, 2 cursor
  const std::uint16_t count = reader.readU16LE();
  // After the 6-byte header, this puts x at byte 10 and y at byte 12.
  reader.skip(4);  // first entry: width, height, colour count, reserved
  const std::uint16_t x = reader.readU16LE();
  const std::uint16_t y = reader.readU16LE();
  // Validation comes after every read, relying on isShort to flag a read past the end. A file cut
  // anywhere in its first 14 bytes is rejected here, as are icon files (type 1) and files with no
  // images.
  if (reader.isShort() || reserved != 0 || type != 2 || count == 0) return std::nullopt;
  return CursorHotspot{x, y};
}

}  // namespace tavio
