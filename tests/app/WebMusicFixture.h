#pragma once
// The whole player with its web music window against a local site shaped like
// the music site: every online service points at the site, the desktop's
// browser and the message boxes are recorded, and the browser is the real web
// engine in its own process (offscreen) or none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QMouseEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/LocalSite.h"
#include "app/MainWindow.h"
#include "app/PlayerRunDirectory.h"
#include "app/WebBrowserProcess.h"
#include "app/WebMusic.h"
#include "base/FileIo.h"
#include "online/ServiceAddress.h"
#include "playback/AudioEngine.h"
#include "playback/AudioFixtures.h"
#include "support/EventWait.h"
#include "ui/UiTestSupport.h"

namespace tavio::test {

class SilentTaskbar final : public TaskbarProgress {
 public:
  void SetProgressState(int) override {}
  void SetProgressValue(std::int64_t, std::int64_t) override {}
};

class RecordingBoxes final : public PlaylistBoxes {
 public:
  explicit RecordingBoxes(std::vector<std::string>& notices) : notices_(notices) {}
  int Ask(const QString&, const QString&, int) override { return 1; }
  void Notify(const QString& title, const QString& text, int) override {
    notices_.push_back((title + "|" + text).toStdString());
  }
  void NotifyAside(const QString& title, const QString& text, int) override {
    notices_.push_back(("aside:" + title + "|" + text).toStdString());
  }

 private:
  std::vector<std::string>& notices_;
};

inline std::string SongPage(const std::string& name, const std::string& audio) {
  return "<html><body><div class=\"info\"><b>原创</b><h1>" + name +
         "</h1></div>\n<em>演唱：</em><strong><a href=\"/u/1\" target=\"_blank\">逃跑计划</a></strong><br />\n" +
         (audio.empty() ? std::string() : "<script>var player = { file: \"" + audio + "\" };</script>") +
         "</body></html>";
}

// The processes this one started, and theirs: the browser and its helpers.
inline int DescendantProcesses() {
  std::vector<std::pair<int, int>> parents;  // pid, parent pid
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    int parent = 0;
    rest >> state >> parent;
    if (state != 'Z') parents.emplace_back(std::atoi(entry.path().filename().c_str()), parent);
  }
  std::vector<int> found{static_cast<int>(getpid())};
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (const auto& [pid, parent] : parents) {
      if (parent == found[i]) found.push_back(pid);
    }
  }
  return static_cast<int>(found.size()) - 1;
}

// The processes this one started itself.
inline std::vector<pid_t> ChildProcesses() {
  std::vector<pid_t> children;
  std::ifstream list("/proc/self/task/" + std::to_string(getpid()) + "/children");
  for (pid_t pid = 0; list >> pid;) children.push_back(pid);
  return children;
}

inline bool WebEngineLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libQt6WebEngineCore") != std::string::npos;
}

class WebMusicTest : public ::testing::Test {
 protected:
  ~WebMusicTest() override { player.reset(); }

  // useBrowser: the real web engine module; otherwise the window has no browser.
  // With skinnedBoxes set, the player shows its own boxes instead of recording them.
  MainWindow& Start(bool useBrowser, const HttpClient* http = nullptr) {
    ConfigStore config{RunDirectory(run.path())};
    config.SeedDefaultSettings();
    // Every online service is the local site: nothing reaches the internet.
    for (const char* service : {"歌词服务器", "歌手头像接口", "音乐网站", "音乐搜索", "开放歌词库"}) {
      config.WriteSetting(kConfigIni, kOnlineServicesSection, service, site.Base());
    }
    MainWindowServices services{.engine = engine, .taskbar = taskbar};
    if (!skinnedBoxes) services.boxes = std::make_unique<RecordingBoxes>(notices);
    services.endProcess = [] {};
    services.http = http;
    services.openOnDesktop = [this](const QString& address) { desktop.push_back(address.toStdString()); };
    services.createWebBrowser = [this, useBrowser](QWidget& parent, const WebBrowserCallbacks& callbacks) {
      WebBrowserCallbacks counting = callbacks;
      // A link the window declines ends its navigation as a failed load: only pages count.
      counting.loadFinished = [this](bool ok) { pagesLoaded += ok ? 1 : 0; };
      const QString program = useBrowser ? QStringLiteral(TAVIO_WEB_PROGRAM) : QStringLiteral("/nonexistent/tavio-web");
      return StartBrowserProcess(program, parent, counting);
    };
    player.emplace(RunDirectory(run.path()), std::move(services));
    player->Start();
    return *player;
  }
  WebMusicWindow& Window() { return *player->Windows().WebMusicPage()->Window(); }
  WebBrowser& Browser() { return *Window().Browser(); }
  // Waits for the next page to finish loading and checks where the browser is.
  void ExpectLoaded(const std::string& pathAndQuery) {
    const int before = pagesSeen;
    ASSERT_TRUE(ProcessEventsUntil([&] { return pagesLoaded > before; }, std::chrono::seconds(60)))
        << "waiting for " << pathAndQuery;
    pagesSeen = pagesLoaded;
    EXPECT_EQ(Browser().Address().toStdString(), site.Url(pathAndQuery));
  }
  void ClickLink(const char* id) {
    Browser().RunScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(id)));
  }
  Playlist& Online() { return player->OnlinePlaylist(); }
  std::string MusicData() { return ReadWholeFile(run / "Bin/config/Music.data").value_or(std::string()); }
  void Press(QWidget& window, QPoint pos) {
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, pos, window.mapToGlobal(pos), changed, held, Qt::NoModifier);
      QCoreApplication::sendEvent(&window, &event);
    }
  }

  bool applicationReady = (test::EnsureApplication(), true);
  test::PlayerRunDirectory run;
  LocalSite site;
  AudioEngine engine{test::FastNullOutput(1)};  // real time: songs still play when checked
  SilentTaskbar taskbar;
  bool skinnedBoxes = false;
  std::vector<std::string> notices;
  std::vector<std::string> desktop;
  int pagesLoaded = 0;
  int pagesSeen = 0;
  std::optional<MainWindow> player;

  void SetUp() override { ASSERT_TRUE(engine.Init(0)); }
};

}  // namespace tavio::test
