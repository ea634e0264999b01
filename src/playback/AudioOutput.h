#pragma once
// A sound device as the output thread sees it.
//
// Format: interleaved stereo 32-bit float at sampleRate(), fixed for the life
// of the output. The frames written form the output timeline: frame n is the
// n-th frame handed to Write() since the last Rewind() moved the end back.
//
// Threads: Write(), Rewind() and ReportPlayout() are called by the output
// thread only.
// Interrupt(), sampleRate(), WrittenFrames() and HeardFrames() may be called
// from any thread and return at once; they never wait for the device.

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
  // this is what paces the output thread in real time. Returns the frames
  // taken: all of them, unless Interrupt() cut the wait short. When the
  // device has failed the frames are dropped, but time still passes as if
  // they played.
  virtual std::size_t Write(std::span<const float> stereo) = 0;
  // Makes a Write waiting for room return soon with what it has taken, so
  // the output thread can act on a request. A Write that is not waiting may
  // or may not see it.
  virtual void Interrupt() = 0;
  // Drops every written frame the device has not played yet, so that a
  // change (pause, seek, a new volume) is heard now instead of after the
  // device's buffer. Returns the frame being heard now, where the next
  // Write lands: the new end of the timeline.
  virtual std::int64_t Rewind() = 0;
  // Tells how far the device has played without writing: the output thread
  // calls it while the device plays out the last frames written, so that a
  // position held while the device started up moves on to the end.
  virtual void ReportPlayout() = 0;

  // Frames written so far: the end of the output timeline.
  virtual std::int64_t WrittenFrames() const = 0;
  // The frame of the timeline being heard now (device latency accounted
  // for); never more than WrittenFrames(), never going backwards.
  virtual std::int64_t HeardFrames() const = 0;
};

}  // namespace tavio
