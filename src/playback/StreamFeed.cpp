/*
 * A bounded queue of decoded chunks between a decoder thread and a consumer, under one mutex. The
 * decoder loops on WaitForWork and tags each Push and PushEnd with the generation it got.
 * RequestSeek clears the queue and bumps generation_, so anything decoded before the seek is
 * dropped. refilling_ gives hysteresis: Push clears it once queuedFrames_ reaches capacityFrames_,
 * Pull sets it again once half has drained, and only then is the decoder woken.
 */
#include "playback/StreamFeed.h"

#include <algorithm>

namespace tavio {

StreamFeed::Work StreamFeed::WaitForWork() {
  std::unique_lock lock(mutex_);
  decoderWake_.wait(lock, [&] { return quit_ || pendingSeek_ >= 0 || (!ended_ && refilling_); });
  // The seek is handed out once; resetting pendingSeek_ to -1 keeps the next wait from returning
  // for the same seek.
  Work work{generation_, pendingSeek_, quit_};
  pendingSeek_ = -1;
  return work;
}

void StreamFeed::Push(std::uint64_t generation, DecodedChunk chunk) {
  {
    std::lock_guard lock(mutex_);
    // A chunk from an earlier generation belongs to a position the consumer has left.
    if (generation != generation_) return;
    queuedFrames_ += chunk.frameCount();
    if (queuedFrames_ >= capacityFrames_) refilling_ = false;
    entries_.push_back({std::move(chunk), 0});
  }
  audioReady_.notify_one();
}

void StreamFeed::PushEnd(std::uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    if (generation == generation_) ended_ = true;
  }
  audioReady_.notify_one();
}

std::uint64_t StreamFeed::RequestSeek(std::int64_t frame) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    entries_.clear();
    queuedFrames_ = 0;
    ended_ = false;
    refilling_ = true;
    pendingSeek_ = std::max<std::int64_t>(frame, 0);
    generation = ++generation_;
  }
  decoderWake_.notify_one();
  return generation;
}

void StreamFeed::RequestQuit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  decoderWake_.notify_one();
  audioReady_.notify_one();
}

void StreamFeed::Unpull(std::uint64_t generation, std::vector<DecodedChunk> chunks) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    // Walking backwards while pushing to the front keeps the chunks in their original order, ahead
    // of anything queued.
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
      queuedFrames_ += chunk->frameCount();
      entries_.push_front({std::move(*chunk), 0});
    }
    if (queuedFrames_ >= capacityFrames_) refilling_ = false;
  }
  audioReady_.notify_one();
}

StreamFeed::Pulled StreamFeed::Pull(std::span<float> out, std::chrono::milliseconds patience) {
  Pulled pulled;
  bool madeRoom = false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  {
    std::unique_lock lock(mutex_);
    pulled.generation = generation_;
    const std::size_t wanted = out.size() / 2;
    bool first = true;
    while (pulled.frames < wanted) {
      if (entries_.empty()) {
        // The decoder is woken before the wait, since it is what fills the queue the consumer
        // waits on.
        if (madeRoom) decoderWake_.notify_one();
        if (!audioReady_.wait_until(lock, deadline, [&] { return !entries_.empty() || ended_ || quit_; })) break;
        // A seek during the wait changes generation_; the frames already in out belong to the old
        // position, so the pull stops with them.
        if (entries_.empty() || pulled.generation != generation_) break;
      }
      Entry& entry = entries_.front();
      const DecodedChunk& chunk = entry.chunk;
      const std::size_t available = chunk.frameCount() - entry.consumed;
      const std::size_t take = std::min(available, wanted - pulled.frames);
      std::copy_n(chunk.samples.begin() + static_cast<std::ptrdiff_t>(entry.consumed * 2), take * 2,
                  out.begin() + static_cast<std::ptrdiff_t>(pulled.frames * 2));
      // Source frames are spread evenly over the chunk's output frames.
      const std::int64_t span = chunk.sourceEnd - chunk.sourceStart;
      const auto total = static_cast<std::int64_t>(std::max<std::size_t>(chunk.frameCount(), 1));
      // Example: 4 output frames for source 100 to 110 with 1 consumed give from = 100 + 10*1/4 =
      // 102 by integer division. The last frame takes sourceEnd itself, so rounding loses no
      // source frames, and total is at least 1 so an empty chunk cannot divide by zero.
      const std::int64_t from = chunk.sourceStart + span * static_cast<std::int64_t>(entry.consumed) / total;
      entry.consumed += take;
      const std::int64_t to = entry.consumed >= chunk.frameCount()
                                  ? chunk.sourceEnd
                                  : chunk.sourceStart + span * static_cast<std::int64_t>(entry.consumed) / total;
      if (first) pulled.sourceStart = from;
      pulled.sourceEnd = to;
      first = false;
      pulled.frames += take;
      queuedFrames_ -= take;
      if (entry.consumed >= chunk.frameCount()) entries_.pop_front();
      if (!refilling_ && queuedFrames_ <= capacityFrames_ / 2) {
        refilling_ = true;
        madeRoom = true;
      }
    }
    pulled.ended = entries_.empty() && ended_;
  }
  if (madeRoom) decoderWake_.notify_one();
  return pulled;
}

}  // namespace tavio
