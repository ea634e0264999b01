/*
 * Measures how long the UI thread's event loop fails to run its timer. A 1 ms precise timer calls
 * Tick; the first tick starts clock_, and each later tick compares the gap since the previous one
 * with the longest gap seen so far. Each new record is appended as a line to the file named by the
 * environment variable.
 */
#include "app/StallProbe.h"

#include <QFile>
#include <string>

namespace tavio {
namespace {

constexpr qint64 kSettleMs = 1000;

}  // namespace

std::unique_ptr<StallProbe> StallProbe::FromEnvironment() {
  const QString file = qEnvironmentVariable("TAVIO_STALL_PROBE");
  if (file.isEmpty()) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<StallProbe>(new StallProbe(file));
}

StallProbe::StallProbe(QString file) : file_(std::move(file)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  timer_.callOnTimeout([this] { Tick(); });
  timer_.start();
}

void StallProbe::Tick() {
  // The first tick only starts the clock; lastTick_ stays 0, which matches the clock's start.
  if (!clock_.isValid()) {
    clock_.start();
    Append("ready");
    return;
  }
  const qint64 now = clock_.elapsed();
  const qint64 gap = now - lastTick_;
  lastTick_ = now;
  // now - gap is the previous tick's time: with ticks at 1200 and 1250 ms the gap is 50 and is
  // recorded if it beats longest_; gaps that began before 1000 ms are skipped.
  if (now - gap < kSettleMs || gap <= longest_) return;
  longest_ = gap;
  Append("longest_stall_ms=" + std::to_string(gap) + " at_ms=" + std::to_string(now));
}

// A new longest gap is rare, so a short append each time costs nothing measurable.
void StallProbe::Append(std::string_view line) const {
  QFile file(file_);
  // The file is opened again for each line; if it cannot be opened, the line is lost without any
  // report.
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write(line.data(), static_cast<qint64>(line.size()));
  file.write("\n");
}

}  // namespace tavio
