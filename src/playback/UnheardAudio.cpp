/*
 * Keeps the audio mixed but maybe not yet played as blocks tagged with their first output frame.
 * Record appends blocks in output order, ForgetBefore drops whole blocks from the front as the
 * device plays past them, and TakeFrom cuts at an output frame and returns everything from there
 * on. The block the cut falls in is split, and both halves keep matching source ranges.
 */
#include "playback/UnheardAudio.h"

#include <algorithm>

#include "playback/HeardPositionMap.h"

namespace tavio {

void UnheardAudio::Record(std::int64_t outputStart, DecodedChunk audio) {
  // An empty chunk covers no output frames, so there is nothing to give back for it.
  if (audio.frameCount() == 0) return;
  blocks_.push_back({outputStart, std::move(audio)});
}

// Only whole blocks go. With blocks at [0,512) and [512,1024), ForgetBefore(600) drops just the
// first, so TakeFrom can still split the second.
void UnheardAudio::ForgetBefore(std::int64_t outputFrame) {
  while (!blocks_.empty() && blocks_.front().outputEnd() <= outputFrame) blocks_.pop_front();
}

std::vector<DecodedChunk> UnheardAudio::TakeFrom(std::int64_t outputFrame) {
  // The blocks are in output order, so the first one that ends after the cut is where the taken
  // audio begins.
  auto first = std::find_if(blocks_.begin(), blocks_.end(),
                            [&](const Block& block) { return block.outputEnd() > outputFrame; });
  std::vector<DecodedChunk> taken;
  if (first != blocks_.end() && first->outputStart < outputFrame) {
    // The block the cut falls in keeps its part before the cut, which the device still plays.
    DecodedChunk& audio = first->audio;
    const std::int64_t split =
        SourceFrameAt(outputFrame, first->outputStart, first->outputEnd(), audio.sourceStart, audio.sourceEnd);
    // Samples are interleaved stereo, two floats per frame. A block starting at 1000 and cut at
    // 1100 keeps 100 frames, which is 200 floats, and hands back the floats from 200 on, starting
    // at source frame split.
    const auto kept = static_cast<std::size_t>(outputFrame - first->outputStart) * 2;
    taken.push_back({std::vector<float>(audio.samples.begin() + static_cast<std::ptrdiff_t>(kept), audio.samples.end()),
                     split, audio.sourceEnd});
    audio.samples.resize(kept);
    audio.sourceEnd = split;
    ++first;
  }
  for (auto block = first; block != blocks_.end(); ++block) taken.push_back(std::move(block->audio));
  // The blocks after first were moved out above, so erasing them loses nothing.
  blocks_.erase(first, blocks_.end());
  return taken;
}

}  // namespace tavio
