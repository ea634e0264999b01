/*
 * Tests SkinFrame, which attaches to a plain QWidget and draws and runs its frame. It lays out
 * caption buttons from the top-right corner, bounds the title, handles sizing borders and blends a
 * picture into a theme colour. It also makes layered translucency, fades in and out, and numbers
 * child controls by creation order. FramedWindow attaches a frame and records each FrameEvent
 * through the options' handler, so tests send events to the window and compare what was reported.
 * Rendered paints the frame alone for pixel checks, and FrameCaptions is also driven directly
 * through SetState and Tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPainter>
#include <memory>
#include <vector>

#include "DialogTestSupport.h"
#include "support/PngBytes.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

// Every caption button flag, without the icon, title or layered flags.
constexpr int kAllButtons = kFrameClose | kFrameMaximise | kFrameMinimise | kFrameMenu | kFrameSkin | kFrameHelp |
                            kFrameSettings;

// A dialog window with a frame attached; events go through the window.
struct FramedWindow {
  std::unique_ptr<QWidget> window;
  SkinFrame frame;
  std::vector<std::pair<int, int>> events;

  explicit FramedWindow(FrameOptions options, QSize size = {400, 300}, Qt::WindowFlags flags = Qt::Window) {
    test::EnsureApplication();
    window = std::make_unique<QWidget>(nullptr, flags);
    window->resize(size);
    // The handler captures this, so every frame event lands in this object's events vector.
    options.handler = [this](const FrameEvent& e) { events.emplace_back(e.message, e.argument); };
    frame.Attach(*window, std::move(options));
  }
  QImage Rendered() {
    // The image is filled transparent so areas the frame leaves unpainted keep alpha 0, which the
    // rounded-corner check needs.
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    frame.Paint(painter);
    return image;
  }
};

// The alpha defaults to −1.
FrameOptions Flags(int flags, int alpha = -1) {
  FrameOptions options;
  options.flags = flags;
  options.alpha = alpha;
  return options;
}

TEST(SkinFrame, CaptionButtonsRunRightToLeftFromTheCorner) {
  FramedWindow w(Flags(kAllButtons));
  std::vector<QRectF> rects;
  for (const FrameCaptionButton& button : w.frame.Captions().Buttons()) rects.push_back(button.rect);
  // 400 − 5 − 3 = 392: close 39 wide, then 28 each for maximise, minimise, menu, skin, help, settings.
  EXPECT_THAT(rects, ElementsAre(QRectF(353, 6, 39, 19), QRectF(325, 6, 28, 19), QRectF(297, 6, 28, 19),
                                 QRectF(269, 6, 28, 19), QRectF(241, 6, 28, 19), QRectF(213, 6, 28, 19),
                                 QRectF(185, 6, 28, 19)));
  // The minimum width is 28 per button plus 11 plus 40: 28 × 7 + 51 = 247. The close-only frame
  // also counts 28 for its close button, although that button is 39 wide.
  EXPECT_EQ(w.frame.MinimumSize(), QSize(28 * 7 + 11 + 40, 40));

  FramedWindow closeOnly(Flags(kFrameTitle | kFrameClose));
  // The title flag adds no caption button, so close is the only one.
  EXPECT_EQ(closeOnly.frame.Captions().Count(), 1);
  EXPECT_EQ(closeOnly.frame.MinimumSize(), QSize(28 + 11 + 40, 40));
}

// A title from outside (a song's name) reaches the window system on one line and bounded.
TEST(SkinFrame, TitlesAreBoundedAndOnOneLine) {
  FramedWindow w(Flags(kFrameTitle | kFrameClose));
  // The line break in the title becomes a space.
  w.frame.SetTitle(QStringLiteral("正在播放 - a\nb"));
  EXPECT_EQ(w.window->windowTitle(), QStringLiteral("正在播放 - a b"));
  // A title of 17 << 20 characters, about 17.8 million, is cut to 256.
  w.frame.SetTitle(QString(17 << 20, QChar(0x661F)));
  EXPECT_EQ(w.window->windowTitle(), QString(256, QChar(0x661F)));
}

TEST(SkinFrame, LayeredFramesAlwaysHaveIconTitleAndClose) {
  struct Case {
    int flags;
    int alpha;
    Qt::WindowFlags window;
    bool layered;
    int flagsAfter;
  };
  // The plain window has the customise hint only, and the sizable one adds the min and max button
  // hints.
  const Qt::WindowFlags plain = Qt::Window | Qt::CustomizeWindowHint;
  const Qt::WindowFlags sizable = plain | Qt::WindowMinMaxButtonsHint;
  // The first four cases become layered. Whatever flags they asked for, they gain 1 | 2 | 4, and
  // the sizable one also gains 8 | 16. The last case, with title and close on a sizable window, is
  // not layered and keeps its flags exactly.
  for (const Case& c : {Case{0, -1, plain, true, 1 | 2 | 4}, Case{2 | 4, 170, plain, true, 1 | 2 | 4},
                        Case{0, -1, sizable, true, 1 | 2 | 4 | 8 | 16},
                        Case{kFrameLayered | kFrameMenu, -1, plain, true, kFrameLayered | kFrameMenu | 1 | 2 | 4},
                        Case{kFrameTitle | kFrameClose, -1, sizable, false, kFrameTitle | kFrameClose}}) {
    FramedWindow w(Flags(c.flags, c.alpha), {400, 300}, c.window);
    EXPECT_EQ(w.frame.IsLayered(), c.layered) << c.flags;
    EXPECT_EQ(w.frame.Flags(), c.flagsAfter) << c.flags;
    // The translucent-background attribute follows IsLayered.
    EXPECT_EQ(w.window->testAttribute(Qt::WA_TranslucentBackground), c.layered);
  }
}

TEST(SkinFrame, CaptionStateChangesBlendInOverTicks) {
  FrameCaptions captions;
  captions.Layout(kFrameClose | kFrameMenu, 400, false);
  // SetState returns true when the state changes, and this change starts a blend.
  ASSERT_TRUE(captions.SetState(1, 2));
  std::vector<int> blends{captions.Button(1).blend};
  while (captions.Tick()) blends.push_back(captions.Button(1).blend);
  blends.push_back(captions.Button(1).blend);
  EXPECT_THAT(blends, ElementsAre(102, 153, 204, 255));

  captions.SetState(1, 3);
  // Setting the same state again changes nothing and returns false.
  EXPECT_EQ(captions.Button(1).blend, 153) << "a press starts brighter";
  EXPECT_FALSE(captions.SetState(1, 3));

  captions.SetFade(false);
  captions.SetState(2, 2);
  EXPECT_EQ(captions.Button(2).blend, 255) << "without fading the new frame shows at once";
}

TEST(SkinFrame, CaptionButtonsActOnRelease) {
  FramedWindow w(Flags(kFrameTitle | kFrameClose | kFrameMaximise | kFrameMenu));
  w.window->show();
  // Finds a button's centre by its flag, or returns the null point if no button has that flag.
  const auto centre = [&](int flag) {
    for (const FrameCaptionButton& b : w.frame.Captions().Buttons()) {
      if (b.flag == flag) return b.rect.center();
    }
    return QPointF();
  };
  test::Click(*w.window, centre(kFrameMenu));
  // The menu button does not act by itself. The frame reports a kCaptionButtonClick with the flag
  // as the argument.
  EXPECT_THAT(w.events, ElementsAre(std::pair(int(kCaptionButtonClick), int(kFrameMenu))));

  test::SendMouse(*w.window, QEvent::MouseButtonPress, centre(kFrameMaximise));
  // Buttons()[1] is the maximise button, second from the corner, and it is in state 3 while
  // pressed.
  EXPECT_EQ(w.frame.Captions().Buttons()[1].state, 3);
  test::SendMouse(*w.window, QEvent::MouseButtonRelease, QPointF(100, 100));
  EXPECT_FALSE(w.window->isMaximized()) << "released away from the button";
  test::Click(*w.window, centre(kFrameMaximise));
  EXPECT_TRUE(w.window->isMaximized());
  // A second click on maximise restores the window.
  test::Click(*w.window, centre(kFrameMaximise));
  EXPECT_FALSE(w.window->isMaximized());

  test::Click(*w.window, centre(kFrameClose));
  EXPECT_TRUE(w.window->isVisible()) << "the close is posted";
  // test::Drain processes the posted close.
  test::Drain();
  EXPECT_FALSE(w.window->isVisible());
}

TEST(SkinFrame, DoubleClickInTheTitleBandMaximisesWhenAllowed) {
  FramedWindow w(Flags(kFrameTitle | kFrameClose | kFrameMaximise));
  w.window->show();
  // The point y = 30 lies below the 25-pixel title band, so the double-click is ignored there.
  test::SendMouse(*w.window, QEvent::MouseButtonDblClick, QPointF(150, 30));
  EXPECT_FALSE(w.window->isMaximized()) << "below the 25-pixel band";
  test::SendMouse(*w.window, QEvent::MouseButtonDblClick, QPointF(150, 20));
  EXPECT_TRUE(w.window->isMaximized());

  // Without kFrameMaximise, a double-click in the band does nothing.
  FramedWindow fixed(Flags(kFrameTitle | kFrameClose));
  fixed.window->show();
  test::SendMouse(*fixed.window, QEvent::MouseButtonDblClick, QPointF(150, 20));
  EXPECT_FALSE(fixed.window->isMaximized());
}

TEST(SkinFrame, SizingBordersShowTheirCursors) {
  FramedWindow w(Flags(kFrameTitle | kFrameClose));
  struct Case {
    QPointF at;
    Qt::CursorShape cursor;
  };
  // 400 × 300: top and left borders 7 pixels, right and bottom 10; the top-left corner reaches 9 across.
  for (const Case& c : {Case{{200, 7}, Qt::SizeVerCursor}, Case{{200, 291}, Qt::SizeVerCursor},
                        Case{{7, 150}, Qt::SizeHorCursor}, Case{{391, 150}, Qt::SizeHorCursor},
                        Case{{9, 3}, Qt::SizeFDiagCursor}, Case{{395, 295}, Qt::SizeFDiagCursor},
                        Case{{395, 3}, Qt::SizeBDiagCursor}, Case{{9, 295}, Qt::SizeBDiagCursor},
                        Case{{200, 150}, Qt::ArrowCursor}, Case{{8, 150}, Qt::ArrowCursor}}) {
    // The case at x = 8 lies just past the 7-pixel left border, so it gets the arrow. The case at
    // x = 391 is 9 from the right edge, inside the 10-pixel right border.
    test::SendMouse(*w.window, QEvent::MouseMove, c.at);
    EXPECT_EQ(w.window->cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
  }
  FrameOptions fixed = Flags(kFrameTitle | kFrameClose);
  // With fixedSize set there are no sizing borders, even at y = 3.
  fixed.fixedSize = true;
  FramedWindow f(fixed);
  test::SendMouse(*f.window, QEvent::MouseMove, QPointF(200, 3));
  EXPECT_EQ(f.window->cursor().shape(), Qt::ArrowCursor) << "a fixed-size frame has no borders";
}

TEST(SkinFrame, ControlsReportClicksAndKeepIdsInCreationOrder) {
  FramedWindow w(Flags(kFrameTitle | kFrameClose));
  FrameTextButton first, second;
  FrameCheckBox check;
  // Create returns ids 1, 2 and 3 in creation order.
  EXPECT_EQ(first.Create(w.frame, {20, 40, 70, 24}, QStringLiteral("确认")), 1);
  EXPECT_EQ(second.Create(w.frame, {100, 40, 70, 24}, QStringLiteral("取消")), 2);
  EXPECT_EQ(check.Create(w.frame, {20, 80, 120, 24}, QStringLiteral("自动歌词")), 3);

  // The click on the second button reports a press and release with id 2. The press on the first
  // button is released at (200, 200), so only the press is reported. The right-button pair on the
  // first button reports both.
  test::Click(*w.window, QPointF(130, 50));
  test::SendMouse(*w.window, QEvent::MouseButtonPress, QPointF(30, 50));
  test::SendMouse(*w.window, QEvent::MouseButtonRelease, QPointF(200, 200));
  test::SendMouse(*w.window, QEvent::MouseButtonPress, QPointF(30, 50), Qt::RightButton);
  test::SendMouse(*w.window, QEvent::MouseButtonRelease, QPointF(30, 50), Qt::RightButton);
  EXPECT_THAT(w.events, ElementsAre(std::pair(int(kLeftPress), 2), std::pair(int(kLeftRelease), 2),
                                    std::pair(int(kLeftPress), 1), std::pair(int(kRightPress), 1),
                                    std::pair(int(kRightRelease), 1)))
      << "a release away from the pressed control is no click";

  w.events.clear();
  // The "(&C)" mnemonic lets Alt+C click the second button, reported as a single left release.
  // Alt+X matches no control.
  second.SetText(QStringLiteral("取消(&C)"));
  test::SendKey(*w.window, Qt::Key_C, Qt::AltModifier);
  test::SendKey(*w.window, Qt::Key_X, Qt::AltModifier);
  EXPECT_THAT(w.events, ElementsAre(std::pair(int(kLeftRelease), 2))) << "Alt and the mnemonic click the button";

  // The check box spans 20 to 140 across and 80 to 104 down, and each click toggles it.
  test::Click(*w.window, QPointF(50, 90));
  EXPECT_TRUE(check.Checked());
  test::Click(*w.window, QPointF(50, 90));
  EXPECT_FALSE(check.Checked());

  second.SetEnabled(false);
  EXPECT_EQ(second.State(), kDisabledState);
  w.events.clear();
  test::Click(*w.window, QPointF(130, 50));
  EXPECT_TRUE(w.events.empty()) << "a disabled control takes no clicks";

  {
    // The label takes id 4 and gives it up when it leaves scope, so the next control reuses 4.
    FrameLabel temporary;
    temporary.Create(w.frame, {0, 0, 10, 10}, QStringLiteral("x"));
    EXPECT_EQ(temporary.Id(), 4);
  }
  // The optional lets the button be destroyed before last, while last stays alive.
  std::optional<FrameTextButton> removed(std::in_place);
  EXPECT_EQ(removed->Create(w.frame, {0, 0, 10, 10}, {}), 4);
  FrameLabel last;
  EXPECT_EQ(last.Create(w.frame, {0, 0, 10, 10}, {}), 5);
  removed.reset();
  // Removing id 4 moves last from 5 down to 4, so ids stay 1 to count.
  EXPECT_EQ(last.Id(), 4) << "later controls move down when one goes";
}

TEST(SkinFrame, OpaqueFrameSoftensThePictureIntoTheThemeColour) {
  QImage picture(200, 100, QImage::Format_ARGB32);
  picture.fill(QColor(255, 0, 0));
  FrameOptions options = Flags(kFrameTitle | kFrameClose);
  options.picture = test::PngData(picture);
  options.themeColor = 0xFF0000;  // stored: blue
  FramedWindow w(options);
  const QImage shown = w.Rendered();
  // The 200 × 100 picture is drawn from the top-left at its own size, with the theme colour
  // outside it.
  EXPECT_EQ(shown.pixelColor(10, 20), QColor(255, 0, 0)) << "the picture at its natural size";
  EXPECT_EQ(shown.pixelColor(300, 200), QColor(0, 0, 255)) << "the theme colour around it";
  // Pixels along the picture's right and bottom edges blend toward the theme colour.
  EXPECT_GT(shown.pixelColor(199, 50).blue(), 200) << "the right edge fades into the theme";
  EXPECT_GT(shown.pixelColor(50, 99).blue(), 200) << "and so does the bottom edge";
  EXPECT_GT(shown.pixelColor(80, 40).red(), 200) << "the middle stays untouched";
}

TEST(SkinFrame, LayeredFrameIsRoundedAndTranslucent) {
  QImage picture(100, 100, QImage::Format_ARGB32);
  picture.fill(QColor(0, 255, 0));
  picture.setPixelColor(85, 85, QColor(10, 20, 30));
  FrameOptions options = Flags(kFrameTitle | kFrameClose, 170);
  options.picture = test::PngData(picture);
  FramedWindow w(options);
  // The pixel at (85, 85) of the 100 × 100 picture has red 10, green 20 and blue 30. It is stored
  // as 0x1E140A, blue in the high byte, like the other stored colours.
  EXPECT_EQ(w.frame.ThemeColor(), 0x1E140Au) << "taken from the picture at 85 %, 85 %";
  const QImage shown = w.Rendered();
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "rounded corner";
  // Outside the picture, the theme colour is drawn at alpha 170.
  EXPECT_EQ(qAlpha(shown.pixel(300, 200)), 170);
  // The picture drawn over the theme colour raises the alpha above 170.
  EXPECT_GT(qAlpha(shown.pixel(50, 50)), 170) << "the picture lies over the theme colour";
}

TEST(SkinFrame, FadesOutBeforeClosingWhenCreatedWithAFade) {
  FrameOptions options = Flags(kFrameTitle | kFrameClose);
  // With a step of 100, three ticks after Show bring the window to full opacity. After close it
  // stays visible for two ticks and hides on the third.
  options.fadeStep = 100;
  FramedWindow w(options);
  w.frame.Show();
  for (int tick = 0; tick < 3; ++tick) w.frame.OnFadeTick();
  EXPECT_DOUBLE_EQ(w.window->windowOpacity(), 1.0);
  w.window->close();
  EXPECT_TRUE(w.window->isVisible()) << "fading out first";
  w.frame.OnFadeTick();
  w.frame.OnFadeTick();
  EXPECT_TRUE(w.window->isVisible());
  w.frame.OnFadeTick();
  EXPECT_FALSE(w.window->isVisible());

  FramedWindow plain(Flags(kFrameTitle | kFrameClose));
  plain.window->show();
  plain.window->close();
  // Without a fade step, close hides the window at once.
  EXPECT_FALSE(plain.window->isVisible()) << "no fade was asked for";
}

TEST(SkinFrame, RightPressOnTheIconOpensTheSystemMenu) {
  // A right press at (100, 100) opens nothing, while one at (10, 10) opens the menu titled
  // "WF_Menu". Detach closes it again.
  FramedWindow w(Flags(0));
  w.window->show();
  const auto menuOpen = [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->windowTitle() == QStringLiteral("WF_Menu") && widget->isVisible()) return true;
    }
    return false;
  };
  test::SendMouse(*w.window, QEvent::MouseButtonPress, QPointF(100, 100), Qt::RightButton);
  EXPECT_FALSE(menuOpen());
  test::SendMouse(*w.window, QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton);
  EXPECT_TRUE(menuOpen());
  w.frame.Detach();
  EXPECT_FALSE(menuOpen());
}

}  // namespace
}  // namespace tavio
