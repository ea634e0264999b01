#pragma once
// Suspend and power-off through logind on the system bus
// (org.freedesktop.login1.Manager), interactive, so the desktop asks for
// its usual permission where the user needs one. The call runs
// asynchronously: the answer (empty, or why it was refused) comes back
// through the done handler on the UI thread, which never waits.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

namespace tavio {

class SystemPower : public QObject {
 public:
  enum class Request { kSuspend, kPowerOff };

  // connection: the system bus; tests hand over a private bus with a fake logind.
  explicit SystemPower(QDBusConnection connection);

  void Ask(Request request, std::function<void(const QString& refusal)> done);

 private:
  QDBusConnection connection_;
};

}  // namespace tavio
