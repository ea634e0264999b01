#include "effects/DeferredMasterVolume.h"

namespace tavio {

void DeferredMasterVolume::HandOver(std::unique_ptr<MasterVolume> volume) {
  if (handedOver_) return;
  handedOver_ = true;
  volume_ = std::move(volume);
  // The handler is called through this object, so it can be replaced or removed later.
  if (volume_) {
    volume_->SetChangeHandler([this] {
      if (handler_) handler_();
    });
  }
  if (handler_) handler_();
}

MasterVolume::Status DeferredMasterVolume::CurrentStatus() const {
  if (volume_) return volume_->CurrentStatus();
  return handedOver_ ? Status::Unavailable : Status::Connecting;
}

int DeferredMasterVolume::Percent() const { return volume_ ? volume_->Percent() : 0; }

void DeferredMasterVolume::SetPercent(int percent) {
  if (volume_) volume_->SetPercent(percent);
}

void DeferredMasterVolume::SetChangeHandler(std::function<void()> handler) { handler_ = std::move(handler); }

}  // namespace tavio
