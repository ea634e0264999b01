// The volume button's popup: its slide on timers, closing when it loses
// activation, and its drawn playback-volume slider.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "app/VolumePopup.h"
#include "app/VolumePopupSlide.h"
#include "app/VolumeStrip.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"
#include "support/ViewScreenshots.h"
#include "ui/dialogs/DialogTestSupport.h"

namespace tavio {
namespace {

// Records each step's wait and the top after it: four 10 ms steps drop from 100 to 230 (by 30, 30,
// 30, 40), three 20 ms steps rise by 9 to 203, and a last 20 ms step lands at 355.
TEST(VolumePopupSlide, DropsBouncesAndSettlesAboveTheVolumeButton) {
  VolumePopupSlide slide;
  EXPECT_EQ(slide.Top(), 100);
  std::vector<std::pair<int, int>> steps;  // wait before the step, top after it
  while (!slide.Finished()) {
    const int wait = slide.IntervalMs();
    slide.Step();
    steps.emplace_back(wait, slide.Top());
  }
  const std::vector<std::pair<int, int>> expected{{10, 130}, {10, 160}, {10, 190}, {10, 230},
                                                  {20, 221}, {20, 212}, {20, 203}, {20, 355}};
  EXPECT_EQ(steps, expected);
}

// Each notch moves the volume by 5 and the result is clamped to 0..100: 98 + 5 gives 100, and 3 -
// 5 gives 0.
TEST(VolumeStrip, WheelStepsByFivePerNotch) {
  EXPECT_EQ(SteppedVolume(50, 1), 55);
  EXPECT_EQ(SteppedVolume(50, -2), 40);
  EXPECT_EQ(SteppedVolume(98, 1), 100);
  EXPECT_EQ(SteppedVolume(3, -1), 0);
}

class VolumePopupTest : public ::testing::Test {
 protected:
  VolumePopupTest() {
    config.SeedDefaultSettings();  // "音量" 80
    mainWindow.setWindowFlag(Qt::FramelessWindowHint);  // as the player's
    // The main window's top-left corner (300, 200) is what the popup positions below are measured
    // from.
    mainWindow.setGeometry(300, 200, 371, 688);
    mainWindow.show();
  }
  // Starts the popup at the stored volume and records every report as a (volume, dragging) pair.
  QPointer<VolumePopup> Open() {
    return VolumePopup::OpenVolumePopup(mainWindow, config.ReadIntSetting(kConfigIni, "全局配置", "音量"), resources,
                                        [this](int volume, bool dragging) { volumes.push_back({volume, dragging}); });
  }
  // Pumps events in 5 ms slices until the slide ends or 5 s pass.
  static void WaitForSlide(const VolumePopup& popup) {
    QElapsedTimer clock;
    clock.start();
    while (popup.Sliding() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Members initialise in declaration order, so this comma expression creates the application
  // before mainWindow is built.
  bool applicationReady = (test::EnsureApplication(), true);  // before any widget
  test::TempDir dir;
  ConfigStore config{RunDirectory(dir.path())};
  ResourcePack resources = test::BuiltResourcePack(dir.path());
  QWidget mainWindow;
  std::vector<std::pair<int, bool>> volumes;  // reported: volume, dragging
};

TEST_F(VolumePopupTest, SlidesIntoPlaceOnTimersAndClosesWhenLeft) {
  QPointer<VolumePopup> popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->size(), QSize(176, 60));
  // 16 pixels left of the main window and 100 below its top, the slide's first top.
  EXPECT_EQ(popup->pos(), QPoint(300 - 16, 200 + 100));
  EXPECT_TRUE(popup->Sliding()) << "opening returns before the slide ends";
  WaitForSlide(*popup);
  EXPECT_EQ(popup->pos(), QPoint(300 - 16, 200 + 355));
  EXPECT_EQ(popup->Strip().Volume(), 80);

  QEvent deactivate(QEvent::WindowDeactivate);
  // Sent directly instead of moving focus; after Drain the QPointer must be null.
  QCoreApplication::sendEvent(popup.data(), &deactivate);
  test::Drain();
  EXPECT_FALSE(popup) << "destroyed once it lost activation";
}

// Each step reaches the volume's owner; the end of a drag comes again, not
// dragging, so the owner writes the last value at once.
TEST_F(VolumePopupTest, DraggingTheSliderReportsEachStepAndTheEnd) {
  QPointer<VolumePopup> popup = Open();
  VolumeStrip& strip = popup->Strip();
  const QRectF track = strip.Track();
  // Maps a fraction of the track's width to a point on its centre line, so 0.5 gives 50 and 0.25
  // gives 25 on the 0..100 scale.
  const auto at = [&](double fraction) { return QPointF(track.left() + track.width() * fraction, track.center().y()); };
  test::SendMouse(strip, QEvent::MouseButtonPress, at(0.5));
  QMouseEvent move(QEvent::MouseMove, at(0.25), strip.mapToGlobal(at(0.25)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&strip, &move);
  test::SendMouse(strip, QEvent::MouseButtonRelease, at(0.25));
  using Steps = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(volumes, (Steps{{50, true}, {25, true}, {25, false}}));
  EXPECT_EQ(strip.Volume(), 25);

  // Wheel notches, and half notches that add up.
  for (int delta : {120, 120, -360, 60, 60}) {
    QWheelEvent wheel(at(0.5), strip.mapToGlobal(at(0.5)), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&strip, &wheel);
  }
  EXPECT_EQ(volumes, (Steps{{50, true}, {25, true}, {25, false}, {30, false}, {35, false}, {20, false}, {25, false}}));
  popup->close();
  test::Drain();
}

TEST_F(VolumePopupTest, Screenshot) {
  // Written before Open, which reads the volume from the config, so the strip shows 64.
  config.WriteSetting(kConfigIni, "全局配置", "音量", "64");
  QPointer<VolumePopup> popup = Open();
  WaitForSlide(*popup);
  const QImage shot = popup->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(test::SaveViewScreenshot(shot, "volume-popup.png"));
  popup->close();
  test::Drain();
}

}  // namespace
}  // namespace tavio
