#pragma once
// The modal question box on a layered host: an icon picture, the text and up
// to three buttons. Show returns the 1-based position of the chosen button,
// or 0 when the box was closed with its close button.

#include <QString>
#include <QStringList>

class QWidget;

namespace tavio {

// A style split into its icon kind, button set and the beep it sounds.
struct QuestionStyle {
  int iconKind = 0;  // BoxIcon; kSuccessIcon shows the check-mark picture
  int buttonSet = 0;
  int beepKind = 0;  // BoxIcon of the sound, 0 for none
};
QuestionStyle SplitQuestionStyle(int style);

// The default captions of a button set, left to right.
QStringList QuestionCaptions(int buttonSet);

// captions replace the set's defaults when not empty (at most three are used);
// defaultButton (1-based, 0 for none) starts with the keyboard focus, so Space or Enter chooses it.
int ShowQuestionBox(QWidget* owner, const QString& title, const QString& text, int style,
                    const QStringList& captions = {}, int defaultButton = 0);

}  // namespace tavio
