/*
 * Tests PngControl, which draws a window's child widgets from pictures and colours stored in
 * "PngControl_*" dynamic properties once Attach is called on the window. PictureWindow builds a
 * 120 × 60 window with a translucent background picture, a button with normal and hover pictures,
 * and a text box with a background colour. It renders through PngControl::Paint into an image and
 * reads single pixels from it. Enter, leave and mouse events sent to the button move its
 * "Comet_DrawState" property. A caret timer property on the window exists only while text boxes
 * are attached.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <memory>

#include "DialogTestSupport.h"
#include "ui/dialogs/PngControl.h"

namespace tavio {
namespace {

// Returns a solid ARGB image, 20 × 20 by default, the same size as the test button.
QImage Filled(QColor color, QSize size = {20, 20}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

struct PictureWindow {
  // The comma operator runs EnsureApplication before the QWidget is made, because this is the
  // first member initialiser to run.
  std::unique_ptr<QWidget> window = (test::EnsureApplication(), std::make_unique<QWidget>());
  QPushButton* button = new QPushButton(window.get());  // owned by the window
  QLineEdit* edit = new QLineEdit(window.get());
  // Members are destroyed in reverse order, so the control goes before the window it is attached
  // to.
  PngControl control;

  PictureWindow() {
    window->resize(120, 60);
    // The 12 × 6 picture is smaller than the window. A pixel at (5, 45), well outside it, still
    // has alpha 100, which shows the picture is stretched over the window.
    window->setProperty("PngControl_BackImage", Filled(QColor(0, 0, 0, 100), {12, 6}));
    button->setGeometry(10, 10, 20, 20);
    button->setProperty("PngControl_Type", int(kPngButton));
    button->setProperty("PngControl_NormalImage", Filled(Qt::red));
    button->setProperty("PngControl_OverlImage", Filled(Qt::green));
    edit->setGeometry(40, 10, 70, 20);
    edit->setProperty("PngControl_Type", int(kPngTextBox));
    edit->setProperty("PngControl_BackColor", 0xFF0000);  // stored: blue
    edit->setProperty("PngControl_BackAlpha", 255);
    control.Attach(*window);
  }
  QColor At(QPoint point) {
    // Each call paints a fresh image, so the pixel reflects the button's current state.
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    control.Paint(painter);
    painter.end();
    return image.pixelColor(point);
  }
  void Send(QWidget& target, QEvent::Type type) {
    // Enter and Leave carry no position, so they are sent as plain QEvents. Mouse events land at
    // (5, 5), inside the 20 × 20 button.
    if (type == QEvent::Enter || type == QEvent::Leave) {
      QEvent event(type);
      QCoreApplication::sendEvent(&target, &event);
    } else {
      test::SendMouse(target, type, QPointF(5, 5));
    }
  }
};

TEST(PngControl, ButtonsFollowThePointerWithTheirStatePictures) {
  PictureWindow w;
  // The point (20, 20) lies inside the button's rectangle, which spans 10 to 30.
  EXPECT_EQ(w.At({20, 20}), QColor(Qt::red));
  EXPECT_EQ(w.At({5, 45}).alpha(), 100) << "the background stretched over the window";
  struct Step {
    QEvent::Type event;
    int state;
    QColor shown;
  };
  // After the release the state goes back to hover, not normal, because the pointer has not left
  // the button.
  for (const Step& step : {Step{QEvent::Enter, kPngHover, Qt::green}, Step{QEvent::MouseButtonPress, kPngPressed, Qt::red},
                           Step{QEvent::MouseButtonRelease, kPngHover, Qt::green},
                           Step{QEvent::Leave, kPngNormal, Qt::red}}) {
    w.Send(*w.button, step.event);
    EXPECT_EQ(w.button->property("Comet_DrawState").toInt(), step.state);
    EXPECT_EQ(w.At({20, 20}), step.shown) << "a missing pressed picture falls back to the normal one";
  }
  // A disabled button with no disabled picture keeps showing its normal one.
  w.button->setEnabled(false);
  EXPECT_EQ(w.At({20, 20}), QColor(Qt::red)) << "no disabled picture either";
}

TEST(PngControl, TextBoxesAreFilledAndCaretTimerRunsOnlyWithThem) {
  PictureWindow w;
  // The point (60, 12) lies inside the text box, which spans 40 to 110 across and 10 to 30 down.
  // With alpha 255 its colour covers the background fully.
  EXPECT_EQ(w.At({60, 12}), QColor(Qt::blue));
  EXPECT_TRUE(w.window->property("PngControl_Time").toBool());
  w.control.Detach();
  // Detach removes the property altogether rather than setting it to false.
  EXPECT_FALSE(w.window->property("PngControl_Time").isValid());

  QWidget pictures;
  PngControl onlyPictures;
  onlyPictures.Attach(pictures);
  // A window with no text boxes never gets the timer property.
  EXPECT_FALSE(pictures.property("PngControl_Time").isValid());
}

}  // namespace
}  // namespace tavio
