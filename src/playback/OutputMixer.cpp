#include "playback/OutputMixer.h"

#include <algorithm>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tavio {

namespace {
constexpr std::chrono::milliseconds kPlayoutReportInterval{20};
}  // namespace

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

void OutputMixer::Rewind() {
  {
    std::lock_guard lock(mutex_);
    rewindWanted_ = true;
    rewindNow_ = true;
  }
  wake_.notify_one();
  output_->Interrupt();  // after the flags, so the interrupted write sees them
}

void OutputMixer::RewindSoon() {
  {
    std::lock_guard lock(mutex_);
    rewindWanted_ = true;
  }
  wake_.notify_one();
  output_->Interrupt();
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
      const auto hasWork = [&] {
        playing.clear();
        for (const auto& stream : streams_) {
          if (stream->WantsMixing()) playing.push_back(stream);
        }
        return quit_ || rewindWanted_ || !playing.empty();
      };
      // While the device plays out what it holds, the output keeps telling
      // how far it got, so streams reach their end.
      while (!hasWork()) {
        if (output_->HeardFrames() >= output_->WrittenFrames()) {
          wake_.wait(lock, hasWork);
          break;
        }
        if (wake_.wait_for(lock, kPlayoutReportInterval, hasWork)) break;
        output_->ReportPlayout();
      }
      if (quit_) return;
      if (rewindWanted_) {
        // The device holds far more than the spacing: waiting costs nothing
        // but the wait itself.
        const auto due = lastRewind_ + kRewindSpacing;
        if (!rewindNow_ && std::chrono::steady_clock::now() < due) {
          wake_.wait_until(lock, due, [&] { return quit_ || rewindNow_; });
          if (quit_) return;
        }
        RewindLocked();
        continue;  // the streams' states may have changed with it
      }
    }
    std::fill(mix.begin(), mix.end(), 0.0f);
    const std::int64_t outputStart = output_->WrittenFrames();
    const std::int64_t heard = output_->HeardFrames();
    const std::int64_t blockEnd = outputStart + static_cast<std::int64_t>(kBlockFrames);
    // Where the last stream's audio ends in the block: the silence after the
    // end of the last song is not written.
    std::int64_t audioEnd = outputStart;
    for (const auto& stream : playing) {
      PlaybackStream::Mixed mixed = stream->MixInto(mix, outputStart, heard);
      // A queued successor goes on in the same block, on the very next frame;
      // a short one may hand over again.
      while (mixed.ended && mixed.next && mixed.next->StartAsSuccessor()) {
        if (mixed.endFrame >= blockEnd) {  // it starts with the next block
          mixed = {};
          break;
        }
        const auto offset = static_cast<std::size_t>(mixed.endFrame - outputStart) * 2;
        mixed = mixed.next->MixInto(std::span(mix).subspan(offset), mixed.endFrame, heard);
      }
      audioEnd = std::max(audioEnd, mixed.ended ? mixed.endFrame : blockEnd);
    }
    for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
    if (audioEnd > outputStart) WriteBlock(std::span(mix).first(static_cast<std::size_t>(audioEnd - outputStart) * 2));
  }
}

void OutputMixer::WriteBlock(std::span<const float> block) {
  while (!block.empty()) {
    block = block.subspan(output_->Write(block) * 2);
    if (block.empty()) return;
    // Cut short: by a rewind, or by an interrupt that came too late for the
    // previous one, and then the rest still goes out.
    std::lock_guard lock(mutex_);
    if (rewindWanted_) return;
  }
}

void OutputMixer::RewindLocked() {
  rewindWanted_ = false;
  rewindNow_ = false;
  lastRewind_ = std::chrono::steady_clock::now();
  const std::int64_t cut = output_->Rewind();
  std::vector<std::pair<std::shared_ptr<PlaybackStream>, std::shared_ptr<PlaybackStream>>> joinsUndone;
  for (const auto& stream : streams_) {
    if (auto successor = stream->RewindTo(cut)) joinsUndone.emplace_back(stream, std::move(successor));
  }
  for (auto& [leader, successor] : joinsUndone) {
    successor->ReturnToQueue();
    leader->SetSuccessor(std::move(successor));
  }
}

}  // namespace tavio
