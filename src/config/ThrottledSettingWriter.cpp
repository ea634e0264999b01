/*
 * A single-shot QTimer marks the interval after each write, and a map keyed by file, section and
 * key holds the newest waiting text. A timeout that finds values waiting writes them and restarts
 * the timer, so writes stay one interval apart. A timeout with nothing waiting leaves the timer
 * stopped, so the next drag step writes at once.
 */
#include "config/ThrottledSettingWriter.h"

#include "config/ConfigStore.h"

namespace tavio {

ThrottledSettingWriter::ThrottledSettingWriter(ConfigStore& config, std::chrono::milliseconds interval)
    : config_(config) {
  interval_.setSingleShot(true);
  interval_.setInterval(interval);
  QObject::connect(&interval_, &QTimer::timeout, [this] {
    if (waiting_.empty()) return;
    WriteWaiting();
    interval_.start();
  });
}

ThrottledSettingWriter::~ThrottledSettingWriter() { Flush(); }

void ThrottledSettingWriter::Write(std::string_view file, std::string_view section, std::string_view key,
                                   std::string_view text) {
  // Dropping the waiting value first keeps a later timeout or Flush from overwriting this change
  // with an older drag step.
  waiting_.erase(Key{std::string(file), std::string(section), std::string(key)});
  config_.WriteSetting(file, section, key, text);
}

void ThrottledSettingWriter::WriteWhileDragging(std::string_view file, std::string_view section, std::string_view key,
                                                std::string_view text) {
  if (interval_.isActive()) {
    waiting_[Key{std::string(file), std::string(section), std::string(key)}] = std::string(text);
    return;
  }
  Write(file, section, key, text);
  interval_.start();
}

void ThrottledSettingWriter::Flush() {
  if (!waiting_.empty()) WriteWaiting();
}

void ThrottledSettingWriter::WriteWaiting() {
  // Taken first: a write never runs twice for one value.
  std::map<Key, std::string> values;
  values.swap(waiting_);
  for (const auto& [key, text] : values) config_.WriteSetting(key.file, key.section, key.key, text);
}

}  // namespace tavio
