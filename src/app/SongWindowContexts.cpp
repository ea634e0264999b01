/*
 * Builds the contexts that the lyric search and file properties windows use to reach the player:
 * the playing local song, previous and next, the reload after a lyrics save, and notices in the
 * player's boxes. Each callback captures this, so the object has to outlive every window it gave a
 * context to. As a session listener, it runs the steppedSongOpened_ callback once a song started
 * by the properties window's step buttons has opened.
 */
#include "app/SongWindowContexts.h"

#include "config/ConfigStore.h"
#include "playlist/PlaylistBoxes.h"

namespace tavio {

SongWindowContexts::SongWindowContexts(SongWindowSources sources) : sources_(std::move(sources)) {
  // Registered for this object's whole lifetime, so ActionApplied can see the stream that a step
  // opens.
  sources_.session.AddListener(*this);
}

SongWindowContexts::~SongWindowContexts() { sources_.session.RemoveListener(*this); }

void SongWindowContexts::ActionApplied(const AppliedAction& applied) {
  // Only a new stream clears the pending step; with no callback stored, the step is dropped
  // silently.
  if (!applied.newStream || !std::exchange(propertiesStepped_, false) || !steppedSongOpened_) return;
  steppedSongOpened_();
}

std::optional<LyricSong> SongWindowContexts::PlayingLyricSong() const {
  const OpenedSong& song = sources_.session.Song();
  if (song.variant != PlaylistVariant::Local || song.entry.path.empty()) return std::nullopt;
  return LyricSong{.path = song.entry.path,
                   .fileTitle = song.entry.title,
                   .searchable = song.kind != SongKind::Other,
                   .artist = song.tags.Artist,
                   .title = song.tags.Title};
}

std::optional<PropertiesSong> SongWindowContexts::PlayingPropertiesSong() const {
  const OpenedSong& song = sources_.session.Song();
  if (song.variant != PlaylistVariant::Local || song.entry.path.empty()) return std::nullopt;
  return PropertiesSong{.path = song.entry.path, .fileTitle = song.entry.title};
}

// Lyrics saved for the song that plays show at once, unless a file beside
// the song takes precedence (the reload reads the files as a song start does).
void SongWindowContexts::LyricsSaved(const std::string& path, const std::string& fileTitle) {
  const OpenedSong& playing = sources_.session.Song();
  // Both path and title must match the playing local song; otherwise the save does not reload
  // anything.
  if (playing.variant == PlaylistVariant::Local && playing.entry.path == path && playing.entry.title == fileTitle) {
    // Runs the reloadLyrics callback supplied in SongWindowSources instead of calling a SongExtras
    // object directly.
    sources_.reloadLyrics(playing);
  }
}

void SongWindowContexts::Notify(const QString& title, const QString& text, int iconKind) {
  sources_.boxes.Notify(title, text, iconKind);
}

LyricSearchContext SongWindowContexts::LyricSearch() {
  return LyricSearchContext{
      .network = sources_.network,
      .config = sources_.config,
      .runDirectory = sources_.config.runDirectory(),
      .currentSong = [this] { return PlayingLyricSong(); },
      .saved = [this](const LyricSong& song) { LyricsSaved(song.path, song.fileTitle); },
      .notify = [this](const QString& title, const QString& text, int iconKind) { Notify(title, text, iconKind); }};
}

FilePropertiesContext SongWindowContexts::Properties(std::function<void()> steppedSongOpened) {
  // Each call replaces the stored callback, so only the most recently built properties context
  // gets reported to.
  steppedSongOpened_ = std::move(steppedSongOpened);
  return FilePropertiesContext{
      .runDirectory = sources_.config.runDirectory(),
      .currentSong = [this] { return PlayingPropertiesSong(); },
      .previous =
          [this] {
            // Set before the session is asked to move, so a new stream reported during this call
            // still counts as the step's.
            propertiesStepped_ = true;
            sources_.session.Previous();
          },
      .next =
          [this] {
            propertiesStepped_ = true;
            sources_.session.Next();
          },
      .saved = [this](const PropertiesSong& song) { LyricsSaved(song.path, song.fileTitle); },
      .notify = [this](const QString& title, const QString& text, int iconKind) { Notify(title, text, iconKind); }};
}

}  // namespace tavio
