// The lyric search window against a local server speaking the lyrics
// server's protocol and the open lyrics database's: search, list, preview,
// download from either, and the song the window saves for.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>

#include "base/TextCodec.h"
#include "config/ConfigStore.h"
#include "lyrics/LyricSearchWindow.h"
#include "net/CurlHttpClient.h"
#include "online/ServiceAddress.h"
#include "support/EventWait.h"
#include "support/LocalHttpServer.h"
#include "support/LrclibRecords.h"
#include "support/TempDir.h"
#include "support/ViewScreenshots.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::LocalHttpServer;
using test::ProcessEventsUntil;
using test::ReceivedRequest;
using test::ServedReply;

const CurlHttpClient kCurl;

// Lyrics with characters GBK lacks, so the saved bytes show GB18030.
constexpr const char* kLyrics = "[00:01]第一行\n[00:02]こんにちは 안녕\n";

constexpr const char* kDatabaseLyrics = "[00:01]数据库的歌词\n";

// Both lyric sources on one server. The lyrics server has two matches for
// artist abc and title x, one exact, one not; the open lyrics database one,
// whose record is fetched by its number.
ServedReply LyricsServer(const ReceivedRequest& request) {
  if (request.target.starts_with("/dll/lyricsvr.dll?sh?")) {
    return Answer("200 OK",
                  "<?xml version=\"1.0\"?><result><lrc id=\"1\" artist=\"abc\" title=\"x\"></lrc>"
                  "<lrc id=\"2\" artist=\"abc &amp; friends\" title=\"x (live)\"></lrc></result>");
  }
  if (request.target.starts_with("/dll/lyricsvr.dll?dl?Id=1&")) return Answer("200 OK", kLyrics);
  if (request.target.starts_with("/api/search?q=")) {
    return Answer("200 OK", "[" + test::LrclibRecord(5, "abc", "x (demo)", kDatabaseLyrics) + "]");
  }
  if (request.target == "/api/get/5")
    return Answer("200 OK", test::LrclibRecord(5, "abc", "x (demo)", kDatabaseLyrics));
  return Answer("404 Not Found", "");
}

struct Notice {
  std::string title, text;
  int icon;
};

class LyricSearchWindowTest : public ::testing::Test {
 protected:
  LyricSearchWindowTest() {
    test::EnsureApplication();
    std::filesystem::create_directories(dir / "Bin/config");  // where settings are written
  }

  void UseServer(const LocalHttpServer& server) {
    for (const char* service : {"歌词服务器", "开放歌词库"}) {
      config.WriteSetting(kConfigIni, std::string(kOnlineServicesSection), service, server.hostAndPort());
    }
  }

  std::unique_ptr<LyricSearchWindow> MakeWindow() {
    return std::make_unique<LyricSearchWindow>(
        LyricSearchContext{.network = network,
                           .config = config,
                           .runDirectory = RunDirectory(dir.path()),
                           .currentSong = [this] { return playing; },
                           .saved = [this](const LyricSong& song) { savedFor.push_back(song.fileTitle); },
                           .notify =
                               [this](const QString& title, const QString& text, int icon) {
                                 notices.push_back({title.toStdString(), text.toStdString(), icon});
                               }},
        QByteArray());
  }

  static bool WaitIdle(const LyricSearchWindow& window) {
    return ProcessEventsUntil([&] { return !window.Busy(); });
  }

  // Opens on the playing song, double-clicks the first match and waits for its preview.
  void OpenAndPreview(LyricSearchWindow& window) {
    window.OnOpen();
    ASSERT_TRUE(WaitIdle(window));
    ASSERT_GE(window.ResultList().topLevelItemCount(), 1);
    window.ResultList().setCurrentItem(window.ResultList().topLevelItem(0));
    window.OnMatchDoubleClicked();
    ASSERT_TRUE(WaitIdle(window));
  }

  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  NetworkService network{kCurl};
  std::optional<LyricSong> playing = LyricSong{"/music/a.mp3", "Song A", true, "abc", "x"};
  std::vector<std::string> savedFor;
  std::vector<Notice> notices;
};

TEST_F(LyricSearchWindowTest, SearchPreviewAndDownloadSaveTheSongsLyrics) {
  LocalHttpServer server(LyricsServer);
  UseServer(server);
  auto window = MakeWindow();
  window->show();
  window->OnOpen();
  EXPECT_TRUE(window->Busy());
  EXPECT_FALSE(window->SearchButton().isEnabled());
  EXPECT_FALSE(window->DownloadButton().isEnabled());
  ASSERT_TRUE(WaitIdle(*window));
  EXPECT_TRUE(window->SearchButton().isEnabled());
  EXPECT_EQ(server.requests().at(0).target, "/dll/lyricsvr.dll?sh?Artist=610062006300&Title=7800&Flags=2");
  EXPECT_EQ(window->TitleBox().text(), "x");
  EXPECT_EQ(window->ArtistBox().text(), "abc");

  QTreeWidget& list = window->ResultList();
  ASSERT_EQ(list.topLevelItemCount(), 3);
  EXPECT_EQ(list.headerItem()->text(0), "歌手名");
  EXPECT_EQ(list.headerItem()->text(2), "来源");
  EXPECT_EQ(list.headerItem()->text(3), "歌词地址");
  EXPECT_EQ(list.topLevelItem(1)->text(0), "abc & friends");
  EXPECT_EQ(list.topLevelItem(1)->text(1), "x (live)");
  EXPECT_EQ(list.topLevelItem(0)->text(2), "歌词服务器");
  EXPECT_EQ(list.topLevelItem(0)->text(3).toStdString(),
            LyricDownloadAddress(server.url(""), "1", LyricsCode("1", "abc", "x")));
  EXPECT_EQ(list.topLevelItem(2)->text(1), "x (demo)");
  EXPECT_EQ(list.topLevelItem(2)->text(2), "LRCLIB");
  EXPECT_EQ(list.topLevelItem(2)->text(3).toStdString(), server.url("/api/get/5"));

  // The server's row previews its lyrics, then the database's row its record's.
  list.setCurrentItem(list.topLevelItem(0));
  emit list.itemDoubleClicked(list.topLevelItem(0), 0);
  ASSERT_TRUE(WaitIdle(*window));
  EXPECT_EQ(window->Preview().toPlainText().toStdString(), kLyrics);
  list.setCurrentItem(list.topLevelItem(2));
  emit list.itemDoubleClicked(list.topLevelItem(2), 0);
  ASSERT_TRUE(WaitIdle(*window));
  EXPECT_EQ(window->Preview().toPlainText().toStdString(), kDatabaseLyrics);

  window->DownloadButton().click();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].title, "操作成功！");
  EXPECT_EQ(notices[0].text, "歌词下载成功！");
  EXPECT_EQ(notices[0].icon, LyricSearchWindow::kSuccessIcon);
  EXPECT_EQ(dir.read("Lrc/Song A.lrc"), Utf8ToGb18030(kDatabaseLyrics));
  EXPECT_EQ(savedFor, std::vector<std::string>{"Song A"});
  EXPECT_FALSE(window->isVisible()) << "the download closes the window";
}

// The window saves for the song it was bound to, not for whatever plays at
// the moment of the download; a new search binds it to the song then playing.
TEST_F(LyricSearchWindowTest, SavesForTheSongItWasOpenedOrSearchedFor) {
  LocalHttpServer server(LyricsServer);
  UseServer(server);
  auto window = MakeWindow();
  OpenAndPreview(*window);
  playing = LyricSong{"/music/b.mp3", "Song B", true, "other", "song"};  // the next song started meanwhile
  window->OnDownloadClicked();
  EXPECT_EQ(dir.read("Lrc/Song A.lrc"), Utf8ToGb18030(kLyrics));
  EXPECT_FALSE(std::filesystem::exists(dir / "Lrc/Song B.lrc"));

  window->OnOpen();  // now bound to Song B
  ASSERT_TRUE(WaitIdle(*window));
  EXPECT_EQ(window->TitleBox().text(), "song");
  playing = LyricSong{"/music/c.mp3", "Song C", true, "c", "c"};
  window->TitleBox().setText("x");
  window->ArtistBox().setText("abc");
  window->SearchButton().click();
  ASSERT_TRUE(WaitIdle(*window));
  ASSERT_EQ(window->ResultList().topLevelItemCount(), 3);
  EXPECT_EQ(window->BoundSong()->fileTitle, "Song C") << "the search bound the song playing then";
}

TEST_F(LyricSearchWindowTest, RefusedAndFailedSavesSayWhyAndWriteNothing) {
  LocalHttpServer server(LyricsServer);
  UseServer(server);
  auto window = MakeWindow();
  window->OnOpen();
  ASSERT_TRUE(WaitIdle(*window));
  window->OnDownloadClicked();  // nothing previewed
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].title, "操作失败！");
  EXPECT_EQ(notices[0].text, "歌词下载失败！没有预览或选中~");
  EXPECT_EQ(notices[0].icon, LyricSearchWindow::kErrorIcon);

  // The lyrics folder cannot be written: a file stands where it should be.
  dir.write("Lrc", "not a folder");
  window->Preview().setPlainText("[00:01]typed");
  window->OnDownloadClicked();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].title, "操作失败！");
  EXPECT_TRUE(savedFor.empty());

  // No local song plays (or an online one): nothing to save for.
  playing.reset();
  window->OnOpen();
  EXPECT_EQ(window->TitleBox().text(), "");
  window->Preview().setPlainText("[00:01]typed");
  window->OnDownloadClicked();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[2].icon, LyricSearchWindow::kErrorIcon);
  EXPECT_TRUE(savedFor.empty());
}

TEST_F(LyricSearchWindowTest, ASongWithoutUsableTagsOpensEmptyWithoutSearching) {
  LocalHttpServer server(LyricsServer);
  UseServer(server);
  auto window = MakeWindow();
  for (const LyricSong& song : {LyricSong{"/m/a.wma", "A", false, "abc", "x"},
                                LyricSong{"/m/b.mp3", "B", true, "", "x"}}) {
    playing = song;
    window->OnOpen();
    EXPECT_FALSE(window->Busy());
    EXPECT_EQ(window->TitleBox().text(), "");
    EXPECT_EQ(window->ArtistBox().text(), "");
  }
  window->SearchButton().click();  // empty boxes: nothing happens
  EXPECT_FALSE(window->Busy());
  test::ProcessEventsFor(50ms);
  EXPECT_TRUE(server.requests().empty());
}

// A server that does not answer: the window keeps answering, and closing it
// returns at once and drops the request.
TEST_F(LyricSearchWindowTest, AStalledServerLeavesTheWindowAnswering) {
  LocalHttpServer stalled([](const ReceivedRequest& request) {
    ServedReply reply = LyricsServer(request);
    reply.stallBeforeHead = 30s;
    return reply;
  });
  UseServer(stalled);
  auto window = MakeWindow();
  window->show();
  window->OnOpen();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !stalled.requests().empty(); }));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  test::ProcessEventsFor(200ms);
  EXPECT_GE(ticks, 5) << "the event loop keeps running";
  EXPECT_TRUE(window->Busy());

  const auto closeAt = std::chrono::steady_clock::now();
  window->close();
  EXPECT_LT(std::chrono::steady_clock::now() - closeAt, 100ms);
  EXPECT_FALSE(window->Busy());
  EXPECT_TRUE(window->SearchButton().isEnabled());
  EXPECT_EQ(window->ResultList().topLevelItemCount(), 0);
}

TEST_F(LyricSearchWindowTest, Screenshot) {
  LocalHttpServer server(LyricsServer);
  UseServer(server);
  const std::string skin = ReadWholeFile(std::filesystem::path(TAVIO_ARTWORK_PACK).parent_path() / "skin.png")
                               .value_or(std::string());
  auto window = std::make_unique<LyricSearchWindow>(
      LyricSearchContext{.network = network,
                         .config = config,
                         .runDirectory = RunDirectory(dir.path()),
                         .currentSong = [this] { return playing; },
                         .saved = {},
                         .notify = {}},
      QByteArray::fromStdString(skin));
  window->show();
  OpenAndPreview(*window);
  test::ProcessEventsFor(100ms);
  EXPECT_TRUE(test::SaveViewScreenshot(window->grab().toImage(), "lyric-search-window.png"));
}

}  // namespace
}  // namespace tavio
