/*
 * Tests MprisService over a private D-Bus: RecordingControls stands in for the player, logging
 * each command and serving a NowPlaying snapshot the test edits. The fixture registers the service
 * on one connection and sends method calls and property Get/Set requests from a separate client
 * connection. It blocks with event processing so the service in the same process can answer.
 * PropertiesListener collects PropertiesChanged signals so tests can check which properties a
 * write or Refresh announced.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <limits>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "app/MprisService.h"
#include "support/PrivateBus.h"

namespace tavio {
namespace {

// Collects the property changes the service announces.
class PropertiesListener : public QObject {
  Q_OBJECT

 public:
  // One map per PropertiesChanged signal, in arrival order, holding only the properties that
  // signal reported.
  std::vector<QVariantMap> heard;

 public slots:
  // The signature must match the SLOT string used when connecting, or Qt cannot bind it; the
  // interface name and invalidated list are ignored.
  void Changed(const QString&, const QVariantMap& changed, const QStringList&) { heard.push_back(changed); }
};

// Each command appends one readable string to calls. SetVolume and SetOrder also update now, so a
// repeated write of the same value finds nothing to change and reaches the player no more.
class RecordingControls : public MediaControls {
 public:
  void Play() override { calls.push_back("Play"); }
  void Pause() override { calls.push_back("Pause"); }
  void PlayPause() override { calls.push_back("PlayPause"); }
  void Stop() override { calls.push_back("Stop"); }
  void Next() override { calls.push_back("Next"); }
  void Previous() override { calls.push_back("Previous"); }
  void SeekTo(std::int64_t positionUs) override { calls.push_back("SeekTo " + std::to_string(positionUs)); }
  void SetVolume(double volume) override {
    // QString::number gives "0.25" for 0.25 and "1" for 1.0, which is why the expected strings
    // read "SetVolume 1" and "SetVolume 0".
    calls.push_back("SetVolume " + QString::number(volume).toStdString());
    now.volume = volume;
  }
  void SetOrder(PlayOrder order) override {
    // Recorded as the enum's integer; the tests' "SetOrder 0/1/2" expectations depend on
    // PlayOrder's numeric values.
    calls.push_back("SetOrder " + std::to_string(static_cast<int>(order)));
    now.order = order;
  }
  void Open(const std::string& location) override { calls.push_back("Open " + location); }
  void Raise() override { calls.push_back("Raise"); }
  void Quit() override { calls.push_back("Quit"); }
  NowPlaying Now() const override { return now; }

  NowPlaying now;
  std::vector<std::string> calls;
};

class MprisServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApplication();
    // Track 7, a 180 s length and a 60 s position, all in microseconds; SetPosition ids ending in
    // /7 match this track, and Seek offsets are added to the 60 s position.
    controls.now = {NowPlaying::State::Playing, 7, "歌曲", "歌手", "/music/歌曲.mp3", 180'000'000, 60'000'000};
    // ASSERT inside SetUp stops the test before its body if registration fails.
    ASSERT_TRUE(service.Register(bus.Connect(QStringLiteral("tavio-service"))));
  }
  QDBusConnection Client() { return bus.Connect(QStringLiteral("tavio-client")); }
  // Calls a method of the player interface and waits for the answer while the service runs.
  void CallPlayer(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(MprisService::kServiceName),
                                                       QString::fromLatin1(MprisService::kObjectPath),
                                                       QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
    call.setArguments(arguments);
    // BlockWithGui keeps the event loop running while waiting, which the service needs to answer;
    // 5000 ms is the timeout.
    const QDBusMessage reply = Client().call(call, QDBus::BlockWithGui, 5000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }
  QVariant PlayerProperty(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(MprisService::kServiceName), QString::fromLatin1(MprisService::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
    const QDBusMessage reply = Client().call(call, QDBus::BlockWithGui, 5000);
    // Get answers with a variant wrapped in QDBusVariant; on an error reply the result is an empty
    // QVariant.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }

  // Sets a property of the player interface as a client does, and waits for the answer.
  QDBusMessage SetPlayerProperty(const QString& name, const QVariant& value) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(MprisService::kServiceName), QString::fromLatin1(MprisService::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << name << QVariant::fromValue(QDBusVariant(value));
    // The reply is returned rather than asserted so table-driven steps can report which step
    // failed.
    return Client().call(call, QDBus::BlockWithGui, 5000);
  }
  void ListenForChanges(PropertiesListener& listener) {
    ASSERT_TRUE(Client().connect(QString::fromLatin1(MprisService::kServiceName),
                                 QString::fromLatin1(MprisService::kObjectPath),
                                 QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"), &listener,
                                 SLOT(Changed(QString, QVariantMap, QStringList))));
  }

  // Declaration order matters: service holds a reference to controls and is destroyed before it,
  // and both are built after the bus.
  test::PrivateBus bus;
  RecordingControls controls;
  MprisService service{controls};
};

TEST_F(MprisServiceTest, MethodsReachThePlayer) {
  for (const char* method : {"PlayPause", "Play", "Pause", "Stop", "Next", "Previous"}) {
    CallPlayer(QString::fromLatin1(method));
  }
  // The file URI is percent-decoded to a local path; the http address reaches Open unchanged.
  CallPlayer(QStringLiteral("OpenUri"), {QStringLiteral("file:///music/%E6%AD%8C.mp3")});
  CallPlayer(QStringLiteral("OpenUri"), {QStringLiteral("https://radio.example/live")});
  // An unsupported scheme still gets a normal reply, since CallPlayer asserts success, but adds no
  // call.
  CallPlayer(QStringLiteral("OpenUri"), {QStringLiteral("smb://server/share/a.mp3")});  // not ours to open
  EXPECT_EQ(controls.calls, (std::vector<std::string>{"PlayPause", "Play", "Pause", "Stop", "Next", "Previous",
                                                      "Open /music/歌.mp3", "Open https://radio.example/live"}));
}

TEST_F(MprisServiceTest, SeekingStaysInsideTheCurrentSong) {
  // Track id 6 is not the current track, so this is ignored.
  CallPlayer(QStringLiteral("SetPosition"),
             {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tavio/track/6"))), qlonglong(1'000'000)});
  // 200 s is beyond the 180 s length, so this is ignored too; only the 2 s request below reaches
  // SeekTo.
  CallPlayer(QStringLiteral("SetPosition"),
             {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tavio/track/7"))), qlonglong(200'000'000)});
  CallPlayer(QStringLiteral("SetPosition"),
             {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tavio/track/7"))), qlonglong(2'000'000)});
  // 60 s − 90 s = −30 s, clamped to SeekTo 0.
  CallPlayer(QStringLiteral("Seek"), {qlonglong(-90'000'000)});   // before the start: from the start
  // 60 s + 150 s = 210 s exceeds 180 s, giving Next; the position in now never moves, so each Seek
  // starts from 60 s.
  CallPlayer(QStringLiteral("Seek"), {qlonglong(150'000'000)});   // past the end: the next song
  // Offsets at the ends of 64 bits saturate rather than wrap around.
  CallPlayer(QStringLiteral("Seek"), {std::numeric_limits<qlonglong>::max()});
  CallPlayer(QStringLiteral("Seek"), {std::numeric_limits<qlonglong>::min()});
  // Trace: SetPosition 2 s, Seek −90 s, Seek +150 s, Seek max, Seek min.
  EXPECT_EQ(controls.calls, (std::vector<std::string>{"SeekTo 2000000", "SeekTo 0", "Next", "Next", "SeekTo 0"}));
}

TEST_F(MprisServiceTest, PropertiesDescribeTheSong) {
  EXPECT_EQ(PlayerProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
  EXPECT_EQ(PlayerProperty(QStringLiteral("Position")).toLongLong(), 60'000'000);
  // Metadata arrives as a marshalled a{sv} QDBusArgument and must be streamed into a map.
  const QDBusArgument argument = PlayerProperty(QStringLiteral("Metadata")).value<QDBusArgument>();
  QVariantMap metadata;
  argument >> metadata;
  EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("歌曲"));
  EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 180'000'000);
  // The location is sent back as a percent-encoded file URL.
  EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString(),
            QStringLiteral("file:///music/%E6%AD%8C%E6%9B%B2.mp3"));
}

TEST_F(MprisServiceTest, RefreshAnnouncesChangesOnly) {
  PropertiesListener listener;
  ASSERT_TRUE(Client().connect(QString::fromLatin1(MprisService::kServiceName),
                               QString::fromLatin1(MprisService::kObjectPath),
                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                               &listener, SLOT(Changed(QString, QVariantMap, QStringList))));
  // Refresh diffs against the snapshot taken at registration, so this one and the repeated one
  // below emit nothing.
  service.Refresh();  // nothing changed since registration
  controls.now.state = NowPlaying::State::Paused;
  service.Refresh();
  service.Refresh();
  controls.now.trackNumber = 8;
  controls.now.title = "下一首";
  // Track number and title together give one signal.
  service.Refresh();

  test::ProcessEventsUntil([&] { return listener.heard.size() >= 2; });
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[0].keys(), QStringList{QStringLiteral("PlaybackStatus")});
  EXPECT_EQ(listener.heard[0].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
  // QVariantMap keys come out sorted, so the order here is alphabetical.
  EXPECT_EQ(listener.heard[1].keys(), (QStringList{QStringLiteral("CanSeek"), QStringLiteral("Metadata")}));
}

// Volume, LoopStatus and Shuffle read, write and announce the player's own
// volume and its one order of play.
TEST_F(MprisServiceTest, VolumeLoopAndShuffleAreReadSetAndAnnounced) {
  // Set before the Get because Now is read afresh on each property request.
  controls.now.volume = 0.8;
  EXPECT_DOUBLE_EQ(PlayerProperty(QStringLiteral("Volume")).toDouble(), 0.8);
  // The default order of a fresh NowPlaying reads as playlist looping with shuffle off.
  EXPECT_EQ(PlayerProperty(QStringLiteral("LoopStatus")).toString(), QStringLiteral("Playlist"));
  EXPECT_FALSE(PlayerProperty(QStringLiteral("Shuffle")).toBool());
  PropertiesListener listener;
  ListenForChanges(listener);

  // Each step names the property, the value written, and the single command expected, or nullptr
  // when the write must change nothing.
  const struct {
    const char* property;
    QVariant value;
    const char* call;  // nullptr: nothing reaches the player
  } cases[] = {
      {"Volume", 0.25, "SetVolume 0.25"},
      {"Volume", 1.7, "SetVolume 1"},  // the player does not amplify
      {"Volume", -2.0, "SetVolume 0"},
      {"LoopStatus", QStringLiteral("Track"), "SetOrder 1"},
      {"LoopStatus", QStringLiteral("Track"), nullptr},
      {"LoopStatus", QStringLiteral("None"), nullptr},  // no mode plays the list once
      {"LoopStatus", QStringLiteral("Playlist"), "SetOrder 0"},
      {"Shuffle", true, "SetOrder 2"},
      {"LoopStatus", QStringLiteral("Playlist"), nullptr},  // shuffle goes round the list already
      {"Shuffle", false, "SetOrder 0"},
      {"Shuffle", false, nullptr},
  };
  for (const auto& step : cases) {
    // Cleared per step so each expectation sees only that step's commands.
    controls.calls.clear();
    const QDBusMessage reply = SetPlayerProperty(QString::fromLatin1(step.property), step.value);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(controls.calls, step.call ? std::vector<std::string>{step.call} : std::vector<std::string>{})
        << step.property << " " << step.value.toString().toStdString();
  }
  // The last Volume write, −2.0, was clamped to 0.
  EXPECT_DOUBLE_EQ(PlayerProperty(QStringLiteral("Volume")).toDouble(), 0.0);

  // Each change is announced once, as it happens (LoopStatus and Shuffle together).
  test::ProcessEventsUntil([&] { return listener.heard.size() >= 7; });
  // Only the seven steps that reached the player are announced: three volumes, Track, Playlist,
  // shuffle on, shuffle off.
  ASSERT_EQ(listener.heard.size(), 7u);
  EXPECT_DOUBLE_EQ(listener.heard[0].value(QStringLiteral("Volume")).toDouble(), 0.25);
  // LoopStatus and Shuffle both come from one order, so a change to it announces both.
  EXPECT_EQ(listener.heard[3].keys(), (QStringList{QStringLiteral("LoopStatus"), QStringLiteral("Shuffle")}));
  EXPECT_EQ(listener.heard[3].value(QStringLiteral("LoopStatus")).toString(), QStringLiteral("Track"));
  EXPECT_TRUE(listener.heard[5].value(QStringLiteral("Shuffle")).toBool());
  EXPECT_FALSE(listener.heard[6].value(QStringLiteral("Shuffle")).toBool());

  // A change made in the player is announced at the next refresh.
  controls.now.order = PlayOrder::TrackLoop;
  service.Refresh();
  test::ProcessEventsUntil([&] { return listener.heard.size() >= 8; });
  ASSERT_EQ(listener.heard.size(), 8u);
  EXPECT_EQ(listener.heard[7].value(QStringLiteral("LoopStatus")).toString(), QStringLiteral("Track"));
}

TEST(MprisServiceWithoutBus, RegistrationFailsQuietly) {
  test::EnsureApplication();
  RecordingControls controls;
  MprisService service(controls);
  // This connection was never opened, so Register reports failure instead of throwing.
  EXPECT_FALSE(service.Register(QDBusConnection(QStringLiteral("never-connected"))));
  // Without a registration, Refresh must neither emit nor touch the controls.
  service.Refresh();  // harmless without a bus
  EXPECT_TRUE(controls.calls.empty());
}

}  // namespace
}  // namespace tavio

#include "MprisServiceTest.moc"
