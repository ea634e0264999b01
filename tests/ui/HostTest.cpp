/*
 * Exercises the layered host through a test window whose elements are SwatchElements. Each element
 * logs every message it and the owner receive as text such as "a 513" or "owner 513 a id 1", so
 * the tests compare the logged order. Element ids come from ElementRegistry and are positions
 * there. Simulated input drives the host's hit testing, hover, focus, pointer capture and caption
 * buttons. The window's composed pixels are checked for drawing, shadow, background and fade.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "UiTestSupport.h"
#include "support/PngBytes.h"
#include "ui/ElementRegistry.h"

namespace tavio {
namespace {

using test::EventLog;
using test::HostWindow;
using test::SwatchElement;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fills the whole image, so every pixel of the returned picture has the given colour.
QImage Solid(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TEST(ElementRegistry, IdsArePositionsAndRemovalRenumbersLaterElements) {
  HostWindow w;
  EventLog log;
  SwatchElement a(log, "a"), b(log, "b"), c(log, "c");
  const int idA = a.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  const int idB = b.Create(w.host(), {70, 100, 50, 50}, Qt::green);
  const int idC = c.Create(w.host(), {130, 100, 50, 50}, Qt::blue);
  // Each Create takes the next position, so elements made in a row get consecutive ids.
  EXPECT_EQ(idB, idA + 1);
  EXPECT_EQ(idC, idA + 2);
  EXPECT_EQ(ElementRegistry::Instance().At(idB).handler, &b);

  w.click({140, 120});  // c takes the focus
  ASSERT_EQ(w.host().FocusElement(), idC);
  // Removing b shifts c down one place. c takes b's old id and the host's focus id moves with it,
  // while a, which comes before b, keeps its id.
  b.Unregister();
  EXPECT_EQ(c.Id(), idB);
  EXPECT_EQ(ElementRegistry::Instance().At(idB).handler, &c);
  EXPECT_EQ(a.Id(), idA);
  EXPECT_EQ(w.host().FocusElement(), idB) << "the host's stored id follows the renumbering";
  // Count() + 1 is past the last position, so At throws instead of returning an element.
  EXPECT_THROW(ElementRegistry::Instance().At(ElementRegistry::Instance().Count() + 1), std::out_of_range);
}

TEST(LayeredHost, HitTestingPrefersLaterElementsAndSkipsDisabledAndHiddenOnes) {
  HostWindow w;
  EventLog log;
  SwatchElement lower(log, "lower"), upper(log, "upper");
  const int idLower = lower.Create(w.host(), {50, 100, 100, 100}, Qt::red);
  const int idUpper = upper.Create(w.host(), {100, 150, 100, 100}, Qt::blue);
  // (120, 170) lies in both rectangles; the element made later wins.
  EXPECT_EQ(w.host().ElementAt({120, 170}), idUpper);
  EXPECT_EQ(w.host().ElementAt({60, 110}), idLower);
  EXPECT_EQ(w.host().ElementAt({300, 400}), 0);

  // A disabled element drops out of hit testing, so the same point now finds the lower element and
  // the click reaches it alone.
  upper.SetDisabled(true);
  EXPECT_EQ(w.host().ElementAt({120, 170}), idLower);
  w.click({120, 170});
  EXPECT_THAT(log, ::testing::Contains("lower 514"));
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("upper 513")));

  upper.SetDisabled(false);
  upper.SetVisible(false);
  EXPECT_EQ(w.host().ElementAt({120, 170}), idLower);
}

TEST(LayeredHost, ClickIsPressAndReleaseOnTheSameElementAndOwnerHearsAfterTheElement) {
  HostWindow w;
  EventLog log;
  SwatchElement a(log, "a"), b(log, "b");
  const int idA = a.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  b.Create(w.host(), {100, 100, 50, 50}, Qt::green);

  // Pressed on a and released on b: since press and release fall on different elements, nobody
  // logs 514.
  w.press({20, 110});
  w.move({110, 110});
  w.release({110, 110});
  EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::HasSubstr("514"))));

  w.move({20, 110});
  log.clear();
  w.press({20, 110});
  w.release({25, 115});
  const std::string id = std::to_string(idA);
  // Each message reaches the element first and the owner right after it, tagged with the element's
  // name and id.
  EXPECT_THAT(log, ElementsAre("a 513", "owner 513 a id " + id, "a 514", "owner 514 a id " + id));
}

TEST(LayeredHost, HoverMovesWithLeaveBeforeEnterAndEndsWhenThePointerLeaves) {
  HostWindow w;
  EventLog log;
  SwatchElement a(log, "a"), b(log, "b");
  a.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  b.Create(w.host(), {100, 100, 50, 50}, Qt::green);
  w.move({20, 110});
  w.move({110, 110});
  w.leave();
  // Owner lines are dropped so only the elements' own order is compared. a's 675 comes before b's
  // first 512, and b gets 675 when the pointer leaves the window.
  std::vector<std::string> elementEvents;
  for (const std::string& line : log) {
    if (line.rfind("owner", 0) != 0) elementEvents.push_back(line);
  }
  EXPECT_THAT(elementEvents, ElementsAre("a 512", "a 675", "b 512", "b 675"));
  EXPECT_EQ(w.host().HoverElement(), 0);
}

TEST(LayeredHost, FocusFollowsClicksAndTabAndSpaceActivatesTheFocusedElement) {
  HostWindow w;
  EventLog log;
  SwatchElement a(log, "a"), skipped(log, "skipped"), c(log, "c");
  const int idA = a.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  // Made with focusable false, so Tab passes over it.
  skipped.Create(w.host(), {70, 100, 50, 50}, Qt::green, kButtonKind, /*focusable=*/false);
  const int idC = c.Create(w.host(), {130, 100, 50, 50}, Qt::blue);

  w.click({20, 110});
  EXPECT_EQ(w.host().FocusElement(), idA);
  EXPECT_THAT(log, ::testing::Contains("a 7"));
  EXPECT_THAT(log, ::testing::Contains("c 8")) << "every element hears that the focus moved";

  log.clear();
  // From a, the next focusable element in id order is c, because skipped cannot take the focus.
  w.key(Qt::Key_Tab);
  EXPECT_EQ(w.host().FocusElement(), idC) << "the non-focusable element is skipped";
  EXPECT_THAT(log, ::testing::Contains("c 7"));
  w.key(Qt::Key_Tab);
  EXPECT_EQ(w.host().FocusElement(), idA) << "Tab wraps to the first";

  log.clear();
  // Space and Return both activate a, each logging 810 for a and then for the owner.
  w.key(Qt::Key_Space);
  w.key(Qt::Key_Return);
  EXPECT_THAT(log, ElementsAre("a 810", "owner 810 a id " + std::to_string(idA), "a 810",
                               "owner 810 a id " + std::to_string(idA)));

  w.click({80, 110});
  EXPECT_EQ(w.host().FocusElement(), 0) << "a click does not give the focus to a non-focusable element";
}

TEST(LayeredHost, TabWithoutFocusableElementsLeavesTheFocusAlone) {
  HostWindow w;
  EventLog log;
  SwatchElement a(log, "a"), b(log, "b");
  a.Create(w.host(), {10, 100, 50, 50}, Qt::red, kButtonKind, false);
  b.Create(w.host(), {70, 100, 50, 50}, Qt::red, kButtonKind, false);
  // With no element able to take the focus, Tab neither sets the focus nor sends any message.
  w.key(Qt::Key_Tab);
  EXPECT_EQ(w.host().FocusElement(), 0);
  EXPECT_THAT(log, IsEmpty());
}

TEST(LayeredHost, WheelReachesOnlyAFocusedList) {
  HostWindow w;
  EventLog log;
  SwatchElement button(log, "button"), list(log, "list");
  button.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  list.Create(w.host(), {70, 100, 50, 50}, Qt::red, kListKind);
  w.click({20, 110});
  // The button has the focus, so a wheel over the list is not delivered to the list.
  w.wheel({80, 110}, -120);
  EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::HasSubstr("522"))));
  w.click({80, 110});
  // Once the list has the focus it gets the wheel, even with the pointer over the button.
  w.wheel({20, 110}, -120);
  EXPECT_THAT(log, ::testing::Contains("list 522"));
}

TEST(LayeredHost, DraggedSlidersAndListsKeepThePointerUntilTheRelease) {
  HostWindow w;
  EventLog log;
  SwatchElement slider(log, "slider"), button(log, "button");
  // kSliderKind makes the element keep the pointer while pressed.
  const std::string sliderId = std::to_string(slider.Create(w.host(), {10, 100, 100, 10}, Qt::red, kSliderKind));
  button.Create(w.host(), {10, 300, 100, 10}, Qt::red);
  w.move({20, 105});
  w.press({20, 105});
  log.clear();
  w.move({20, 305});  // over the button
  w.release({20, 305});
  EXPECT_THAT(log, ElementsAre("slider 512", "owner 512 slider id " + sliderId, "slider 675",
                               "owner 675 slider id " + sliderId))
      << "no click for anyone; the slider hears it was left only after the release";

  log.clear();
  // Unlike the slider, a button pressed and dragged off gets no move messages outside its bounds,
  // but still logs 675 at the end.
  w.press({20, 305});
  w.move({200, 400});
  w.release({200, 400});
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("button 512"))) << "a pressed button hears no moves outside it";
  EXPECT_THAT(log, ::testing::Contains("button 675"));
}

TEST(LayeredHost, CaptionButtonsSitRightToLeftInTheirOrder) {
  HostOptions options;
  options.captionFlags = 122;  // close, minimise, menu, skin, icon
  HostWindow w(options);
  const QRectF content = w.host().ContentRect();
  const auto& buttons = w.host().Captions().Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // Close is 39 pixels wide and the rest 28. They are laid from the content's right edge
  // leftwards, each 19 high at the content's top, and only four buttons are made.
  const std::pair<int, int> expected[] = {{kCloseButton, 39}, {kMinimiseButton, 28}, {kMenuButton, 28}, {kSkinButton, 28}};
  qreal right = content.right();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].flag, expected[i].first);
    EXPECT_EQ(buttons[i].rect, QRectF(right - expected[i].second, content.top(), expected[i].second, 19));
    right -= expected[i].second;
  }
  EXPECT_EQ(CaptionButtons::TooltipOf(kSkinButton, false), "界面");
}

TEST(LayeredHost, CaptionClicksReachTheOwnerAndTheCloseCanBeVetoed) {
  std::vector<std::pair<int, int>> heard;
  int closeAnswer = kCloseRequest;
  HostOptions options;
  options.captionFlags = 122;
  // The owner ignores background painting so heard records only caption messages, and it answers
  // the close request with closeAnswer.
  options.owner = [&](const HostEvent& e) {
    if (e.message == kPaintBackground) return 0;
    heard.emplace_back(e.message, e.argument);
    return e.message == kCloseRequest ? closeAnswer : 0;
  };
  HostWindow w(options);
  EventLog log;
  SwatchElement element(log, "element");
  element.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  w.window().show();
  // Finds a caption button's centre by flag, or (0, 0) if there is none.
  const auto centre = [&](int flag) {
    for (const CaptionButton& b : w.host().Captions().Buttons()) {
      if (b.flag == flag) return b.rect.center().toPoint();
    }
    return QPoint();
  };

  w.click(centre(kMenuButton));
  w.click(centre(kSkinButton));
  EXPECT_THAT(heard, ElementsAre(std::pair(kCaptionButtonClick, 16), std::pair(kCaptionButtonClick, 32)));

  heard.clear();
  w.press(centre(kCloseButton));
  w.move({100, 300});
  w.release({100, 300});
  EXPECT_THAT(heard, IsEmpty()) << "a press that leaves the button is no click";

  w.click(centre(kCloseButton));
  // A click on close first reports the caption click with argument 2, then sends kCloseRequest.
  // Answering kCloseRequest keeps the window and its elements.
  EXPECT_THAT(heard, ElementsAre(std::pair(kCaptionButtonClick, 2), std::pair(kCloseRequest, 0)));
  EXPECT_TRUE(w.window().isVisible()) << "the owner kept the window open";
  EXPECT_TRUE(element.IsRegistered());

  closeAnswer = 0;
  // Answering 0 lets the close go ahead: the window hides and the element is unregistered.
  w.click(centre(kCloseButton));
  EXPECT_FALSE(w.window().isVisible());
  EXPECT_FALSE(element.IsRegistered()) << "closing tells the elements, which leave the registry";
}

TEST(LayeredHost, TooltipsShowOverCaptionButtonsAndWhereTheElementWasWhenItGotOne) {
  HostWindow w;
  w.window().show();
  EventLog log;
  SwatchElement element(log, "element");
  element.Create(w.host(), {10, 100, 50, 50}, Qt::red);
  element.SetTooltip("上一曲");
  // Moves the element to x 200 after the tooltip was set; the tooltip area stays at the old
  // bounds.
  element.SetBounds(200, std::nullopt, std::nullopt, std::nullopt);
  const auto hoverFor = [&](QPoint pos) {
    // Sends a tooltip event at pos and returns the text Qt shows, or an empty string if none is
    // shown.
    QHelpEvent event(QEvent::ToolTip, pos, w.window().mapToGlobal(pos));
    QCoreApplication::sendEvent(&w.window(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hoverFor({20, 110}), "上一曲") << "the tool keeps the bounds it was made with";
  EXPECT_EQ(hoverFor(w.host().Captions().Buttons().front().rect.center().toPoint()), "关闭");
}

TEST(LayeredHost, PresentingALowerElementKeepsTheUpperOneOnTop) {
  HostWindow w;
  EventLog log;
  SwatchElement lower(log, "lower"), upper(log, "upper");
  lower.Create(w.host(), {50, 100, 100, 100}, Qt::red);
  upper.Create(w.host(), {100, 150, 100, 100}, Qt::blue);
  // After one full Compose, SetColor alone must bring the change to the window, with the overlap
  // still drawn in layer order.
  w.host().Compose();
  lower.SetColor(Qt::green);
  EXPECT_EQ(w.pixel(60, 110), qRgb(0, 255, 0));
  EXPECT_EQ(w.pixel(120, 170), qRgb(0, 0, 255)) << "the overlap still shows the upper element";
  upper.SetVisible(false);
  EXPECT_EQ(w.pixel(120, 170), qRgb(0, 255, 0)) << "hiding presents what lies below";
  // (180, 230) lies only in the upper element's rectangle, so once that element is hidden the
  // point must no longer show blue.
  EXPECT_NE(w.pixel(180, 230), qRgb(0, 0, 255));
}

TEST(LayeredHost, LayeredWindowHasShadowMarginAndTranslucentBackground) {
  HostOptions options;
  options.alpha = 128;
  options.backgroundColor = 0;  // black: the gradient runs from a light grey to black
  HostWindow w(options);
  EXPECT_TRUE(w.window().testAttribute(Qt::WA_TranslucentBackground));
  // A layered window keeps a 4-pixel shadow margin on every side: the content is 363 × 680 inside
  // the 371 × 688 window that the opaque case shows whole.
  EXPECT_EQ(w.host().ContentRect(), QRectF(4, 4, 363, 680));
  EXPECT_GT(qAlpha(w.pixel(0, 344)), 0) << "the shadow reaches the window's edge";
  EXPECT_LT(qAlpha(w.pixel(0, 344)), qAlpha(w.pixel(3, 344))) << "and darkens towards the content";
  EXPECT_NEAR(qAlpha(w.pixel(180, 344)), 128, 2) << "background layer at the window's opacity";
}

TEST(LayeredHost, AlphaOutsideTheRangeMakesAnOpaqueWindowWithoutShadow) {
  for (int alpha : {-1, 256}) {
    HostOptions options;
    options.alpha = alpha;
    HostWindow w(options);
    EXPECT_FALSE(w.host().IsLayered());
    EXPECT_FALSE(w.window().testAttribute(Qt::WA_TranslucentBackground));
    // Without layering the content is the whole 371 × 688 window and its pixels are fully opaque.
    EXPECT_EQ(w.host().ContentRect(), QRectF(0, 0, 371, 688));
    EXPECT_EQ(qAlpha(w.pixel(180, 344)), 255);
  }
}

TEST(LayeredHost, BackgroundGradientTextColourAndOwnerDecorations) {
  struct Case {
    std::uint32_t colorRef;
    QRgb text;
  } cases[] = {{0x000000, qRgb(255, 255, 255)}, {0xC06000, qRgb(255, 255, 255)}, {0xF0F0F0, qRgb(0, 0, 0)}};
  for (const Case& c : cases) {
    HostOptions options;
    options.backgroundColor = c.colorRef;
    HostWindow w(options);
    EXPECT_EQ(w.host().TextColor(), c.text) << std::hex << c.colorRef;
  }

  HostOptions options;
  options.owner = [](const HostEvent& e) {
    if (e.message == kPaintBackground) {
      EXPECT_EQ(e.contentWidth, 363);
      EXPECT_EQ(e.contentHeight, 680);
      // Canvas coordinates start at the content's corner, so the 50-pixel band covers window rows
      // 4 to 53 and row 40 is inside it.
      e.canvas->fillRect(QRect(0, 0, e.contentWidth, 50), Qt::magenta);
    }
    return 0;
  };
  HostWindow w(options);
  EXPECT_EQ(w.pixel(200, 40), qRgb(255, 0, 255)) << "band painted on the canvas shows at the content's top";
}

TEST(LayeredHost, PictureBackgroundModes) {
  QImage twoTone(200, 400, QImage::Format_ARGB32);
  twoTone.fill(Qt::red);
  QPainter(&twoTone).fillRect(100, 0, 100, 400, Qt::blue);
  // A 200 × 400 picture, red in its left half and blue in its right.
  const QByteArray png = test::PngData(twoTone);

  HostOptions onCanvas;
  onCanvas.backgroundPicture = png;
  HostWindow canvas(onCanvas);
  EXPECT_EQ(canvas.pixel(4 + 10, 4 + 50), qRgb(255, 0, 0)) << "picture at its own size at the content's corner";
  // Half red and half blue average to 255 / 2 = 127.5, shown as 127 in both red and blue.
  EXPECT_EQ(canvas.pixel(4 + 250, 4 + 500), qRgb(127, 0, 127)) << "beyond the picture: its average colour";

  HostOptions stretched;
  stretched.backgroundPicture = png;
  stretched.backgroundMode = BackgroundMode::kStretchPicture;
  HostWindow stretch(stretched);
  EXPECT_EQ(stretch.pixel(4 + 20, 4 + 600), qRgb(255, 0, 0));
  // Stretched over the 363-pixel content width, the colour boundary moves to about x 181, so
  // content x 20 is red and x 340 is blue.
  EXPECT_EQ(stretch.pixel(4 + 340, 4 + 600), qRgb(0, 0, 255));

  HostOptions broken;
  broken.backgroundPicture = "not a picture";
  broken.backgroundColor = 0x0000FF;  // red
  HostWindow fallback(broken);
  const QRgb corner = fallback.pixel(4 + 20, 4 + 670);
  EXPECT_GT(qRed(corner), qGreen(corner)) << "an undecodable picture gives the colour's gradient";
}

TEST(LayeredHost, NewBackgroundFadesInOverTheOldOne) {
  HostOptions options;
  options.backgroundPicture = test::PngData(Solid({400, 700}, Qt::black));
  HostWindow w(options);
  w.window().show();  // a hidden window takes a new background at once: nobody would see it fade
  ASSERT_EQ(w.pixel(100, 300), qRgb(0, 0, 0));

  w.host().SetBackground(test::PngData(Solid({400, 700}, Qt::white)), 0, true);
  EXPECT_EQ(w.pixel(100, 300), qRgb(0, 0, 0)) << "nothing changes before the first tick";
  std::vector<int> reds;
  for (int tick = 0; tick < 3; ++tick) {
    w.host().OnAnimationTick();
    reds.push_back(qRed(w.pixel(100, 300)));
  }
  // Each tick blends more of the white picture over the black one, so red rises in steps: between
  // 15 and 35 after one tick, under 120 after two, under 230 after three.
  EXPECT_THAT(reds, ElementsAre(::testing::AllOf(::testing::Gt(15), ::testing::Lt(35)), ::testing::Lt(120),
                                ::testing::Lt(230)));
  EXPECT_LT(reds[0], reds[1]);
  EXPECT_LT(reds[1], reds[2]);
  for (int tick = 3; tick < 11; ++tick) w.host().OnAnimationTick();
  EXPECT_EQ(w.pixel(100, 300), qRgb(255, 255, 255)) << "done after eleven ticks (about 0.3 s)";

  w.host().SetBackground(test::PngData(Solid({400, 700}, Qt::black)), 0, false);
  EXPECT_EQ(w.pixel(100, 300), qRgb(0, 0, 0)) << "without fade the change shows at once";
}

TEST(LayeredHost, MaximisedWindowFillsTheWorkAreaWithoutShadowOrBorder) {
  HostWindow w;
  w.window().show();
  const QRectF normalButton = w.host().Captions().Buttons().front().rect;
  w.host().ToggleMaximise();
  // Maximised, the window takes the screen's available geometry and the content fills it with no
  // shadow margin.
  EXPECT_EQ(w.window().geometry(), w.window().screen()->availableGeometry());
  EXPECT_EQ(w.host().ContentRect(), QRectF(QPointF(0, 0), QSizeF(w.window().size())));
  // In the maximised layout the close button moves up to y −2.
  EXPECT_EQ(w.host().Captions().Buttons().front().rect.top(), -2);
  w.host().ToggleMaximise();
  // Restoring gives back exactly the button rectangle of the normal layout.
  EXPECT_EQ(w.host().Captions().Buttons().front().rect, normalButton);
}

}  // namespace
}  // namespace tavio
