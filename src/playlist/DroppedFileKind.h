#pragma once
// What a file dropped on the main window is, by its extension. Extensions are
// compared exactly: "Song.MP3" is not an audio file here.

#include <string_view>

namespace tavio {

enum class DroppedFileKind { Lyrics, Picture, Audio, Other };

DroppedFileKind ClassifyDroppedFile(std::string_view path);

}  // namespace tavio
