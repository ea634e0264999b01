/*
 * Owns one lyric search window and one file properties window, each created on first use, centred
 * on the owner's screen and then reused. Their context callbacks read the session's current song,
 * and only local songs with a path count. A save for the playing song reloads its lyrics through
 * SongExtras. Because the object is registered as a session listener, a song started by the
 * properties window's previous or next button is shown in that window once its stream has opened.
 */
#include "app/SongDialogs.h"

#include <QWidget>

#include "player/PlaybackSession.h"
#include "player/SongExtras.h"
#include "playlist/PlaylistBoxes.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {

SongDialogs::SongDialogs(RunDirectory runDirectory, const ConfigStore& config, NetworkService& network,
                         PlaybackSession& session, SongExtras& extras, PlaylistBoxes& boxes, QWidget& owner)
    : runDirectory_(std::move(runDirectory)),
      config_(config),
      network_(network),
      session_(session),
      extras_(extras),
      boxes_(boxes),
      owner_(&owner) {
  // Registered for this object's whole lifetime; the destructor removes it before the members go
  // away.
  session_.AddListener(*this);
}

SongDialogs::~SongDialogs() { session_.RemoveListener(*this); }

void SongDialogs::ActionApplied(const AppliedAction& applied) {
  // Only a new stream clears propertiesStepped_, and it is cleared even when no properties window
  // exists; anything else leaves a pending step pending.
  if (!applied.newStream || !std::exchange(propertiesStepped_, false) || !properties_) return;
  properties_->OnOpen();
}

std::optional<LyricSong> SongDialogs::PlayingLyricSong() const {
  const OpenedSong& song = session_.Song();
  // Songs that are not local, or that have no path, give no song, so the windows have nothing to
  // show.
  if (song.variant != PlaylistVariant::Local || song.entry.path.empty()) return std::nullopt;
  return LyricSong{.path = song.entry.path,
                   .fileTitle = song.entry.title,
                   .searchable = song.kind == SongKind::Mp3,
                   .artist = song.tags.Artist,
                   .title = song.tags.Title};
}

// Lyrics saved for the song that plays show at once, unless a file beside
// the song takes precedence (the reload reads the files as a song start does).
void SongDialogs::LyricsSaved(const std::string& path, const std::string& fileTitle) {
  const OpenedSong& playing = session_.Song();
  // Both path and title must match, so a save for another song, or for another entry of the same
  // file, changes nothing that is playing.
  if (playing.variant == PlaylistVariant::Local && playing.entry.path == path && playing.entry.title == fileTitle) {
    extras_.ReloadLyrics(playing);
  }
}

void SongDialogs::OpenLyricSearch(bool activate) {
  if (!lyricSearch_) {
    lyricSearch_ = std::make_unique<LyricSearchWindow>(
        LyricSearchContext{
            .network = network_,
            .config = config_,
            .runDirectory = runDirectory_,
            .currentSong = [this] { return PlayingLyricSong(); },
            .saved = [this](const LyricSong& song) { LyricsSaved(song.path, song.fileTitle); },
            .notify = [this](const QString& title, const QString& text,
                             int iconKind) { boxes_.Notify(title, text, iconKind); }},
        SkinFramePicture(runDirectory_));
    // owner_ is a QPointer, so if the owner has been destroyed, data() gives null instead of a
    // dangling pointer.
    CentreOnOwnerScreen(*lyricSearch_, owner_.data());
  }
  LyricSearchWindow& window = *lyricSearch_;
  // At song start a window that is already visible keeps its song and its input; a hidden window
  // is refreshed and shown.
  if (!activate && window.isVisible()) return;
  window.OnOpen();
  // Set on every call, so a later menu call with activate true clears a flag left by a song start.
  window.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  window.show();
  if (activate) {
    window.raise();
    window.activateWindow();
  }
}

std::optional<PropertiesSong> SongDialogs::PlayingPropertiesSong() const {
  const OpenedSong& song = session_.Song();
  if (song.variant != PlaylistVariant::Local || song.entry.path.empty()) return std::nullopt;
  return PropertiesSong{.path = song.entry.path, .fileTitle = song.entry.title};
}

void SongDialogs::OpenProperties() {
  if (!properties_) {
    properties_ = std::make_unique<FilePropertiesWindow>(
        FilePropertiesContext{
            .runDirectory = runDirectory_,
            .currentSong = [this] { return PlayingPropertiesSong(); },
            .previous =
                [this] {
                  // The flag is set before the session is asked to move, so ActionApplied sees it
                  // even if the session reports the new stream during this call.
                  propertiesStepped_ = true;
                  session_.Previous();
                },
            .next =
                [this] {
                  propertiesStepped_ = true;
                  session_.Next();
                },
            .saved = [this](const PropertiesSong& song) { LyricsSaved(song.path, song.fileTitle); },
            .notify = [this](const QString& title, const QString& text,
                             int iconKind) { boxes_.Notify(title, text, iconKind); }},
        SkinFramePicture(runDirectory_));
    CentreOnOwnerScreen(*properties_, owner_.data());
  }
  // The menu always refreshes the window to the playing song and brings it to the front.
  properties_->OnOpen();
  properties_->show();
  properties_->raise();
  properties_->activateWindow();
}

}  // namespace tavio
