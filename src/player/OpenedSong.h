#pragma once
// The song the player opened, as a value: which entry of which list it was
// when it was opened, and what its file's tags said then. The title texts,
// the total time, the lyrics, the song information and the media bus read
// it, so renaming, moving or removing rows while the song plays changes
// nothing about the song that plays.

#include <memory>
#include <string>

#include "playlist/PlaylistEntry.h"
#include "playlist/PlaylistVariant.h"
#include "tags/TagFacade.h"

namespace tavio {

// What the song's listeners prepared for it while it was being opened, off
// the UI thread; defined by them, opaque to the session.
struct PreparedExtras;

struct OpenedSong {
  PlaylistVariant variant = PlaylistVariant::Local;
  bool listed = false;  // that row existed then (an address may play past the list's end)
  PlaylistEntry entry;  // title, time and the path or address that was opened
  SongKind kind = SongKind::Other;
  bool tagsRead = false;  // the readers of kind succeeded
  TagInfo tags;
  std::string artist;  // what the artist label shows: the tags' artist or kNoArtistText
  std::shared_ptr<const PreparedExtras> prepared;  // null when nothing was prepared

  // The file of a local song, empty for an address: lyrics beside a stream
  // address must never name a file here.
  std::string LocalFile() const { return variant == PlaylistVariant::Local ? entry.path : std::string(); }
};

// Reads the tags of a local entry's file once, by the kind its path names.
OpenedSong OpenSong(PlaylistVariant variant, bool listed, PlaylistEntry entry);

}  // namespace tavio
