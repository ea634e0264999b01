// The main window's parts on their own: layout, controls, pages, menus, tray
// and the closing animation.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <optional>

#include "app/CollapseAnimation.h"
#include "app/MainControls.h"
#include "app/MainMenus.h"
#include "app/MainPages.h"
#include "app/MainTray.h"
#include "app/MainSkin.h"
#include "app/PlayerRunDirectory.h"
#include "app/ResourceImages.h"
#include "base/FileIo.h"
#include "support/FakePlaybackEngine.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

// Serves events until done() or the timeout (real time).
void ServeEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  // done is tested before each round, so a condition already met returns at once. The 1 ms sleep
  // keeps the loop from spinning. Reaching the timeout is not reported, so callers check done
  // again themselves.
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

TEST(MainLayout, RectanglesFollowTheWindowSize) {
  // The three 50-wide transport buttons are centred: 110.5 + 150 / 2 = 185.5, which is 371 / 2.
  const auto buttons = MainButtonLayouts({371, 688});
  EXPECT_EQ(buttons[kPreviousButton].bounds, QRectF(110.5, 618, 50, 50));
  EXPECT_EQ(buttons[kPlayButton].bounds, QRectF(160.5, 618, 50, 50));
  EXPECT_EQ(buttons[kNextButton].bounds, QRectF(210.5, 618, 50, 50));
  // The cut button keeps a 10-pixel right margin: 371 - 10 - 60 = 301.
  EXPECT_EQ(buttons[kCutButton].bounds, QRectF(301, 618, 60, 50));
  EXPECT_EQ(buttons[kPictureButton].bounds, QRectF(10, 508, 68, 68));
  EXPECT_EQ(buttons[kOnlineListTab].bounds.topLeft(), QPointF(6, 55));
  EXPECT_EQ(buttons[kWebMusicTab].bounds.topLeft(), QPointF(6, 338));
  EXPECT_EQ(buttons[kVolumeButton].bounds, QRectF(25, 418, 20, 16));
  const ControlRects rects = MainControlRects({371, 688});
  // The slider spans the width less 10 on each side (371 - 20 = 351). The total time then ends at
  // 361, like the slider and the cut button.
  EXPECT_EQ(rects.slider, QRectF(10, 583, 351, 11));
  EXPECT_EQ(rects.lyrics, QRectF(62, 55, 301, 438));
  EXPECT_EQ(rects.spectrum, QRectF(62, 398, 271, 90));
  EXPECT_EQ(rects.title, QRectF(90, 510, 271, 30));
  EXPECT_EQ(rects.elapsed, QRectF(10, 599, 40, 16));
  EXPECT_EQ(rects.total, QRectF(321, 599, 40, 16));
}

class MainPartsTest : public ::testing::Test {
 protected:
  // Order matters here: settings are seeded and the pack is loaded before the skin reads them, and
  // the skin exists before the controls are built on its host.
  MainPartsTest() {
    settings.SeedDefaultSettings();
    resources.LoadResourcePack(run.read("Bin/Res/Default.rdb"));
    skin.emplace(window, settings, resources, nullptr);
    BuildControls(controls, {skin->Host(), nullptr, settings, resources, engine, local, online});
  }
  QImage Picture(const QString& name) const { return ResourcePicture(resources, name.toStdString()); }

  bool applicationReady = (test::EnsureApplication(), true);  // before the window
  test::PlayerRunDirectory run;
  ConfigStore settings{RunDirectory(run.path())};
  ResourcePack resources{RunDirectory(run.path())};
  test::FakePlaybackEngine engine;
  Playlist local, online;
  QWidget window;
  // optional so the skin is built in the constructor body, after the pack is loaded.
  std::optional<MainSkin> skin;
  MainControls controls;
};

// Checks the start state BuildControls leaves: pictures from the pack, stored texts and tooltips,
// hidden list and spectrum views with the lyrics shown, and the drawing order by element id.
TEST_F(MainPartsTest, ControlsStartWithTheirPicturesTextsAndTooltips) {
  EXPECT_EQ(controls.Button(kPlayButton).Sprite(), Picture("Play.png"));
  // Two null pictures would also compare equal, so the picture is checked to be non-null as well.
  EXPECT_FALSE(controls.Button(kPlayButton).Sprite().isNull()) << "the packs were found";
  EXPECT_EQ(controls.Button(kPlayButton).Tooltip(), "播放");
  EXPECT_EQ(controls.Button(kModeButton).Tooltip(), "") << "no tooltip until the mode first changes";
  EXPECT_EQ(controls.Button(kVolumeButton).Tooltip(), "音量");
  EXPECT_EQ(controls.slider.Maximum(), 1000);
  EXPECT_EQ(controls.slider.Position(), 0);
  EXPECT_FALSE(controls.localList.Visible());
  EXPECT_FALSE(controls.onlineList.Visible());
  EXPECT_FALSE(controls.spectrum.Visible());
  EXPECT_TRUE(controls.lyrics.Visible());
  EXPECT_EQ(controls.artist.Text(), "我的Tavio我有趣");
  EXPECT_EQ(controls.elapsed.Text(), "00:00");
  EXPECT_EQ(controls.total.Text(), "00:00");
  // Later controls are drawn above earlier ones.
  EXPECT_LT(controls.Button(kVolumeButton).Id(), controls.slider.Id());
  EXPECT_LT(controls.slider.Id(), controls.lyrics.Id());
  EXPECT_LT(controls.spectrum.Id(), controls.localList.Id());
  EXPECT_LT(controls.onlineList.Id(), controls.title.Id());
}

// "Default.png" is a single 68 × 68 frame; the picture button shows it while
// hovered and pressed too, not an empty frame.
TEST_F(MainPartsTest, ThePictureButtonShowsItsPictureInEveryState) {
  ImageButton& button = controls.Button(kPictureButton);
  EXPECT_TRUE(button.PictureMode());
  EXPECT_EQ(button.Sprite(), Picture("Default.png"));
  window.show();
  skin->Host().Compose();
  const QPoint centre = button.Bounds().center().toPoint();
  // Reads the composed image at the button's centre, so each state is judged by what is painted.
  const auto shown = [&] { return skin->Host().Composition().pixel(centre); };
  const QRgb normal = shown();
  // A pixel that is not transparent proves something is drawn, so the equal checks below cannot
  // pass on two empty frames.
  EXPECT_NE(qAlpha(normal), 0);
  QMouseEvent move(QEvent::MouseMove, centre, window.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
  // Ten timer ticks are run by hand before hover is checked, instead of waiting for the real
  // timer.
  for (int tick = 0; tick < 10; ++tick) button.OnTimer();
  EXPECT_EQ(button.State(), kHover);
  EXPECT_EQ(shown(), normal) << "hover";
  QMouseEvent press(QEvent::MouseButtonPress, centre, window.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &press);
  EXPECT_EQ(button.State(), kPressed);
  EXPECT_EQ(shown(), normal) << "pressed";
}

TEST_F(MainPartsTest, EachPageShowsItsViewAndMarksItsTab) {
  // The views are listed in page order from kLocalPage, because the loop finds each page's view at
  // index page - 1.
  const MainPages::PageViews views{&controls.localList, &controls.spectrum, &controls.lyrics, &controls.onlineList};
  MainPages pages(controls, resources, views);
  for (int page = kLocalPage; page <= kOnlinePage; ++page) {
    SCOPED_TRACE(page);
    pages.ShowPage(page);
    EXPECT_EQ(pages.CurrentPage(), page);
    for (int other = kLocalPage; other <= kOnlinePage; ++other) {
      // Exactly one view is visible, the page's own; every tab shows its selected picture only on
      // its own page.
      EXPECT_EQ(views[other - 1]->Visible(), other == page);
      const PageTab& tab = TabOfPage(other);
      EXPECT_EQ(controls.Button(tab.button).Sprite(), Picture(other == page ? tab.selectedPicture : tab.picture));
    }
    EXPECT_EQ(controls.Button(TabOfPage(page).button).Tooltip(), TabOfPage(page).tooltip);
  }
  pages.ShowPage(kLocalPage);
  EXPECT_EQ(skin->Host().FocusElement(), controls.localList.Id()) << "the local list takes the keyboard";

  // Without a web-music window page 5 only marks its tab; the views stay.
  pages.ShowPage(kWebMusicPage);
  // Page 5 leaves the views as the previous page left them, so the local list shown a moment ago
  // is still visible.
  EXPECT_TRUE(controls.localList.Visible());
  EXPECT_EQ(controls.Button(kWebMusicTab).Sprite(), Picture("乐库_选中.png"));
  pages.ShowPage(kLyricsPage);
  EXPECT_EQ(controls.Button(kWebMusicTab).Sprite(), Picture("乐库.png"));

  // A missing or damaged "列表界面" shows the local list.
  for (int stored : {0, -3, 9}) {
    // Zero, a negative number and a number past the last page all fall back to the local page.
    pages.ShowPage(stored);
    EXPECT_EQ(pages.CurrentPage(), kLocalPage);
    EXPECT_TRUE(controls.localList.Visible());
  }
}

TEST_F(MainPartsTest, MenusHoldTheirItemsInOrder) {
  MainMenus menus;
  BuildMenus(menus, resources);
  const auto captions = [](const PopupMenu& menu) {
    std::vector<QString> texts;
    // Items count from 1, so the loop runs up to and including ItemCount; separators are shown as
    // "-".
    for (int i = 1; i <= menu.ItemCount(); ++i) {
      texts.push_back(menu.Item(i).kind == kMenuSeparator ? "-" : menu.ItemText(i));
    }
    return texts;
  };
  EXPECT_THAT(captions(menus.local),
              ElementsAre("播放选中", "-", "移除播放列表", "物理删除", "清空列表", "-", "添加歌曲", "添加目录",
                          "打开文件位置", "未检测到移动设备", "-", "查看媒体信息", "在百度音乐搜索", "搜索歌词"));
  EXPECT_THAT(captions(menus.main), ElementsAre("迷你Tavio模式", "-", "系统设置", "均衡器控制台", "关于程序", "-",
                                                "本地关联", "-", "定时关机", "退出"));
  EXPECT_THAT(captions(menus.online),
              ElementsAre("播放选中", "-", "移除播放列表", "清空列表", "-", "在百度音乐搜索", "添加网络url歌曲"));
  EXPECT_EQ(menus.local.Item(kLocalPlaySelected).accelerator, 'P');
  EXPECT_EQ(menus.main.Item(kMainExit).accelerator, 'E');
  EXPECT_EQ(menus.local.ItemIcon(kLocalRemove), Picture("菜单图标_删除.png"));
  EXPECT_FALSE(menus.local.ItemIcon(kLocalRemove).isNull());
  EXPECT_TRUE(menus.local.ItemDisabled(kLocalSendToDrive)) << "created disabled";
}

TEST_F(MainPartsTest, ListMenusFollowTheSelectionAndTheRows) {
  MainMenus menus;
  BuildMenus(menus, resources);
  // Collects the 1-based numbers of disabled normal items; separators are never counted.
  const auto disabled = [](const PopupMenu& menu) {
    std::vector<int> items;
    for (int i = 1; i <= menu.ItemCount(); ++i) {
      if (menu.Item(i).kind == kMenuNormal && menu.ItemDisabled(i)) items.push_back(i);
    }
    return items;
  };
  struct Case {
    int selected;
    int rows;
    std::vector<int> local;
    std::vector<int> online;
  } cases[] = {
      {0, 0, {1, 3, 4, 5, 9, 10, 12}, {1, 3, 4}},  // 10: no drive yet
      {0, 3, {1, 3, 4, 9, 10, 12}, {1, 3}},
      {2, 3, {10}, {}},
  };
  // With no selection and no rows, play, remove, delete, clear and the other row actions are
  // disabled. Rows alone enable clearing (item 5 in the local menu, item 4 online). Selecting 2 of
  // 3 rows enables everything except local item 10, the drive entry, which stays disabled while no
  // drive has been found.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << " of " << c.rows);
    PrepareLocalMenu(menus.local, c.selected, c.rows);
    PrepareOnlineMenu(menus.online, c.selected, c.rows);
    EXPECT_EQ(disabled(menus.local), c.local);
    EXPECT_EQ(disabled(menus.online), c.online);
  }
}

TEST(MainTray, MenuRunsItsCommandsAndADoubleClickRestoresTheWindow) {
  test::EnsureApplication();
  QWidget window;
  std::vector<std::string> ran;
  // No icon is given; each callback records its own name, so the order of ran shows which action
  // called which.
  MainTray tray(window, {}, "Tavio 2014",
                {.previous = [&] { ran.push_back("previous"); },
                 .pause = [&] { ran.push_back("pause"); },
                 .replay = [&] { ran.push_back("replay"); },
                 .next = [&] { ran.push_back("next"); },
                 .exit = [&] { ran.push_back("exit"); }});
  EXPECT_EQ(tray.Menu().title(), "托盘菜单");
  std::vector<QString> texts;
  for (QAction* action : tray.Menu().actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text());
    // Every action is triggered in menu order, separators too, and each callback must run once in
    // that order.
    action->trigger();
  }
  EXPECT_THAT(texts, ElementsAre("上一曲", "暂停", "重放", "下一曲", "-", "退出"));
  EXPECT_THAT(ran, ElementsAre("previous", "pause", "replay", "next", "exit"));

  // Minimised and then hidden, the state of a window sent to the tray.
  window.showMinimized();
  window.hide();
  tray.OnActivated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(window.isVisible()) << "a single click does nothing";
  // Only a double click restores the window: it becomes visible and no longer minimised.
  tray.OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}

TEST(CollapseAnimation, StepsShrinkToTheCentreLineThenToTheMiddle) {
  // A 371 × 688 window at (100, 100) in 10 steps: five height steps, one ellipse step, five width
  // steps and a final one.
  const std::vector<CollapseStep> steps = CollapseSteps({100, 100, 371, 688}, 10);
  ASSERT_EQ(steps.size(), 5u + 1 + 5 + 1);
  // 688 / 10 truncates to 68. Each height step removes 68 from top and bottom: top 100 + 68 = 168,
  // height 688 - 136 = 552.
  EXPECT_EQ(steps[0].geometry, QRect(100, 168, 371, 552));  // d = 68
  // After five steps the height is 688 - 5 × 136 = 8 and the top is 100 + 5 × 68 = 440.
  EXPECT_EQ(steps[4].geometry, QRect(100, 440, 371, 8));
  EXPECT_FALSE(steps[4].ellipse);
  // The ellipse step squeezes the window to 2 high at the same top, then waits 30 ms.
  EXPECT_EQ(steps[5].geometry, QRect(100, 440, 371, 2));
  EXPECT_TRUE(steps[5].ellipse);
  EXPECT_EQ(steps[5].waitMs, 30);
  // 371 / 10 truncates to 37, taken from each side five times: width 371 - 370 = 1, left 100 + 185
  // = 285.
  EXPECT_EQ(steps[10].geometry, QRect(285, 440, 1, 2));  // d = 37 five times
  EXPECT_EQ(steps[11].geometry, QRect(275, 437, 21, 8));
  EXPECT_FALSE(steps[11].showsPicture);

  // A narrow window stops narrowing once it is under 10 pixels wide.
  EXPECT_EQ(CollapseSteps({0, 0, 30, 40}, 10).size(), 5u + 1 + 4 + 1);  // 30, 24, 18, 12, then 6
}

TEST(CollapseAnimation, HidesTheWindowAndEndsAfterTheLastStep) {
  test::EnsureApplication();
  QWidget window;
  window.setGeometry(100, 100, 371, 688);
  window.show();
  bool done = false;
  QImage picture(371, 688, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::blue);
  // Constructing the animation hides the window at once and shows the overlay; the callback sets
  // done when the steps finish.
  CollapseAnimation collapse(window, picture, [&] { done = true; });
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(collapse.Overlay().isVisible());
  // The steps run on real timers; after five seconds the wait gives up, and the checks below fail
  // instead of the test hanging.
  ServeEventsUntil([&] { return done; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(collapse.Finished());
  EXPECT_FALSE(collapse.Overlay().isVisible());
}

// "最小化到托盘": "2" hides on every minimise, "0" once at start-up, other values never.
TEST(TrayHidingTest, TheStoredStateNamesTheMomentTheWindowHides) {
  struct Case {
    const char* stored;
    bool atStartUp;
    bool onMinimise;
  };
  // "02" is refused even though it starts with "0": the stored text must match as a whole.
  for (const Case& c : {Case{"2", false, true}, Case{"0", true, false}, Case{"", false, false},
                        Case{"1", false, false}, Case{"02", false, false}}) {
    EXPECT_EQ(HidesIntoTray(c.stored, TrayMoment::kStartUp), c.atStartUp) << c.stored;
    EXPECT_EQ(HidesIntoTray(c.stored, TrayMoment::kMinimised), c.onMinimise) << c.stored;
  }
}

}  // namespace
}  // namespace tavio
