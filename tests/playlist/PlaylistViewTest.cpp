/*
 * Drives a PlaylistView inside a host window and checks its scrolling, hit testing, mouse handling
 * and painting against a Playlist whose changes it follows. The list sits at (62, 55) and is 301
 * by 438 pixels, and rows are 50 pixels tall. Each test reads back the view's scroll metrics, the
 * playlist's marks or pixels of the window. Every message the view passes to its owner is logged
 * together with the selected and playing rows at that moment, which shows that the marks are set
 * before the owner hears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <string>

#include "playlist/PlaylistView.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

using test::HostWindow;

constexpr QRectF kListBounds(62, 55, 301, 438);

// List colours as a settings file would hold them (stored 0x00BBGGRR values).
SettingReader ListColors() {
  // Keys not in the table read as 0. Read as 0x00BBGGRR, 0xFF0000 is pure blue and 0x00FF00 pure
  // green, the colours the paint test looks for on the playing and selected rows.
  static const std::map<std::string, int, std::less<>> colors = {
      {"列表框选中颜色", 0x00FF00}, {"播放中颜色", 0xFF0000}, {"序号颜色", 0xFFFFFF},
      {"歌曲颜色", 0xFFFFFF},      {"时间颜色", 0xFFFFFF},   {"滚动条未激活颜色", 0x0000FF}};
  return [](std::string_view, std::string_view key) {
    const auto it = colors.find(key);
    return it == colors.end() ? 0 : it->second;
  };
}

class PlaylistViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage icon(27, 27, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    // The yellow 27-pixel icon is what the paint test finds on the playing row in place of its
    // number.
    list.Create(w.host(), rows, kListBounds, icon,
                [this](const HostEvent& e) {
                  heard.push_back({e.message, rows.SelectedRow(), rows.PlayingRow()});
                  return 0;
                },
                ListColors());
  }
  void Fill(int count) {
    for (int i = 1; i <= count; ++i) {
      rows.Append({"歌曲 " + std::to_string(i), "03:45", "/music/" + std::to_string(i) + ".mp3"});
    }
  }
  // A point inside the list at element coordinates.
  static QPoint At(int x, int y) { return QPoint(62 + x, 55 + y); }

  struct Heard {
    int message, selected, playing;
    bool operator==(const Heard&) const = default;
  };
  HostWindow w;
  Playlist rows;
  PlaylistView list;
  std::vector<Heard> heard;
};

TEST_F(PlaylistViewTest, ScrollMetricsFollowTheRowCount) {
  struct Case {
    int rows;
    bool visible;
    int thumb;
  } cases[] = {{8, false, 0}, {9, true, 426}, {100, true, 38}, {1000, true, 15}};
  for (const Case& c : cases) {
    rows.Clear();
    Fill(c.rows);
    EXPECT_EQ(list.Scroll().contentHeight, c.rows * 50);
    EXPECT_EQ(list.Scroll().visible, c.visible) << c.rows << " rows";
    if (c.visible) {
      EXPECT_EQ(list.Scroll().thumbHeight, c.thumb) << c.rows << " rows";
    }
  }
  EXPECT_EQ(list.Scroll().contentWidth, 291);
}

TEST_F(PlaylistViewTest, ThumbAndOffsetConvertBothWays) {
  Fill(100);
  // ScrollTo takes a row number, so 10 gives offset 500. Anything past the last page is clamped to
  // 5000 − 438 = 4562, where the 38-pixel thumb has used its full 400 pixels of travel.
  list.ScrollTo(1000);
  EXPECT_EQ(list.Scroll().offset, 5000 - 438) << "clamped to the end";
  EXPECT_EQ(list.Scroll().thumbPos, 438 - 38);
  list.ScrollTo(-3);
  EXPECT_EQ(list.Scroll().offset, 0);
  list.ScrollTo(10);
  EXPECT_EQ(list.Scroll().offset, 500);
  EXPECT_EQ(list.Scroll().thumbPos, 44) << "ceiling of 500 × 400 / 4562";
  EXPECT_EQ(list.ThumbToOffset(400), 4562);
  EXPECT_EQ(list.OffsetToThumb(0), 0);

  rows.Clear();
  Fill(3);
  list.ScrollTo(2);
  EXPECT_EQ(list.Scroll().offset, 0) << "content that fits does not scroll";
  EXPECT_EQ(list.ThumbToOffset(100), 0);
}

TEST_F(PlaylistViewTest, WheelScrollsOneRowPerNotchWithinTheContent) {
  Fill(100);
  w.click(At(100, 100));  // the list takes the focus, so the wheel reaches it
  // One notch of −120 moves down one 50-pixel row.
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 50);
  EXPECT_EQ(list.HoverRow(), 0);
  w.wheel(At(100, 100), 360);
  EXPECT_EQ(list.Scroll().offset, 0) << "clamped at the top";
  list.ScrollTo(99);
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 5000 - 438) << "a notch down at the end changes nothing";

  rows.Clear();
  Fill(5);
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 0) << "no bar, no scrolling";
}

TEST_F(PlaylistViewTest, RowAtAndClicksBelowTheLastRow) {
  EXPECT_EQ(list.RowAt(10), 0) << "empty list";
  Fill(20);
  EXPECT_EQ(list.RowAt(0), 1);
  EXPECT_EQ(list.RowAt(49), 1);
  EXPECT_EQ(list.RowAt(50), 2);
  list.ScrollTo(3);
  // RowAt takes a y within the list: with 3 rows scrolled off (offset 150), y 10 is content y 160
  // and falls in row 4.
  EXPECT_EQ(list.RowAt(10), 4);

  rows.Clear();
  Fill(3);
  // y 400 gives row 9 (400 / 50 + 1), which becomes the selection although only 3 rows exist.
  w.click(At(100, 400));
  EXPECT_EQ(rows.SelectedRow(), 9) << "a click below the rows selects a number past the end";
}

// A double click selects its row for the owner, which asks for it to play;
// the playing mark is playback's to set.
TEST_F(PlaylistViewTest, ClicksSelectRowsBeforeTheOwnerHears) {
  Fill(20);
  w.doubleClick(At(100, 120));
  EXPECT_THAT(heard, ::testing::Contains(Heard{kLeftDoubleClick, 3, 0}));
  heard.clear();
  w.press(At(100, 20), Qt::RightButton);
  EXPECT_THAT(heard, ::testing::Contains(Heard{kRightPress, 1, 0}));
  w.release(At(100, 20), Qt::RightButton);

  w.move(At(100, 175));
  w.move(At(100, 180));
  EXPECT_EQ(list.HoverRow(), 4);
  w.leave();
  EXPECT_EQ(list.HoverRow(), 0);
  EXPECT_EQ(list.State(), kNormal);
}

TEST_F(PlaylistViewTest, DraggingTheThumbScrollsWithoutTellingTheOwner) {
  Fill(100);
  w.move(At(295, 10));
  w.press(At(295, 10));
  EXPECT_EQ(list.State(), kPressed);
  EXPECT_EQ(list.Scroll().thumbPos, 0);
  heard.clear();
  // The press landed on the thumb at the top of the bar; moving down drags it to 200, and the
  // offset follows through ThumbToOffset with no mouse-move message reaching the owner.
  w.move(At(295, 219));
  EXPECT_EQ(list.Scroll().thumbPos, 200);
  EXPECT_EQ(list.Scroll().offset, list.ThumbToOffset(200));
  EXPECT_THAT(heard, ::testing::Not(::testing::Contains(::testing::Field(&Heard::message, kMouseMove))));
  w.move(At(200, 600));
  EXPECT_EQ(list.Scroll().offset, 5000 - 438) << "the drag goes on outside the list, down to the end";
  EXPECT_EQ(list.State(), kPressed);
  w.release(At(200, 600));
  EXPECT_EQ(list.State(), kNormal) << "released outside: the pointer has left the list";
}

TEST_F(PlaylistViewTest, ClearingTheRowsClearsTheHoverMarkAndTheBar) {
  Fill(10);
  list.SetHoverRow(1);
  rows.Clear();
  EXPECT_EQ(list.HoverRow(), 0);
  EXPECT_FALSE(list.Scroll().visible);
}

TEST_F(PlaylistViewTest, RemovingRowsNeverLeavesTheListScrolledPastItsEnd) {
  Fill(100);
  list.ScrollTo(99);
  // 95 removals leave 5 rows, 250 pixels, which fit, so the offset must fall back to 0 with row 1
  // at the top.
  for (int i = 0; i < 95; ++i) rows.Remove(1);
  EXPECT_EQ(list.Scroll().offset, 0);
  EXPECT_EQ(list.RowAt(0), 1);
}

TEST_F(PlaylistViewTest, PaintsMarksInOrderWithThePlayingMarkOnTop) {
  Fill(20);
  list.Repaint(true);
  const auto pixel = [&](int x, int y) { return w.pixel(62 + x, 55 + y); };
  const QRgb unmarked = pixel(200, 3);
  list.SetHoverRow(1);
  rows.Select(2);
  rows.SetPlayingRow(2);
  // Row 2 ends up playing but no longer selected, and row 3 selected, so y 3, 53 and 103 sample
  // the hover, playing and selected rows.
  rows.Select(3);
  list.Repaint(true);
  EXPECT_GT(qRed(pixel(200, 3)), qRed(unmarked)) << "hover: translucent red";
  EXPECT_LT(qGreen(pixel(200, 3)), qGreen(unmarked) - 40);
  const QRgb playing = pixel(200, 53);
  EXPECT_GT(qBlue(playing), qRed(playing) + 100) << "playing colour";
  const QRgb icon = pixel(25, 75);
  EXPECT_TRUE(qRed(icon) > 250 && qGreen(icon) > 250 && qBlue(icon) < 5) << "the playing picture, not the number";
  const QRgb selected = pixel(200, 103);
  EXPECT_GT(qGreen(selected), qRed(selected) + 100) << "selected colour";
  EXPECT_GT(qBlue(pixel(296, 10)), 60) << "the thumb in its normal colour";
}

// Whoever edits the playlist leaves the drawing to the view: one repaint on
// the next turn of the event loop shows every change made before it.
TEST_F(PlaylistViewTest, ChangesOfThePlaylistAreDrawnOnTheNextTurn) {
  Fill(3);
  list.Repaint(true);
  const auto pixel = [&](int x, int y) { return w.pixel(62 + x, 55 + y); };
  const QRgb unmarked = pixel(200, 53);
  rows.SetPlayingRow(2);
  // Changing a mark only schedules a repaint, so the pixel changes after processEvents.
  EXPECT_EQ(pixel(200, 53), unmarked) << "not drawn yet";
  QCoreApplication::processEvents();
  EXPECT_NE(pixel(200, 53), unmarked) << "the playing mark, drawn";
  rows.Remove(2);
  // Removing row 2 takes the playing mark with it; the old row 3 moves up to y 53 and is drawn
  // unmarked.
  rows.Append({"new", "00:01", "/new.mp3"});
  QCoreApplication::processEvents();
  EXPECT_EQ(pixel(200, 53), unmarked) << "the mark went with its row";
}

}  // namespace
}  // namespace tavio
