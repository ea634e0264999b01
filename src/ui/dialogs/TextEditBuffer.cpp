/*
 * Implements the editing steps of the single-line buffer. Every caret move ends in MoveTo, which
 * clamps the position into the text and pulls it back off a low surrogate; Step moves one unit and
 * takes a second one so a surrogate pair is never split. Edits first drop the selection through
 * RemoveSelection, then insert or remove at the caret and put the anchor on the caret, so no
 * selection is left. Insert filters its input one UTF-16 unit at a time through Accepts, and lets
 * whole surrogate pairs in only in normal and password modes.
 */
#include "ui/dialogs/TextEditBuffer.h"

#include <algorithm>

namespace tavio {

void TextEditBuffer::SetText(QString text) {
  text_ = std::move(text);
  // Anchor and caret both go to the end, so no selection from the old text is kept.
  caret_ = anchor_ = text_.size();
}

// Out-of-range modes clamp to the nearest end: -1 becomes kInputNormal and 7 becomes
// kInputDecimal.
void TextEditBuffer::SetMode(int mode) { mode_ = std::clamp(mode, int(kInputNormal), int(kInputDecimal)); }

QString TextEditBuffer::DisplayText() const {
  // One star per UTF-16 unit, so a surrogate pair shows as two stars.
  return mode_ == kInputPassword ? QString(text_.size(), QLatin1Char('*')) : text_;
}

int TextEditBuffer::Step(int position, int direction) const {
  int next = std::clamp(position + direction, 0, int(text_.size()));
  // Keep surrogate pairs whole.
  if (next > 0 && next < text_.size() && text_.at(next).isLowSurrogate() && text_.at(next - 1).isHighSurrogate()) {
    // If the step lands between a high and a low surrogate, it goes one more unit the same way.
    // With a pair at 3–4, a move right from 3 ends at 5, and a move left from 5 ends at 3.
    next += direction;
  }
  return next;
}

void TextEditBuffer::MoveTo(int position, bool extend) {
  caret_ = std::clamp(position, 0, int(text_.size()));
  // A caret that lands on a low surrogate moves back one unit, which covers positions given to
  // MoveTo directly.
  if (caret_ > 0 && caret_ < text_.size() && text_.at(caret_).isLowSurrogate()) --caret_;
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::MoveLeft(bool extend) {
  // Without extend, an existing selection collapses to its left end and the caret does not step.
  if (!extend && SelectionLength() > 0) {
    MoveTo(SelectionStart(), false);
  } else {
    MoveTo(Step(caret_, -1), extend);
  }
}

void TextEditBuffer::MoveRight(bool extend) {
  if (!extend && SelectionLength() > 0) {
    // Without extend, an existing selection collapses to its right end and the caret does not
    // step.
    MoveTo(SelectionStart() + SelectionLength(), false);
  } else {
    MoveTo(Step(caret_, 1), extend);
  }
}

void TextEditBuffer::SelectAll() {
  anchor_ = 0;
  caret_ = text_.size();
}

bool TextEditBuffer::Accepts(QChar c) const {
  const char16_t code = c.unicode();
  switch (mode_) {
    case kInputReadOnly:
      return false;
    case kInputDigits:
      return code >= '0' && code <= '9';
    case kInputDecimal:
      return (code >= '0' && code <= '9') || code == '.';
    // Normal and password modes: control codes below 32 and the units from 127 to 159 are refused.
    default:
      // Printable ASCII, and any character beyond ASCII (Chinese through an input method).
      return (code >= 32 && code <= 126) || (code >= 0xA0 && !c.isNonCharacter());
  }
}

bool TextEditBuffer::RemoveSelection() {
  // Returning false with no selection lets the two delete methods fall through to deleting one
  // character.
  if (SelectionLength() == 0) return false;
  const int start = SelectionStart();
  text_.remove(start, SelectionLength());
  caret_ = anchor_ = start;
  return true;
}

bool TextEditBuffer::Insert(const QString& text) {
  if (mode_ == kInputReadOnly) return false;
  QString accepted;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A pair is judged as a whole and skipped with ++i even when it is refused. A lone surrogate
    // fails the else test and is dropped.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      // Characters beyond the basic plane are taken where non-ASCII text is.
      if (mode_ == kInputNormal || mode_ == kInputPassword) accepted += text.mid(i, 2);
      ++i;
    } else if (!c.isSurrogate() && Accepts(c)) {
      accepted += c;
    }
  }
  // If nothing is accepted, the selection stays: letters pasted into a digits input change
  // nothing.
  if (accepted.isEmpty()) return false;
  RemoveSelection();
  text_.insert(caret_, accepted);
  // Example: caret 2 with "abc" accepted leaves caret and anchor at 5.
  caret_ = anchor_ = caret_ + accepted.size();
  return true;
}

bool TextEditBuffer::DeleteForward() {
  if (mode_ == kInputReadOnly) return false;
  if (RemoveSelection()) return true;
  const int end = Step(caret_, 1);
  // At the end of the text, Step returns the caret itself.
  if (end == caret_) return false;
  text_.remove(caret_, end - caret_);
  anchor_ = caret_;
  return true;
}

bool TextEditBuffer::DeleteBackward() {
  if (mode_ == kInputReadOnly) return false;
  if (RemoveSelection()) return true;
  const int start = Step(caret_, -1);
  if (start == caret_) return false;
  text_.remove(start, caret_ - start);
  caret_ = anchor_ = start;
  return true;
}

std::optional<QString> TextEditBuffer::Copy() const {
  // Password mode never gives out text, even when there is a selection.
  if (mode_ == kInputPassword || SelectionLength() == 0) return std::nullopt;
  return SelectedText();
}

std::optional<QString> TextEditBuffer::Cut() {
  // Unlike Copy, Cut also refuses in read-only mode, because it removes text.
  if (mode_ == kInputReadOnly || mode_ == kInputPassword || SelectionLength() == 0) return std::nullopt;
  QString cut = SelectedText();
  RemoveSelection();
  return cut;
}

}  // namespace tavio
