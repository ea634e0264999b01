// Docking the main window to a screen edge: the eight checks of one tick, and
// the timer that runs them only while docking is switched on.

#include "app/EdgeDocker.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>

#include "config/ConfigStore.h"
#include "support/EventWait.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

struct DockCase {
  const char* name;
  QRect screenArea;
  QPoint window;  // top-left of a 200 × 100 window
  QPoint pointer;
  QPoint expected;
};

// A 1000 × 800 screen and a peek of 5 pixels unless the case says otherwise.
const QRect kScreen(0, 0, 1000, 800);

class DockedPositionTest : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockedPositionTest, MovesTheWindowAsTheChecksSay) {
  const DockCase& c = GetParam();
  const DockScene scene{
      .window = QRect(c.window, QSize(200, 100)), .pointer = c.pointer, .screenArea = c.screenArea, .peekHeight = 5};
  EXPECT_EQ(DockedPosition(scene), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EightChecks, DockedPositionTest,
    ::testing::Values(
        // 1: past the top-left corner, back to (0, 1); the pointer inside keeps it there.
        DockCase{"PastTheTopLeftCorner", kScreen, {-10, -10}, {50, 50}, {0, 1}},
        // 2: past the top-right corner, back to (SW - Wd - 1, 5).
        DockCase{"PastTheTopRightCorner", kScreen, {850, -10}, {900, 50}, {799, 5}},
        // 3: the pointer at the top edge within the window's width brings it down to 0.
        DockCase{"ShownFromTheTop", kScreen, {300, -95}, {350, 1}, {300, 0}},
        DockCase{"TopEdgeBesideTheWindowLeavesItHidden", kScreen, {300, -95}, {600, 1}, {300, -95}},
        // 4: the pointer leaves a window at the top: it hides, the peek left visible.
        DockCase{"HiddenAtTheTop", kScreen, {300, 0}, {600, 400}, {300, -95}},
        DockCase{"PointerInsideKeepsItAtTheTop", kScreen, {300, 0}, {350, 50}, {300, 0}},
        // 5: the pointer at the left edge beside the window shows it at 5.
        DockCase{"ShownFromTheLeft", kScreen, {-197, 300}, {1, 350}, {5, 300}},
        // 6: the pointer leaves a window at the left edge: 3 pixels stay.
        DockCase{"HiddenAtTheLeft", kScreen, {0, 300}, {600, 350}, {-197, 300}},
        // 7: the pointer at the right edge beside the window shows it flush.
        DockCase{"ShownFromTheRight", kScreen, {997, 300}, {999, 350}, {800, 300}},
        // 8: the pointer leaves a window at the right edge: 3 pixels stay.
        DockCase{"HiddenAtTheRight", kScreen, {800, 300}, {100, 350}, {997, 300}},
        // No edge touched: the window stays where it is.
        DockCase{"InTheMiddleItStays", kScreen, {300, 300}, {0, 0}, {300, 300}},
        // The checks run in order on what the earlier ones left: corner 1 brings the window
        // to (0, 1), and check 6 then hides it at the left because the pointer is away.
        DockCase{"CornerThenHiddenAtTheLeft", kScreen, {-10, -10}, {600, 400}, {-197, 1}},
        // A panel takes the top 30 pixels: the top edge is the available area's.
        DockCase{"BelowATopPanel", QRect(0, 30, 1000, 770), {300, 30}, {600, 400}, {300, -65}},
        // A second screen to the right: its own left edge docks, not the desktop's.
        DockCase{"SecondScreenLeftEdge", QRect(1000, 0, 1280, 1024), {1000, 300}, {1600, 350}, {803, 300}},
        DockCase{"SecondScreenTopEdge", QRect(1000, 0, 1280, 1024), {1300, 0}, {1800, 500}, {1300, -95}},
        DockCase{"SecondScreenRightEdgeShown", QRect(1000, 0, 1280, 1024), {2277, 300}, {2279, 350}, {2080, 300}}),
    [](const ::testing::TestParamInfo<DockCase>& param) { return std::string(param.param.name); });

class EdgeDockerTest : public ::testing::Test {
 protected:
  void SetDocking(const char* on) { ASSERT_TRUE(settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合", on)); }

  bool applicationReady = (test::EnsureApplication(), true);
  test::TempDir run;
  bool configFolderMade = std::filesystem::create_directories(run.path() / "Bin" / "config");
  ConfigStore settings{RunDirectory(run.path())};
  QWidget window;
};

TEST_F(EdgeDockerTest, TheTimerRunsOnlyWhileDockingIsOnAndATickDocks) {
  window.setWindowFlag(Qt::FramelessWindowHint);  // as the skinned main window
  window.setGeometry(100, 0, 200, 100);
  window.show();
  EdgeDocker docker(window, settings);
  docker.Follow();
  EXPECT_FALSE(docker.Running()) << "nothing stored: docking is off";

  SetDocking("真");
  settings.WriteSetting(kConfigIni, "靠边自动粘合", "粘合像素", "7");
  docker.Follow();
  ASSERT_TRUE(docker.Running());
  const QRect area = window.screen()->availableGeometry();
  QCursor::setPos(area.bottomRight() - QPoint(5, 5));  // away from the window
  window.move(area.left() + 100, area.top());
  EXPECT_TRUE(test::ProcessEventsUntil([&] { return window.frameGeometry().top() == area.top() + 7 - 100; }))
      << "hidden upwards with 7 pixels left visible, top now " << window.frameGeometry().top();

  // Switched off elsewhere: the next tick reads it and stops.
  SetDocking("假");
  EXPECT_TRUE(test::ProcessEventsUntil([&] { return !docker.Running(); }));
}

}  // namespace
}  // namespace tavio
