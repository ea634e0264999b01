#pragma once
// One player per user: a second start hands its arguments to the running
// player over a local socket and ends, and the running player adds them and
// comes to the front.
//
// The socket lives in a folder only this user can enter ($XDG_RUNTIME_DIR, or
// a private folder below the temporary folder that is checked to be ours), so
// no other user can listen in its place or talk to it. A lock file makes two
// starts at the same moment take turns. A socket left by a player that died is
// removed. A peer is read with a size limit and a deadline and dropped on the
// first byte that does not fit the message, so garbage does no harm.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace tavio {

// This user's socket path; empty when no private folder is available.
QString DefaultInstanceSocket();

// The message a second start sends: magic, 32-bit big-endian payload size,
// then the arguments as UTF-8, each ended by a NUL.
QByteArray EncodeInstanceMessage(const QStringList& arguments);

class SingleInstance : public QObject {
 public:
  using ArgumentsHandler = std::function<void(const QStringList& arguments)>;
  static constexpr qsizetype kMaxPayloadBytes = 1 << 20;
  static constexpr int kPeerDeadlineMs = 5000;

  explicit SingleInstance(QString socketPath = DefaultInstanceSocket());
  ~SingleInstance() override;

  // Either hands arguments to the running player (returns false: this process
  // should end) or becomes the running player, calling onArguments for every
  // later start (returns true). Without a usable socket it runs alone (true).
  bool ClaimOrHandOver(const QStringList& arguments, ArgumentsHandler onArguments);
  bool Listening() const { return server_.isListening(); }

 private:
  bool HandOver(const QStringList& arguments) const;
  bool Listen();
  void Accept();

  QString socketPath_;
  QLocalServer server_;
  ArgumentsHandler onArguments_;
};

// Shows, restores and raises a window so the user sees the player the second start asked for.
void BringToFront(QWidget& window);

}  // namespace tavio
