#include "player/OpenedSong.h"

namespace tavio {

OpenedSong OpenSong(PlaylistVariant variant, bool listed, PlaylistEntry entry) {
  OpenedSong song;
  song.variant = variant;
  song.listed = listed;
  song.entry = std::move(entry);
  song.kind = SongKindOf(song.entry.path);
  // An address is never read as a file: its song shows as one whose tags
  // could not be read.
  if (variant == PlaylistVariant::Local && song.kind != SongKind::Other) {
    song.tagsRead = ReadTagsForFile(song.entry.path, song.tags);
  }
  song.artist = song.tags.Artist.empty() ? std::string(kNoArtistText) : song.tags.Artist;
  return song;
}

}  // namespace tavio
