#pragma once
// A drawn button: a sprite of four frames side by side (normal, hover,
// pressed, disabled), or a white glass face when there is no sprite, with an
// optional centred caption. State changes cross-fade over about 0.25 s.

#include <QFont>
#include <QImage>
#include <QString>

#include "ui/UiElement.h"

namespace tavio {

class ImageButton : public UiElement {
 public:
  int Create(LayeredHost& host, QRectF bounds, QImage sprite, QString caption, QFont font, QRgb textColor,
             OwnerCallback owner);
  void Repaint(bool present) override;
  void OnTimer() override;

  const QImage& Sprite() const { return sprite_; }
  void SetSprite(QImage sprite);
  const QString& Caption() const { return caption_; }
  void SetCaption(QString caption);

 protected:
  bool HandleMessage(const UiMessage& message) override;

 private:
  void PaintFace(QPainter& painter, int state, int alpha) const;
  void FadeTo(int state);

  QImage sprite_;
  QString caption_;
  QFont font_;
  QRgb textColor_ = 0;
  bool hasFocus_ = false;
  int previousState_ = kNormal;
  int fadeAlpha_ = 0;
};

}  // namespace tavio
