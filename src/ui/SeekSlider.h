#pragma once
// The seek and volume slider: a 3-pixel track in the played and unplayed
// colours of the settings, and a knob (four frames: normal, hover, pressed,
// disabled) shown while the pointer is over the slider or dragging it.

#include <QImage>

#include "ui/SkinColors.h"
#include "ui/UiElement.h"

namespace tavio {

class SeekSlider : public UiElement {
 public:
  // The second image is kept for the skin but not drawn.
  int Create(LayeredHost& host, QRectF bounds, QImage knob, QImage secondImage, int position, int maximum,
             OwnerCallback owner, SettingReader settings);
  void Repaint(bool present) override;

  // KnobX / (width − KnobWidth) × Maximum.
  int Position() const;
  // Moves the knob to the position (clamped to 0..Maximum); repaints when it moves.
  void SetPosition(int position);
  int Maximum() const { return maximum_; }
  int KnobX() const { return knobX_; }
  bool KnobShown() const { return knobShown_; }

 protected:
  bool HandleMessage(const UiMessage& message) override;

 private:
  int KnobWidth() const { return knob_.width() / 4; }
  int TravelWidth() const;
  void PlaceKnobAt(qreal x);

  QImage knob_;
  QImage secondImage_;
  int maximum_ = 1000;
  int knobX_ = 0;
  bool knobShown_ = false;
  SettingReader settings_;
};

}  // namespace tavio
