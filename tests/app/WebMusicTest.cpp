// The web music window in the whole player: the real web engine in its own
// process (offscreen) against a local site shaped like the music site, follow mode,
// the address window and the music search.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QOpenGLContext>
#include <QPushButton>
#include <csignal>

#include "app/AddressWindow.h"
#include "app/MusicSearch.h"
#include "app/WebMusicFixture.h"
#include "net/CurlHttpClient.h"
#include "playlist/OnlineDurations.h"
#include "playlist/PlaylistFile.h"
#include "support/FakeHttpClient.h"
#include "support/LocalHttpServer.h"

namespace tavio {
namespace {

using test::ProcessEventsUntil;
using test::SongPage;
using test::WebEngineLoaded;
using test::WebMusicTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(WebMusicTest, TheSiteBrowsesAndItsSongLinksPlayAndJoinTheOnlineList) {
  // Twenty seconds of tone, which is why the row's time later reads 00:20.
  const std::string song = test::WavBytes(test::Sine(20, 440, 0.3, 8000, 1), 8000, 1);
  site.File("/songs/42.mp3", song, "audio/mpeg");
  // The away link uses the site's port with the localhost host; the test later checks that the
  // window treats it as another site.
  site.Page("/index.html",
            "<html><body><a id='song' href='/fc/42.html'>song</a> <a id='nosong' href='/yc/7.html'>no audio</a>"
            " <a id='list' href='/fm/1.html'>list</a> <a id='hot' href='/sou/hot.html'>hot</a>"
            " <a id='away' href='http://localhost:" +
                std::to_string(site.Port()) +
                "/away.html'>away</a>"
                " <a id='blank' target='_blank' href='/fm/2.html'>new window</a></body></html>");
  site.Page("/sou/hot.html", "<html><body>hot songs</body></html>");
  site.Page("/sfc.aspx", "<html><body><a id='found' href='/fc/42.html'>found</a></body></html>");
  site.Page("/fc/42.html", SongPage("夜空中最亮的星", site.Url("/songs/42.mp3")));
  site.Page("/yc/7.html", SongPage("无声", ""));
  // The test expects this list page never to be fetched: the window refuses it by its address
  // alone.
  site.Page("/fm/1.html", "<html>list</html>");

  Start(true);
  // WebEngineLoaded looks for the engine's library among this process's mapped files, so start-up
  // must not have loaded it.
  EXPECT_FALSE(WebEngineLoaded()) << "start-up loads no web engine";
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr) << "nor any OpenGL driver";
  player->ShowPage(kWebMusicPage);
  ASSERT_NE(player->Windows().WebMusicPage()->Window(), nullptr);
  ASSERT_NE(Window().Browser(), nullptr);
  EXPECT_FALSE(WebEngineLoaded()) << "the browser runs in a process of its own";
  // Opening the window starts the browser as a child of this process.
  EXPECT_GT(test::DescendantProcesses(), 0);
  EXPECT_EQ(Window().size(), QSize(750, 688));
  EXPECT_EQ(Browser().View().geometry(), QRect(24, 64, 720, 608));
  // ExpectLoaded counts only successful loads after the last one seen, so each call waits for a
  // new page.
  ExpectLoaded("/index.html");

  // Site pages stay in the window; the back button returns.
  ClickLink("hot");
  ExpectLoaded("/sou/hot.html");
  // Press sends a move, a press and a release to the window at the button's centre, as a real
  // click would.
  Press(Window(), Window().BackButton().Bounds().center().toPoint());
  ExpectLoaded("/index.html");
  EXPECT_FALSE(Window().BackButton().Checked()) << "a push button";

  // Another site goes to the desktop's browser; the window stays.
  ClickLink("away");
  ASSERT_TRUE(ProcessEventsUntil([&] { return !desktop.empty(); }, std::chrono::seconds(30)));
  EXPECT_THAT(desktop, ElementsAre("http://localhost:" + std::to_string(site.Port()) + "/away.html"));
  // The desktop got the link, and the browser stayed on the page it was on.
  EXPECT_EQ(Browser().Address().toStdString(), site.Url("/index.html"));

  // A whole list, also from a link asking for a new window, is refused.
  ClickLink("list");
  ASSERT_TRUE(ProcessEventsUntil([&] { return notices.size() == 1; }, std::chrono::seconds(30)));
  ClickLink("blank");
  ASSERT_TRUE(ProcessEventsUntil([&] { return notices.size() == 2; }, std::chrono::seconds(30)));
  // Both notices go through NotifyAside, which the fixture records with the "aside:" prefix and
  // here an empty title.
  EXPECT_THAT(notices, ElementsAre("aside:|不支持整列表播放！", "aside:|不支持整列表播放！"))
      << "the page's notices hold nothing up";
  EXPECT_FALSE(site.Asked("/fm/1.html"));

  // A song page without audio is read, then refused; nothing is added.
  ClickLink("nosong");
  ASSERT_TRUE(ProcessEventsUntil([&] { return notices.size() == 3; }, std::chrono::seconds(30)));
  EXPECT_EQ(notices.back(), "aside:|不是有效的音乐地址！");
  // Unlike the list, the song page is fetched and read, and only then refused for having no audio.
  EXPECT_TRUE(site.Asked("/yc/7.html"));
  EXPECT_EQ(Online().Count(), 0);

  // The search finds the song; its link plays it from the site and adds it.
  Window().SearchInput().SetText(QStringLiteral("夜空"));
  Press(Window(), Window().SearchButton().Bounds().center().toPoint());
  // The query carries the search text as percent-escaped UTF-8, three bytes per Chinese character.
  ExpectLoaded("/sfc.aspx?key=%E5%A4%9C%E7%A9%BA");
  ClickLink("found");
  ASSERT_TRUE(ProcessEventsUntil([&] { return Online().Count() == 1; }, std::chrono::seconds(30)));
  EXPECT_EQ(Online().At(1).title, "夜空中最亮的星");
  EXPECT_EQ(Online().At(1).path, site.Url("/songs/42.mp3"));
  // Rows are counted from 1, so the first and only row is playing.
  EXPECT_EQ(Online().PlayingRow(), 1) << "the row just added plays";
  // Addresses open on a worker, and the stream plays once data has come.
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return engine.IsActive(player->Session().CurrentStream()) == PlaybackEngine::kPlaying; },
                         std::chrono::seconds(30)));
  // The title and the artist both come from the song page: the h1 name and the singer's link.
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("正在播放 - 夜空中最亮的星"));
  EXPECT_EQ(player->Controls().artist.Text(), QStringLiteral("逃跑计划"));
  // The play time comes from a worker and is saved with the row.
  ASSERT_TRUE(ProcessEventsUntil([&] { return Online().At(1).time == "00:20"; }, std::chrono::seconds(30)));
  const std::vector<PlaylistEntry> saved = ParsePlaylist(MusicData());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].title, "夜空中最亮的星");
  EXPECT_EQ(saved[0].time, "00:20");
  EXPECT_EQ(saved[0].path, site.Url("/songs/42.mp3"));
  // Playing the found song added no notice to the three from before.
  EXPECT_EQ(notices.size(), 3u);

  // Closed, the window ends its browser and every helper of it; shown
  // again, it starts another on the page it showed.
  player->HideWebMusicWindow();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(Window().Browser(), nullptr);
  // The count covers grandchildren too, so this waits for the browser's helper processes to end as
  // well.
  EXPECT_TRUE(ProcessEventsUntil([] { return test::DescendantProcesses() == 0; }, std::chrono::seconds(30)));
  player->ShowPage(kWebMusicPage);
  EXPECT_TRUE(Window().isVisible());
  // The new browser opens on the page the window last showed, the search results, not the start
  // page.
  ExpectLoaded("/sfc.aspx?key=%E5%A4%9C%E7%A9%BA");
  ClickLink("found");
  ASSERT_TRUE(ProcessEventsUntil([&] { return Online().Count() == 2; }, std::chrono::seconds(30)))
      << "the new browser's links work";
}

// The browser's process is gone (here killed): the player stays, the window
// says so in the browser's place, and opening the window again starts another.
TEST_F(WebMusicTest, WhenTheBrowserDiesTheWindowSaysSoAndTheNextOpeningStartsAnother) {
  site.Page("/index.html", "<html><body>start</body></html>");
  Start(true);
  player->ShowPage(kWebMusicPage);
  ExpectLoaded("/index.html");
  // Every direct child is killed, which here is the browser's process; its helpers are its own
  // children.
  for (const pid_t pid : test::ChildProcesses()) kill(pid, SIGKILL);
  ASSERT_TRUE(ProcessEventsUntil([&] { return Window().BrowserFailureNote() != nullptr; }, std::chrono::seconds(30)));
  EXPECT_TRUE(Window().BrowserFailureNote()->isVisible());
  // The reason the browser reports when its process dies is shown in the note.
  EXPECT_THAT(Window().BrowserFailureNote()->text().toStdString(), HasSubstr("tavio-web crashed"));
  EXPECT_TRUE(player->Window().isVisible());

  player->HideWebMusicWindow();
  player->ShowPage(kWebMusicPage);
  ExpectLoaded("/index.html");
  // A new browser that starts cleanly removes the old failure note.
  EXPECT_EQ(Window().BrowserFailureNote(), nullptr);
}

// No browser is needed here, so the window runs without one.
TEST_F(WebMusicTest, FollowModeGluesTheWindowToTheMainWindowAndIsStored) {
  Start(false);
  QWidget& main = player->Window();
  main.move(200, 120);
  player->ShowWebMusicWindow();
  WebMusicWindow& web = Window();
  const auto glued = [&] {
    const QRect m = main.geometry();
    // Glued means the window overlaps the main window's right edge by 10 px, sits at its top,
    // matches its height and is 750 wide.
    return web.geometry() == QRect(m.x() + m.width() - 10, m.y(), 750, m.height());
  };
  EXPECT_TRUE(glued()) << "placed beside the main window when it opens";
  // The window is checked straight after opening, while its fade-in is still under way.
  EXPECT_LT(web.windowOpacity(), 0.5) << "it fades in";
  ProcessEventsUntil([&] { return web.windowOpacity() == 1.0; });
  EXPECT_EQ(web.windowOpacity(), 1.0);
  EXPECT_FALSE(web.FollowMode());

  main.move(260, 90);
  EXPECT_FALSE(glued()) << "follow mode is off";
  Press(web, web.FollowSwitch().Bounds().center().toPoint());
  EXPECT_TRUE(web.FollowMode());
  EXPECT_TRUE(web.FollowSwitch().Checked());
  // The switch is stored in the settings at once, as 真 when on and 假 when off.
  EXPECT_EQ(player->Settings().ReadSetting(kConfigIni, "核心配置", "跟随窗口"), "真");
  EXPECT_TRUE(glued());
  main.move(40, 300);
  EXPECT_TRUE(glued()) << "follows a move";
  main.resize(main.width(), 600);
  EXPECT_TRUE(glued()) << "follows a resize";
  const QPoint mainBefore = main.pos();
  web.move(web.pos() + QPoint(35, -20));
  // The coupling works both ways: the main window moves by the same offset.
  EXPECT_EQ(main.pos(), mainBefore + QPoint(35, -20)) << "dragging the glued window takes the main window along";
  EXPECT_TRUE(glued());

  Press(web, web.FollowSwitch().Bounds().center().toPoint());
  EXPECT_FALSE(web.FollowSwitch().Checked());
  EXPECT_EQ(player->Settings().ReadSetting(kConfigIni, "核心配置", "跟随窗口"), "假");
  const QPoint left = web.pos();
  main.move(400, 400);
  EXPECT_EQ(web.pos(), left) << "switched off, the window stays where it is";

  // Switched on, then the player restarted: the window follows again.
  Press(web, web.FollowSwitch().Bounds().center().toPoint());
  // Destroying the player and starting it again on the same run directory reads the stored follow
  // setting back.
  player.reset();
  Start(false);
  EXPECT_EQ(player->Windows().WebMusicPage()->Window(), nullptr) << "not created before it is shown";
  player->ShowWebMusicWindow();
  EXPECT_TRUE(Window().FollowMode());
  EXPECT_TRUE(Window().FollowSwitch().Checked());
  player->Window().move(10, 20);
  // For a main window 300 wide, the web window's x is 10 + 300 - 10 = 300, and its y is the main
  // window's 20.
  EXPECT_EQ(Window().pos(), QPoint(10 + player->Window().width() - 10, 20));
}

TEST_F(WebMusicTest, WithoutItsBrowserModuleTheWindowSaysWhy) {
  Start(false);
  player->ShowWebMusicWindow();
  const QLabel* note = Window().BrowserFailureNote();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_THAT(note->text().toStdString(), HasSubstr("网页浏览模块未能载入"));
  // Without a browser, Start points createWebBrowser at this path, and the note names it.
  EXPECT_THAT(note->text().toStdString(), HasSubstr("/nonexistent/tavio-web: no such program"));
  EXPECT_TRUE(Window().rect().contains(note->geometry()));
}

TEST_F(WebMusicTest, ARestoredWebMusicPageShowsTheLocalListUnderTheWindow) {
  ConfigStore(RunDirectory(run.path())).SeedDefaultSettings();
  // The page setting is written before Start, so the player comes up on the web music page, as the
  // next lines check.
  ConfigStore(RunDirectory(run.path())).WriteSetting(kConfigIni, "全局配置", "列表界面", "5");
  Start(false);
  EXPECT_TRUE(player->WebMusicWindowShown());
  EXPECT_TRUE(player->Controls().localList.Visible()) << "the main window is never empty";
  EXPECT_EQ(player->CurrentPage(), kWebMusicPage);
  EXPECT_TRUE(Window().isVisible());

  // Hidden into the tray, the main window takes the web music window along and brings it back.
  player->Window().hide();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(player->WebMusicWindowShown()) << "the page stays";
  player->Window().show();
  EXPECT_TRUE(Window().isVisible());

  // Shown while the main window is hidden (a start in the tray), it waits for the main window.
  player->Window().hide();
  // Hiding and showing the page while the main window is hidden leaves the window waiting to be
  // shown.
  player->HideWebMusicWindow();
  player->ShowWebMusicWindow();
  EXPECT_FALSE(Window().isVisible());
  player->Window().show();
  EXPECT_TRUE(Window().isVisible());
  player->HideWebMusicWindow();
  player->Window().hide();
  player->Window().show();
  // Showing the main window brings back only a page that is still open.
  EXPECT_FALSE(Window().isVisible()) << "a page closed stays closed";
}

TEST_F(WebMusicTest, TheAddressWindowAddsEveryAddressAndPlaysTheFirst) {
  const std::string song = test::WavBytes(test::Sine(3, 440, 0.3, 8000, 1), 8000, 1);
  site.File("/a.mp3", song, "audio/mpeg");
  site.File("/b.mp3", song, "audio/mpeg");
  Start(false);
  player->OnMenuCommand(player->Menus().online, kOnlineAddAddress);
  AddressWindow& window = *player->Windows().Address();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("播放网络音乐"));
  EXPECT_EQ(window.size(), QSize(518, 250));
  EXPECT_EQ(window.AddressBox().text(), QStringLiteral("http://"));

  // Addresses are separated by semicolons, and each one becomes its own row.
  window.AddressBox().setText(QString::fromStdString(site.Url("/a.mp3") + ";" + site.Url("/b.mp3")));
  window.AddButton().click();
  ASSERT_EQ(Online().Count(), 2);
  EXPECT_EQ(Online().At(1).path, site.Url("/a.mp3"));
  EXPECT_EQ(Online().At(2).path, site.Url("/b.mp3"));
  EXPECT_EQ(Online().PlayingRow(), 1);
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return engine.IsActive(player->Session().CurrentStream()) == PlaybackEngine::kPlaying; },
                         std::chrono::seconds(30)))
      << "the first address plays, not \"a;b\"";
  // The second row's time arrives from a worker; once it has, the first row's time is checked as
  // well.
  ASSERT_TRUE(ProcessEventsUntil([&] { return Online().At(2).time == "00:03"; }, std::chrono::seconds(30)));
  EXPECT_EQ(Online().At(1).time, "00:03");
  // Each saved row is title|time|path followed by CRLF, and the title comes from the file's name.
  EXPECT_EQ(MusicData(), "a|00:03|" + site.Url("/a.mp3") + "\r\nb|00:03|" + site.Url("/b.mp3") + "\r\n");
}

TEST_F(WebMusicTest, MusicSearchTestsTheConnectionThenOpensTheSearchInTheDesktopsBrowser) {
  test::FakeHttpClient http;
  http.serve(site.Base() + "/", "");
  Start(false, &http);
  // The playing name is written after Start, so the search reads it when it runs, not at start-up.
  ConfigStore(RunDirectory(run.path())).WriteSetting(kBaiduIni, "当前正在播放", "播放中", "A b-1.你");
  player->SearchMusicOnline();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !player->MusicSearchCommand().Busy(); }));
  ASSERT_FALSE(http.asked().empty());
  EXPECT_EQ(http.asked().back().Method, "HEAD");
  // The connection test is a HEAD request that must finish within 5000 ms.
  EXPECT_EQ(http.asked().back().TotalTimeout, std::chrono::milliseconds(5000));
  // This key is escaped differently from the window's search: the space becomes %20 and the
  // Chinese character two bytes rather than three.
  EXPECT_THAT(desktop, ElementsAre(site.Base() + "/search?fr=ps&key=A%20b-1.%C4%E3"));
  EXPECT_TRUE(notices.empty());

  // The search site does not answer.
  player->Settings().WriteSetting(kConfigIni, kOnlineServicesSection, "音乐搜索", "http://127.0.0.1:9");
  player->SearchMusicOnline();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !player->MusicSearchCommand().Busy(); }));
  // This failure goes through Notify, not NotifyAside, so it has no "aside:" prefix and does have
  // a title.
  EXPECT_THAT(notices, ElementsAre("网络异常！|网络连接出现异常，请检查您的网络连接！"));
  EXPECT_EQ(desktop.size(), 1u);
}

// A HEAD answer announces a body it does not send: the test must not wait for it.
TEST(ConnectionTest, AHeadAnswerCompletesAtOnceAndSilenceFailsAtTheLimit) {
  test::LocalHttpServer answering([](const test::ReceivedRequest&) {
    // The reply promises 5000 body bytes that never come; since HEAD answers carry no body, the
    // check must succeed without waiting for them.
    return test::ServedReply{"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n", ""};
  });
  const CurlHttpClient client;
  EXPECT_TRUE(ConnectionAnswers(client, answering.url("")));

  test::LocalHttpServer silent([](const test::ReceivedRequest&) {
    return test::ServedReply{"", "", 1, std::chrono::milliseconds(1500)};
  });
  // With a 300 ms limit the silent server does not answer in time, so ConnectionAnswers reports
  // false.
  EXPECT_FALSE(ConnectionAnswers(client, silent.url(""), std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace tavio
