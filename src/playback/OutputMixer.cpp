#include "playback/OutputMixer.h"

#include <algorithm>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tavio {

OutputMixer::OutputMixer(std::unique_ptr<AudioOutput> output)
    : output_(std::move(output)), thread_(&OutputMixer::Run, this) {}

OutputMixer::~OutputMixer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void OutputMixer::Attach(std::shared_ptr<PlaybackStream> stream) {
  {
    std::lock_guard lock(mutex_);
    if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) streams_.push_back(std::move(stream));
  }
  wake_.notify_one();
}

void OutputMixer::Detach(const PlaybackStream* stream) {
  std::lock_guard lock(mutex_);
  std::erase_if(streams_, [&](const auto& attached) { return attached.get() == stream; });
}

void OutputMixer::Wake() {
  { std::lock_guard lock(mutex_); }  // orders the wake after the waiter's check
  wake_.notify_one();
}

bool OutputMixer::Busy() {
  std::lock_guard lock(mutex_);
  return std::any_of(streams_.begin(), streams_.end(), [](const auto& stream) { return stream->WantsMixing(); });
}

void OutputMixer::Run() {
#if defined(__SSE__)
  // Filter tails decaying into silence would otherwise hit slow denormals.
  _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
  std::vector<float> mix(kBlockFrames * 2);
  std::vector<std::shared_ptr<PlaybackStream>> playing;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] {
        playing.clear();
        for (const auto& stream : streams_) {
          if (stream->WantsMixing()) playing.push_back(stream);
        }
        return quit_ || !playing.empty();
      });
      if (quit_) return;
    }
    std::fill(mix.begin(), mix.end(), 0.0f);
    const std::int64_t outputStart = output_->WrittenFrames();
    const std::int64_t blockEnd = outputStart + static_cast<std::int64_t>(kBlockFrames);
    // Where the last stream's audio ends in the block: the silence after the
    // end of the last song is not written.
    std::int64_t audioEnd = outputStart;
    for (const auto& stream : playing) {
      PlaybackStream::Mixed mixed = stream->MixInto(mix, outputStart);
      // A queued successor goes on in the same block, on the very next frame;
      // a short one may hand over again.
      while (mixed.ended && mixed.next && mixed.next->StartAsSuccessor()) {
        if (mixed.endFrame >= blockEnd) {  // it starts with the next block
          mixed = {};
          break;
        }
        const auto offset = static_cast<std::size_t>(mixed.endFrame - outputStart) * 2;
        mixed = mixed.next->MixInto(std::span(mix).subspan(offset), mixed.endFrame);
      }
      audioEnd = std::max(audioEnd, mixed.ended ? mixed.endFrame : blockEnd);
    }
    for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
    if (audioEnd > outputStart) output_->Write(std::span(mix).first(static_cast<std::size_t>(audioEnd - outputStart) * 2));
  }
}

}  // namespace tavio
