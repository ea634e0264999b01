#pragma once
// A drawn picture: fitted inside its bounds (64), stretched (32) or at natural
// size from the top-left corner (16); animated GIFs play frame by frame.

#include <QByteArray>
#include <QImage>
#include <vector>

#include "ui/UiElement.h"

namespace tavio {

enum PictureFit : int { kFitNatural = 16, kFitStretch = 32, kFitInside = 64 };

class PictureBox : public UiElement {
 public:
  int Create(LayeredHost& host, QRectF bounds, const QByteArray& picture, int fitMode, OwnerCallback owner);
  void Repaint(bool present) override;
  void OnTimer() override;

  // Decodes the picture (every frame of an animation) and starts or stops the animation.
  void SetPicture(const QByteArray& picture);
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  int CurrentFrame() const { return frame_; }
  bool Bordered() const { return bordered_; }
  void SetBordered(bool bordered);

 protected:
  bool HandleMessage(const UiMessage& message) override;

 private:
  std::vector<QImage> frames_;
  int frame_ = 0;
  int fitMode_ = kFitInside;
  bool bordered_ = false;
  bool hasFocus_ = false;
};

// Where a picture of the given size lands in bounds of the given size under a fit mode.
QRectF FittedPictureRect(QSizeF picture, QSizeF bounds, int fitMode);

}  // namespace tavio
