#pragma once
// The simple drawn controls of a dialog frame: a text button, a label (plain,
// panel or tab), a picture, an image button and a toggle check box.

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

#include "ui/dialogs/FrameControl.h"

namespace tavio {

// A glass button with a caption; "&" marks the mnemonic letter and is not drawn ("&&" draws "&").
class FrameTextButton : public FrameControl {
 public:
  int Create(SkinFrame& frame, const QRectF& bounds, QString text, bool enabled = true, QImage picture = {});
  int Kind() const override { return kFrameTextButtonKind; }
  void Paint(QPainter& painter) const override;

  QString Text() const { return text_; }
  void SetText(QString text);
  void SetFont(QFont font);
  void SetTextColor(QRgb color);
  void SetPicture(QImage picture);
  // The letter after a single "&" (upper case), or a null character.
  QChar Mnemonic() const override;

 private:
  QString text_;
  QFont font_;
  QRgb textColor_ = qRgba(0, 0, 0, 210);
  QImage picture_;
};

struct LabelColors {
  QRgb background = 0;  // 0: none
  QRgb border = 0;
  QRgb hover = 0;  // background while hovered
};

class FrameLabel : public FrameControl {
 public:
  int Create(SkinFrame& frame, const QRectF& bounds, QString text, bool enabled = true,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, LabelColors colors = {}, QImage picture = {});
  int Kind() const override { return kFrameLabelKind; }
  void Paint(QPainter& painter) const override;

  QString Text() const { return text_; }
  void SetText(QString text);
  void SetFont(QFont font);
  void SetTextColor(QRgb color);
  void SetColors(LabelColors colors);
  void SetPicture(QImage picture);

 private:
  QString text_;
  QFont font_;
  QRgb textColor_ = qRgba(0, 0, 0, 230);
  Qt::Alignment alignment_;
  LabelColors colors_;
  QImage picture_;
};

class FramePicture : public FrameControl {
 public:
  int Create(SkinFrame& frame, const QRectF& bounds, QImage picture, bool enabled = true, bool clickable = false);
  int Kind() const override { return kFramePictureKind; }
  void Paint(QPainter& painter) const override;

  const QImage& Picture() const { return picture_; }
  void SetPicture(QImage picture);

 private:
  QImage picture_;
};

class FrameImageButton : public FrameControl {
 public:
  // Missing hover and pressed pictures fall back to the normal one.
  int Create(SkinFrame& frame, const QRectF& bounds, QImage normal, QImage hover = {}, QImage pressed = {},
             bool enabled = true);
  int Kind() const override { return kFrameImageButtonKind; }
  void Paint(QPainter& painter) const override;
  void SetPictures(QImage normal, QImage hover = {}, QImage pressed = {});

 private:
  QImage normal_, hover_, pressed_;
};

// A rounded box with a mark and a text that stays pressed while checked.
class FrameCheckBox : public FrameControl {
 public:
  int Create(SkinFrame& frame, const QRectF& bounds, QString text, bool checked = false, bool enabled = true,
             QImage picture = {});
  int Kind() const override { return kFrameCheckBoxKind; }
  void Paint(QPainter& painter) const override;
  void OnRelease(QPointF point, bool inside) override;

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  QString Text() const { return text_; }
  void SetText(QString text);

 private:
  QString text_;
  QFont font_;
  QImage picture_;
  bool checked_ = false;
};

}  // namespace tavio
