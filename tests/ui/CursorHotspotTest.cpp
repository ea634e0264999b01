#include "ui/CursorHotspot.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

TEST(CursorHotspot, ReadsTheFirstEntryOfCursorFilesOnly) {
  using namespace std::string_view_literals;
  // reserved, type 2, one entry; entry: 32 x 32, no palette, reserved, hotspot (5, 258), ...
  constexpr auto kCursor = "\0\0\2\0\1\0" "\x20\x20\0\0" "\5\0\2\1" "\x30\1\0\0" "\x16\0\0\0"sv;
  auto hotspot = ReadCursorHotspot(kCursor);
  ASSERT_TRUE(hotspot);
  EXPECT_EQ(hotspot->x, 5);
  EXPECT_EQ(hotspot->y, 258);

  std::string icon(kCursor);
  icon[2] = 1;
  EXPECT_FALSE(ReadCursorHotspot(icon));                       // an icon has no hotspot
  EXPECT_FALSE(ReadCursorHotspot(kCursor.substr(0, 13)));      // cut inside the hotspot
  EXPECT_FALSE(ReadCursorHotspot("\0\0\2\0\0\0"sv));           // no entries
  EXPECT_FALSE(ReadCursorHotspot(""));
}

}  // namespace
}  // namespace tavio
