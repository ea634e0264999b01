/*
 * Checks that FrameDump, turned on by TAVIO_FRAME_DUMP, writes a frame so that the final name only
 * appears on a complete file. The folder watcher must not see frame-001.png created in place, and
 * the file must load as an image.
 */
#include "app/FrameDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "support/FolderEvents.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

// The screenshot script copied pictures a loaded machine had only half written.
TEST(FrameDump, APictureAppearsUnderItsNameOnlyWhenComplete) {
  test::EnsureApplication();
  test::TempDir dir;
  ::setenv("TAVIO_FRAME_DUMP", dir.path().c_str(), 1);
  // The variable is read here, so it is unset at once for the tests that follow.
  const std::unique_ptr<FrameDump> dump = FrameDump::FromEnvironment();
  ::unsetenv("TAVIO_FRAME_DUMP");
  ASSERT_NE(dump, nullptr);
  QWidget window;
  window.resize(40, 30);
  window.show();

  test::FolderEvents events(dir.path());
  const QString path = dump->WriteFrame();
  ASSERT_EQ(path.toStdString(), (dir / "frame-001.png").string());
  EXPECT_FALSE(QImage(path).isNull());
  EXPECT_THAT(events.CreatedInPlace(), ::testing::Not(::testing::Contains("frame-001.png")));
}

}  // namespace
}  // namespace tavio
