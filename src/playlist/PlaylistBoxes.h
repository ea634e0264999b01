#pragma once
// The message boxes playlist editing shows: questions whose answer matters,
// and notices after a drop or a copy; and the notices of what a web page
// did, which never hold the player up. Behind an interface so tests can answer.

#include <QPointer>
#include <QString>

#include "ui/dialogs/NoticeBox.h"

class QWidget;

namespace tavio {

class PlaylistBoxes {
 public:
  // Icon kinds of a notice.
  static constexpr int kErrorIcon = 16;
  static constexpr int kSuccessIcon = 128;

  virtual ~PlaylistBoxes() = default;
  // A QuestionBox with a message-box style number; returns the 1-based
  // button chosen (1 is OK), 0 when closed.
  virtual int Ask(const QString& title, const QString& text, int style) = 0;
  // A NoticeBox with one OK button.
  virtual void Notify(const QString& title, const QString& text, int iconKind = kSuccessIcon) = 0;
  // A notice that leaves every window usable (AsideNotice): one at a time,
  // further ones dropped while it shows.
  virtual void NotifyAside(const QString& title, const QString& text, int iconKind) = 0;
};

// The player's drawn boxes, shown over owner.
class SkinnedBoxes final : public PlaylistBoxes {
 public:
  explicit SkinnedBoxes(QWidget* owner) : owner_(owner), aside_(owner) {}
  int Ask(const QString& title, const QString& text, int style) override;
  void Notify(const QString& title, const QString& text, int iconKind) override;
  void NotifyAside(const QString& title, const QString& text, int iconKind) override;

 private:
  QPointer<QWidget> owner_;
  AsideNotice aside_;
};

}  // namespace tavio
