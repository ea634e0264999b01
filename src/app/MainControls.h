#pragma once
// The main window's drawn controls: twelve image buttons, the progress
// slider, the lyrics and spectrum views, the local and online playlists, the
// title and artist labels and the two time labels. BuildControls registers
// them on the host at the layout's rectangles, in that order (later ones are
// drawn above earlier ones), with their first pictures, tooltips, fonts and
// the colours of "config.ini".

#include <array>

#include "app/MainLayout.h"
#include "config/ConfigStore.h"
#include "effects/SpectrumView.h"
#include "lyrics/LyricsView.h"
#include "playback/PlaybackEngine.h"
#include "ui/ImageButton.h"
#include "ui/LayeredHost.h"
#include "ui/MarqueeLabel.h"
#include "playlist/PlaylistView.h"
#include "ui/ResourcePack.h"
#include "ui/SeekSlider.h"
#include "ui/TextLabel.h"

namespace tavio {

struct MainControls {
  std::array<ImageButton, kMainButtonCount> buttons;
  SeekSlider slider;
  LyricsView lyrics;
  SpectrumView spectrum;
  PlaylistView localList;
  PlaylistView onlineList;
  MarqueeLabel title;
  MarqueeLabel artist;
  TextLabel elapsed;
  TextLabel total;

  ImageButton& Button(MainButton which) { return buttons[static_cast<std::size_t>(which)]; }
};

struct ControlSources {
  LayeredHost& host;
  OwnerCallback owner;
  ConfigStore& settings;
  const ResourcePack& resources;
  const PlaybackEngine& engine;  // polled by the lyrics and spectrum views
  Playlist& localPlaylist;        // drawn by localList
  Playlist& onlinePlaylist;       // drawn by onlineList
};

// Creates every control; the spectrum view and both lists start hidden.
void BuildControls(MainControls& controls, const ControlSources& sources);

}  // namespace tavio
