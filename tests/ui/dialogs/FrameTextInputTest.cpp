/*
 * Checks text input at two levels. TextEditBuffer is tested alone for the filter each mode applies
 * to typed and pasted text, selection with an anchor, clipboard rules and surrogate pairs.
 * FrameTextInput is tested inside a skin frame, driven by synthetic clicks, keys and input-method
 * events. InputWindow builds the frame and clicks into the field so later keys reach it, and the
 * caret, selection and scroll are read back through the control's buffer and geometry.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <memory>

#include "DialogTestSupport.h"
#include "ui/DrawStyledText.h"
#include "ui/dialogs/FrameTextInput.h"
#include "ui/dialogs/SkinFrame.h"

namespace tavio {
namespace {

TEST(TextEditBuffer, EachModeFiltersWhatIsTyped) {
  struct Case {
    int mode;
    const char* expected;
  };
  // Mixes a letter, a digit, a point, a CJK character, a space, a control character and a tilde:
  // every mode drops the control character, digits mode keeps only the digit, and decimal mode
  // also keeps the point.
  const QString typed = QStringLiteral("a1.中 \x1f~");
  for (const Case& c : {Case{kInputNormal, "a1.中 ~"}, Case{kInputReadOnly, ""}, Case{kInputPassword, "a1.中 ~"},
                        Case{kInputDigits, "1"}, Case{kInputDecimal, "1."}}) {
    TextEditBuffer buffer;
    buffer.SetMode(c.mode);
    buffer.Insert(typed);
    EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.expected)) << "mode " << c.mode;
  }
  TextEditBuffer password;
  password.SetMode(kInputPassword);
  password.Insert(QStringLiteral("秘密ab"));
  // One asterisk per character: two CJK characters and two letters give four.
  EXPECT_EQ(password.DisplayText(), QStringLiteral("****"));
}

TEST(TextEditBuffer, ShiftExtendsTheSelectionAndTypingReplacesIt) {
  TextEditBuffer buffer;
  buffer.Insert(QStringLiteral("hello world"));
  // Shift moves the caret but keeps the anchor at the end, so two Shift+Left select the last two
  // characters.
  buffer.MoveLeft(true);
  buffer.MoveLeft(true);
  EXPECT_EQ(buffer.SelectedText(), QStringLiteral("ld"));
  buffer.MoveHome(true);
  EXPECT_EQ(buffer.SelectedText(), QStringLiteral("hello world")) << "the anchor stays at the end";
  buffer.MoveRight(false);
  EXPECT_EQ(buffer.Caret(), 11) << "Right without Shift collapses to the selection's end";
  // Selects from 6 to the end, so the insert replaces "world".
  buffer.MoveTo(6, false);
  buffer.MoveEnd(true);
  buffer.Insert(QStringLiteral("音乐"));
  EXPECT_EQ(buffer.Text(), QStringLiteral("hello 音乐"));
  // Backspace removes the last character, then Delete at the start removes the first: "hello 音乐"
  // becomes "ello 音".
  EXPECT_TRUE(buffer.DeleteBackward());
  buffer.MoveHome(false);
  EXPECT_TRUE(buffer.DeleteForward());
  EXPECT_EQ(buffer.Text(), QStringLiteral("ello 音"));
  buffer.MoveHome(false);
  EXPECT_FALSE(buffer.DeleteBackward()) << "nothing before the start";
}

TEST(TextEditBuffer, ClipboardRulesFollowTheMode) {
  struct Case {
    int mode;
    bool copies, cuts, pastes;
  };
  // Read-only may copy but not cut or paste; password may paste but neither copy nor cut, so its
  // text stays off the clipboard.
  for (const Case& c : {Case{kInputNormal, true, true, true}, Case{kInputReadOnly, true, false, false},
                        Case{kInputPassword, false, false, true}, Case{kInputDigits, true, true, true}}) {
    TextEditBuffer buffer;
    buffer.SetText(QStringLiteral("123"));
    buffer.SetMode(c.mode);
    buffer.SelectAll();
    EXPECT_EQ(buffer.Copy().has_value(), c.copies) << c.mode;
    EXPECT_EQ(buffer.Cut().has_value(), c.cuts) << c.mode;
    EXPECT_EQ(buffer.Paste(QStringLiteral("4x5")), c.pastes) << c.mode;
  }
  TextEditBuffer digits;
  digits.SetMode(kInputDigits);
  // The letter and the point fail the digits filter, so "4x5.6" becomes "456".
  digits.Paste(QStringLiteral("4x5.6"));
  EXPECT_EQ(digits.Text(), QStringLiteral("456")) << "pasted text goes through the typing filter";
  TextEditBuffer readOnly;
  readOnly.SetText(QStringLiteral("fixed"));
  readOnly.SetMode(kInputReadOnly);
  EXPECT_FALSE(readOnly.DeleteBackward());
  EXPECT_EQ(readOnly.Text(), QStringLiteral("fixed"));
}

TEST(TextEditBuffer, SurrogatePairsStayWhole) {
  TextEditBuffer buffer;
  // The emoji takes two UTF-16 units, so two Left moves from 4 land at 1, never inside the pair,
  // and Delete removes both units.
  buffer.Insert(QStringLiteral("a\U0001F3B5b"));
  buffer.MoveLeft(false);
  buffer.MoveLeft(false);
  EXPECT_EQ(buffer.Caret(), 1);
  buffer.DeleteForward();
  EXPECT_EQ(buffer.Text(), QStringLiteral("ab"));
  TextEditBuffer digits;
  digits.SetMode(kInputDigits);
  // Insert returns false when the filter leaves nothing to insert.
  EXPECT_FALSE(digits.Insert(QStringLiteral("\U0001F3B5")));
}

struct InputWindow {
  std::unique_ptr<QWidget> window = (test::EnsureApplication(), std::make_unique<QWidget>());
  SkinFrame frame;
  FrameTextInput input;
  explicit InputWindow(int mode = kInputNormal) {
    window->resize(300, 120);
    FrameOptions options;
    options.flags = kFrameTitle | kFrameClose;
    frame.Attach(*window, options);
    input.Create(frame, {20, 40, 200, 24}, {}, mode);
    // Clicks inside the field's bounds so it holds the focus before any test types.
    test::Click(*window, QPointF(30, 50));
  }
  void Type(const QString& text) {
    // Each character goes as a key event with key code 0 and the character as its text.
    for (QChar c : text) test::SendKey(*window, 0, Qt::NoModifier, QString(c));
  }
};

TEST(FrameTextInput, ClickFocusesAndKeysEditWithTheClipboard) {
  InputWindow w;
  EXPECT_EQ(w.frame.FocusControl(), w.input.Id());
  EXPECT_TRUE(w.input.CaretShown());
  w.Type(QStringLiteral("abc"));
  // Shift+Home selects all three letters for Ctrl+C; Right collapses the selection to the end
  // before Ctrl+V appends a copy.
  test::SendKey(*w.window, Qt::Key_Home, Qt::ShiftModifier);
  test::SendKey(*w.window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
  test::SendKey(*w.window, Qt::Key_Right);
  test::SendKey(*w.window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.input.Text(), QStringLiteral("abcabc"));
  test::SendKey(*w.window, Qt::Key_A, Qt::ControlModifier);
  test::SendKey(*w.window, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(w.input.Text(), QString());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abcabc"));

  // The point is outside the field (x 20 to 220, y 40 to 64), so the frame clears its focus and
  // later typing is dropped.
  test::Click(*w.window, QPointF(260, 100));
  EXPECT_EQ(w.frame.FocusControl(), 0) << "a click elsewhere takes the focus away";
  w.Type(QStringLiteral("z"));
  EXPECT_EQ(w.input.Text(), QString());
}

TEST(FrameTextInput, PasswordNeverReachesTheClipboard) {
  InputWindow w(kInputPassword);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  w.Type(QStringLiteral("secret"));
  test::SendKey(*w.window, Qt::Key_A, Qt::ControlModifier);
  test::SendKey(*w.window, Qt::Key_C, Qt::ControlModifier);
  test::SendKey(*w.window, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(w.input.Text(), QStringLiteral("secret"));
}

TEST(FrameTextInput, InputMethodCommitsAreInsertedThroughTheFilter) {
  InputWindow w;
  // The window must enable input methods and answer the ImEnabled query, or commits would not
  // reach the field.
  EXPECT_TRUE(w.window->testAttribute(Qt::WA_InputMethodEnabled));
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(w.window.get(), &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());

  // A preedit string is only being composed and is not added to the text.
  QInputMethodEvent preedit(QStringLiteral("yinyue"), {});
  QCoreApplication::sendEvent(w.window.get(), &preedit);
  EXPECT_EQ(w.input.Text(), QString()) << "text being composed is not committed yet";
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("音乐"));
  QCoreApplication::sendEvent(w.window.get(), &commit);
  EXPECT_EQ(w.input.Text(), QStringLiteral("音乐"));

  InputWindow digits(kInputDigits);
  QInputMethodEvent mixed;
  // A commit in digits mode goes through the same filter as typing, keeping only the 3.
  mixed.setCommitString(QStringLiteral("第3首"));
  QCoreApplication::sendEvent(digits.window.get(), &mixed);
  EXPECT_EQ(digits.input.Text(), QStringLiteral("3"));
}

TEST(FrameTextInput, PressPlacesTheCaretAndDraggingSelects) {
  InputWindow w;
  w.input.SetText(QStringLiteral("abcdef"));
  // Text starts 3 pixels inside the field's left edge in the font the field draws with, so xOf(n)
  // is the x just after n characters.
  const QFontMetricsF metrics(PixelFont(QStringLiteral("微软雅黑"), 12));
  const qreal textLeft = 20 + 3;
  const auto xOf = [&](int chars) { return textLeft + metrics.horizontalAdvance(QStringLiteral("abcdef").left(chars)); };
  // One pixel past the second character puts the caret at 2; the drag goes beyond the field and
  // back, releasing at the fourth character to select "cd".
  test::SendMouse(*w.window, QEvent::MouseButtonPress, QPointF(xOf(2) + 1, 50));
  EXPECT_EQ(w.input.Buffer().Caret(), 2);
  test::SendMouse(*w.window, QEvent::MouseMove, QPointF(xOf(5) - 1, 50));
  test::SendMouse(*w.window, QEvent::MouseMove, QPointF(280, 50));
  test::SendMouse(*w.window, QEvent::MouseButtonRelease, QPointF(xOf(4), 50));
  EXPECT_EQ(w.input.Buffer().SelectedText(), QStringLiteral("cd"));
}

TEST(FrameTextInput, ScrollsToKeepTheCaretVisible) {
  InputWindow w;
  // Eighty wide letters overflow the 200-pixel field, so it scrolls while the caret stays inside
  // its bounds, and Home scrolls back to zero.
  w.Type(QString(80, QChar('m')));
  EXPECT_GT(w.input.ScrollOffset(), 0);
  const QRectF caret = w.input.CaretRect();
  EXPECT_TRUE(w.input.Bounds().contains(caret.topLeft()));
  test::SendKey(*w.window, Qt::Key_Home);
  EXPECT_EQ(w.input.ScrollOffset(), 0);
}

}  // namespace
}  // namespace tavio
