// The main window's sound controls beyond the transport: the equalizer
// window (main menu 4), the volume popup of the volume button, and the
// wheel over that button, all setting the player's playback volume.

#include "app/MainWindow.h"
#include "app/VolumeStrip.h"
#include "effects/ServerMasterVolume.h"

namespace tavio {

// Before the play state is restored, so the restored song already gets the
// stored equalizer curve. The master volume connects once the window is on
// screen (ConnectMasterVolume), early enough for its first answer to be there
// when the equalizer window opens.
void MainWindow::BuildSoundParts() {
  masterVolume_ = std::make_unique<DeferredMasterVolume>();
  equalizerState_ = std::make_unique<EqualizerState>(settings_, services_.engine, session_->Equalizer());
}

void MainWindow::ConnectMasterVolume() {
  if (masterVolume_) masterVolume_->HandOver(OpenServerMasterVolume());
}

// The secondary windows make it when main menu 4 opens it and none is open.
std::unique_ptr<EqualizerWindow> MainWindow::MakeEqualizerWindow() {
  auto made = std::make_unique<EqualizerWindow>(EqualizerWindowParts{
      .config = settings_,
      .engine = services_.engine,
      .effects = session_->Equalizer(),
      .state = *equalizerState_,
      .master = *masterVolume_,
      .resources = resources_,
      .playbackVolumeChanged = [this](int volume, bool dragging) { volume_->Set(volume, dragging); }});
  QObject::connect(volume_.get(), &PlaybackVolume::Changed, made.get(),
                   [window = made.get()](int volume) { window->ShowPlaybackVolume(volume); });
  return made;
}

// The popup shows itself; the main window is its parent until it is deleted.
std::unique_ptr<VolumePopup> MainWindow::MakeVolumePopup() {
  auto created = VolumePopup::OpenVolumePopup(frame_, volume_->Percent(), resources_,
                                              [this](int volume, bool dragging) { volume_->Set(volume, dragging); });
  QObject::connect(volume_.get(), &PlaybackVolume::Changed, created.data(), &VolumePopup::ShowVolume);
  return std::unique_ptr<VolumePopup>(created.data());
}

// 5 % per notch, notches in a row written as one drag; returns kWheel,
// which tells the host the wheel was used.
int MainWindow::TurnVolumeWheel(int wheelDelta) {
  const int notches = wheelDelta / 120;
  if (notches == 0) return kWheel;
  volume_->Set(SteppedVolume(volume_->Percent(), notches), true);
  return kWheel;
}

// After the windows that drive them, which wrote their waiting slider keys
// as they went, and before the player whose effects they drive.
void MainWindow::CloseSoundParts() {
  volume_.reset();
  equalizerState_.reset();
  masterVolume_.reset();
}

}  // namespace tavio
