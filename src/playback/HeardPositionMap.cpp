#include "playback/HeardPositionMap.h"

namespace tavio {

void HeardPositionMap::Reset(std::int64_t start) {
  pieces_.clear();
  settled_ = start;
  lastOutputEnd_ = -1;
}

void HeardPositionMap::Record(std::int64_t outputStart, std::int64_t outputFrames, std::int64_t sourceStart,
                              std::int64_t sourceEnd) {
  if (outputFrames <= 0) {
    // Source frames with no output (a resampler filling up) are heard with
    // the previous piece's end.
    if (pieces_.empty()) settled_ = sourceEnd;
    else pieces_.back().sourceEnd = sourceEnd;
    return;
  }
  pieces_.push_back({outputStart, outputStart + outputFrames, sourceStart, sourceEnd});
  lastOutputEnd_ = outputStart + outputFrames;
}

std::int64_t HeardPositionMap::PositionAt(std::int64_t heard) {
  while (!pieces_.empty() && pieces_.front().outputEnd <= heard) {
    settled_ = pieces_.front().sourceEnd;
    pieces_.pop_front();
  }
  if (pieces_.empty() || heard <= pieces_.front().outputStart) return settled_;
  const Piece& piece = pieces_.front();
  const std::int64_t into = heard - piece.outputStart;
  return piece.sourceStart + (piece.sourceEnd - piece.sourceStart) * into / (piece.outputEnd - piece.outputStart);
}

}  // namespace tavio
