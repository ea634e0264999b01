// Pages that try to take the player over from the web music window, served
// by the local site to the real web engine: every 50 ms they open windows
// and links on their own, with names of megabytes, whole lists, other sites
// and dialogs. The player must stay responsive, open no modal box, keep the
// names it shows and stores bounded, and act beyond the page only after the
// user's own input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <chrono>

#include "app/WebMusicFixture.h"
#include "playlist/PlaylistFile.h"
#include "ui/QtText.h"
#include "ui/dialogs/ModalLoop.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::ProcessEventsUntil;

// The longest the UI thread may go without running its timers while a page
// runs. Loading pages under the sanitizer takes a while; a name of megabytes
// on the UI thread took far longer.
constexpr auto kResponsive = 5s;

int VisibleWindows(const QString& name) {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) count += window->objectName() == name && window->isVisible();
  return count;
}

// Watches the UI thread while a page runs: a timer every 20 ms notes the
// longest gap between its ticks, counts the notices on screen, and counts
// and closes every modal box (the page must never open one), so that a box
// cannot hold the test up either.
class PlayerWatch {
 public:
  explicit PlayerWatch(QWidget& mainWindow) : mainWindow_(mainWindow) {
    timer_.callOnTimeout([this] { Tick(); });
    timer_.start(20);
  }

  int ticks = 0;
  int modalBoxes = 0;
  int mostNotices = 0;
  std::chrono::steady_clock::duration longestGap{};

 private:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    if (ticks++ > 0) longestGap = std::max(longestGap, now - last_);
    last_ = now;
    mostNotices = std::max(mostNotices, VisibleWindows(QStringLiteral("NoticeBox")));
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++modalBoxes;
      modal->close();
    }
    if (ModalBoxOpen() || !mainWindow_.isEnabled()) {
      ++modalBoxes;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().endsWith(QStringLiteral("Box")) && window->isVisible()) window->close();
      }
    }
  }

  QWidget& mainWindow_;
  QTimer timer_;
  std::chrono::steady_clock::time_point last_;
};

// A page whose script runs `attack` every 50 ms; each round also asks the
// site for "/beat/<name>/<n>", so the test can wait for rounds, not time.
std::string HostilePage(const std::string& name, const std::string& attack, const std::string& body = {}) {
  return "<html><body>" + body + "<script>var n = 0; setInterval(function () { try { " + attack +
         " } catch (e) {} new Image().src = '/beat/" + name + "/' + (n++); }, 50);</script></body></html>";
}

class HostilePagesTest : public test::WebMusicTest {
 protected:
  void SetUp() override {
    WebMusicTest::SetUp();
    skinnedBoxes = true;  // the player's own boxes: a modal one would show
    site.Page(R"(/beat/.*)", "");
    site.File("/songs/1.mp3", test::WavBytes(test::Sine(5, 440, 0.3, 8000, 1), 8000, 1), "audio/mpeg");
  }
  // Starts the player on the site's start page and waits for the page's rounds.
  PlayerWatch& Open(const std::string& page) {
    site.Page("/index.html", page);
    Start(true);
    player->ShowPage(kWebMusicPage);
    watch.emplace(player->Window());
    return *watch;
  }
  void WaitForRounds(const std::string& name, int rounds) {
    const int before = site.AskedCount("/beat/" + name + "/");
    ASSERT_TRUE(ProcessEventsUntil([&] { return site.AskedCount("/beat/" + name + "/") >= before + rounds; }, 120s))
        << "the page's script runs";
  }
  void ExpectResponsiveAndNothingModal() {
    EXPECT_GT(watch->ticks, 0);
    EXPECT_LT(watch->longestGap, kResponsive) << "the UI thread kept running its timers";
    EXPECT_EQ(watch->modalBoxes, 0) << "no modal box, the main window stayed enabled";
  }

  std::optional<PlayerWatch> watch;
};

TEST_F(HostilePagesTest, WindowsOpenedByThePageWithHugeNamesNeedTheUserAndAreBounded) {
  std::string name = "\x1b[2J夜\r\n";
  for (int i = 0; i < (1 << 20); ++i) name += "星";
  site.Page("/fc/huge.html", test::SongPage(name, site.Url("/songs/1.mp3")));
  Open(HostilePage("open", "window.open('/fc/huge.html'); window.open('/fc/huge.html', '_blank');",
                   "<a id='song' href='/fc/huge.html'>song</a>"));
  WaitForRounds("open", 40);
  EXPECT_FALSE(site.Asked("/fc/huge.html")) << "the page's own windows are dropped";
  EXPECT_EQ(Online().Count(), 0);

  // The user's click lets one song through, its names bounded wherever they go.
  ClickLink("song");
  ASSERT_TRUE(ProcessEventsUntil([&] { return Online().Count() == 1; }, 120s));
  WaitForRounds("open", 40);
  EXPECT_EQ(Online().Count(), 1) << "one click, one song, whatever the page opens meanwhile";
  const QString title = QtText(Online().At(1).title);
  EXPECT_EQ(title.size(), 256);
  EXPECT_TRUE(title.startsWith(QStringLiteral("[2J夜  星星")));
  EXPECT_LE(Window().windowTitle().size(), 256);
  EXPECT_LE(player->Controls().artist.Text().size(), 256);
  const std::vector<PlaylistEntry> saved = ParsePlaylist(MusicData());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(QtText(saved[0].title), title);
  EXPECT_LE(player->Settings().ReadSetting(kBaiduIni, "当前正在播放", "播放中").size(), 256u * 3);
  ExpectResponsiveAndNothingModal();
}

TEST_F(HostilePagesTest, OtherSitesReachTheDesktopOnlyAfterTheUserAndOncePerClick) {
  const std::string elsewhere = "http://localhost:" + std::to_string(site.Port());
  Open(HostilePage("away",
                   "location.href = '" + elsewhere + "/away/' + n; window.open('" + elsewhere + "/window/' + n);",
                   "<a id='away' href='" + elsewhere + "/clicked.html'>away</a>"));
  WaitForRounds("away", 60);
  EXPECT_TRUE(desktop.empty()) << "no launch the user did not ask for";

  ClickLink("away");
  ASSERT_TRUE(ProcessEventsUntil([&] { return !desktop.empty(); }, 60s));
  WaitForRounds("away", 60);
  ASSERT_EQ(desktop.size(), 1u) << "one click, one launch";
  EXPECT_TRUE(desktop[0].starts_with(elsewhere + "/"));
  ExpectResponsiveAndNothingModal();
}

TEST_F(HostilePagesTest, WholeListsAndDialogsNeverHoldThePlayerUp) {
  const std::string page = HostilePage(
      "lists", "window.open('/fm/w' + n); location.href = '/fm/' + n; alert('a'); confirm('c'); prompt('p');",
      "<a id='list' href='/fm/list'>list</a>");
  site.Page(R"(/fm/.*)", page);  // a list page runs the same script
  Open(page);
  WaitForRounds("lists", 60);
  EXPECT_EQ(watch->modalBoxes, 0) << "no dialog of the page shows";
  EXPECT_EQ(watch->mostNotices, 0) << "nothing the user did";

  ClickLink("list");
  ASSERT_TRUE(ProcessEventsUntil([&] { return VisibleWindows(QStringLiteral("NoticeBox")) == 1; }, 60s));
  WaitForRounds("lists", 60);
  EXPECT_EQ(watch->mostNotices, 1) << "one notice, aside";
  EXPECT_TRUE(player->Window().isEnabled());
  ExpectResponsiveAndNothingModal();
}

}  // namespace
}  // namespace tavio
