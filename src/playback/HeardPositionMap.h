#pragma once
// Maps frames of the device's output timeline to source positions of one
// stream, so the position reported is the one being heard rather than the
// one being mixed: the mixer records which source frames it put into which
// output frames, and a query asks for the output frame being heard now.
//
// Not thread-safe: the owner guards it (PlaybackStream's mutex).

#include <cstdint>
#include <deque>

namespace tavio {

// The source frame at output frame `at` of a piece that spreads source frames
// [sourceStart, sourceEnd) evenly over output frames [outputStart, outputEnd).
inline std::int64_t SourceFrameAt(std::int64_t at, std::int64_t outputStart, std::int64_t outputEnd,
                                  std::int64_t sourceStart, std::int64_t sourceEnd) {
  return sourceStart + (sourceEnd - sourceStart) * (at - outputStart) / (outputEnd - outputStart);
}

class HeardPositionMap {
 public:
  // Forgets the history: until new audio is mixed, the position is start.
  void Reset(std::int64_t start);

  // Output frames [outputStart, outputStart + outputFrames) carry source
  // frames [sourceStart, sourceEnd). Pieces are recorded in output order.
  void Record(std::int64_t outputStart, std::int64_t outputFrames, std::int64_t sourceStart,
              std::int64_t sourceEnd);

  // The source frame heard at output frame heard: interpolated inside a
  // piece, the end of the last piece heard between pieces, the start before
  // any. Also forgets pieces that ended before heard.
  std::int64_t PositionAt(std::int64_t heard);

  // Forgets what was recorded for output frames from outputFrame on: a
  // rewind dropped them before they were heard.
  void CutAt(std::int64_t outputFrame);

  // The output frame where the last recorded piece ends (-1 when none was).
  std::int64_t lastOutputEnd() const { return lastOutputEnd_; }

 private:
  struct Piece {
    std::int64_t outputStart, outputEnd, sourceStart, sourceEnd;
  };
  std::deque<Piece> pieces_;
  std::int64_t settled_ = 0;  // position once every forgotten piece has been heard
  std::int64_t lastOutputEnd_ = -1;
};

}  // namespace tavio
