#pragma once
// The audio a stream has mixed that the device may not have played yet, as
// it came from the queue (before gain, effects and volume), by output frame.
// A rewind gives it back to the stream's queue, so it is mixed again with
// whatever changed, and nothing is skipped or played twice.
//
// Not thread-safe: the owner guards it (PlaybackStream's mutex).

#include <cstdint>
#include <deque>
#include <vector>

#include "playback/Decoder.h"

namespace tavio {

class UnheardAudio {
 public:
  // audio was mixed at output frames from outputStart on. Blocks are
  // recorded in output order.
  void Record(std::int64_t outputStart, DecodedChunk audio);
  // The device has played everything before outputFrame.
  void ForgetBefore(std::int64_t outputFrame);
  // The audio recorded for output frames from outputFrame on, in order; it
  // is no longer kept.
  std::vector<DecodedChunk> TakeFrom(std::int64_t outputFrame);
  void Clear() { blocks_.clear(); }

 private:
  struct Block {
    std::int64_t outputStart = 0;
    DecodedChunk audio;
    std::int64_t outputEnd() const { return outputStart + static_cast<std::int64_t>(audio.frameCount()); }
  };
  std::deque<Block> blocks_;
};

}  // namespace tavio
