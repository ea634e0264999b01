/*
 * Checks that the first SingleInstance on a socket path claims it and listens. Later starts hand
 * their arguments over and are told to end. The running instance also has to survive stale socket
 * files and malformed messages. Each test uses a socket inside its own temporary folder, and
 * arguments that arrive are collected through Recorder while the test pumps the Qt event loop
 * until they show up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include "app/SingleInstance.h"
#include "support/TempDir.h"
#include "../ui/UiTestSupport.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureApplication(); }

  // Lets the running instance read for a while, until it has heard `count` starts.
  void PumpUntilHeard(std::size_t count) {
    // Pumps in 10 ms slices for at most 5 seconds, so a lost message fails the test instead of
    // hanging it.
    QElapsedTimer waited;
    waited.start();
    while (heard.size() < count && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Sends raw bytes as a peer would, then lets the running instance read them.
  void SendRaw(const QByteArray& bytes) {
    QLocalSocket peer;
    peer.connectToServer(socket);
    ASSERT_TRUE(peer.waitForConnected(1000));
    peer.write(bytes);
    peer.waitForBytesWritten(1000);
    // Nothing comes back to wait for, so 20 short passes of the event loop give the instance time
    // to read and drop the bytes.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  SingleInstance::ArgumentsHandler Recorder() {
    return [this](const QStringList& arguments) { heard.push_back(arguments); };
  }

  test::TempDir dir;
  QString socket = QString::fromStdString((dir / "instance.sock").string());
  std::vector<QStringList> heard;
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsArgumentsToTheFirst) {
  SingleInstance first(socket);
  ASSERT_TRUE(first.ClaimOrHandOver({}, Recorder()));
  ASSERT_TRUE(first.Listening());

  SingleInstance second(socket);
  // The empty last argument must arrive as an empty string, not be dropped.
  const QStringList arguments{QStringLiteral("/音乐/a b.mp3"), QStringLiteral("http://x/y"), QString()};
  EXPECT_FALSE(second.ClaimOrHandOver(arguments, Recorder())) << "the second start should end";
  SingleInstance third(socket);
  EXPECT_FALSE(third.ClaimOrHandOver({}, Recorder()));
  PumpUntilHeard(2);
  // The third start sent no arguments and is heard as an empty list after the second's.
  EXPECT_THAT(heard, ElementsAre(arguments, QStringList()));
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplaced) {
  // A socket file left behind by a player that died: bound, then nobody listens.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // Binding creates the socket file, and closing without listening leaves it on disk refusing
  // connections. The claim must still succeed.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = socket.toLocal8Bit();
  ASSERT_LT(path.size(), static_cast<qsizetype>(sizeof address.sun_path));
  std::memcpy(address.sun_path, path.constData(), path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);

  SingleInstance first(socket);
  EXPECT_TRUE(first.ClaimOrHandOver({}, Recorder()));
  EXPECT_TRUE(first.Listening());
}

TEST_F(SingleInstanceTest, GarbageAndOversizedMessagesAreDropped) {
  SingleInstance first(socket);
  ASSERT_TRUE(first.ClaimOrHandOver({}, Recorder()));

  QByteArray oversized = EncodeInstanceMessage({}).first(13);
  oversized += QByteArray("\x7f\xff\xff\xff", 4);  // announces 2 GB
  QByteArray unterminated = EncodeInstanceMessage({QStringLiteral("a")});
  unterminated.chop(1);
  unterminated[16] = 1;  // the payload size now matches, but the argument has no NUL
  // Each is read and dropped without calling the handler: another protocol's text, a huge
  // announced size, an argument without its NUL, and a valid message followed by extra bytes.
  for (const QByteArray& bytes : {QByteArray("GET / HTTP/1.0\r\n\r\n"), oversized, unterminated,
                                  EncodeInstanceMessage({QStringLiteral("a")}) + "extra"}) {
    SendRaw(bytes);
  }
  EXPECT_TRUE(heard.empty());

  SingleInstance next(socket);
  EXPECT_FALSE(next.ClaimOrHandOver({QStringLiteral("ok")}, Recorder()));
  PumpUntilHeard(1);
  EXPECT_THAT(heard, ElementsAre(QStringList{QStringLiteral("ok")})) << "the instance still answers";
}

TEST(InstanceSocket, LivesInAFolderOnlyThisUserCanEnter) {
  test::TempDir dir;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  ::chmod(dir.path().c_str(), 0700);
  // With the runtime folder open to this user alone, the socket sits directly in it.
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.path().string()));
  EXPECT_EQ(DefaultInstanceSocket().toStdString(), (dir / "tavio-instance.sock").string());
  ::chmod(dir.path().c_str(), 0755);  // others may enter: not used
  // Once others may enter the folder, some other path is chosen.
  EXPECT_NE(DefaultInstanceSocket().toStdString(), (dir / "tavio-instance.sock").string());
  // Restores the variable so that later tests see the environment they started with.
  qputenv("XDG_RUNTIME_DIR", saved);
}

}  // namespace
}  // namespace tavio
