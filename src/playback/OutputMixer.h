#pragma once
// The output thread of one device: every block it mixes the playing streams
// (each with its effects and volume, already at the device rate) and writes
// the block to the output, which paces it. It sleeps while nothing plays.
// On request it rewinds: the output drops what it has not played yet and the
// streams mix it again from the frame being heard, so that a pause, a seek
// or a new volume is heard at once however much the device holds.
//
// Threads: Attach, Detach, Wake and Rewind from control threads; everything
// else runs on the output thread. The control side never waits for the
// device: it only takes mutex_ to change the stream list. Lock order: after
// AudioEngine's, before PlaybackStream's (see AudioEngine.h).

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "playback/AudioOutput.h"
#include "playback/PlaybackStream.h"

namespace tavio {

class OutputMixer {
 public:
  // Frames mixed per block: about 46 ms at 44.1 kHz, close to what the sound
  // server asks for at a time, so a request is mostly answered by one write
  // (every write wakes the client library's event thread). It stays below
  // the null output's 50 ms buffer.
  static constexpr std::size_t kBlockFrames = 2048;

  explicit OutputMixer(std::unique_ptr<AudioOutput> output);
  ~OutputMixer();  // stops the output thread
  OutputMixer(const OutputMixer&) = delete;
  OutputMixer& operator=(const OutputMixer&) = delete;

  const AudioOutput& output() const { return *output_; }

  // Makes a stream mixable (again); wakes the thread to look at it.
  void Attach(std::shared_ptr<PlaybackStream> stream);
  void Detach(const PlaybackStream* stream);
  // A stream's state changed so that it may want mixing.
  void Wake();
  // A stream's audio changed from now on (a pause, a seek): what the output
  // holds is mixed again at once.
  void Rewind();
  // The same for changes that come in runs, like a dragged slider's: at most
  // one rewind every kRewindSpacing, the last change always included.
  void RewindSoon();
  static constexpr std::chrono::milliseconds kRewindSpacing{40};
  // True while a stream wants mixing: the thread goes on writing.
  bool Busy();

 private:
  void Run();
  // Output thread, mutex_ held: the rewind itself.
  void RewindLocked();
  // Writes the block, unless a rewind cuts it short and drops the rest.
  void WriteBlock(std::span<const float> block);

  const std::unique_ptr<AudioOutput> output_;  // Write() from the output thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<PlaybackStream>> streams_;  // guarded by mutex_
  bool quit_ = false;                                      // guarded by mutex_
  bool rewindWanted_ = false;                              // guarded by mutex_
  bool rewindNow_ = false;                                 // guarded by mutex_
  std::chrono::steady_clock::time_point lastRewind_;       // output thread only
  std::thread thread_;                                     // last: starts after the rest exists
};

}  // namespace tavio
