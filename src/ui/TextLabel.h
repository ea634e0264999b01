#pragma once
// A drawn text label: plain, glowing or outlined text, or a hyperlink-like
// label (link mode 2) that changes colour as the pointer enters and presses.

#include <QFont>
#include <QString>

#include "ui/DrawStyledText.h"
#include "ui/UiElement.h"

namespace tavio {

inline constexpr int kLinkMode = 2;

class TextLabel : public UiElement {
 public:
  int Create(LayeredHost& host, QRectF bounds, QString text, QFont font, int linkMode, const TextStyle& style,
             OwnerCallback owner);
  void Repaint(bool present) override;

  const QString& Text() const { return text_; }
  // Repaints when the text changes.
  void SetText(QString text);
  // The link colour as a stored 0x00BBGGRR value: blue at rest, red hovered, dark red pressed.
  std::uint32_t LinkColor() const { return linkColor_; }

 protected:
  bool HandleMessage(const UiMessage& message) override;

 private:
  void SetLinkColor(std::uint32_t colorRef);

  QString text_;
  QFont font_;
  int linkMode_ = 0;
  TextStyle style_;
  std::uint32_t linkColor_ = 0xFF0000;
  bool hovered_ = false;
  bool hasFocus_ = false;
};

}  // namespace tavio
