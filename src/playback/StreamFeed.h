#pragma once
// The bounded queue where a stream's decoder thread meets the output thread,
// together with the requests the decoder thread picks up (seek, quit).
//
// Every seek starts a new generation: queued audio of older generations is
// dropped at once, and audio the decoder pushes for an older generation is
// refused, so the output never plays a frame from before a seek after it.
// All members are guarded by mutex_; the methods may be called from any thread.
// mutex_ is the last lock of the engine's order (see AudioEngine.h): nothing
// else is locked while it is held.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "playback/Decoder.h"

namespace tavio {

class StreamFeed {
 public:
  explicit StreamFeed(std::size_t capacityFrames) : capacityFrames_(capacityFrames) {}

  // ---- decoder thread ----
  struct Work {
    std::uint64_t generation = 0;
    std::int64_t seekTo = -1;  // a frame to seek to first, or -1
    bool quit = false;
  };
  // Waits until the queue wants refilling and the stream has not ended for
  // this generation, or until a seek or quit arrives. A pending seek is
  // handed out once. Once full, the queue wants refilling only after it has
  // drained to half: the decoder then works in bursts, not once per block
  // the output takes.
  Work WaitForWork();
  // Queues decoded audio; ignored when generation is no longer current.
  void Push(std::uint64_t generation, DecodedChunk chunk);
  // The data of generation has ended (or failed): the queue drains and stops.
  void PushEnd(std::uint64_t generation);

  // ---- control (any thread) ----
  // Drops queued audio and asks the decoder to continue from frame. Returns
  // the new generation.
  std::uint64_t RequestSeek(std::int64_t frame);
  void RequestQuit();
  // Puts audio taken by Pull back in front of the queue, in order, to be
  // pulled again; ignored when generation is no longer current.
  void Unpull(std::uint64_t generation, std::vector<DecodedChunk> chunks);

  // ---- output thread ----
  struct Pulled {
    std::uint64_t generation = 0;
    std::size_t frames = 0;        // stereo frames copied
    std::int64_t sourceStart = 0;  // source frames the copied audio stands for
    std::int64_t sourceEnd = 0;
    bool ended = false;            // the queue is empty and no more audio comes
  };
  // Copies up to out.size() / 2 frames of the current generation, waiting
  // up to patience for the decoder when the queue runs short.
  Pulled Pull(std::span<float> out, std::chrono::milliseconds patience);

 private:
  struct Entry {
    DecodedChunk chunk;
    std::size_t consumed = 0;  // frames already pulled
  };
  std::mutex mutex_;
  std::condition_variable decoderWake_;
  std::condition_variable audioReady_;  // the output thread waits for audio on it
  const std::size_t capacityFrames_;
  std::deque<Entry> entries_;
  std::size_t queuedFrames_ = 0;
  std::uint64_t generation_ = 0;
  std::int64_t pendingSeek_ = -1;
  bool ended_ = false;  // the current generation's data has ended
  bool refilling_ = true;  // the decoder is wanted until the queue is full
  bool quit_ = false;
};

}  // namespace tavio
