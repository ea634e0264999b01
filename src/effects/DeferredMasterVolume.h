#pragma once
// A master volume whose connection is made later: Connecting until the real
// one is handed over, then answering as it does. The player starts with it,
// so the equalizer window has a volume to show before the sound server's
// client is loaded.

#include <memory>

#include "effects/MasterVolume.h"

namespace tavio {

class DeferredMasterVolume final : public MasterVolume {
 public:
  // Takes the real volume (nullptr: there is none, Unavailable from now on)
  // and reports the change to the handler. Only the first call has an effect.
  void HandOver(std::unique_ptr<MasterVolume> volume);

  Status CurrentStatus() const override;
  int Percent() const override;
  void SetPercent(int percent) override;
  void SetChangeHandler(std::function<void()> handler) override;

 private:
  std::unique_ptr<MasterVolume> volume_;
  bool handedOver_ = false;
  std::function<void()> handler_;
};

}  // namespace tavio
