// The taskbar progress as docks read it: Update signals of
// com.canonical.Unity.LauncherEntry on a private session bus.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <vector>

#include "player/LauncherEntryProgress.h"
#include "support/PrivateBus.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

// Collects every Update signal the receiver's connection delivers, in arrival order.
class UpdateListener : public QObject {
  Q_OBJECT

 public:
  std::vector<QDBusMessage> heard;

 public slots:
  void OnUpdate(const QDBusMessage& message) { heard.push_back(message); }
};

TEST(LauncherEntryProgress, SendsProgressAndVisibilityForTheDesktopEntry) {
  test::EnsureApplication();
  test::PrivateBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available";
  QDBusConnection sender = bus.Connect(QStringLiteral("sender"));
  QDBusConnection receiver = bus.Connect(QStringLiteral("receiver"));
  ASSERT_TRUE(sender.isConnected() && receiver.isConnected());
  UpdateListener listener;
  // An empty service name matches any sender, so the signal is caught whatever unique name the
  // sender's connection has.
  ASSERT_TRUE(receiver.connect({}, LauncherEntryProgress::kObjectPath, LauncherEntryProgress::kInterface,
                               QStringLiteral("Update"), &listener, SLOT(OnUpdate(QDBusMessage))));

  LauncherEntryProgress progress(QStringLiteral("tavio.desktop"), sender);
  progress.SetProgressState(TaskbarProgress::kPlaying);
  // Both values exceed 32 bits but their ratio, 3/4, must arrive as 0.75.
  progress.SetProgressValue(std::int64_t{3} << 31, std::int64_t{4} << 31);  // past 32 bits
  // Negative values still send a signal, with progress 0 and the bar kept visible.
  progress.SetProgressValue(-1, -1);  // a stream that is gone
  progress.SetProgressState(TaskbarProgress::kIdle);
  // Four calls above, four signals expected in the same order.
  ASSERT_TRUE(test::ProcessEventsUntil([&] { return listener.heard.size() >= 4; }));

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
  // The connections are named, so removing them keeps the names free for later tests.
  QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
  QDBusConnection::disconnectFromBus(QStringLiteral("receiver"));
}

// Passes as long as no call fails or blocks while the connection is down.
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
