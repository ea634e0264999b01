#pragma once
// Writes settings that change many times a second, such as the key of a
// slider being dragged, without writing the file on every step. While a drag
// lasts, a value is written at once when nothing was written in the last
// interval; otherwise the newest value waits for the interval to end. The
// end of the drag, Flush and destruction write whatever waits, so what
// reaches the file is the same as writing every step, only less often.

#include <QTimer>
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace tavio {

class ConfigStore;

class ThrottledSettingWriter {
 public:
  static constexpr std::chrono::milliseconds kInterval{300};

  explicit ThrottledSettingWriter(ConfigStore& config, std::chrono::milliseconds interval = kInterval);
  ~ThrottledSettingWriter();  // flushes
  ThrottledSettingWriter(const ThrottledSettingWriter&) = delete;
  ThrottledSettingWriter& operator=(const ThrottledSettingWriter&) = delete;

  // A single change (a click, a key): written now, replacing a waiting value of the key.
  void Write(std::string_view file, std::string_view section, std::string_view key, std::string_view text);
  // A step of a drag: written now or at the end of the current interval.
  void WriteWhileDragging(std::string_view file, std::string_view section, std::string_view key, std::string_view text);
  // Writes every waiting value (the drag ended, the window closes).
  void Flush();
  bool HasWaiting() const { return !waiting_.empty(); }

 private:
  struct Key {
    std::string file, section, key;
    auto operator<=>(const Key&) const = default;
  };
  void WriteWaiting();

  ConfigStore& config_;
  QTimer interval_;  // runs while the last write is less than one interval old
  std::map<Key, std::string> waiting_;
};

}  // namespace tavio
