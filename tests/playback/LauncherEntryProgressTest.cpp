// The taskbar progress as docks read it: Update signals of
// com.canonical.Unity.LauncherEntry on a private session bus.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "playback/LauncherEntryProgress.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

// A dbus-daemon of our own, ended with the test.
class PrivateBus {
 public:
  // Starts a forked session daemon and reads its address line, then its pid, from the daemon's
  // output; if either read fails, address stays empty and the test skips.
  PrivateBus() {
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return;
    char address[512] = {};
    long pid = 0;
    if (std::fgets(address, sizeof address, out) && std::fscanf(out, "%ld", &pid) == 1) {
      address_ = QString::fromUtf8(address).trimmed();
      pid_ = static_cast<pid_t>(pid);
    }
    ::pclose(out);
  }
  // Since the daemon forks, it outlives pclose; it is stopped here only when a pid was read.
  ~PrivateBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  const QString& address() const { return address_; }

 private:
  QString address_;
  pid_t pid_ = 0;
};

class UpdateListener : public QObject {
  Q_OBJECT

 public:
  std::vector<QDBusMessage> heard;

 public slots:
  // Keeps every Update message in arrival order, so the test can compare them by index.
  void OnUpdate(const QDBusMessage& message) { heard.push_back(message); }
};

// Signals reach the slot only while Qt processes events, so this pumps the loop in 20 ms slices
// for up to 5 s and reports whether enough arrived.
bool WaitForCount(const std::vector<QDBusMessage>& heard, std::size_t count) {
  QElapsedTimer timer;
  timer.start();
  while (heard.size() < count && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return heard.size() >= count;
}

TEST(LauncherEntryProgress, SendsProgressAndVisibilityForTheDesktopEntry) {
  test::EnsureApplication();
  PrivateBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available";
  // Two separately named connections, so the Update signal crosses the bus to a distinct receiver;
  // the same names are used to disconnect at the end.
  QDBusConnection sender = QDBusConnection::connectToBus(bus.address(), QStringLiteral("sender"));
  QDBusConnection receiver = QDBusConnection::connectToBus(bus.address(), QStringLiteral("receiver"));
  ASSERT_TRUE(sender.isConnected() && receiver.isConnected());
  UpdateListener listener;
  // Empty service matches any sender; the path and interface come from the class under test.
  ASSERT_TRUE(receiver.connect({}, LauncherEntryProgress::kObjectPath, LauncherEntryProgress::kInterface,
                               QStringLiteral("Update"), &listener, SLOT(OnUpdate(QDBusMessage))));

  LauncherEntryProgress progress(QStringLiteral("tavio.desktop"), sender);
  progress.SetProgressState(TaskbarProgress::kPlaying);
  // Both values exceed 32 bits; the expected fraction is 3·2^31 / 4·2^31 = 0.75.
  progress.SetProgressValue(std::int64_t{3} << 31, std::int64_t{4} << 31);  // past 32 bits
  progress.SetProgressValue(-1, -1);  // a stream that is gone
  progress.SetProgressState(TaskbarProgress::kIdle);
  ASSERT_TRUE(WaitForCount(listener.heard, 4));

  struct Expected {
    double progress;
    bool visible;
  } expected[] = {{0, true}, {0.75, true}, {0, true}, {0, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const QList<QVariant> arguments = listener.heard[i].arguments();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0].toString(), "application://tavio.desktop");
    const QVariantMap properties = qdbus_cast<QVariantMap>(arguments[1]);
    EXPECT_DOUBLE_EQ(properties.value("progress").toDouble(), expected[i].progress) << i;
    EXPECT_EQ(properties.value("progress-visible").toBool(), expected[i].visible) << i;
  }
  // Named connections are dropped here, before the bus object goes out of scope and terminates its
  // daemon.
  QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
  QDBusConnection::disconnectFromBus(QStringLiteral("receiver"));
}

// No assertion follows the calls: the test passes if they return without crashing or blocking.
TEST(LauncherEntryProgress, WithoutABusEveryCallDoesNothing) {
  test::EnsureApplication();
  QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                       QStringLiteral("none"));
  ASSERT_FALSE(none.isConnected());
  LauncherEntryProgress progress(QStringLiteral("tavio.desktop"), none);
  progress.SetProgressState(TaskbarProgress::kPlaying);
  progress.SetProgressValue(1, 2);
  QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

}  // namespace
}  // namespace tavio

#include "LauncherEntryProgressTest.moc"
