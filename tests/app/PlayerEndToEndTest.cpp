// The whole player in one process: the main window with its controller and
// playlist commands, the real audio engine on the null output at a fast
// clock, a temporary run directory with the built packs, generated songs.
// Input goes through the window as the user's would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDBusContext>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "app/AboutWindow.h"
#include "app/AddressWindow.h"
#include "app/SleepTimerControl.h"
#include "app/MainWindow.h"
#include "base/FileIo.h"
#include "app/PlayerMediaControls.h"
#include "app/PlayerRunDirectory.h"
#include "app/ResourceImages.h"
#include "app/VolumeStrip.h"
#include "playback/AudioEngine.h"
#include "playback/AudioFixtures.h"
#include "lyrics/LyricSearchWindow.h"
#include "support/FakeHttpClient.h"
#include "support/PrivateBus.h"
#include "support/LocalHttpServer.h"
#include "tags/FilePropertiesWindow.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/ModalLoop.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

class RecordingTaskbar final : public TaskbarProgress {
 public:
  void SetProgressState(int state) override { states.push_back(state); }
  void SetProgressValue(std::int64_t, std::int64_t) override {}
  std::vector<int> states;
};

// Answers every question with OK and remembers the notices.
class AnsweringBoxes final : public PlaylistBoxes {
 public:
  explicit AnsweringBoxes(std::vector<std::string>& notices) : notices_(notices) {}
  int Ask(const QString&, const QString&, int) override { return 1; }
  void Notify(const QString& title, const QString& text, int) override {
    notices_.push_back((title + " " + text).toStdString());
  }
  void NotifyAside(const QString& title, const QString& text, int iconKind) override { Notify(title, text, iconKind); }

 private:
  std::vector<std::string>& notices_;
};

// logind as a fake service on a private bus: records the calls, and refuses when told to.
class FakeLogind : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  std::vector<std::string> calls;
  bool refuse = false;

 public slots:
  void Suspend(bool interactive) { Record("Suspend", interactive); }
  void PowerOff(bool interactive) { Record("PowerOff", interactive); }

 private:
  void Record(const char* name, bool interactive) {
    calls.push_back(std::string(name) + (interactive ? " interactive" : ""));
    if (refuse) {
      sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("Access denied"));
    }
  }
};

constexpr double kClockSpeed = 40;

class PlayerTest : public ::testing::Test {
 protected:
  explicit PlayerTest(double clockSpeed = kClockSpeed) : engine(test::FastNullOutput(clockSpeed)) {}
  ~PlayerTest() override { player.reset(); }

  // A two-second song (WAV data; the engine reads what the bytes are).
  std::string Song(std::string_view relative, double seconds = 2) {
    return run.write(relative, test::WavBytes(test::Sine(seconds, 440, 0.3, 8000, 1), 8000, 1)).string();
  }

  MainWindow& Start() {
    MainWindowServices services{.engine = engine, .taskbar = taskbar};
    services.boxes = std::make_unique<AnsweringBoxes>(notices);
    services.desktop = DesktopActions{.showInFileManager = [](const std::string&) {},
                                      .listRemovableDrives = [] { return std::vector<RemovableDrive>{}; }};
    services.endProcess = [this] { ++processEnds; };
    services.http = &offline;  // song starts and windows never reach the internet
    services.mimeAppsList = run / "config/mimeapps.list";  // never the user's own
    services.sleepClock = [this] { return sleepNow; };
    services.systemBus = systemBus;
    player.emplace(RunDirectory(run.path()), std::move(services));
    player->Start();
    Landed();  // the remembered song opens on a worker
    return *player;
  }
  // Every song opens on a worker: runs the event loop until the one asked for has landed.
  void Landed() {
    ServeEventsUntil([&] { return !player || player->Closing() || !player->Session().Opening(); });
  }
  // Closes the window as its close button does and waits for the closing animation.
  void CloseWindow() {
    player->Window().close();
    ServeEventsUntil([&] { return processEnds > 0; });
    player.reset();
  }

  static void ServeEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
  }

  void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QWidget& window = player->Window();
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, pos, window.mapToGlobal(pos), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
  }
  // A click or a double click, and the song it started, if any, landed.
  void Click(QPoint pos) {
    Mouse(QEvent::MouseMove, pos);
    Mouse(QEvent::MouseButtonPress, pos);
    Mouse(QEvent::MouseButtonRelease, pos);
    Landed();
  }
  void DoubleClick(QPoint pos) {
    Click(pos);
    Mouse(QEvent::MouseButtonDblClick, pos);
    Mouse(QEvent::MouseButtonRelease, pos);
    Landed();
  }
  void Tick() {
    player->Session().ProgressTick();
    Landed();
  }
  // The middle of a row of the visible list.
  static QPoint Row(int row) { return {200, 55 + 50 * (row - 1) + 25}; }
  static QPoint Centre(const UiElement& element) { return element.Bounds().center().toPoint(); }

  MainControls& Controls() { return player->Controls(); }
  Playlist& Local() { return player->LocalPlaylist(); }
  StreamHandle Stream() { return player->Session().CurrentStream(); }
  QImage Picture(const char* name) { return ResourcePicture(player->Resources(), name); }
  void AddRows(const std::vector<std::string>& paths) {
    player->Playlists().AddFiles(paths);
    ServeEventsUntil([&] { return !player->Playlists().Scanning(); });
  }
  // Runs the progress tick until the song has ended and the next one started.
  void PlayToTheEnd() {
    const StreamHandle playing = Stream();
    ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(playing) == engine.GetLength(playing); }));
    for (int tick = 0; tick < 3 && Stream() == playing; ++tick) Tick();
  }
  std::string Config(std::string_view section, std::string_view key) {
    return player ? player->Settings().ReadSetting(kConfigIni, section, key)
                  : ConfigStore(RunDirectory(run.path())).ReadSetting(kConfigIni, section, key);
  }

  bool applicationReady = (test::EnsureApplication(), true);  // before any window
  test::PlayerRunDirectory run;
  AudioEngine engine;
  RecordingTaskbar taskbar;
  std::vector<std::string> notices;
  test::FakeHttpClient offline;
  int processEnds = 0;
  std::chrono::system_clock::time_point sleepNow = std::chrono::system_clock::from_time_t(1'800'000'000);
  std::optional<QDBusConnection> systemBus;  // where logind answers the sleep timer
  std::optional<MainWindow> player;

  void SetUp() override { ASSERT_TRUE(engine.Init(0)); }
};

TEST_F(PlayerTest, FirstStartSeedsTheSettingsAndShowsTheLocalPage) {
  MainWindow& window = Start();
  EXPECT_TRUE(std::filesystem::exists(run / "Bin/config/config.ini"));
  EXPECT_TRUE(std::filesystem::exists(run / "Lrc"));
  EXPECT_TRUE(window.Window().isVisible());
  EXPECT_EQ(window.Window().windowTitle(), "Tavio 2014");
  EXPECT_EQ(window.CurrentPage(), kLocalPage);
  EXPECT_TRUE(Controls().localList.Visible());
  EXPECT_FALSE(Controls().onlineList.Visible());
  EXPECT_EQ(Controls().Button(kLocalListTab).Sprite(), Picture("我的音乐_选中.png"));
  EXPECT_EQ(Stream(), 0u) << "nothing to restore";
  EXPECT_EQ(Controls().Button(kPlayButton).Sprite(), Picture("Play.png"));
  EXPECT_EQ(Controls().Button(kModeButton).Sprite(), Picture("for.png"));
}

TEST_F(PlayerTest, AFolderIsAddedFilesFirstThenSubFolders) {
  Song("songs/sub/c.mp3");
  Song("songs/b.wma");
  Song("songs/a.mp3");
  Start();
  player->Playlists().ScanFolder((run / "songs").string());
  ServeEventsUntil([&] { return !player->Playlists().Scanning(); });
  std::vector<std::string> titles;
  for (int row = 1; row <= Local().Count(); ++row) titles.push_back(Local().At(row).title);
  EXPECT_THAT(titles, ElementsAre("a", "b", "c"));
  EXPECT_EQ(Local().At(1).time, "00:02");
}

// Checks made while a song plays on: at twice real time a two-second song
// leaves the test a second to look, even on a busy machine.
class PlayerInRealTimeTest : public PlayerTest {
 protected:
  PlayerInRealTimeTest() : PlayerTest(2) {}
};

TEST_F(PlayerInRealTimeTest, ADoubleClickPlaysTheRowAndTheEndOfASongPlaysTheNext) {
  Start();
  AddRows({Song("m/one.mp3"), Song("m/two.mp3"), Song("m/three.mp3", 3)});
  DoubleClick(Row(1));
  ASSERT_NE(Stream(), 0u);
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_EQ(Controls().Button(kPlayButton).Sprite(), Picture("pPause.png"));
  EXPECT_EQ(Controls().title.Text(), " 播放中： one");
  EXPECT_EQ(Controls().total.Text(), "00:02");
  EXPECT_EQ(Local().PlayingRow(), 1);

  // The progress tick moves the slider and the elapsed time.
  ASSERT_TRUE(test::WaitFor([&] { return engine.BytesToSeconds(Stream(), engine.GetPosition(Stream())) >= 1.2; }));
  player->Session().ProgressTick();
  EXPECT_GT(Controls().slider.Position(), 500);
  EXPECT_EQ(Controls().elapsed.Text(), "00:01");

  PlayToTheEnd();
  EXPECT_EQ(Local().PlayingRow(), 2);
  EXPECT_EQ(Controls().title.Text(), " 播放中： two");
  player->Session().Next();
  Landed();
  EXPECT_EQ(Controls().total.Text(), "00:03");
  PlayToTheEnd();
  EXPECT_EQ(Local().PlayingRow(), 1) << "the last row wraps to the first";

  Click(Centre(Controls().Button(kPreviousButton)));
  EXPECT_EQ(Local().PlayingRow(), 3) << "previous on row 1 plays the last";
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
}

TEST_F(PlayerTest, PauseResumeAndSeekKeepTheirPlace) {
  Start();
  AddRows({Song("m/long.mp3", 60)});
  DoubleClick(Row(1));
  ASSERT_TRUE(test::WaitFor([&] { return engine.GetPosition(Stream()) > 0; }));

  const QPoint play = Centre(Controls().Button(kPlayButton));
  Click(play);
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPaused);
  EXPECT_EQ(Controls().Button(kPlayButton).Sprite(), Picture("pPlay.png"));
  const std::int64_t paused = engine.GetPosition(Stream());
  Click(play);
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_GE(engine.GetPosition(Stream()), paused) << "resumes where it paused";

  // A drag on the slider to its middle seeks there on release.
  SeekSlider& slider = Controls().slider;
  const QRectF track = slider.Bounds();
  const QPoint middle(static_cast<int>(track.center().x()), static_cast<int>(track.center().y()));
  Mouse(QEvent::MouseMove, middle);
  Mouse(QEvent::MouseButtonPress, middle);
  EXPECT_FALSE(player->Session().ProgressTimerRunning()) << "pressing holds the progress";
  Mouse(QEvent::MouseMove, middle + QPoint(2, 0));
  Mouse(QEvent::MouseButtonRelease, middle + QPoint(2, 0));
  const double seconds = engine.BytesToSeconds(Stream(), engine.GetPosition(Stream()));
  EXPECT_NEAR(seconds, 30, 3);
  EXPECT_TRUE(player->Session().ProgressTimerRunning());
}

TEST_F(PlayerTest, RemovingThePlayingRowStopsItAndAMissingFileIsSkipped) {
  Start();
  // "here" lasts long enough, even at the test clock's speed, to be playing when it is removed.
  AddRows({(run / "gone.mp3").string(), Song("m/here.mp3", 60), Song("m/other.mp3")});
  DoubleClick(Row(1));
  EXPECT_EQ(Stream(), 0u) << "the missing file opens nothing";
  Tick();
  Tick();
  EXPECT_EQ(Local().PlayingRow(), 2) << "the progress tick skips to the next row";
  ASSERT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);

  const StreamHandle playing = Stream();
  Local().Select(2);
  player->OnMenuCommand(player->Menus().local, kLocalRemove);
  EXPECT_EQ(engine.IsActive(playing), PlaybackEngine::kStopped);
  EXPECT_EQ(Local().Count(), 2);
  EXPECT_EQ(Local().PlayingRow(), 0);
}

TEST_F(PlayerTest, ClosingSavesThePlayStateAndARestartRestoresIt) {
  Start();
  player->Settings().WriteSetting(kConfigIni, "核心配置", "续上一次的播放进度", "真");
  AddRows({Song("m/one.mp3", 30), Song("m/two.mp3", 30)});
  DoubleClick(Row(2));
  // No mode was stored: the first click gives "列表循环", the second "单曲循环".
  Click(Centre(Controls().Button(kModeButton)));
  Click(Centre(Controls().Button(kModeButton)));
  EXPECT_EQ(Controls().Button(kModeButton).Tooltip(), "单曲循环");
  Click(Centre(Controls().Button(kLyricsTab)));
  EXPECT_EQ(player->CurrentPage(), kLyricsPage);
  ASSERT_TRUE(test::WaitFor([&] { return engine.BytesToSeconds(Stream(), engine.GetPosition(Stream())) > 2; }));
  CloseWindow();
  EXPECT_EQ(processEnds, 1);
  EXPECT_EQ(Config("全局配置", "列表选中ID"), "2");
  EXPECT_EQ(Config("全局配置", "列表界面"), "3");
  EXPECT_EQ(Config("全局配置", "PlayMode"), "2");
  const std::int64_t saved = std::stoll(Config("全局配置", "播放位置"));
  EXPECT_GT(saved, 0);

  Start();
  EXPECT_EQ(Local().Count(), 2);
  EXPECT_EQ(player->CurrentPage(), kLyricsPage);
  EXPECT_EQ(Local().PlayingRow(), 2);
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_GE(engine.GetPosition(Stream()), saved);
  EXPECT_EQ(player->Session().PlayMode(), 2);
  EXPECT_EQ(Controls().Button(kModeButton).Sprite(), Picture("for1.png")) << "the mode button shows the restored mode";
  CloseWindow();

  // With autoplay forbidden the restored song is opened but waits.
  ConfigStore(RunDirectory(run.path())).WriteSetting(kConfigIni, "核心配置", "启动播放器时禁止自动播放", "真");
  Start();
  EXPECT_NE(Stream(), 0u);
  EXPECT_NE(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_EQ(Controls().title.Text().left(6), " 暂停中： ");
  // The setting concerns start-up only: the first play goes on from the restored place...
  player->Session().TogglePlayPause();
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_GE(engine.GetPosition(Stream()), saved);
  // ...and a later song says it plays.
  player->Session().PlayRow(PlaylistVariant::Local, 1);
  Landed();
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_EQ(Controls().title.Text().left(6), " 播放中： ");
}

TEST_F(PlayerTest, ExitFromTheMenuSavesNothing) {
  Start();
  AddRows({Song("m/one.mp3")});
  DoubleClick(Row(1));
  player->OnMenuCommand(player->Menus().main, kMainExit);
  ServeEventsUntil([&] { return processEnds > 0; });
  EXPECT_EQ(processEnds, 1);
  EXPECT_FALSE(player->Window().isVisible());
  EXPECT_FALSE(std::filesystem::exists(run / "Bin/config/My Music.data"));
  EXPECT_EQ(Config("全局配置", "列表选中ID"), "");
}

// A file handed over by a second start while a question is open, then the
// window closed before the answer: both wait for it, and the close saves the
// file's row with the list before the player ends.
TEST_F(PlayerTest, FilesHandedOverDuringAQuestionAreInTheListTheCloseSaves) {
  Start();
  const std::string handed = Song("m/handed.mp3");
  QWidget box;
  QTimer::singleShot(0, &box, [&] {
    player->Open({LaunchItem{PlaylistVariant::Local, handed}});
    player->Window().close();
    box.hide();  // the answer
  });
  RunModal(box, &player->Window(), [&] { box.show(); });
  ServeEventsUntil([&] { return processEnds > 0; });
  EXPECT_EQ(processEnds, 1);
  player.reset();
  const std::string saved = ReadWholeFile(run / "Bin/config/My Music.data").value_or("");
  EXPECT_NE(saved.find("handed"), std::string::npos) << saved;
}

TEST_F(PlayerTest, MenuAndCaptionOpenTheSettingsAppearanceAndAboutWindows) {
  Start();
  AddRows({Song("m/one.mp3")});
  player->OnMenuCommand(player->Menus().main, kMainSettings);
  SettingsWindow* settingsWindow = player->Windows().Settings();
  ASSERT_NE(settingsWindow, nullptr);
  EXPECT_TRUE(settingsWindow->isVisible());
  EXPECT_EQ(settingsWindow->Page(), kSettingsSystemPage);
  // A new title colour in the list shows as soon as "确认" has written it.
  const QImage before = player->Host().Composition().copy();
  settingsWindow->Widgets().colors.at("歌曲颜色")->SetValue(255);
  settingsWindow->Confirm();
  EXPECT_EQ(Config("列表配置", "歌曲颜色"), "255");
  EXPECT_NE(player->Host().Composition(), before);

  player->OnHostEvent({player->Host(), kCaptionButtonClick, kSkinButton});
  ASSERT_NE(player->Windows().Appearance(), nullptr);
  EXPECT_TRUE(player->Windows().Appearance()->isVisible());
  player->OnMenuCommand(player->Menus().main, kMainAbout);
  ASSERT_NE(player->Windows().About(), nullptr);
  EXPECT_TRUE(player->Windows().About()->isVisible());
  CloseWindow();
}

// Main menu 4 and the volume button open one window each: opening again
// makes no second one, and a closed one goes for good.
TEST_F(PlayerTest, TheEqualizerWindowAndTheVolumePopupOpenOneAtATime) {
  Start();
  player->OnMenuCommand(player->Menus().main, kMainEqualizer);
  QPointer<EqualizerWindow> equalizer = player->Windows().Equalizer();
  ASSERT_NE(equalizer, nullptr);
  EXPECT_TRUE(equalizer->isVisible());
  player->OnMenuCommand(player->Menus().main, kMainEqualizer);
  EXPECT_EQ(player->Windows().Equalizer(), equalizer) << "the open window comes to the front";
  equalizer->close();
  ServeEventsUntil([&] { return !equalizer || !equalizer->isVisible(); });  // after its fade-out
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(equalizer, nullptr) << "deleted once closed";
  player->OnMenuCommand(player->Menus().main, kMainEqualizer);
  equalizer = player->Windows().Equalizer();
  ASSERT_NE(equalizer, nullptr) << "made anew";

  const UiElement& volumeButton = Controls().Button(kVolumeButton);
  Click(Centre(volumeButton));
  QPointer<VolumePopup> popup = player->Windows().Volume();
  ASSERT_NE(popup, nullptr);
  Click(Centre(volumeButton));
  EXPECT_EQ(player->Windows().Volume(), popup);
  HostEvent wheel{player->Host(), kWheel, volumeButton.Id()};
  wheel.wheelDelta = -120;
  player->Session().SetVolume(50);
  player->OnHostEvent(wheel);
  EXPECT_EQ(popup->Strip().Volume(), 45) << "the popup shows the wheel's volume";

  CloseWindow();
  EXPECT_EQ(equalizer, nullptr);
  EXPECT_EQ(popup, nullptr);
}

// The song windows and the address window come in with the same fade as the others.
TEST_F(PlayerTest, TheSongAndAddressWindowsFadeIn) {
  Start();
  AddRows({Song("m/one.mp3")});
  DoubleClick(Row(1));
  SecondaryWindows& windows = player->Windows();
  windows.OpenLyricSearch(true);
  windows.OpenProperties();
  windows.OpenAddress();
  const std::vector<QWidget*> opened = {windows.LyricSearch(), windows.Properties(), windows.Address()};
  for (QWidget* window : opened) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_LT(window->windowOpacity(), 0.5) << window->objectName().toStdString() << " starts transparent";
  }
  ServeEventsUntil([&] { return std::ranges::all_of(opened, [](QWidget* w) { return w->windowOpacity() == 1.0; }); });
  for (QWidget* window : opened) EXPECT_EQ(window->windowOpacity(), 1.0) << window->objectName().toStdString();
  CloseWindow();
}

// Main menu 7 makes the player the default for its audio types after a
// question, shows it with a check mark, and a second use gives them back.
TEST_F(PlayerTest, LocalAssociationTakesTheAudioTypesAndGivesThemBack) {
  const std::string before = "[Default Applications]\naudio/mpeg=vlc.desktop;\ntext/plain=gedit.desktop\n";
  run.write("config/mimeapps.list", before);
  Start();
  EXPECT_FALSE(player->Menus().main.ItemChecked(kMainAssociate));
  player->OnMenuCommand(player->Menus().main, kMainAssociate);
  EXPECT_TRUE(player->Menus().main.ItemChecked(kMainAssociate));
  const std::string associated = run.read("config/mimeapps.list");
  EXPECT_NE(associated.find("audio/mpeg=tavio.desktop\n"), std::string::npos) << associated;
  EXPECT_NE(associated.find("audio/flac=tavio.desktop\n"), std::string::npos) << associated;
  EXPECT_NE(associated.find("text/plain=gedit.desktop"), std::string::npos);

  player->OnMenuCommand(player->Menus().main, kMainAssociate);
  EXPECT_FALSE(player->Menus().main.ItemChecked(kMainAssociate));
  EXPECT_EQ(run.read("config/mimeapps.list"), before);
  EXPECT_TRUE(notices.empty());
  CloseWindow();
}

// The sleep timer counts down in its window and the tray's tip by the
// test's clock, stops the song and asks logind (a fake one here); a refusal
// is told. The song's end and the settings' box set the same timer.
TEST_F(PlayerTest, TheSleepTimerStopsThePlayerAndAsksLogindToPowerOff) {
  test::PrivateBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon is needed";
  FakeLogind logind;
  QDBusConnection service = bus.Connect(QStringLiteral("logind"));
  ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind,
                                     QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
  systemBus = bus.Connect(QStringLiteral("player"));
  Start();
  AddRows({Song("m/one.mp3", 30), Song("m/two.mp3", 1)});
  DoubleClick(Row(1));
  ASSERT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);

  player->OnMenuCommand(player->Menus().main, kMainShutdownTimer);
  SleepTimerWindow* window = player->SleepTimers().Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Countdown().text(), "未定时");
  window->Triggers().button(static_cast<int>(SleepTrigger::kAfterMinutes))->click();
  window->MinutesBox().setValue(5);
  window->ActionBox().setCurrentIndex(3);  // "关机"
  window->StartButton().click();
  EXPECT_EQ(window->Countdown().text(), "剩余 00:05:00 关机");
  EXPECT_EQ(player->Tray().Tip(), "Tavio 2014\n剩余 00:05:00 关机");
  QDir().mkpath(QStringLiteral(TAVIO_SCREENSHOT_DIR));
  window->grab().save(QStringLiteral(TAVIO_SCREENSHOT_DIR "/sleep-timer.png"));
  sleepNow += std::chrono::seconds(299);
  player->SleepTimers().Tick();
  EXPECT_EQ(window->Countdown().text(), "剩余 00:00:01 关机");
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  sleepNow += std::chrono::seconds(1);
  player->SleepTimers().Tick();
  EXPECT_NE(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_EQ(window->Countdown().text(), "未定时");
  EXPECT_EQ(player->Tray().Tip(), "Tavio 2014");
  ServeEventsUntil([&] { return !logind.calls.empty(); });
  EXPECT_EQ(logind.calls, std::vector<std::string>{"PowerOff interactive"});
  EXPECT_EQ(Config("定时关机", "动作"), "3") << "the last choice is kept";
  EXPECT_EQ(Config("定时关机", "分钟"), "5");

  // Refused: the user hears why.
  logind.refuse = true;
  window->ActionBox().setCurrentIndex(2);  // "待机"
  window->StartButton().click();
  sleepNow += std::chrono::minutes(5);
  player->SleepTimers().Tick();
  ServeEventsUntil([&] { return !notices.empty(); });
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("系统没有允许待机"), std::string::npos) << notices[0];

  // At the end of the song: the next one does not start.
  window->Triggers().button(static_cast<int>(SleepTrigger::kEndOfSong))->click();
  window->ActionBox().setCurrentIndex(0);  // "停止播放"
  window->StartButton().click();
  EXPECT_EQ(window->Countdown().text(), "本曲结束时 停止播放");
  DoubleClick(Row(2));
  ServeEventsUntil([&] { return !player->SleepTimers().Timer().Armed(); });
  ServeEventsUntil([] { return false; }, 300);  // the player's own ticks go on meanwhile
  EXPECT_EQ(Local().PlayingRow(), 2) << "no further song";
  EXPECT_NE(engine.IsActive(Stream()), PlaybackEngine::kPlaying);

  // The settings' box sets a power-off, and unticking it cancels it.
  player->Settings().WriteSettings(kConfigIni, std::vector<ConfigStore::Setting>{
                                                   {"定时关机", "自动关闭计算机", "真"}, {"定时关机", "自动关闭分钟", "20"}});
  player->SleepTimers().OnSettingsSaved();
  EXPECT_EQ(window->Countdown().text(), "剩余 00:20:00 关机");
  player->Settings().WriteSetting(kConfigIni, "定时关机", "自动关闭计算机", "假");
  player->SleepTimers().OnSettingsSaved();
  EXPECT_FALSE(player->SleepTimers().Timer().Armed());
  CloseWindow();
}

TEST_F(PlayerTest, DroppedFilesGoWhereTheirKindBelongs) {
  Start();
  const std::vector<std::string> dropped = {
      Song("drop/song.mp3"), Song("drop/Song.MP3"), run.write("drop/words.lrc", "[00:01.00]la").string(),
      run.write("drop/x.txt", "text").string(), run.write("drop/wall.png", run.read("Bin/Res/skin.png")).string()};
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& file : dropped) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(200, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&player->Window(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(200, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&player->Window(), &drop);
  ServeEventsUntil([&] { return notices.size() >= 3 && !player->Playlists().Scanning(); });  // handled after the drop

  EXPECT_EQ(Local().Count(), 1);
  EXPECT_EQ(Local().At(1).title, "song");
  EXPECT_EQ(run.read("Lrc/words.lrc"), "[00:01.00]la");
  EXPECT_EQ(Config("全局配置", "全局背景"), "Bin\\Res\\skin.png");
  // The lyric file's copy reports from its worker, whenever it is done.
  EXPECT_THAT(notices, ::testing::UnorderedElementsAre("添加成功！ 成功添加到播放列表！", "加入成功！ 成功加入歌词文件！",
                                                       "设置成功！ 成功更换背景！"));
}

TEST_F(PlayerTest, TheLocalMenuOpensOnARightClickWithItsItemsEnabledByTheSelection) {
  Start();
  AddRows({Song("m/one.mp3"), Song("m/two.mp3")});
  PopupMenu& menu = player->Menus().local;
  const auto disabled = [&] {
    std::vector<int> items;
    for (int i = 1; i <= menu.ItemCount(); ++i) {
      if (menu.Item(i).kind == kMenuNormal && menu.ItemDisabled(i)) items.push_back(i);
    }
    return items;
  };
  Mouse(QEvent::MouseMove, Row(2));
  Mouse(QEvent::MouseButtonPress, Row(2), Qt::RightButton);
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_EQ(Local().SelectedRow(), 2);
  EXPECT_THAT(disabled(), ElementsAre(10)) << "no removable drive";
  menu.Close();

  // An empty list has nothing to select, play, remove or clear.
  player->Playlists().ClearPlaylist(PlaylistVariant::Local);
  Mouse(QEvent::MouseMove, Row(1));
  Mouse(QEvent::MouseButtonPress, Row(1), Qt::RightButton);
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_THAT(disabled(), ElementsAre(1, 3, 4, 5, 9, 10, 12));
  menu.Close();
}

// What the desktop's media keys and sound menu see and do.
// "查看媒体信息" and "搜索歌词" open their windows on the song that plays;
// a song start without lyrics opens the search window without the focus.
TEST_F(PlayerTest, TheLocalMenuOpensThePropertiesAndLyricSearchWindows) {
  Start();
  AddRows({Song("m/one.mp3"), Song("m/two.mp3")});
  DoubleClick(Row(1));
  ServeEventsUntil([&] { return player->Windows().LyricSearch() != nullptr; });
  ASSERT_NE(player->Windows().LyricSearch(), nullptr) << "no lyrics: the search window opened";
  LyricSearchWindow& search = *player->Windows().LyricSearch();
  EXPECT_TRUE(search.isVisible());
  EXPECT_TRUE(search.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(search.BoundSong()->fileTitle, "one");

  player->OnMenuCommand(player->Menus().local, kLocalProperties);
  ASSERT_NE(player->Windows().Properties(), nullptr);
  FilePropertiesWindow& properties = *player->Windows().Properties();
  EXPECT_TRUE(properties.isVisible());
  EXPECT_EQ(properties.Box(1).text().toStdString(), (run / "m/one.mp3").string());
  properties.OnNext();
  Landed();
  EXPECT_EQ(Local().PlayingRow(), 2);
  EXPECT_EQ(properties.Box(1).text().toStdString(), (run / "m/two.mp3").string());

  // Lyrics saved for the song that plays show at once.
  properties.LyricsBox().setPlainText("[00:00.00]saved words");
  properties.OnSaveLyrics();
  EXPECT_EQ(Controls().lyrics.Document().LineCount(), 1u);

  search.close();
  player->OnMenuCommand(player->Menus().local, kLocalLyricSearch);
  EXPECT_TRUE(search.isVisible());
  EXPECT_FALSE(search.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(search.BoundSong()->fileTitle, "two");
}

TEST_F(PlayerTest, MediaControlsDriveThePlayerAndDescribeTheSong) {
  Start();
  PlayerMediaControls media(*player, engine);
  EXPECT_EQ(media.Now().state, NowPlaying::State::Stopped);
  AddRows({Song("m/one.mp3", 20), Song("m/two.mp3", 20)});
  media.Next();
  Landed();
  NowPlaying now = media.Now();
  EXPECT_EQ(now.state, NowPlaying::State::Playing);
  EXPECT_EQ(now.title, "one");
  EXPECT_EQ(now.location, (run / "m/one.mp3").string());
  EXPECT_EQ(now.lengthUs, 20'000'000);
  media.SeekTo(10'000'000);
  EXPECT_NEAR(media.Now().positionUs / 1e6, 10, 1);
  media.PlayPause();
  EXPECT_EQ(media.Now().state, NowPlaying::State::Paused);
  media.Next();
  Landed();
  EXPECT_EQ(media.Now().title, "two");
  Local().Remove(1);  // the playing mark follows "two" to row 1
  EXPECT_EQ(media.Now().title, "two") << "the bus describes the song that plays, not the row";
  EXPECT_EQ(media.Now().location, (run / "m/two.mp3").string());
  // The bus's volume is the playback volume, and its order of play the mode button's.
  media.SetVolume(0.3);
  EXPECT_EQ(player->Volume().Percent(), 30);
  EXPECT_EQ(Config("全局配置", "音量"), "30");
  EXPECT_DOUBLE_EQ(media.Now().volume, 0.3);
  media.SetOrder(PlayOrder::Shuffle);
  EXPECT_EQ(player->Session().PlayMode(), kShuffleMode);
  EXPECT_EQ(Controls().Button(kModeButton).Tooltip(), "随机播放");
  media.SetOrder(PlayOrder::TrackLoop);
  EXPECT_EQ(media.Now().order, PlayOrder::TrackLoop);
  media.Quit();
  ServeEventsUntil([&] { return processEnds > 0; });
  EXPECT_EQ(Config("全局配置", "列表选中ID"), "1") << "quitting saves like the close button, the row of the song";
  EXPECT_EQ(media.Now().state, NowPlaying::State::Stopped) << "nothing reaches a closing player";
  media.Play();
}

// The tray's pause and replay act on the song that plays, also when it came
// from the online list: the local list keeps its marks and its title.
TEST_F(PlayerTest, TrayPauseAndReplayActOnTheOnlineSongThatPlays) {
  Start();
  AddRows({Song("m/local.mp3", 20)});
  const std::string radio = ReadWholeFile(Song("m/radio.mp3", 20)).value_or(std::string());
  test::LocalHttpServer server(
      [&](const test::ReceivedRequest&) { return test::Answer("200 OK", radio, "Content-Type: audio/mpeg\r\n"); });
  player->Playlists().AddAddress(server.url("/radio.mp3"), "");
  ServeEventsUntil([&] { return !player->Session().Opening(); });  // the address opens on a worker
  ASSERT_NE(Stream(), 0u);
  ASSERT_EQ(player->OnlinePlaylist().PlayingRow(), 1);
  const auto trayCommand = [&](const QString& caption) {
    for (QAction* action : player->Tray().Menu().actions()) {
      if (action->text() == caption) action->trigger();
    }
  };

  trayCommand(QStringLiteral("暂停"));
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPaused);
  EXPECT_EQ(Controls().title.Text(), "已暂停 - radio");
  trayCommand(QStringLiteral("重放"));
  EXPECT_EQ(engine.IsActive(Stream()), PlaybackEngine::kPlaying);
  EXPECT_EQ(Controls().title.Text(), "正在播放 ： radio");
  EXPECT_EQ(Local().PlayingRow(), 0) << "the local row was never started";
}

// Hiding into the tray needs a tray icon to come back from; a desktop without
// a tray (as here) shows the window at start-up and minimises it as usual,
// whatever "最小化到托盘" says.
TEST_F(PlayerTest, WithoutATrayTheWindowStartsShownAndMinimisesAsUsual) {
  ConfigStore stored{RunDirectory(run.path())};
  stored.SeedDefaultSettings();
  stored.WriteSetting(kConfigIni, "核心配置", "最小化到托盘", "0");
  Start();
  ASSERT_FALSE(player->Tray().Shown());
  EXPECT_TRUE(player->Window().isVisible());

  player->Settings().WriteSetting(kConfigIni, "核心配置", "最小化到托盘", "2");
  player->Window().showMinimized();
  ServeEventsUntil([] { return false; }, 200);
  EXPECT_TRUE(player->Window().isVisible());
}

// A picture of the whole window while a song plays, for review, in the build
// tree's "screenshots" folder.
TEST_F(PlayerTest, Screenshot) {
  Start();
  std::vector<std::string> songs;
  const char* titles[] = {"周杰伦 - 晴天", "Adele - Someone Like You", "陈奕迅 - 十年",
                          "王菲 - 红豆",   "Coldplay - Yellow",        "林俊杰 - 江南"};
  for (const char* title : titles) songs.push_back(Song(std::string("m/") + title + ".mp3", 30));
  AddRows(songs);
  DoubleClick(Row(3));
  Mouse(QEvent::MouseMove, Row(1));
  ASSERT_TRUE(test::WaitFor([&] { return engine.BytesToSeconds(Stream(), engine.GetPosition(Stream())) > 8; }));
  player->Session().ProgressTick();
  const QString folder = QStringLiteral(TAVIO_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  const auto save = [&](const char* name) {
    const QImage& shown = player->Host().Composition();
    const QString file = folder + QStringLiteral("/%1@%2x.png").arg(name).arg(shown.devicePixelRatio());
    EXPECT_TRUE(shown.save(file)) << file.toStdString();
  };
  save("main-window");
  Click(Centre(Controls().Button(kOnlineListTab)));
  save("main-window-online");
}

}  // namespace
}  // namespace tavio

#include "PlayerEndToEndTest.moc"
