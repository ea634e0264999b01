#pragma once
// What a stream needs of its decoder, so the engine works without knowing
// that FFmpeg does the decoding (see Decoders.h for where decoders come from).
//
// A decoder is used by one thread at a time: the thread that opens it, then
// the stream's decoder thread. Only Cancel() may be called from another thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavio {

// Decoded audio in the device format, with the source frames it stands for.
struct DecodedChunk {
  std::vector<float> samples;      // interleaved stereo at the device rate
  std::int64_t sourceStart = 0;    // first source frame covered
  std::int64_t sourceEnd = 0;      // one past the last source frame covered
  std::size_t frameCount() const { return samples.size() / 2; }
};

class Decoder {
 public:
  virtual ~Decoder() = default;

  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;
  virtual bool isNetwork() const = 0;
  // Length in source frames as the container states it; -1 when unknown
  // (live streams).
  virtual std::int64_t containerFrames() const = 0;

  // Sets the rate chunks are produced at; call before the first Decode.
  virtual void SetOutputRate(int rate) = 0;

  // Produces the next chunk; false at the end of the data (or on a read
  // failure, which ends the stream early). A chunk may hold no samples while
  // still covering source frames.
  virtual bool Decode(DecodedChunk& chunk) = 0;

  // Moves so the next chunk starts at frame (exactly for formats with exact
  // timestamps, otherwise within a codec frame). False when the source cannot
  // seek; decoding then continues where it was.
  virtual bool Seek(std::int64_t frame) = 0;

  // Makes blocking I/O give up; callable from any thread.
  virtual void Cancel() = 0;
};

}  // namespace tavio
