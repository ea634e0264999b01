#pragma once
// What the desktop's media bus may do with the player: the MPRIS service's
// requests become the same calls the main window's buttons make, and what
// plays is read from the player and its lists. A timer tells the service
// about changes twice a second. Nothing happens once the window is closing.

#include <QTimer>
#include <functional>

#include "app/MainWindow.h"
#include "app/MprisService.h"

namespace tavio {

class PlayerMediaControls final : public MediaControls {
 public:
  PlayerMediaControls(MainWindow& window, PlaybackEngine& engine);

  // Publishes the service on the session bus; false when there is none.
  bool Publish();

  void Play() override;
  void Pause() override;
  void PlayPause() override;
  void Stop() override;
  void Next() override;
  void Previous() override;
  void SeekTo(std::int64_t positionUs) override;
  void SetVolume(double volume) override;
  void SetOrder(PlayOrder order) override;
  void Open(const std::string& location) override;
  void Raise() override;
  void Quit() override;
  NowPlaying Now() const override;

 private:
  PlaybackSession* Player() const { return window_.Closing() ? nullptr : &window_.Session(); }
  void WithPlayer(std::function<void(PlaybackSession&)> request);
  void Seek(PlaybackSession& player, std::int64_t positionUs);

  MainWindow& window_;
  PlaybackEngine& engine_;
  MprisService service_;
  QTimer refresh_;
};

}  // namespace tavio
