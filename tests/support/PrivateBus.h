#pragma once
// A D-Bus session bus of the test's own, so nothing depends on a desktop
// session, and a wait that keeps the event loop running while bus messages
// arrive.

#include <signal.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

namespace tavio::test {

class PrivateBus {
 public:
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
  ~PrivateBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when dbus-daemon could not be started.
  const QString& address() const { return address_; }
  // A named connection to this bus, closed with the bus.
  QDBusConnection Connect(const QString& name) {
    if (!connections_.contains(name)) connections_.push_back(name);
    return QDBusConnection::connectToBus(address_, name);
  }

 private:
  QString address_;
  pid_t pid_ = 0;
  QStringList connections_;
};

// Serves events until done() holds or five seconds have passed; returns done().
inline bool ProcessEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace tavio::test
