#include "tags/SongFileStream.h"

#include <algorithm>
#include <limits>

namespace tavio {

TagLib::ByteVector SongFileStream::readBlock(unsigned long length) {
  if (position_ < 0) return {};
  const std::size_t count = std::min<unsigned long>(length, std::numeric_limits<unsigned int>::max());
  const std::string bytes = file_.read(static_cast<std::uint64_t>(position_), count);
  position_ += static_cast<long>(bytes.size());
  return TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

// Positions stay within [0, length]: a seek before the start or past the end
// (which damaged size fields ask for) lands on the nearest end.
void SongFileStream::seek(long offset, Position from) {
  long base = 0;
  if (from == Current) base = position_;
  if (from == End) base = length();
  long target = 0;
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : length();
  position_ = std::clamp(target, 0L, length());
}

long SongFileStream::length() {
  return static_cast<long>(std::min<std::uint64_t>(file_.size(), std::numeric_limits<long>::max()));
}

}  // namespace tavio
