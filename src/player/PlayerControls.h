#pragma once
// The main window's controls the player controller writes to. The window
// owns them and outlives the controller; every pointer must be set.

namespace tavio {

class ImageButton;
class MarqueeLabel;
class TextLabel;
class SeekSlider;
class PlaylistView;
class SpectrumView;
class LyricsView;

struct PlayerControls {
  ImageButton* playButton = nullptr;
  ImageButton* pictureButton = nullptr;  // in picture mode: the song's or artist's picture
  ImageButton* modeButton = nullptr;
  MarqueeLabel* titleLabel = nullptr;
  MarqueeLabel* artistLabel = nullptr;
  TextLabel* elapsedLabel = nullptr;
  TextLabel* totalLabel = nullptr;
  SeekSlider* slider = nullptr;  // range 0-1000
  PlaylistView* localList = nullptr;
  PlaylistView* onlineList = nullptr;
  SpectrumView* spectrum = nullptr;
  LyricsView* lyrics = nullptr;
};

}  // namespace tavio
