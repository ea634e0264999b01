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
      .playbackVolumeChanged = [this](int volume, bool dragging) { volume_->Set(volume, dragging); }});
  QObject::connect(volume_.get(), &PlaybackVolume::Changed, equalizerWindow_.get(),
                   [window = equalizerWindow_.get()](int volume) { window->ShowPlaybackVolume(volume); });
  // Deleted from a queued call: the window is still inside its close event here.
  equalizerWindow_->SetClosedHandler([this] { QTimer::singleShot(0, &frame_, [this] { equalizerWindow_.reset(); }); });
  equalizerWindow_->Open(&frame_);
}

void MainWindow::OpenVolumePopup() {
  if (volumePopup_) return;
  volumePopup_ = VolumePopup::OpenVolumePopup(frame_, volume_->Percent(), resources_,
                                              [this](int volume, bool dragging) { volume_->Set(volume, dragging); });
  QObject::connect(volume_.get(), &PlaybackVolume::Changed, volumePopup_.data(), &VolumePopup::ShowVolume);
}

// 5 % per notch, notches in a row written as one drag; returns kWheel,
// which tells the host the wheel was used.
int MainWindow::TurnVolumeWheel(int wheelDelta) {
  const int notches = wheelDelta / 120;
  if (notches == 0) return kWheel;
  volume_->Set(SteppedVolume(volume_->Percent(), notches), true);
  return kWheel;
}

// The windows write their waiting slider keys as they go, before the
// player whose effects they drive.
void MainWindow::CloseSoundParts() {
  equalizerWindow_.reset();
  delete volumePopup_.data();
  volume_.reset();
  equalizerState_.reset();
  masterVolume_.reset();
}

}  // namespace tavio
