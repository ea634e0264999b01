/*
 * Builds a playlist row from a file: the title from its path, the duration through the engine.
 */
#include "playlist/SongRow.h"

#include "playback/DurationText.h"
#include "playlist/EntryNames.h"

namespace tavio {

PlaylistEntry SongRow(PlaybackEngine& engine, const std::string& file) {
  return PlaylistEntry{TitleFromPath(file), DurationText(engine, file), file};
}

}  // namespace tavio
