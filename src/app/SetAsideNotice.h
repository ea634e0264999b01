#pragma once
// The one notice that names the files set aside because they did not load whole.

namespace tavio {

class PlaylistBoxes;

// Shows one notice naming every file set aside since the last one; nothing
// when there is none.
void ReportFilesSetAside(PlaylistBoxes& boxes);

}  // namespace tavio
