#pragma once
// What the player is asked to open when started with arguments (or when a
// second start hands its arguments over): existing local files go to the
// local playlist, http and https addresses to the online playlist, and the
// first of them plays. Anything else is ignored.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "playlist/PlaylistVariant.h"

namespace tavio {

class PlaylistEditor;
class Playlist;

struct LaunchItem {
  PlaylistVariant playlist;  // Local: an absolute file path; Online: an address
  std::string text;
};

// arguments exclude the program name. Relative paths are taken from
// workingDir and made absolute; "file:" URLs count as their local path.
std::vector<LaunchItem> ClassifyLaunchArguments(const QStringList& arguments, const QString& workingDir);

// The items as plain texts, for handing them to a running instance.
QStringList LaunchItemTexts(const std::vector<LaunchItem>& items);

// Plays a row of a playlist; the main window selects it and plays the selection.
using PlayRow = std::function<void(PlaylistVariant playlist, int row)>;

// Adds the files to the local list and the addresses to the online list
// (which is saved), then plays the row of the first item: a file's once the
// files' rows have come in from the editor's worker. No items, no change.
void OpenLaunchItems(const std::vector<LaunchItem>& items, PlaylistEditor& editor, const Playlist& online,
                     const PlayRow& play);

}  // namespace tavio
