/*
 * Shows the playlist's questions and notices as the player's drawn boxes over the owner widget,
 * and its aside notices through the AsideNotice made for that owner.
 */
#include "playlist/PlaylistBoxes.h"

#include <QWidget>

#include "ui/dialogs/QuestionBox.h"

namespace tavio {

int SkinnedBoxes::Ask(const QString& title, const QString& text, int style) {
  // The owner is held by QPointer, so the box gets a null owner once that widget is gone.
  return ShowQuestionBox(owner_.data(), title, text, style);
}

void SkinnedBoxes::Notify(const QString& title, const QString& text, int iconKind) {
  ShowNoticeBox(owner_.data(), text, 0, title, iconKind);
}

void SkinnedBoxes::NotifyAside(const QString& title, const QString& text, int iconKind) {
  aside_.Show(title, text, iconKind);
}

}  // namespace tavio
