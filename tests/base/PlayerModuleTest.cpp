// A module the player cannot load leaves it working without that part: no
// table, and one line saying what is lost and why.

#include <gtest/gtest.h>

#include "base/PlayerModule.h"

namespace tavio {
namespace {

struct Table {
  int (*answer)();
};

TEST(PlayerModule, AMissingModuleGivesNoTableAndSaysWhy) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadPlayerModule<Table>("tavio-missing.so", "tavio_missing_module", "no answers"), nullptr);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(printed.starts_with("tavio: no answers: ")) << printed;
  EXPECT_NE(printed.find("tavio-missing.so"), std::string::npos) << printed;
}

}  // namespace
}  // namespace tavio
