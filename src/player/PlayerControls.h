#pragma once
// The main window's controls and playlists the player controller writes to.
// The window owns them and outlives the controller; every pointer must be set.

namespace tavio {

class ImageButton;
class MarqueeLabel;
class TextLabel;
class SeekSlider;
class Playlist;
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
  Playlist* local = nullptr;
  Playlist* online = nullptr;
  PlaylistView* localList = nullptr;  // draws local
  PlaylistView* onlineList = nullptr;  // draws online
  SpectrumView* spectrum = nullptr;
  LyricsView* lyrics = nullptr;
};

}  // namespace tavio
