#pragma once
// The sound server's master volume (the volume of its default output) as the
// equalizer window's first slider shows it: a percentage 0-100. Implementations
// answer on the user-interface thread and never make it wait for the server.

#include <cstdint>
#include <functional>
#include <optional>

namespace tavio {

class MasterVolume {
 public:
  enum class Status {
    Connecting,   // no answer from the server yet
    Ready,        // Percent() is the server's volume
    Unavailable,  // no server, no output, or an output without a usable volume scale
  };

  virtual ~MasterVolume() = default;

  // All calls on the user-interface thread.
  virtual Status CurrentStatus() const = 0;
  // The last volume the server reported, 0-100; 0 unless Ready.
  virtual int Percent() const = 0;
  // Asks the server to set every channel of the output to percent (clamped to
  // 0-100). Returns at once; the new volume comes back as a change. Ignored
  // unless Ready.
  virtual void SetPercent(int percent) = 0;
  // Called on the user-interface thread after the status or the volume
  // changed, whoever changed it (this player, another mixer, media keys).
  // One handler at a time; an empty function removes it.
  virtual void SetChangeHandler(std::function<void()> handler) = 0;
};

// The answer when the platform has no master volume: always unavailable.
class NullMasterVolume final : public MasterVolume {
 public:
  Status CurrentStatus() const override { return Status::Unavailable; }
  int Percent() const override { return 0; }
  void SetPercent(int) override {}
  void SetChangeHandler(std::function<void()>) override {}
};

// A volume on the server's scale (0 silent, maximum full) as a percentage,
// rounded to the nearest whole and clamped to 100, so that a percentage set
// through MasterVolumeOfPercent reads back as itself. Nothing for a maximum of 0.
std::optional<int> MasterVolumePercent(std::uint64_t volume, std::uint64_t maximum);
// maximum * percent / 100, cut to a whole number; percent clamped to 0-100.
std::uint64_t MasterVolumeOfPercent(int percent, std::uint64_t maximum);

}  // namespace tavio
