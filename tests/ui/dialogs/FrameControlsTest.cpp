/*
 * Checks two frame controls attached to a 200 × 100 skin frame. The first is how a text button
 * picks its mnemonic from its text. The second is which picture an image button paints as
 * synthetic mouse input moves it through its states.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <memory>

#include "DialogTestSupport.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

QImage Filled(QColor color) {
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// Paints the control alone onto a transparent image of the window's size and reads one pixel, so
// only the control's own drawing is checked.
QColor PaintedAt(const FrameControl& control, QPoint at) {
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  control.Paint(painter);
  painter.end();
  return image.pixelColor(at);
}

struct Frame {
  std::unique_ptr<QWidget> window = (test::EnsureApplication(), std::make_unique<QWidget>());
  SkinFrame frame;
  Frame() {
    window->resize(200, 100);
    FrameOptions options;
    options.flags = kFrameTitle | kFrameClose;
    frame.Attach(*window, options);
  }
};

TEST(FrameTextButton, MnemonicIsTheLetterAfterASingleAmpersand) {
  Frame f;
  FrameTextButton button;
  struct Case {
    const char* text;
    QChar mnemonic;
  };
  // Only the letter after a single ampersand counts, upper-cased; a doubled ampersand, no
  // ampersand or one at the very end gives no mnemonic.
  for (const Case& c : {Case{"是(&Y)", QChar('Y')}, Case{"&retry", QChar('R')}, Case{"A && B", QChar()},
                        Case{"确认", QChar()}, Case{"end&", QChar()}}) {
    button.Create(f.frame, {0, 0, 70, 24}, QString::fromUtf8(c.text));
    EXPECT_EQ(button.Mnemonic(), c.mnemonic) << c.text;
  }
}

TEST(FrameImageButton, ShowsThePictureOfItsStateFallingBackToNormal) {
  Frame f;
  FrameImageButton button;
  // Only the normal and hover pictures are given, so pressing falls back to the normal one.
  button.Create(f.frame, {40, 40, 20, 20}, Filled(Qt::red), Filled(Qt::green));
  const QPoint inside(50, 50);
  EXPECT_EQ(PaintedAt(button, inside), QColor(Qt::red));
  test::SendMouse(*f.window, QEvent::MouseMove, inside);
  EXPECT_EQ(PaintedAt(button, inside), QColor(Qt::green));
  test::SendMouse(*f.window, QEvent::MouseButtonPress, inside);
  EXPECT_EQ(PaintedAt(button, inside), QColor(Qt::red)) << "no pressed picture: the normal one";
  test::SendMouse(*f.window, QEvent::MouseButtonRelease, inside);
  // Moving off the button after the release returns it to normal.
  test::SendMouse(*f.window, QEvent::MouseMove, QPoint(150, 80));
  EXPECT_EQ(button.State(), kNormal);
}

}  // namespace
}  // namespace tavio
