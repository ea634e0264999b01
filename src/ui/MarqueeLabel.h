#pragma once
// A label whose text, when wider than the label, pauses about three seconds
// and then scrolls left one pixel per 30 ms tick as an endless band, pausing
// again after each full turn. A text that fits is drawn still.

#include <QFont>
#include <QImage>
#include <QString>

#include "ui/DrawStyledText.h"
#include "ui/UiElement.h"

namespace tavio {

class MarqueeLabel : public UiElement {
 public:
  int Create(LayeredHost& host, QRectF bounds, QString text, QFont font, const TextStyle& style,
             OwnerCallback owner);
  void Repaint(bool present) override;
  void OnTimer() override;

  const QString& Text() const { return text_; }
  // A different text restarts the cycle from a pause.
  void SetText(QString text);
  // Measures the text and renders it once into the band image.
  void Prepare();

  int TextWidth() const { return textWidth_; }
  int Offset() const { return offset_; }
  bool Paused() const { return paused_; }

 protected:
  bool HandleMessage(const UiMessage&) override { return true; }

 private:
  bool Scrolls() const { return textWidth_ > Bounds().width(); }

  QString text_;
  QFont font_;
  TextStyle style_;
  QImage textImage_;
  int textWidth_ = 0;
  int offset_ = 0;
  bool paused_ = true;
  int pauseTicks_ = 0;
};

}  // namespace tavio
