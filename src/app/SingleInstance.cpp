#include "app/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

namespace tavio {
namespace {

constexpr QByteArrayView kMagic = "TAVIO-ARGS/1\n";
constexpr qsizetype kHeaderBytes = kMagic.size() + 4;
constexpr int kClientWaitMs = 2000;

// A folder this user owns, not a link, that nobody else may enter.
bool IsPrivateFolder(const QString& folder) {
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Reads one message from a peer and hands its arguments on; drops the peer
// at the first sign that it sends something else, too much, or too slowly.
class PeerReader : public QObject {
 public:
  PeerReader(QLocalSocket* socket, SingleInstance::ArgumentsHandler handler)
      : QObject(socket), socket_(socket), handler_(std::move(handler)) {
    connect(socket, &QLocalSocket::readyRead, this, [this] { Read(); });
    // A peer that writes and hangs up at once: what it wrote is still there to read.
    connect(socket, &QLocalSocket::disconnected, this, [this] {
      Read();
      socket_->deleteLater();
    });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Drop(); });
    deadline_.start(SingleInstance::kPeerDeadlineMs);
    Read();
  }

 private:
  void Read() {
    if (done_) return;
    buffer_ += socket_->read(kHeaderBytes + SingleInstance::kMaxPayloadBytes - buffer_.size());
    const qsizetype magicSeen = std::min(buffer_.size(), kMagic.size());
    if (std::memcmp(buffer_.constData(), kMagic.data(), magicSeen) != 0) return Drop();
    if (buffer_.size() < kHeaderBytes) return;
    const quint32 payloadBytes = qFromBigEndian<quint32>(buffer_.constData() + kMagic.size());
    if (payloadBytes > SingleInstance::kMaxPayloadBytes) return Drop();
    const qsizetype messageBytes = kHeaderBytes + static_cast<qsizetype>(payloadBytes);
    if (buffer_.size() < messageBytes) return;
    if (buffer_.size() > messageBytes || socket_->bytesAvailable() > 0) return Drop();  // more than announced
    const QByteArray payload = buffer_.sliced(kHeaderBytes);
    if (!payload.isEmpty() && !payload.endsWith('\0')) return Drop();
    QStringList arguments;
    for (const QByteArray& argument : payload.split('\0').mid(0, payload.count('\0'))) {
      arguments << QString::fromUtf8(argument);
    }
    Finish();
    handler_(arguments);
  }
  void Drop() { Finish(); }
  void Finish() {
    done_ = true;
    deadline_.stop();
    socket_->abort();
    socket_->deleteLater();
  }

  QLocalSocket* socket_;  // the parent of this reader
  SingleInstance::ArgumentsHandler handler_;
  QByteArray buffer_;
  QTimer deadline_;
  bool done_ = false;
};

}  // namespace

QString DefaultInstanceSocket() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime + QStringLiteral("/tavio-instance.sock");
  const QString folder = QDir::tempPath() + QStringLiteral("/tavio-%1").arg(::getuid());
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
  return IsPrivateFolder(folder) ? folder + QStringLiteral("/instance.sock") : QString();
}

QByteArray EncodeInstanceMessage(const QStringList& arguments) {
  QByteArray payload;
  for (const QString& argument : arguments) payload += argument.toUtf8() + '\0';
  QByteArray message(kMagic.data(), kMagic.size());
  char size[4];
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), size);
  message.append(size, 4);
  return message + payload;
}

SingleInstance::SingleInstance(QString socketPath) : socketPath_(std::move(socketPath)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

SingleInstance::~SingleInstance() { server_.close(); }

bool SingleInstance::ClaimOrHandOver(const QStringList& arguments, ArgumentsHandler onArguments) {
  if (socketPath_.isEmpty()) return true;
  onArguments_ = std::move(onArguments);
  // Two starts at the same moment: the second waits until the first listens, then hands over.
  QLockFile lock(socketPath_ + QStringLiteral(".lock"));
  if (!lock.tryLock(kClientWaitMs)) return true;
  if (HandOver(arguments)) return false;
  Listen();
  return true;
}

bool SingleInstance::HandOver(const QStringList& arguments) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kClientWaitMs)) return false;
  socket.write(EncodeInstanceMessage(arguments));
  if (!socket.waitForBytesWritten(kClientWaitMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kClientWaitMs);
  return true;
}

bool SingleInstance::Listen() {
  // Nobody answered on the socket, so whatever file is there was left by a player that died.
  QLocalServer::removeServer(socketPath_);
  return server_.listen(socketPath_);
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    new PeerReader(socket, onArguments_);  // owned by the socket, deleted with it
  }
}

void BringToFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tavio
