#pragma once
// Pictures of what the player shows, taken from inside the program: a screen
// capture of an X server without a compositor has no alpha, so the repeatable
// screenshot run asks the player itself. With the environment variable
// TAVIO_FRAME_DUMP naming a folder, each SIGUSR1 writes the next
// "frame-NNN.png" there: every visible top-level window (the main window, an
// open popup menu, a box) drawn with its alpha at its place on the screen.
// The picture appears under its name only when complete.
// Not a user feature; nothing happens without the variable.

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

namespace tavio {

class FrameDump : public QObject {
 public:
  // Null unless TAVIO_FRAME_DUMP names a folder (created when missing).
  static std::unique_ptr<FrameDump> FromEnvironment();
  ~FrameDump() override;

  // Writes the next picture now; returns its path, empty on failure.
  QString WriteFrame();

 private:
  explicit FrameDump(QString folder);

  QString folder_;
  int next_ = 1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tavio
