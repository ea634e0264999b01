#pragma once
// How long the UI thread's event loop goes unanswered, measured from inside
// the player for benchmarks. With the environment variable
// TAVIO_STALL_PROBE naming a file, a precise 1 ms timer ticks on the UI
// thread; "ready" is appended to the file at the first tick, and after a
// settling second (the first paint belongs to the start-up benchmark) every
// new longest gap between two ticks is appended as
// "longest_stall_ms=N at_ms=T", T counted from the first tick. The last
// line holds the figure. Not a user feature; nothing happens without the variable.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <memory>
#include <string_view>

namespace tavio {

class StallProbe {
 public:
  // Null unless TAVIO_STALL_PROBE is set.
  static std::unique_ptr<StallProbe> FromEnvironment();

 private:
  explicit StallProbe(QString file);
  void Tick();
  void Append(std::string_view line) const;

  QString file_;
  QTimer timer_;
  QElapsedTimer clock_;  // started at the first tick
  qint64 lastTick_ = 0;
  qint64 longest_ = 0;
};

}  // namespace tavio
