// The main window's sound controls beyond the transport: the equalizer
// window (main menu 4), the volume popup of the volume button, and the
// wheel over that button, all setting the player's playback volume.

#include <QTimer>

#include "app/MainWindow.h"
#include "app/VolumeStrip.h"
#include "effects/PulseMasterVolume.h"

namespace tavio {

// Before the play state is restored, so the restored song already gets the
// stored equalizer curve; the master volume connects early so its first
// answer is there when the window opens.
void MainWindow::BuildSoundParts() {
  masterVolume_ = std::make_unique<PulseMasterVolume>();
  equalizerState_ = std::make_unique<EqualizerState>(settings_, services_.engine, session_->Equalizer());
}

// One window at a time: a second opening brings the first to the front.
void MainWindow::OpenEqualizer() {
  if (equalizerWindow_) {
    equalizerWindow_->raise();
    equalizerWindow_->activateWindow();
    return;
  }
  equalizerWindow_ = std::make_unique<EqualizerWindow>(EqualizerWindowParts{
      .config = settings_,
      .engine = services_.engine,
      .effects = session_->Equalizer(),
      .state = *equalizerState_,
      .master = *masterVolume_,
      .resources = resources_,
      .playbackVolumeChanged = [this](int volume) { session_->SetVolume(volume); }});
  // Deleted from a queued call: the window is still inside its close event here.
  equalizerWindow_->SetClosedHandler([this] { QTimer::singleShot(0, &frame_, [this] { equalizerWindow_.reset(); }); });
  equalizerWindow_->Open(&frame_);
}

void MainWindow::OpenVolumePopup() {
  if (volumePopup_) return;
  volumePopup_ = VolumePopup::OpenVolumePopup(frame_, settings_, resources_,
                                              [this](int volume) { session_->SetVolume(volume); });
}

// 5 % per notch; returns kWheel, which tells the host the wheel was used.
int MainWindow::TurnVolumeWheel(int wheelDelta) {
  const int notches = wheelDelta / 120;
  if (notches == 0) return kWheel;
  const int volume = SteppedVolume(session_->Volume(), notches);
  session_->SetVolume(volume);
  settings_.WriteIntSetting(kConfigIni, "全局配置", "音量", volume);
  if (volumePopup_) volumePopup_->ShowVolume(volume);
  return kWheel;
}

// The windows write their waiting slider keys as they go, before the
// player whose effects they drive.
void MainWindow::CloseSoundParts() {
  equalizerWindow_.reset();
  delete volumePopup_.data();
  equalizerState_.reset();
  masterVolume_.reset();
}

}  // namespace tavio
