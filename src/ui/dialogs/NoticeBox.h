#pragma once
// The small notice box on the dialog frame: an optional icon, the text, and
// one of six button sets. Shown modally, it returns the code of the chosen
// button, or 1 (the code of "取消") when the box is closed without one
// (Escape, close button). Opened aside, it leaves every window usable.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace tavio {

// Button codes.
enum NoticeCode : int { kNoticeOk = 0, kNoticeCancel = 1, kNoticeAbort = 2, kNoticeRetry = 3, kNoticeIgnore = 4,
                        kNoticeYes = 5, kNoticeNo = 6 };

struct NoticeButton {
  QString caption;
  int code;
};

// The buttons of a set, right to left; set 0 for anything outside 0-5.
std::vector<NoticeButton> NoticeButtons(int buttonSet);

struct NoticeLayout {
  QSize boxSize;
  QRect textRect;  // where the text is drawn
};
// The box size and text area for a text (measured with the box's font).
NoticeLayout LayOutNotice(const QString& text, bool withIcon);

inline const QString kNoticeTitle = QStringLiteral("提示：");

// Runs the box modally over owner (may be null) and returns the button code.
int ShowNoticeBox(QWidget* owner, const QString& text, int buttonSet = 0, const QString& title = kNoticeTitle,
                  int iconKind = 0, bool beep = false);

// Shows the box with its OK button over owner (may be null) without waiting
// and without disabling anything. The caller keeps the box; answered, it hides.
std::unique_ptr<QWidget> OpenNoticeBox(QWidget* owner, const QString& text, const QString& title = kNoticeTitle,
                                       int iconKind = 0);

// Notices of what a web page did, which must never hold the player up: one
// box at a time, opened aside; while it shows, further notices are dropped.
class AsideNotice {
 public:
  explicit AsideNotice(QWidget* owner);
  ~AsideNotice();
  AsideNotice(const AsideNotice&) = delete;
  AsideNotice& operator=(const AsideNotice&) = delete;

  // Opens the box unless one still shows; true when it opened.
  bool Show(const QString& title, const QString& text, int iconKind = 0);
  bool Showing() const;

 private:
  QPointer<QWidget> owner_;
  std::unique_ptr<QWidget> box_;
};

}  // namespace tavio
