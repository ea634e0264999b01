#pragma once
// The editing state of a single-line text input: text, caret, selection and
// the mode's rules for what may be typed, copied, cut and pasted. Positions
// count UTF-16 units and never split a surrogate pair.

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tavio {

enum TextInputMode : int {
  kInputNormal = 0,
  kInputReadOnly = 1,  // no typing, deleting, pasting or cutting
  kInputPassword = 2,  // shown as "*"; no copying or cutting
  kInputDigits = 3,
  kInputDecimal = 4,   // digits and "."
};

class TextEditBuffer {
 public:
  const QString& Text() const { return text_; }
  // Replaces the text as the program sets it (no filter); the caret goes to the end.
  void SetText(QString text);
  int Mode() const { return mode_; }
  void SetMode(int mode);
  // What the input shows: the text, or one "*" per character in password mode.
  QString DisplayText() const;

  int Caret() const { return caret_; }
  int SelectionStart() const { return std::min(anchor_, caret_); }
  int SelectionLength() const { return std::abs(caret_ - anchor_); }
  QString SelectedText() const { return text_.mid(SelectionStart(), SelectionLength()); }

  // Moves the caret; with extend the selection grows from its anchor.
  void MoveTo(int position, bool extend);
  void MoveLeft(bool extend);
  void MoveRight(bool extend);
  void MoveHome(bool extend) { MoveTo(0, extend); }
  void MoveEnd(bool extend) { MoveTo(text_.size(), extend); }
  void SelectAll();

  bool Accepts(QChar c) const;
  // Inserts what the mode accepts of text at the caret, replacing the
  // selection; returns whether the text changed.
  bool Insert(const QString& text);
  bool DeleteForward();   // the selection, or the character after the caret
  bool DeleteBackward();  // the selection, or the character before the caret

  // The selection for the clipboard; nothing in password mode or without a selection.
  std::optional<QString> Copy() const;
  std::optional<QString> Cut();
  bool Paste(const QString& clipboard) { return mode_ != kInputReadOnly && Insert(clipboard); }

 private:
  int Step(int position, int direction) const;
  bool RemoveSelection();

  QString text_;
  int mode_ = kInputNormal;
  int caret_ = 0;
  int anchor_ = 0;
};

}  // namespace tavio
