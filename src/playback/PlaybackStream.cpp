#include "playback/PlaybackStream.h"

#include <algorithm>

namespace tavio {

namespace {
// Decoded audio kept ready per stream: enough to ride out a slow disk or a
// network hiccup, little enough that a seek throws away little work.
constexpr double kQueueSeconds = 1.0;
// Mono output remembered for the spectrum: the device latency (about a
// second with a sound server) plus one FFT, at rates up to 96 kHz.
constexpr std::size_t kRecentFrames = 1 << 17;
// How long the output waits for a local file's decoder that fell behind (a
// busy machine, a slow disk) before it plays silence for the stream. Right
// after a rewind the device holds next to nothing, so a wait there is heard
// as a gap in everything the output mixes; it is still better than cutting
// silence into the song at every short stall of the disk. Network streams
// never wait: they report being stalled instead.
constexpr std::chrono::milliseconds kLocalPatience{500};
}  // namespace

PlaybackStream::PlaybackStream(std::unique_ptr<Decoder> decoder, int outputRate)
    : sampleRate_(decoder->sampleRate()),
      channels_(decoder->channels()),
      outputRate_(outputRate),
      network_(decoder->isNetwork()),
      containerFrames_(decoder->containerFrames()),
      decoder_(std::move(decoder)),
      feed_(static_cast<std::size_t>(outputRate * kQueueSeconds)) {
  decoder_->SetOutputRate(outputRate);
  heardPositions_.Reset(0);
}

PlaybackStream::~PlaybackStream() { Shutdown(); }

void PlaybackStream::Shutdown() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    thread = std::move(decoderThread_);
  }
  feed_.RequestQuit();
  decoder_->Cancel();
  if (thread.joinable()) thread.join();
}

std::int64_t PlaybackStream::Length() const {
  const std::int64_t exact = exactFrames_;
  return exact >= 0 ? exact : containerFrames_;
}

bool PlaybackStream::FinishedLocked(std::int64_t heard) const { return ended_ && heard >= endOutputFrame_; }

void PlaybackStream::SeekLocked(std::int64_t frame) {
  const bool neverMixed = recent_.empty();
  heardPositions_.Reset(frame);
  unheard_.Clear();
  ended_ = false;
  handedTo_.reset();
  stalled_ = false;
  // A stream that never played is at the start already, with whatever it
  // decoded ahead.
  if (generation_ == 0 && frame == 0 && neverMixed) return;
  generation_ = feed_.RequestSeek(frame);
}

void PlaybackStream::Play(bool restart, std::int64_t heard) {
  std::lock_guard lock(mutex_);
  if (shutDown_) return;
  // A paused stream resumes where it stands, even when the device played
  // out its end meanwhile: it then simply counts as finished.
  if (restart || (state_ != State::Paused && FinishedLocked(heard))) SeekLocked(0);
  state_ = State::Playing;
  StartDecoderLocked();
}

void PlaybackStream::StartDecoderLocked() {
  if (decoderStarted_ || shutDown_) return;
  decoderStarted_ = true;
  decoderThread_ = std::thread(&PlaybackStream::DecodeLoop, this);
}

void PlaybackStream::Preroll() {
  std::lock_guard lock(mutex_);
  StartDecoderLocked();
}

void PlaybackStream::SetSuccessor(std::shared_ptr<PlaybackStream> next) {
  std::lock_guard lock(mutex_);
  successor_ = std::move(next);
}

void PlaybackStream::DropSuccessor(const PlaybackStream* next) {
  std::lock_guard lock(mutex_);
  if (successor_.get() == next) successor_.reset();
  if (handedTo_.get() == next) handedTo_.reset();
}

bool PlaybackStream::StartAsSuccessor() {
  std::lock_guard lock(mutex_);
  if (shutDown_ || state_ != State::Stopped) return false;
  state_ = State::Playing;
  StartDecoderLocked();
  return true;
}

std::shared_ptr<PlaybackStream> PlaybackStream::RewindTo(std::int64_t cut) {
  std::lock_guard lock(mutex_);
  heardPositions_.CutAt(cut);
  recentEnd_ = std::min(recentEnd_, cut);
  std::vector<DecodedChunk> unheard = unheard_.TakeFrom(cut);
  if (!unheard.empty()) feed_.Unpull(generation_, std::move(unheard));
  if (!ended_ || endOutputFrame_ <= cut) return nullptr;
  ended_ = false;  // the end comes again, and with it the successor
  return std::move(handedTo_);
}

void PlaybackStream::ReturnToQueue() {
  std::lock_guard lock(mutex_);
  state_ = State::Stopped;
}

bool PlaybackStream::Pause(std::int64_t heard) {
  std::lock_guard lock(mutex_);
  if (state_ != State::Playing || FinishedLocked(heard)) return false;
  state_ = State::Paused;
  return true;
}

void PlaybackStream::Stop() {
  std::lock_guard lock(mutex_);
  state_ = State::Stopped;
}

bool PlaybackStream::Seek(std::int64_t frame) {
  const std::int64_t length = Length();
  if (frame < 0 || (length >= 0 && frame > length)) return false;
  std::lock_guard lock(mutex_);
  SeekLocked(frame);
  return true;
}

StreamActivity PlaybackStream::Activity(std::int64_t heard) {
  std::lock_guard lock(mutex_);
  switch (state_) {
    case State::Stopped: return StreamActivity::Stopped;
    case State::Paused: return StreamActivity::Paused;
    case State::Playing: break;
  }
  if (FinishedLocked(heard)) return StreamActivity::Stopped;
  return stalled_ && network_ ? StreamActivity::Stalled : StreamActivity::Playing;
}

std::int64_t PlaybackStream::Position(std::int64_t heard) {
  std::lock_guard lock(mutex_);
  return heardPositions_.PositionAt(heard);
}

void PlaybackStream::AddEffect(std::uint32_t handle, int priority) {
  std::lock_guard lock(mutex_);
  const auto after = std::find_if(effects_.begin(), effects_.end(),
                                  [&](const Effect& effect) { return effect.priority < priority; });
  effects_.insert(after, Effect{handle, priority, {}, 0});
}

bool PlaybackStream::SetEffectParameters(std::uint32_t handle, const EqualizerParameters& parameters) {
  std::lock_guard lock(mutex_);
  for (Effect& effect : effects_) {
    if (effect.handle != handle) continue;
    effect.parameters = parameters;
    ++effect.version;
    return true;
  }
  return false;
}

bool PlaybackStream::RecentOutput(std::int64_t heard, std::span<float, kSpectrumFrames> out) {
  std::lock_guard lock(mutex_);
  if (state_ == State::Stopped || FinishedLocked(heard)) return false;
  const std::int64_t end = std::min(heard, recentEnd_);
  const std::int64_t oldest =
      recent_.empty() ? recentEnd_ : recentEnd_ - std::min<std::int64_t>(recentValid_, kRecentFrames);
  for (std::size_t i = 0; i < kSpectrumFrames; ++i) {
    const std::int64_t frame = end - static_cast<std::int64_t>(kSpectrumFrames - i);
    out[i] = frame >= oldest ? recent_[static_cast<std::size_t>(frame) % kRecentFrames] : 0.0f;
  }
  return true;
}

void PlaybackStream::DecodeLoop() {
  std::int64_t lastEnd = 0;
  while (true) {
    const StreamFeed::Work work = feed_.WaitForWork();
    if (work.quit) return;
    if (work.seekTo >= 0) {
      decoder_->Seek(work.seekTo);  // an unseekable source goes on where it was
      lastEnd = work.seekTo;
    }
    DecodedChunk chunk;
    if (decoder_->Decode(chunk)) {
      lastEnd = chunk.sourceEnd;
      feed_.Push(work.generation, std::move(chunk));
    } else {
      exactFrames_ = lastEnd;
      feed_.PushEnd(work.generation);
    }
  }
}

bool PlaybackStream::WantsMixing() {
  std::lock_guard lock(mutex_);
  return state_ == State::Playing && !ended_;
}

void PlaybackStream::SyncFiltersLocked() {
  const bool sameSet = filters_.size() == effects_.size() &&
                       std::equal(filters_.begin(), filters_.end(), effects_.begin(),
                                  [](const ActiveFilter& f, const Effect& e) { return f.handle == e.handle; });
  if (!sameSet) {
    // Effects were added: keep the running filters, in the new order.
    std::vector<ActiveFilter> reordered;
    for (const Effect& effect : effects_) {
      auto old = std::find_if(filters_.begin(), filters_.end(),
                              [&](const ActiveFilter& f) { return f.handle == effect.handle; });
      reordered.push_back(old != filters_.end() ? std::move(*old)
                                                : ActiveFilter{effect.handle, 0, PeakingFilter(outputRate_)});
    }
    filters_ = std::move(reordered);
  }
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    if (filters_[i].version == effects_[i].version) continue;
    filters_[i].version = effects_[i].version;
    filters_[i].filter.SetParameters(effects_[i].parameters);
  }
}

void PlaybackStream::RememberOutputLocked(std::int64_t outputStart, std::span<const float> stereo) {
  if (recent_.empty()) recent_.assign(kRecentFrames, 0.0f);  // only streams that play need it
  // Output frames the stream sat out (paused) read as silence.
  const std::int64_t gap = std::min<std::int64_t>(std::max<std::int64_t>(outputStart - recentEnd_, 0), kRecentFrames);
  for (std::int64_t i = 0; i < gap; ++i) {
    recent_[static_cast<std::size_t>(outputStart - gap + i) % kRecentFrames] = 0.0f;
  }
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    recent_[static_cast<std::size_t>(outputStart + static_cast<std::int64_t>(i)) % kRecentFrames] =
        0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  }
  recentEnd_ = outputStart + static_cast<std::int64_t>(frames);
  recentValid_ += gap + static_cast<std::int64_t>(frames);
}

PlaybackStream::Mixed PlaybackStream::MixInto(std::span<float> mix, std::int64_t outputStart, std::int64_t heard) {
  scratch_.assign(mix.size(), 0.0f);
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Playing || ended_) return {};
    generation = generation_;
    SyncFiltersLocked();
  }
  const StreamFeed::Pulled pulled = feed_.Pull(scratch_, network_ ? std::chrono::milliseconds(0) : kLocalPatience);
  DecodedChunk asPulled{{scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(pulled.frames * 2)},
                        pulled.sourceStart, pulled.sourceEnd};
  if (const float gain = sourceGain_; gain != 1.0f) {
    for (float& sample : scratch_) sample *= gain;
  }
  for (ActiveFilter& active : filters_) active.filter.Process(scratch_);
  Mixed mixed;
  {
    std::lock_guard lock(mutex_);
    // A seek in the meantime makes this audio stale.
    if (pulled.generation != generation_ || generation != generation_) return {};
    if (pulled.frames > 0 || pulled.sourceEnd > pulled.sourceStart) {
      heardPositions_.Record(outputStart, static_cast<std::int64_t>(pulled.frames), pulled.sourceStart,
                             pulled.sourceEnd);
    }
    unheard_.ForgetBefore(heard);
    unheard_.Record(outputStart, std::move(asPulled));
    stalled_ = pulled.frames < mix.size() / 2 && !pulled.ended;
    if (pulled.ended) {
      ended_ = true;
      endOutputFrame_ = outputStart + static_cast<std::int64_t>(pulled.frames);
      handedTo_ = successor_;
      mixed = {true, endOutputFrame_, std::move(successor_)};
    }
    RememberOutputLocked(outputStart, scratch_);
  }
  // Volume changes glide over the block instead of stepping.
  const float target = volume_;
  if (appliedVolume_ < 0) appliedVolume_ = target;
  const std::size_t frames = mix.size() / 2;
  const float step = (target - appliedVolume_) / static_cast<float>(frames);
  float gain = appliedVolume_;
  for (std::size_t i = 0; i < frames; ++i) {
    gain += step;
    mix[2 * i] += scratch_[2 * i] * gain;
    mix[2 * i + 1] += scratch_[2 * i + 1] * gain;
  }
  appliedVolume_ = target;
  return mixed;
}

}  // namespace tavio
