#include "base/Md5.h"

#include <gtest/gtest.h>

namespace tavio {
namespace {

TEST(Md5, KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex(std::string("\0\xff", 2)), "d07d34efac6328007ad67c7e0a985e00");
  const std::string_view pieces[] = {"a", "", "bc"};
  EXPECT_EQ(Md5Hex(pieces), Md5Hex("abc"));
}

}  // namespace
}  // namespace tavio
