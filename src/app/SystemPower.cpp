/*
 * Asks logind over D-Bus to suspend or power off the machine without blocking, and reports the
 * outcome through a callback: an empty string when the call succeeded, otherwise the reason it
 * failed. The pending call's watcher is a child of this object, so the reply is only delivered
 * while the object exists.
 */
#include "app/SystemPower.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavio {

SystemPower::SystemPower(QDBusConnection connection) : connection_(std::move(connection)) {}

void SystemPower::Ask(Request request, std::function<void(const QString& refusal)> done) {
  if (!connection_.isConnected()) {
    // Without a connection the callback runs at once, before Ask returns.
    if (done) done(QStringLiteral("无法连接系统总线"));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"),
      request == Request::kSuspend ? QStringLiteral("Suspend") : QStringLiteral("PowerOff"));
  call << true;  // interactive: logind may ask the user through the desktop's agent
  // The user may take a while to answer the permission question.
  constexpr int kAnswerTimeoutMs = 120'000;
  // The watcher's parent is this object, so if the object is destroyed first, the watcher goes
  // with it and the callback never runs.
  auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call, kAnswerTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<> reply = *w;
    // deleteLater frees the watcher only after this handler has returned, so w stays valid below.
    w->deleteLater();
    if (!done) return;
    if (!reply.isError()) return done(QString());
    const QString why = reply.error().message();
    // Uses the error's message, or its name if the message is empty, so a refusal is never
    // reported as the empty success value.
    done(why.isEmpty() ? reply.error().name() : why);
  });
}

}  // namespace tavio
