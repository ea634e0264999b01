/*
 * Draws a seek or volume slider and turns pointer drags into a knob position. The knob's left
 * edge, knobX_, is the only stored position: Position and SetPosition scale it against the travel
 * width (slider width minus one knob frame) and the maximum. Mouse messages move the element from
 * normal to hover to pressed and back. While pressed, the knob follows the pointer. Leaving during
 * a drag reports a release to the owner.
 */
#include "ui/SeekSlider.h"

#include <QPainter>
#include <algorithm>

namespace tavio {

int SeekSlider::Create(LayeredHost& host, QRectF bounds, QImage knob, QImage secondImage, int position,
                       int maximum, OwnerCallback owner, SettingReader settings) {
  knob_ = std::move(knob);
  secondImage_ = std::move(secondImage);
  // At least 1, so SetPosition never divides by zero.
  maximum_ = std::max(1, maximum);
  settings_ = std::move(settings);
  // Register precedes SetPosition because Repaint does nothing for an unregistered element.
  const int id = Register(host, kSliderKind, bounds, true, false, true, 254, std::move(owner), std::nullopt, 0);
  SetPosition(position);
  return id;
}

int SeekSlider::TravelWidth() const { return std::max(0, static_cast<int>(Bounds().width()) - KnobWidth()); }

int SeekSlider::Position() const {
  const int travel = TravelWidth();
  // Widened so knobX_ times maximum_ cannot overflow int. Example: knobX_ 95 with a travel of 190
  // and a maximum of 1000 gives 500.
  return travel > 0 ? static_cast<int>(static_cast<long long>(knobX_) * maximum_ / travel) : 0;
}

void SeekSlider::SetPosition(int position) {
  // Held as long long so the product with the travel width stays exact. Example: a width of 200
  // with a 40-pixel, four-frame knob image gives a travel of 190, so position 500 of 1000 puts the
  // knob at 95.
  const long long clamped = std::clamp(position, 0, maximum_);
  const int knobX = static_cast<int>(clamped * TravelWidth() / maximum_);
  // The progress tick sets the position ten times a second; most of those
  // steps do not move the knob by a whole pixel.
  if (knobX == knobX_) return;
  knobX_ = knobX;
  Repaint(true);
}

void SeekSlider::PlaceKnobAt(qreal x) {
  // x is where the knob's centre should go. Example: with a 10-pixel knob, x = 3 is below the
  // half-width of 5, so the knob pins to 0.
  const qreal half = KnobWidth() / 2.0;
  if (x < half) {
    knobX_ = 0;
  } else if (x > Bounds().width() - half) {
    knobX_ = TravelWidth();
  } else {
    knobX_ = static_cast<int>(x - half);
  }
}

void SeekSlider::Repaint(bool present) {
  if (!IsRegistered()) return;
  ClearSurface();
  {
    QPainter painter(&Surface());
    const QSizeF size = Bounds().size();
    const int knobWidth = KnobWidth();
    // The track runs between the knob centres at the two ends. It is 3 pixels tall and centred
    // vertically.
    const QRectF track(knobWidth / 2.0, size.height() / 2 - 1.5, size.width() - knobWidth, 3);
    // With no reader, the unplayed part gets alpha 0.
    const int unplayedAlpha = settings_ ? settings_("核心配置", "进度条未播放颜色透明度") : 0;
    painter.fillRect(track, QColor::fromRgba(ReadStoredColor(settings_, "核心配置", "进度条未播放颜色", unplayedAlpha)));
    painter.fillRect(QRectF(track.x(), track.y(), knobX_, 3),
                     QColor::fromRgba(ReadStoredColor(settings_, "核心配置", "进度条已播放颜色", 255)));
    if (knobShown_ && knobWidth > 0) {
      // The knob frame index is the state value minus one. A disabled slider always takes the
      // disabled frame.
      const int frame = (Disabled() ? kDisabledState : State()) - 1;
      const QRectF source(knobWidth * frame, 0, knobWidth, knob_.height());
      painter.drawImage(QRectF(knobX_, (size.height() - knob_.height()) / 2, knobWidth, knob_.height()), knob_,
                        source);
    }
  }
  if (present) Present();
}

bool SeekSlider::HandleMessage(const UiMessage& message) {
  const QPointF pos = ElementPos(message);
  switch (message.message) {
    case kMouseMove:
      if (State() == kPressed) {
        PlaceKnobAt(pos.x());
        Repaint(true);
      } else if (State() == kNormal && Bounds().contains(message.pos)) {
        knobShown_ = true;
        SetState(kHover);
        Repaint(true);
      }
      break;
    case kLeftPress:
    case kLeftDoubleClick:
      if (State() == kHover) {
        SetState(kPressed);
        PlaceKnobAt(pos.x());
        Repaint(true);
      }
      break;
    case kLeftRelease:
      if (State() == kPressed) {
        SetState(kHover);
        Repaint(true);
      }
      break;
    case kMouseLeave:
      // A drag that leaves the slider ends as a release, so the owner seeks.
      if (State() == kPressed) NotifyOwner(kLeftRelease);
      // The owner's handling of the release may have unregistered the slider.
      if (!IsRegistered()) return false;
      SetState(kNormal);
      knobShown_ = false;
      Repaint(true);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tavio
