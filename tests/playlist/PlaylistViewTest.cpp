#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/UiTestSupport.h"
#include "playlist/PlaylistView.h"

namespace tavio {
namespace {

using test::HostWindow;

constexpr QRectF kListBounds(62, 55, 301, 438);

// List colours as a settings file would hold them (stored 0x00BBGGRR values).
SettingReader ListColors() {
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
    list.Create(w.host(), kListBounds, icon,
                [this](const HostEvent& e) {
                  heard.push_back({e.message, list.SelectedRow(), list.PlayingRow()});
                  return 0;
                },
                ListColors());
  }
  void Fill(int rows) {
    for (int i = 1; i <= rows; ++i) {
      list.AddRow("歌曲 " + std::to_string(i), "03:45", "/music/" + std::to_string(i) + ".mp3");
    }
  }
  // A point inside the list at element coordinates.
  static QPoint At(int x, int y) { return QPoint(62 + x, 55 + y); }

  struct Heard {
    int message, selected, playing;
    bool operator==(const Heard&) const = default;
  };
  HostWindow w;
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
    list.Clear();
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

  list.Clear();
  Fill(3);
  list.ScrollTo(2);
  EXPECT_EQ(list.Scroll().offset, 0) << "content that fits does not scroll";
  EXPECT_EQ(list.ThumbToOffset(100), 0);
}

TEST_F(PlaylistViewTest, WheelScrollsOneRowPerNotchWithinTheContent) {
  Fill(100);
  w.click(At(100, 100));  // the list takes the focus, so the wheel reaches it
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 50);
  EXPECT_EQ(list.HoverRow(), 0);
  w.wheel(At(100, 100), 360);
  EXPECT_EQ(list.Scroll().offset, 0) << "clamped at the top";
  list.ScrollTo(99);
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 5000 - 438) << "a notch down at the end changes nothing";

  list.Clear();
  Fill(5);
  w.wheel(At(100, 100), -120);
  EXPECT_EQ(list.Scroll().offset, 0) << "no bar, no scrolling";
}

TEST_F(PlaylistViewTest, RowAtAndClicksBelowTheLastRow) {
  EXPECT_EQ(list.RowAt(10), 0) << "empty list";
  EXPECT_EQ(list.CellText("title", 1), "");
  Fill(20);
  EXPECT_EQ(list.RowAt(0), 1);
  EXPECT_EQ(list.RowAt(49), 1);
  EXPECT_EQ(list.RowAt(50), 2);
  list.ScrollTo(3);
  EXPECT_EQ(list.RowAt(10), 4);

  list.Clear();
  Fill(3);
  w.click(At(100, 400));
  EXPECT_EQ(list.SelectedRow(), 9) << "a click below the rows selects a number past the end";
  EXPECT_EQ(list.CellText("TITLE", 9), "");
  EXPECT_EQ(list.CellText("Path", 2), "/music/2.mp3");
  EXPECT_EQ(list.CellText("artist", 2), "");
}

TEST_F(PlaylistViewTest, ClicksMarkRowsBeforeTheOwnerHears) {
  Fill(20);
  w.doubleClick(At(100, 120));
  EXPECT_THAT(heard, ::testing::Contains(Heard{kLeftDoubleClick, 3, 3}));
  heard.clear();
  w.press(At(100, 20), Qt::RightButton);
  EXPECT_THAT(heard, ::testing::Contains(Heard{kRightPress, 1, 3}));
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

TEST_F(PlaylistViewTest, DeleteRowAndClearKeepTheMarksTheWayTheyAreDocumented) {
  Fill(10);
  list.SetPlayingRow(5);
  list.SetSelectedRow(7);
  list.DeleteRow(2);
  EXPECT_EQ(list.PlayingRow(), 5) << "marks are not renumbered";
  EXPECT_EQ(list.SelectedRow(), 0);
  EXPECT_EQ(list.CellText("title", 5), "歌曲 6");
  list.DeleteRow(5);
  EXPECT_EQ(list.PlayingRow(), 0);
  list.SetSelectedRow(3);
  list.SetPlayingRow(42);
  list.DeleteRow(42);
  EXPECT_EQ(list.RowCount(), 8) << "nothing outside 1..count is removed";
  EXPECT_EQ(list.SelectedRow(), 0);
  EXPECT_EQ(list.PlayingRow(), 0);

  list.SetHoverRow(1);
  list.SetSelectedRow(2);
  list.SetPlayingRow(3);
  list.Clear();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.HoverRow() + list.SelectedRow() + list.PlayingRow(), 0);
  EXPECT_FALSE(list.Scroll().visible);
}

TEST_F(PlaylistViewTest, RemovingRowsNeverLeavesTheListScrolledPastItsEnd) {
  Fill(100);
  list.ScrollTo(99);
  for (int i = 0; i < 95; ++i) list.DeleteRow(1);
  EXPECT_EQ(list.Scroll().offset, 0);
  EXPECT_EQ(list.RowAt(0), 1);
}

TEST_F(PlaylistViewTest, AddRowInsertsOnlyWithinTheList) {
  Fill(2);
  list.AddRow("first", "00:01", "a", 1, true);
  list.AddRow("last", "00:02", "b", 4, true);
  list.AddRow("nowhere", "00:03", "c", 9, true);
  list.AddRow("nowhere", "00:03", "c", 0, true);
  list.AddRow("appended", "00:04", "d", 1, false);
  std::vector<std::string> titles;
  for (int row = 1; row <= list.RowCount(); ++row) titles.push_back(list.CellText("title", row));
  EXPECT_THAT(titles, ::testing::ElementsAre("first", "歌曲 1", "歌曲 2", "last", "appended"));
}

TEST_F(PlaylistViewTest, PaintsMarksInOrderWithThePlayingMarkOnTop) {
  Fill(20);
  list.Repaint(true);
  const auto pixel = [&](int x, int y) { return w.pixel(62 + x, 55 + y); };
  const QRgb unmarked = pixel(200, 3);
  list.SetHoverRow(1);
  list.SetSelectedRow(2);
  list.SetPlayingRow(2);
  list.SetSelectedRow(3);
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

}  // namespace
}  // namespace tavio
