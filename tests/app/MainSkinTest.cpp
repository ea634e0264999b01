/*
 * Dresses a bare QWidget with MainSkin from a temporary run directory that holds seeded settings,
 * a generated background picture and an icon. Checks the window's geometry, frame, layering and
 * caption buttons; the bands painted darker over the background; dragging by the top band; and the
 * absence of resize edges. Dress builds a fresh window and skin for each test, with a host
 * callback that paints the bands when asked to paint the background. TearDown destroys the skin
 * before the window it dresses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <optional>

#include "app/MainSkin.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"

namespace tavio {
namespace {

// A dusk-coloured picture with soft lights, standing in for the user's background.
QImage BackgroundPicture() {
  QImage image(1280, 800, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 800);
  sky.setColorAt(0, QColor(40, 52, 110));
  sky.setColorAt(1, QColor(150, 70, 90));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  // Three lights whose alpha fades to 0 at the rim brighten parts of the sky without hard edges.
  for (const auto& [x, y, r] : {std::tuple{90, 160, 120}, {300, 520, 180}, {220, 330, 60}}) {
    QRadialGradient light(x, y, r);
    light.setColorAt(0, QColor(255, 210, 170, 120));
    light.setColorAt(1, QColor(255, 210, 170, 0));
    painter.setBrush(light);
    painter.drawEllipse(QPoint(x, y), r, r);
  }
  return image;
}

QImage AppIcon() {
  // A 32 × 32 orange disc with a white centre, written as PNG bytes under the name 图标.ico.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(255, 140, 40));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(2, 2, 28, 28);
  painter.setBrush(Qt::white);
  painter.drawEllipse(12, 12, 8, 8);
  return image;
}

class MainSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApplication();
    settings.SeedDefaultSettings();
    run.write("Bin/Res/skin.png", test::PngBytes(BackgroundPicture()));
    run.write("图标.ico", test::PngBytes(AppIcon()));
  }
  void TearDown() override {
    // The skin goes before the window it was built on.
    skin.reset();
    window.reset();
  }
  MainSkin& Dress() {
    window.emplace();
    window->setWindowTitle("Tavio 2014");
    // The callback paints the bands only for a background paint that comes with a canvas, and
    // answers 0 to every event.
    skin.emplace(*window, settings, resources, [this](const HostEvent& event) {
      if (event.message == kPaintBackground && event.canvas) {
        PaintMainWindowBands(*event.canvas, event.contentWidth, event.contentHeight, settings);
      }
      return 0;
    });
    skin->Host().SetBackground(QByteArray::fromStdString(run.read("Bin/Res/skin.png")), 0, false);
    return *skin;
  }
  void Mouse(QEvent::Type type, QPoint pos) {
    // A move has no button; a press has the left button as both cause and held button; a release
    // names it as the cause with none held.
    QMouseEvent event(type, pos, window->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&*window, &event);
  }

  test::TempDir run;
  ConfigStore settings{RunDirectory(run.path())};
  ResourcePack resources{RunDirectory(run.path())};
  std::optional<QWidget> window;
  std::optional<MainSkin> skin;
};

TEST_F(MainSkinTest, DressesTheWindowWithTheSettingsOfTheRunDirectory) {
  MainSkin& dressed = Dress();
  EXPECT_EQ(window->geometry(), QRect(100, 100, 371, 688));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(dressed.Host().IsLayered()) << "opacity 250 from Aero.ini";
  // A 4-pixel border on every side: 371 - 8 = 363 and 688 - 8 = 680.
  EXPECT_EQ(dressed.Host().ContentRect(), QRectF(4, 4, 363, 680));
  std::vector<int> buttons;
  for (const CaptionButton& button : dressed.Host().Captions().Buttons()) buttons.push_back(button.flag);
  EXPECT_THAT(buttons, ::testing::ElementsAre(kCloseButton, kMinimiseButton, kMenuButton, kSkinButton));

  // The black bands darken the picture at the top and bottom, not in the middle.
  const QImage& shown = dressed.Host().Composition();
  // The composition may be at the screen's device pixel ratio, so logical points are scaled before
  // pixels are read.
  const qreal dpr = shown.devicePixelRatio();
  const auto luma = [&](int x, int y) { return qGray(shown.pixel(int(x * dpr), int(y * dpr))); };
  // Rows 40 and 670 must be at least 20 grey levels darker than rows 300 and 500 at the same x.
  EXPECT_LT(luma(200, 40), luma(200, 300) - 20);
  EXPECT_LT(luma(200, 670), luma(200, 500) - 20);
}

TEST_F(MainSkinTest, OpacityOutsideTheRangeGivesAnOpaqueWindow) {
  // An opacity of -1 is below the range, so the window is drawn opaque and not layered.
  settings.WriteIntSetting(kAeroIni, "窗口Aero", "透明度", -1);
  EXPECT_FALSE(Dress().Host().IsLayered());
}

TEST_F(MainSkinTest, TheTopBandDragsTheWindowAndTheEdgesDoNotResize) {
  Dress();
  window->show();
  const QPoint start = window->pos();
  // Press at y 12 in the top band, move by (40, 30), then release: the window must move by the
  // same offset.
  Mouse(QEvent::MouseButtonPress, {150, 12});
  Mouse(QEvent::MouseMove, {190, 42});
  Mouse(QEvent::MouseButtonRelease, {190, 42});
  EXPECT_EQ(window->pos(), start + QPoint(40, 30));

  // x 5 lies on the left border, where a resizable window would show a horizontal resize cursor.
  Mouse(QEvent::MouseMove, {5, 300});
  EXPECT_NE(window->cursor().shape(), Qt::SizeHorCursor) << "the main window is not resizable";
}

}  // namespace
}  // namespace tavio
