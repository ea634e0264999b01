/*
 * Tests PopupMenu. Items added with AddItem get indices from 1, and share one width set by the
 * widest caption. Show places the window at a point and moves it up or left when it would leave
 * the screen. SampleMenu opens a five-item menu with one separator and one disabled item, and its
 * SetOwner callback records each (message, item) pair the menu reports. Mouse, keyboard and focus
 * events sent to menu.Window() drive hover, press and choice. A submenu opens only after a count
 * of OnTimer ticks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <utility>
#include <vector>

#include "DialogTestSupport.h"
#include "ui/DrawStyledText.h"
#include "ui/dialogs/PopupMenu.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;
using Chosen = std::vector<std::pair<int, int>>;

int TextWidth(const QString& text) {
  // This measures a caption in the menu's 12-pixel font and rounds up, to match the layout's
  // widths.
  return int(std::ceil(QFontMetricsF(PixelFont(QStringLiteral("宋体"), 12)).horizontalAdvance(text)));
}

// Returns the item's centre in menu window coordinates, ready for sending clicks.
QPoint CentreOf(const PopupMenu& menu, int item) { return menu.Item(item).rect.center(); }

// Play (P), separator, Remove (D, disabled), Clear, Add (A).
struct SampleMenu {
  PopupMenu menu;
  Chosen chosen;
  SampleMenu() {
    test::EnsureApplication();
    menu.AddItem(QStringLiteral("播放选中"), 'P');
    menu.AddItem({}, 0, {}, kMenuSeparator);
    menu.AddItem(QStringLiteral("移除播放列表"), 'D');
    menu.AddItem(QStringLiteral("清空列表"));
    menu.AddItem(QStringLiteral("添加歌曲"), 'A');
    // The separator counts as item 2, so index 3 is the remove item.
    menu.SetItemDisabled(3, true);
    menu.SetOwner([this](int message, int item) { chosen.emplace_back(message, item); });
    // The menu is shown at screen point (100, 100) with no parent.
    menu.Show(nullptr, 100, 100);
  }
  QWidget& window() { return *menu.Window(); }
};

TEST(PopupMenu, ItemsStackFromTwoPixelsDownAndShareTheWidestWidth) {
  SampleMenu m;
  const PopupMenu& menu = m.menu;
  // The widest caption is measured with its "(D)" suffix. The 21 added to it is the row height:
  // after SetRowHeight(30) the same term becomes 30.
  const int widest = TextWidth(QStringLiteral("移除播放列表(D)")) + 21 + 40;
  // The first row starts 2 pixels down and is 21 high.
  EXPECT_EQ(menu.Item(1).rect, QRect(0, 2, widest, 21));
  EXPECT_EQ(menu.Item(2).rect, QRect(0, 23, widest, 3)) << "a separator is 3 pixels high";
  EXPECT_EQ(menu.Item(3).rect, QRect(0, 26, widest, 21));
  // Item 3 starts at 26, three 21-pixel rows follow it, and 2 pixels are added at the bottom: 26 +
  // 63 + 2 = 91.
  EXPECT_EQ(menu.Size(), QSize(widest, 26 + 3 * 21 + 2));
  EXPECT_EQ(menu.Bounds(), QRect(QPoint(100, 100), menu.Size()));

  m.menu.SetRowHeight(30);
  // With 30-pixel rows, item 3 starts at 2 + 30 + 3 = 35.
  EXPECT_EQ(menu.Item(3).rect, QRect(0, 35, TextWidth(QStringLiteral("移除播放列表(D)")) + 30 + 40, 30));
  m.menu.SetItemText(4, QStringLiteral("一个长得多的菜单项文字"));
  // Renaming item 4 widens item 1 as well, because every item shares the widest width.
  EXPECT_EQ(menu.Item(1).rect.width(), TextWidth(QStringLiteral("一个长得多的菜单项文字")) + 30 + 40);
  // An index past the fifth item throws.
  EXPECT_THROW(menu.Item(6), std::out_of_range);
}

TEST(PopupMenu, NearTheBottomRightCornerOpensUpAndToTheLeft) {
  SampleMenu m;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize size = m.menu.Size();
  const QPoint corner = screen.bottomRight() - QPoint(10, 10);
  m.menu.Show(nullptr, corner.x(), corner.y());
  // Near the corner, the menu moves back by its size plus 4 in both directions, so it lies above
  // and to the left of the point and stays on screen.
  EXPECT_EQ(m.menu.Bounds().topLeft(), corner - QPoint(size.width() + 4, size.height() + 4));
  EXPECT_TRUE(screen.contains(m.menu.Bounds()));

  // At the left edge there is room to the right, so the menu moves only upwards.
  m.menu.Show(nullptr, screen.left() + 10, corner.y());
  EXPECT_EQ(m.menu.Bounds().topLeft(), QPoint(screen.left() + 10, corner.y() - size.height() - 4)) << "only upwards";
}

TEST(PopupMenu, ClickChoosesAnEnabledItemAndClosesTheMenu) {
  SampleMenu m;
  // Item 3 is disabled and item 2 is a separator, so both clicks are ignored.
  test::Click(m.window(), CentreOf(m.menu, 3));
  test::Click(m.window(), CentreOf(m.menu, 2));
  EXPECT_TRUE(m.chosen.empty()) << "disabled items and separators cannot be chosen";
  EXPECT_TRUE(m.menu.IsOpen());

  // Pressed records the item under the press, and the release over item 5 does not choose it.
  test::SendMouse(m.window(), QEvent::MouseButtonPress, CentreOf(m.menu, 4));
  EXPECT_EQ(m.menu.Pressed(), 4);
  test::SendMouse(m.window(), QEvent::MouseButtonRelease, CentreOf(m.menu, 5));
  EXPECT_TRUE(m.chosen.empty()) << "the release must be on the pressed item";

  test::Click(m.window(), CentreOf(m.menu, 4));
  EXPECT_THAT(m.chosen, ElementsAre(std::pair(kMenuItemChosen, 4)));
  EXPECT_FALSE(m.menu.IsOpen());
}

TEST(PopupMenu, ArrowsWrapOverEnabledItemsAndEnterChooses) {
  SampleMenu m;
  std::vector<int> hovers;
  // Tracing the keys: Down from no hover goes to 1. The next Down skips separator 2 and disabled 3
  // to reach 4, then goes to 5, then wraps to 1. Up wraps back to 5, and Left leaves 5 as it is.
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
    test::SendKey(m.window(), key);
    hovers.push_back(m.menu.Hover());
  }
  EXPECT_THAT(hovers, ElementsAre(1, 4, 5, 1, 5, 5)) << "skipping the separator and the disabled item";
  test::SendKey(m.window(), Qt::Key_Return);
  EXPECT_THAT(m.chosen, ElementsAre(std::pair(kMenuItemChosen, 5)));
}

TEST(PopupMenu, AcceleratorsChooseEnabledItemsOnly) {
  SampleMenu m;
  // The D accelerator belongs to the disabled item and X belongs to none, so neither chooses
  // anything. A then chooses item 5.
  test::SendKey(m.window(), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
  test::SendKey(m.window(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_TRUE(m.chosen.empty());
  EXPECT_TRUE(m.menu.IsOpen());
  test::SendKey(m.window(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_THAT(m.chosen, ElementsAre(std::pair(kMenuItemChosen, 5)));
}

TEST(PopupMenu, ClosesOnFocusLossOnlyWhileNothingIsHovered) {
  SampleMenu m;
  // While an item is hovered, deactivation leaves the menu open. The Leave event clears the hover,
  // so the second deactivation closes it.
  test::SendMouse(m.window(), QEvent::MouseMove, CentreOf(m.menu, 1));
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&m.window(), &deactivate);
  EXPECT_TRUE(m.menu.IsOpen());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&m.window(), &leave);
  QCoreApplication::sendEvent(&m.window(), &deactivate);
  EXPECT_FALSE(m.menu.IsOpen());
}

TEST(PopupMenu, SubmenuOpensAfterTwentyTicksOrAtOnceOnClick) {
  test::EnsureApplication();
  PopupMenu submenu;
  submenu.AddItem(QStringLiteral("列表循环"));
  submenu.AddItem(QStringLiteral("单曲循环"));
  submenu.SetItemChecked(2, true);
  Chosen fromSubmenu;
  submenu.SetOwner([&](int message, int item) { fromSubmenu.emplace_back(message, item); });
  PopupMenu menu;
  menu.AddItem(QStringLiteral("播放选中"), 'P');
  const int modes = menu.AddItem(QStringLiteral("播放模式"), 0, {}, kMenuNormal, &submenu);
  Chosen fromMenu;
  menu.SetOwner([&](int message, int item) { fromMenu.emplace_back(message, item); });
  menu.Show(nullptr, 50, 60);

  test::SendMouse(*menu.Window(), QEvent::MouseMove, CentreOf(menu, modes));
  // The hover starts the delay, and each OnTimer call counts one tick.
  for (int tick = 0; tick < kSubmenuDelayTicks - 1; ++tick) menu.OnTimer();
  EXPECT_FALSE(submenu.IsOpen()) << "19 ticks are not enough";
  menu.OnTimer();
  ASSERT_TRUE(submenu.IsOpen());
  // The submenu opens against the parent's right edge, level with the hovered item: x is 50 plus
  // the width, y is 60 plus the item's y.
  EXPECT_EQ(submenu.Bounds().topLeft(), QPoint(50 + menu.Size().width(), 60 + menu.Item(modes).rect.y()));

  test::SendMouse(*menu.Window(), QEvent::MouseMove, CentreOf(menu, 1));
  EXPECT_FALSE(submenu.IsOpen()) << "hovering another item closes the submenu";
  test::Click(*menu.Window(), CentreOf(menu, modes));
  ASSERT_TRUE(submenu.IsOpen()) << "a click opens it at once";
  EXPECT_TRUE(menu.IsOpen());

  // The choice is reported only to the submenu's owner, and both menus close.
  test::Click(*submenu.Window(), CentreOf(submenu, 2));
  EXPECT_THAT(fromSubmenu, ElementsAre(std::pair(kMenuItemChosen, 2)));
  EXPECT_TRUE(fromMenu.empty());
  EXPECT_FALSE(submenu.IsOpen());
  EXPECT_FALSE(menu.IsOpen()) << "choosing closes the parents too";
}

}  // namespace
}  // namespace tavio
