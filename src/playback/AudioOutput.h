#pragma once
// A sound device as the output thread sees it.
//
// Format: interleaved stereo 32-bit float at sampleRate(), fixed for the life
// of the output. The frames ever written form the output timeline: frame n
// is the n-th frame handed to Write().
//
// Threads: Write() is called by the output thread only. sampleRate(),
// WrittenFrames() and HeardFrames() may be called from any thread and return
// at once; they never wait for the device.

#include <cstdint>
#include <span>
#include <string_view>

namespace tavio {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual std::string_view name() const = 0;
  virtual int sampleRate() const = 0;

  // Hands frames to the device, blocking until it has taken all of them;
  // this is what paces the output thread in real time. When the device has
  // failed the frames are dropped, but time still passes as if they played.
  virtual void Write(std::span<const float> stereo) = 0;

  // Frames written so far: the end of the output timeline.
  virtual std::int64_t WrittenFrames() const = 0;
  // The frame of the timeline being heard now (device latency accounted
  // for); never more than WrittenFrames(), never going backwards.
  virtual std::int64_t HeardFrames() const = 0;
};

}  // namespace tavio
