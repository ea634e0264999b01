#pragma once
// The song that follows the current one without a gap. While a song plays,
// the session picks the next one and hands it here: it is opened on a worker
// (tags, preparation and stream, as any song), set up like every stream
// (volume, effects, gain) and queued in the engine behind the current
// stream, which starts it on the frame after its own last one. The session
// takes it over once it is heard.
//
// UI thread only. Whatever is queued or on its way can be taken back until
// the engine has started it.

#include <functional>
#include <optional>

#include "playback/PlaybackEngine.h"
#include "player/ShuffleOrder.h"
#include "player/StreamOpener.h"

namespace tavio {

// Where the play goes after the current song: a row of a list, with the
// shuffle round as it stands once that row has been stepped to.
struct NextChoice {
  PlaylistVariant variant = PlaylistVariant::Local;
  int row = 0;
  ShuffleOrder shuffle;
};

struct QueuedSong {
  NextChoice choice;
  LandedSong landed;
};

class GaplessQueue {
 public:
  // Sets a landed stream up before it is queued.
  using SetUp = std::function<void(StreamHandle stream, const OpenedSong& song)>;

  explicit GaplessQueue(PlaybackEngine& engine);
  GaplessQueue(const GaplessQueue&) = delete;
  GaplessQueue& operator=(const GaplessQueue&) = delete;

  void SetPreparation(StreamOpener::Prepare prepare) { opener_.SetPreparation(std::move(prepare)); }

  // Opens request and queues its stream behind leader; only when Empty().
  // A song that does not open is remembered as failed, so it is not tried
  // again for this leader: the end of the song then goes on as without a queue.
  void Queue(StreamHandle leader, NextChoice choice, SongRequest request, SetUp setUp);
  // Takes back what is queued or on its way; a queued stream is freed, even
  // one the engine has started.
  void Clear();
  // Clear, unless the engine has started the queued stream already: then
  // the join has been made and only remains to be taken over.
  void Reconsider();

  // Nothing queued, on its way or failed.
  bool Empty() const { return state_ == State::Empty; }
  bool Opening() const { return state_ == State::Opening; }
  // The queued song, null unless one is queued.
  const QueuedSong* Queued() const { return state_ == State::Queued ? &*queued_ : nullptr; }
  // Hands the queued song over and empties the queue.
  QueuedSong Take();

 private:
  enum class State { Empty, Opening, Queued, Failed };

  PlaybackEngine& engine_;
  State state_ = State::Empty;
  std::optional<QueuedSong> queued_;  // while Queued
  StreamOpener opener_;  // last: its workers are joined before the rest goes away
};

}  // namespace tavio
