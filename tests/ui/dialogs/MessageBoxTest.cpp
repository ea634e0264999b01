/*
 * Tests the notice and question boxes. NoticeButtons and SplitQuestionStyle turn a number into
 * buttons, codes, icon and beep, and LayOutNotice sizes a notice to its text. ShowNoticeBox and
 * ShowQuestionBox block until they are answered. Each interactive test registers a test::WhenOpen
 * callback before calling Show, so the callback acts on the box while the call is blocked, by
 * clicking or by pressing Escape or Enter. AsideNotice shows non-modal notices one at a time, and
 * AfterModalBoxes holds actions back while ModalBoxOpen is true.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "DialogTestSupport.h"
#include "ui/DrawStyledText.h"
#include "ui/dialogs/FrameControls.h"
#include "ui/dialogs/ModalLoop.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/QuestionBox.h"
#include "ui/dialogs/SkinFrame.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {
namespace {

using ::testing::ElementsAre;

// Clicks the notice box's button with that caption.
void ClickNoticeButton(QWidget& box, const QString& caption) {
  // Without an attached frame there are no controls to search, so the helper stops at this ASSERT.
  SkinFrame* frame = SkinFrame::Of(&box);
  ASSERT_NE(frame, nullptr);
  // Control ids run from 1 to ControlCount inclusive. Controls that are not text buttons fail the
  // dynamic_cast and are skipped.
  for (int id = 1; id <= frame->ControlCount(); ++id) {
    auto* button = dynamic_cast<FrameTextButton*>(&frame->Control(id));
    if (button && button->Text() == caption) {
      // The click lands at the centre of the button's Bounds, in box coordinates, so it passes
      // through the frame's own hit testing.
      test::Click(box, button->Bounds().center());
      return;
    }
  }
  // No text button carried the caption, so the failure is recorded and the test goes on.
  ADD_FAILURE() << "no button " << caption.toStdString();
}

// NoticeButtons must return exactly this order of caption and code pairs. Set 9 is not one of 0 to
// 5, and it yields the same single button as set 0.
TEST(NoticeBox, ButtonSetsListTheirButtonsRightToLeft) {
  struct Case {
    int set;
    std::vector<std::pair<const char*, int>> buttons;
  };
  for (const Case& c : std::vector<Case>{{0, {{"确认", 0}}},
                                         {1, {{"取消", 1}, {"确认", 0}}},
                                         {2, {{"放弃", 2}, {"重试", 3}, {"忽略", 4}}},
                                         {3, {{"取消", 1}, {"否", 6}, {"是", 5}}},
                                         {4, {{"否", 6}, {"是", 5}}},
                                         {5, {{"取消", 1}, {"重试", 3}}},
                                         {9, {{"确认", 0}}}}) {
    std::vector<std::pair<QString, int>> got;
    // Captions and codes are copied into pairs so one EXPECT_EQ compares the whole list and names
    // the failing set.
    for (const NoticeButton& b : NoticeButtons(c.set)) got.emplace_back(b.caption, b.code);
    std::vector<std::pair<QString, int>> expected;
    // The case captions are UTF-8 literals, and fromUtf8 turns them into QStrings that compare
    // equal to the box's captions.
    for (const auto& [caption, code] : c.buttons) expected.emplace_back(QString::fromUtf8(caption), code);
    EXPECT_EQ(got, expected) << "set " << c.set;
  }
}

TEST(NoticeBox, GrowsToFitTheText) {
  // Font metrics and widgets need the application object, so it is created first.
  test::EnsureApplication();
  // With true as the second argument, the text area starts at x 85 and is 200 wide. With false it
  // starts at 30 and is 260 wide, so true keeps 55 pixels free on the left.
  const NoticeLayout small = LayOutNotice(QStringLiteral("设置成功！"), true);
  // A short text keeps the base 320 × 150 box.
  EXPECT_EQ(small.boxSize, QSize(320, 150));
  EXPECT_EQ(small.textRect, QRect(85, 47, 200, 50)) << "a short text starts 4 pixels lower";
  EXPECT_EQ(LayOutNotice(QStringLiteral("设置成功！"), false).textRect, QRect(30, 47, 260, 50));

  // Sixty copies of one ideograph are wider than the 200-pixel text area, so the box has to grow.
  const QString wide = QString(60, QChar(0x97F3));  // 音 × 60
  const NoticeLayout grown = LayOutNotice(wide, true);
  // The text is measured in the same 12-pixel font inside an unbounded rectangle, which gives the
  // width of the text on one unwrapped line.
  const QRect measured =
      QFontMetrics(PixelFont(QStringLiteral("微软雅黑"), 12)).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, wide);
  // The box grows by exactly the overflow. A text 720 pixels wide gives 320 + 720 + 10 − 200 =
  // 850.
  EXPECT_EQ(grown.boxSize.width(), 320 + measured.width() + 10 - 200);
  EXPECT_EQ(grown.textRect.width(), measured.width() + 10);

  // Five lines split by CRLF are taller than the 50-pixel area, so the box grows taller and the
  // text moves up from 47 to 43.
  const NoticeLayout tall = LayOutNotice(QStringLiteral("一\r\n二\r\n三\r\n四\r\n五"), true);
  EXPECT_GT(tall.boxSize.height(), 150);
  EXPECT_EQ(tall.textRect.top(), 43) << "a tall text starts at the top of its area";
}

TEST(NoticeBox, ReturnsTheButtonCodeOrOneWhenClosedWithout) {
  test::EnsureApplication();
  // The owner is a shown window, so the test can see it being disabled and enabled again.
  QWidget owner;
  owner.show();
  bool ownerDisabled = false;
  // The callback runs while ShowNoticeBox is blocked. It records the owner's state before Escape
  // closes the box.
  test::WhenOpen(QStringLiteral("NoticeBox"), [&](QWidget& box) {
    ownerDisabled = !owner.isEnabled();
    test::SendKey(box, Qt::Key_Escape);
  });
  // Escape answers with kNoticeCancel, the code 1 named in the test's title.
  EXPECT_EQ(ShowNoticeBox(&owner, QStringLiteral("设置成功！"), 1), kNoticeCancel);
  EXPECT_TRUE(ownerDisabled) << "modal: the owner is disabled while the box is open";
  EXPECT_TRUE(owner.isEnabled()) << "and enabled again afterwards";

  test::WhenOpen(QStringLiteral("NoticeBox"), [](QWidget& box) { ClickNoticeButton(box, QStringLiteral("确认")); });
  EXPECT_EQ(ShowNoticeBox(&owner, QStringLiteral("确定吗？"), 1), kNoticeOk);
  test::WhenOpen(QStringLiteral("NoticeBox"), [](QWidget& box) { ClickNoticeButton(box, QStringLiteral("是")); });
  // The owner can be null. Set 3 is used here with an explicit title and the warning icon.
  EXPECT_EQ(ShowNoticeBox(nullptr, QStringLiteral("覆盖吗？"), 3, kNoticeTitle, kWarningIcon), kNoticeYes);
  test::WhenOpen(QStringLiteral("NoticeBox"), [](QWidget& box) {
    // Caption button 1 is the close button. Set 2 has no cancel button, yet closing the box still
    // returns kNoticeCancel.
    const FrameCaptionButton& close = SkinFrame::Of(&box)->Captions().Button(1);
    test::Click(box, close.rect.center());
  });
  EXPECT_EQ(ShowNoticeBox(nullptr, QStringLiteral("提示"), 2), kNoticeCancel);
}

// What reaches the program while a box is open (a hand-over, a bus request,
// quitting) waits until the box is answered and its caller has acted.
TEST(NoticeBox, ActionsAskedForWhileABoxIsOpenRunAfterIt) {
  test::EnsureApplication();
  std::vector<std::string> order;
  test::WhenOpen(QStringLiteral("NoticeBox"), [&](QWidget& box) {
    // The box is up, so the two actions are queued rather than run.
    EXPECT_TRUE(ModalBoxOpen());
    AfterModalBoxes([&] { order.push_back("first request"); });
    AfterModalBoxes([&] { order.push_back("second request"); });
    test::SendKey(box, Qt::Key_Escape);
  });
  // This call returns only after Escape, and the caller's own step is recorded before any queued
  // request.
  ShowNoticeBox(nullptr, QStringLiteral("删除吗？"), 1);
  order.push_back("answer acted on");
  EXPECT_FALSE(ModalBoxOpen());
  // The queued requests run when events are processed after the box is gone, in the order they
  // were asked for.
  QCoreApplication::processEvents();
  EXPECT_THAT(order, ElementsAre("answer acted on", "first request", "second request"));
  // No box is open here, so the action runs inside the call, before AfterModalBoxes returns.
  AfterModalBoxes([&] { order.push_back("at once"); });
  EXPECT_EQ(order.back(), "at once") << "with no box open an action runs at once";
}

// Notices of a web page: never modal, one at a time, repeats dropped while it shows.
TEST(NoticeBox, AsideNoticesLeaveTheOwnerUsableAndShowOneAtATime) {
  test::EnsureApplication();
  QWidget owner;
  owner.show();
  // This lambda counts the visible top-level windows named NoticeBox.
  const auto openBoxes = [] {
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      open += window->objectName() == QStringLiteral("NoticeBox") && window->isVisible() ? 1 : 0;
    }
    return open;
  };
  AsideNotice notice(&owner);
  // The first Show opens a box and returns true. The 40 repeats return false and open nothing more
  // while that box shows.
  EXPECT_TRUE(notice.Show(QString(), QStringLiteral("不支持整列表播放！")));
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(notice.Show(QString(), QStringLiteral("不支持整列表播放！")));
  EXPECT_TRUE(notice.Showing());
  EXPECT_EQ(openBoxes(), 1);
  // An aside notice neither disables the owner nor counts as a modal box.
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_FALSE(ModalBoxOpen());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Answered, it goes; the next notice opens a box again.
  QWidget* box = nullptr;
  // The box is found by its object name so it can be clicked.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QStringLiteral("NoticeBox") && window->isVisible()) box = window;
  }
  ASSERT_NE(box, nullptr);
  ClickNoticeButton(*box, QStringLiteral("确认"));
  // Events are processed so whatever the click queued runs before Showing is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(notice.Showing());
  EXPECT_EQ(openBoxes(), 0);
  // Once the first box is gone, the next message opens a new box.
  EXPECT_TRUE(notice.Show(QString(), QStringLiteral("不是有效的音乐地址！")));
  EXPECT_EQ(openBoxes(), 1);
}

// The cases show that 17 gives the error icon with set 1, and 68 gives the information icon with
// set 4. With 100 the success icon beeps as information. The values 22, −1 and 102 give neither an
// icon nor a set.
TEST(QuestionBox, StyleSplitsIntoIconButtonsAndBeep) {
  struct Case {
    int style;
    int icon, set, beep;
  };
  for (const Case& c : {Case{0, kNoIcon, 0, kNoIcon}, Case{5, kNoIcon, 5, kNoIcon}, Case{17, kErrorIcon, 1, kErrorIcon},
                        Case{33, kQuestionIcon, 1, kQuestionIcon}, Case{49, kWarningIcon, 1, kWarningIcon},
                        Case{68, kInformationIcon, 4, kInformationIcon}, Case{100, kSuccessIcon, 4, kInformationIcon},
                        Case{22, kNoIcon, 0, kNoIcon}, Case{-1, kNoIcon, 0, kNoIcon}, Case{102, kNoIcon, 0, kNoIcon}}) {
    const QuestionStyle split = SplitQuestionStyle(c.style);
    EXPECT_EQ(split.iconKind, c.icon) << c.style;
    EXPECT_EQ(split.buttonSet, c.set) << c.style;
    EXPECT_EQ(split.beepKind, c.beep) << c.style;
  }
  EXPECT_THAT(QuestionCaptions(1), ElementsAre("确定", "取消"));
  // Set 4 gets captions carrying Y and N accelerators.
  EXPECT_THAT(QuestionCaptions(4), ElementsAre("是(Y)", "否(N)")) << "every set has buttons";
  EXPECT_THAT(QuestionCaptions(3), ElementsAre("是(Y)", "否", "取消"));
}

// The box's content is inset by the host's 4-pixel shadow margin.
QPointF QuestionButtonCentre(const QWidget& box, int position, int count) {
  // The right edge of the content lies inside the 4-pixel shadow margin.
  const qreal right = box.width() - 4;
  // Buttons are 75 apart, and the last ends 80 from the right edge. For two buttons in a box 400
  // wide, button 1 is at 396 − 80 − 75 = 241 and button 2 at 316. The centre adds 35.
  const qreal x = right - 80 - 75 * (count - position);
  // The vertical centre is 34 above the content bottom, plus 12.
  return QPointF(x + 35, box.height() - 4 - 34 + 12);
}

TEST(QuestionBox, ReturnsTheButtonPositionOrZeroForTheCloseButton) {
  test::EnsureApplication();
  QWidget owner;
  owner.show();
  test::WhenOpen(QStringLiteral("QuestionBox"), [](QWidget& box) {
    test::Click(box, QuestionButtonCentre(box, 1, 2));
  });
  // Style 17 gives set 1, which has two buttons. The result is the button's position, 1, not a
  // code.
  EXPECT_EQ(ShowQuestionBox(&owner, QStringLiteral("提示"), QStringLiteral("文件不存在或者已被删除\r\n是否从列表中清除？"), 17),
            1);
  // The owner is enabled again once the box returns.
  EXPECT_TRUE(owner.isEnabled());

  test::WhenOpen(QStringLiteral("QuestionBox"), [](QWidget& box) {
    test::Click(box, QuestionButtonCentre(box, 2, 2));
  });
  EXPECT_EQ(ShowQuestionBox(&owner, QStringLiteral("提示"), QStringLiteral("确实要删除吗？"), 49), 2);

  test::WhenOpen(QStringLiteral("QuestionBox"), [](QWidget& box) {
    // The close button sits at the content's top-right corner, 39 pixels wide.
    test::Click(box, QPointF(box.width() - 4 - 20, 4 + 9));
  });
  EXPECT_EQ(ShowQuestionBox(&owner, QStringLiteral("提示"), QStringLiteral("确实要删除吗？"), 49), 0);

  // This call passes three custom captions and default button 3, so Return yields position 3.
  test::WhenOpen(QStringLiteral("QuestionBox"), [](QWidget& box) { test::SendKey(box, Qt::Key_Return); });
  EXPECT_EQ(ShowQuestionBox(&owner, QStringLiteral("提示"), QStringLiteral("选择"), 3,
                            {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, 3),
            3)
      << "Enter chooses the default button";
}

}  // namespace
}  // namespace tavio
