/*
 * Moves one follower through Empty, Opening, then Queued or Failed. Queue starts an asynchronous
 * open, and its callback sets the landed stream up and asks the engine to queue it behind the
 * leader. Clear cancels or frees whatever is there, and Take hands a queued song over, both
 * returning to Empty.
 */
#include "player/GaplessQueue.h"

namespace tavio {

GaplessQueue::GaplessQueue(PlaybackEngine& engine) : engine_(engine), opener_(engine) {}

void GaplessQueue::Queue(StreamHandle leader, NextChoice choice, SongRequest request, SetUp setUp) {
  // Failed also blocks this, so a song that failed is not retried until Clear.
  if (state_ != State::Empty) return;
  state_ = State::Opening;
  request.previous = 0;  // the leader plays on
  opener_.Open(std::move(request), [this, leader, choice = std::move(choice), setUp = std::move(setUp)](
                                       LandedSong landed) mutable {
    if (landed.stream == 0) {
      state_ = State::Failed;
      return;
    }
    // The stream is set up before the engine may start it, so its first frame already has its
    // volume, effects and gain.
    setUp(landed.stream, landed.song);
    if (!engine_.QueueNext(leader, landed.stream)) {
      // The leader went meanwhile: nothing to follow.
      engine_.FreeStream(landed.stream);
      state_ = State::Failed;
      return;
    }
    queued_ = QueuedSong{std::move(choice), std::move(landed)};
    state_ = State::Queued;
  });
}

void GaplessQueue::Clear() {
  opener_.Cancel();
  if (queued_) engine_.FreeStream(queued_->landed.stream);  // also takes it back from its leader
  queued_.reset();
  state_ = State::Empty;
}

void GaplessQueue::Reconsider() {
  // Any state other than kStopped means the engine has joined the stream, so it is kept for Take.
  if (queued_ && engine_.IsActive(queued_->landed.stream) != PlaybackEngine::kStopped) return;
  Clear();
}

QueuedSong GaplessQueue::Take() {
  // Call only while Queued() is non-null.
  QueuedSong taken = std::move(*queued_);
  queued_.reset();
  state_ = State::Empty;
  return taken;
}

}  // namespace tavio
