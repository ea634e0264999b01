#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FrameDump.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

struct FolderEvent {
  std::uint32_t mask;
  std::string name;
};

// What happened to the names in a folder since the watch began.
std::vector<FolderEvent> ReadEvents(int watch) {
  std::vector<FolderEvent> events;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      events.push_back({event->mask, event->len > 0 ? std::string(event->name) : std::string()});
      at += sizeof(inotify_event) + event->len;
    }
  }
  return events;
}

// The screenshot script copied pictures a loaded machine had only half written.
TEST(FrameDump, APictureAppearsUnderItsNameOnlyWhenComplete) {
  test::EnsureApplication();
  test::TempDir dir;
  ::setenv("TAVIO_FRAME_DUMP", dir.path().c_str(), 1);
  const std::unique_ptr<FrameDump> dump = FrameDump::FromEnvironment();
  ::unsetenv("TAVIO_FRAME_DUMP");
  ASSERT_NE(dump, nullptr);
  QWidget window;
  window.resize(40, 30);
  window.show();

  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  const QString path = dump->WriteFrame();
  const std::vector<FolderEvent> events = ReadEvents(watch);
  ::close(watch);

  ASSERT_EQ(path.toStdString(), (dir / "frame-001.png").string());
  EXPECT_FALSE(QImage(path).isNull());
  for (const FolderEvent& event : events) {
    if (event.name == "frame-001.png") EXPECT_TRUE(event.mask & IN_MOVED_TO) << "created under its final name";
  }
}

}  // namespace
}  // namespace tavio
