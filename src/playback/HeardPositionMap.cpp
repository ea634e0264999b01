/*
 * Keeps a queue of pieces, each pairing an output frame range with the source range mixed into it.
 * Record appends at the back, PositionAt consumes heard pieces from the front into settled_, and
 * CutAt trims the back after a rewind.
 */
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
  // For example, a piece with output 1000 to 1100 carrying source 500 to 700 gives 600 when the
  // heard frame is 1050.
  return SourceFrameAt(heard, piece.outputStart, piece.outputEnd, piece.sourceStart, piece.sourceEnd);
}

void HeardPositionMap::CutAt(std::int64_t outputFrame) {
  while (!pieces_.empty() && pieces_.back().outputStart >= outputFrame) pieces_.pop_back();
  if (!pieces_.empty() && pieces_.back().outputEnd > outputFrame) {
    Piece& piece = pieces_.back();
    // The kept part's source end is interpolated the same way: cutting that piece at 1050 leaves
    // source 500 to 600.
    piece.sourceEnd = SourceFrameAt(outputFrame, piece.outputStart, piece.outputEnd, piece.sourceStart, piece.sourceEnd);
    piece.outputEnd = outputFrame;
  }
  // The value is -1 again when every piece was cut away.
  lastOutputEnd_ = pieces_.empty() ? -1 : pieces_.back().outputEnd;
}

}  // namespace tavio
