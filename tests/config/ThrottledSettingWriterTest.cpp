// Writes of a dragged slider: at once, then at most once per interval with
// the newest value, and everything waiting on disk at the end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>

#include "config/ConfigStore.h"
#include "config/ThrottledSettingWriter.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

class ThrottledSettingWriterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "config_timed_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);  // lives until exit, as Qt expects
  }
  ThrottledSettingWriterTest() { config.SeedDefaultSettings(); }
  std::string Stored() const { return config.ReadSetting(kEqIni, "均衡器", "1K"); }
  void Drag(ThrottledSettingWriter& writer, int position) {
    writer.WriteWhileDragging(kEqIni, "均衡器", "1K", std::to_string(position));
  }
  // Runs the event loop until the stored value is text (false after a generous deadline).
  bool StoredBecomes(const std::string& text) {
    QElapsedTimer clock;
    clock.start();
    while (Stored() != text && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return Stored() == text;
  }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
};

TEST_F(ThrottledSettingWriterTest, FirstStepAtOnceThenTheNewestWhenTheIntervalEnds) {
  ThrottledSettingWriter writer(config, std::chrono::milliseconds(50));
  Drag(writer, 10);
  EXPECT_EQ(Stored(), "10");
  Drag(writer, 20);
  Drag(writer, 30);
  EXPECT_EQ(Stored(), "10") << "waits for the interval";
  EXPECT_TRUE(writer.HasWaiting());
  EXPECT_TRUE(StoredBecomes("30"));
  EXPECT_FALSE(writer.HasWaiting());
}

TEST_F(ThrottledSettingWriterTest, FlushAndDestructionWriteWhatWaits) {
  {
    ThrottledSettingWriter writer(config, std::chrono::hours(1));
    Drag(writer, 10);
    Drag(writer, 20);
    writer.Flush();
    EXPECT_EQ(Stored(), "20");
    Drag(writer, 40);
    EXPECT_EQ(Stored(), "20");
  }
  EXPECT_EQ(Stored(), "40");
}

TEST_F(ThrottledSettingWriterTest, ASingleChangeReplacesAWaitingValue) {
  ThrottledSettingWriter writer(config, std::chrono::hours(1));
  Drag(writer, 10);
  Drag(writer, 20);
  writer.Write(kEqIni, "均衡器", "1K", "99");
  EXPECT_EQ(Stored(), "99");
  EXPECT_FALSE(writer.HasWaiting());
  writer.Flush();
  EXPECT_EQ(Stored(), "99") << "the older drag value never lands over it";
}

}  // namespace
}  // namespace tavio
