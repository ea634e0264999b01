#pragma once
// The main window's title line as those who are not playback may use it: a
// text that stands until the next one (a typed address), or a passing text
// over it (the progress of a folder scan) that gives the line back, as it
// is by then, when its writer is done. The one who shows the song that
// plays owns the line; the others go through this.

#include <QString>

namespace tavio {

class TitleLine {
 public:
  virtual ~TitleLine() = default;
  virtual void ShowTitle(const QString& text) = 0;
  virtual void ShowPassingText(const QString& text) = 0;
  virtual void EndPassingText() = 0;
};

}  // namespace tavio
