/*
 * Keeps every stream in a handle map under one mutex and hands played streams to an OutputMixer,
 * or parks them in waiting_ until the output opens. Each call looks up its stream with Find, then
 * acts on the PlaybackStream outside the engine's lock, passing it the output timeline's current
 * frame from Heard() wherever the state depends on time. Changes to what is heard call
 * RewindOutput, so the device drops audio it has already been given. Positions cross the interface
 * as bytes, the stream works in frames, and the factor between them is kBytesPerSample times
 * channels.
 */
#include "playback/AudioEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "base/FileIo.h"
#include "playback/Decoders.h"
#include "playback/OutputMixer.h"
#include "playback/PlaybackStream.h"
#include "playback/ServerOutput.h"

namespace tavio {

namespace {
constexpr std::int64_t kBytesPerSample = 2;  // positions count 16-bit samples

// Handles of streams, effects and plug-ins come from one counter, so a handle
// of one kind never names an object of another, and none is reused.
std::uint32_t NextHandle() {
  // Skipping 0 keeps it free as the failure value that every creating call returns, even after the
  // counter wraps.
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t handle = 0;
  while (handle == 0) handle = ++counter;
  return handle;
}

// Example: a stereo stream has 4-byte frames, so frame 44100 is byte 176400.
std::int64_t FrameBytes(const PlaybackStream& stream) { return kBytesPerSample * stream.channels(); }
}  // namespace

AudioEngine::AudioEngine(EngineOptions options) : options_(std::move(options)) {}

AudioEngine::~AudioEngine() {
  // The streams are moved out under the lock and shut down after it is released, because Shutdown
  // of a network stream may wait for its blocked read.
  std::map<StreamHandle, std::shared_ptr<PlaybackStream>> streams;
  {
    std::lock_guard lock(mutex_);
    streams.swap(streams_);
  }
  for (auto& [handle, stream] : streams) {
    if (mixer_) mixer_->Detach(stream.get());
    stream->Shutdown();
  }
}

bool AudioEngine::Init(int device, int frequency) {
  if (!InitLater(frequency)) return false;
  // Device 0 goes straight to the null output. Any other value goes through OpenOutput, which
  // blocks while it connects to the sound server when the options ask for that server.
  if (device == 0) {
    StartMixing(nullptr);
  } else {
    OpenOutput();
  }
  return true;
}

bool AudioEngine::InitLater(int frequency) {
  // The rate must lie in 1..384000. A second call fails because rate_ is already set.
  if (frequency <= 0 || frequency > 384000) return false;
  std::lock_guard lock(mutex_);
  if (rate_ != 0) return false;
  rate_ = frequency;
  return true;
}

void AudioEngine::OpenOutput() {
  int rate = 0;
  {
    std::lock_guard lock(mutex_);
    // opening_ stays true from here on, so the output is opened at most once. Init with device 0
    // sets mixer_, which makes a later call return here as well.
    if (rate_ == 0 || mixer_ || opening_) return;
    opening_ = true;
    rate = rate_;
  }
  // Without the lock: the control side goes on while the server connects.
  StartMixing(options_.output == EngineOptions::Output::Automatic ? OpenServerOutput(rate) : nullptr);
}

void AudioEngine::StartMixing(std::unique_ptr<AudioOutput> output) {
  std::lock_guard lock(mutex_);
  // When no output is given, the null output takes its place, paced by the options' clock or else
  // the real clock, so streams are mixed either way.
  if (!output) output = std::make_unique<NullOutput>(rate_, options_.clock ? options_.clock : MakeRealClock(), options_.tap);
  mixer_ = std::make_unique<OutputMixer>(std::move(output));
  // Streams played or queued before the output opened are mixed from this moment.
  for (auto& stream : waiting_) mixer_->Attach(std::move(stream));
  waiting_.clear();
}

void AudioEngine::Mix(std::shared_ptr<PlaybackStream> stream) {
  std::lock_guard lock(mutex_);
  if (mixer_) {
    mixer_->Attach(std::move(stream));
  } else if (std::find(waiting_.begin(), waiting_.end(), stream) == waiting_.end()) {
    waiting_.push_back(std::move(stream));
  }
}

bool AudioEngine::Initialised() const {
  std::lock_guard lock(mutex_);
  return rate_ != 0;
}

std::string_view AudioEngine::OutputName() const {
  std::lock_guard lock(mutex_);
  return mixer_ ? mixer_->output().name() : std::string_view();
}

bool AudioEngine::OutputBusy() const {
  OutputMixer* mixer = nullptr;
  {
    std::lock_guard lock(mutex_);
    // mixer_ is set once and never replaced, so the pointer stays valid after the lock is
    // released.
    mixer = mixer_.get();
  }
  return mixer && mixer->Busy();
}

std::uint32_t AudioEngine::LoadPlugin(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  plugins_.push_back(path);
  return NextHandle();
}

StreamHandle AudioEngine::CreateStream(const std::string& path, std::string_view memory, const std::string& url,
                                       std::int64_t offset) {
  if (offset < 0) return 0;
  MediaSource source;
  std::error_code error;
  // The path wins only when something exists there, so a missing path falls through to the memory
  // bytes or the url.
  if (!path.empty() && std::filesystem::exists(path, error)) {
    // A FIFO or a device is no song and would block the caller in open().
    if (!IsRegularFile(path)) return 0;
    source = {MediaSource::Kind::File, path, {}};
  } else if (!memory.empty()) {
    // Example: an offset of 10 into 100 bytes copies the last 90 bytes and resets the offset to 0,
    // so the decoder does not skip them a second time. An offset of 100 or more fails.
    if (static_cast<std::uint64_t>(offset) >= memory.size()) return 0;
    source = {MediaSource::Kind::Memory, {}, std::string(memory.substr(static_cast<std::size_t>(offset)))};
    offset = 0;
  } else if (!url.empty()) {
    source = {MediaSource::Kind::Url, url, {}};
  } else {
    return 0;
  }
  std::unique_ptr<Decoder> decoder = OpenDecoder(std::move(source), offset);
  if (!decoder) return 0;

  // Before Init a stream is made for 44100 Hz. After InitLater but before the output opens it uses
  // rate_, and once the output is open it uses the output's own rate.
  int rate = 44100;
  {
    std::lock_guard lock(mutex_);
    if (rate_ != 0) rate = mixer_ ? mixer_->output().sampleRate() : rate_;
  }
  auto stream = std::make_shared<PlaybackStream>(std::move(decoder), rate);
  const StreamHandle handle = NextHandle();
  std::lock_guard lock(mutex_);
  streams_.emplace(handle, std::move(stream));
  return handle;
}

bool AudioEngine::FreeStream(StreamHandle handle) {
  std::shared_ptr<PlaybackStream> stream;
  OutputMixer* mixer = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto found = streams_.find(handle);
    if (found == streams_.end()) return false;
    stream = std::move(found->second);
    streams_.erase(found);
    // Everything tied to the handle is removed under the lock: its effects, its place as any other
    // stream's successor, and its entry in waiting_. Detaching and Shutdown come after the lock is
    // released.
    std::erase_if(effects_, [&](const auto& effect) { return effect.second == handle; });
    for (const auto& [other, leader] : streams_) leader->DropSuccessor(stream.get());
    std::erase(waiting_, stream);
    mixer = mixer_.get();
  }
  if (mixer) mixer->Detach(stream.get());
  stream->Shutdown();
  return true;
}

std::shared_ptr<PlaybackStream> AudioEngine::Find(StreamHandle handle) const {
  std::lock_guard lock(mutex_);
  auto found = streams_.find(handle);
  return found == streams_.end() ? nullptr : found->second;
}

// Frames of the output timeline heard so far. This is 0 before the output opens, and streams
// played before then see that same 0.
std::int64_t AudioEngine::Heard() const {
  std::lock_guard lock(mutex_);
  return mixer_ ? mixer_->output().HeardFrames() : 0;
}

bool AudioEngine::Audible(PlaybackStream& stream) const {
  const StreamActivity activity = stream.Activity(Heard());
  return activity == StreamActivity::Playing || activity == StreamActivity::Stalled;
}

void AudioEngine::RewindOutput(bool soon) {
  std::lock_guard lock(mutex_);
  if (!mixer_) return;
  soon ? mixer_->RewindSoon() : mixer_->Rewind();
}

std::int64_t AudioEngine::HeardAgo(std::chrono::microseconds ago) const {
  std::lock_guard lock(mutex_);
  if (!mixer_) return 0;
  const AudioOutput& output = mixer_->output();
  // The look-back is clamped to 0..10 s. Example: 100000 µs at 44100 Hz is 4410 frames back, and
  // the result never goes below frame 0.
  const std::int64_t back = std::clamp<std::int64_t>(ago.count(), 0, 10'000'000) * output.sampleRate() / 1'000'000;
  return std::max<std::int64_t>(0, output.HeardFrames() - back);
}

bool AudioEngine::Play(StreamHandle handle, bool restart) {
  auto stream = Find(handle);
  if (!stream || !Initialised()) return false;
  // The stream is started against the timeline's current frame before the mixer gets it.
  stream->Play(restart, Heard());
  Mix(std::move(stream));
  return true;
}

bool AudioEngine::Pause(StreamHandle handle) {
  auto stream = Find(handle);
  // The output is rewound only when Pause actually changed the stream.
  if (!stream || !stream->Pause(Heard())) return false;
  RewindOutput();
  return true;
}

bool AudioEngine::Stop(StreamHandle handle) {
  auto stream = Find(handle);
  if (!stream) return false;
  // Audibility is read before Stop changes the stream's state, so the output is rewound only when
  // the stream's audio was being heard.
  const bool audible = Audible(*stream);
  stream->Stop();
  if (audible) RewindOutput();
  return true;
}

int AudioEngine::IsActive(StreamHandle handle) const {
  auto stream = Find(handle);
  return stream ? static_cast<int>(stream->Activity(Heard())) : kStopped;
}

bool AudioEngine::QueueNext(StreamHandle handle, StreamHandle nextHandle) {
  auto stream = Find(handle);
  if (!stream) return false;
  // A next handle of 0 only removes the queued successor.
  if (nextHandle == 0) {
    stream->SetSuccessor(nullptr);
    return true;
  }
  auto next = Find(nextHandle);
  // The successor must be a different stream that is stopped, and the engine must be initialised.
  // It is prerolled and handed to the mixer at once, but is heard only when its leader hands over.
  if (!next || next == stream || !Initialised() || next->Activity(Heard()) != StreamActivity::Stopped) return false;
  next->Preroll();
  stream->SetSuccessor(next);
  Mix(std::move(next));  // mixed once its leader hands over
  return true;
}

std::int64_t AudioEngine::GetPosition(StreamHandle handle) const {
  auto stream = Find(handle);
  return stream ? stream->Position(Heard()) * FrameBytes(*stream) : -1;
}

std::int64_t AudioEngine::GetLength(StreamHandle handle) const {
  auto stream = Find(handle);
  if (!stream) return -1;
  const std::int64_t frames = stream->Length();
  return frames < 0 ? -1 : frames * FrameBytes(*stream);
}

bool AudioEngine::SetPosition(StreamHandle handle, std::int64_t bytes) {
  auto stream = Find(handle);
  if (!stream || bytes < 0) return false;
  // A jump makes the stream end later than its successor was queued for.
  stream->SetSuccessor(nullptr);
  // The byte count is truncated to a whole frame: byte 10 of a stereo stream seeks to frame 2. The
  // successor was already dropped above, even if this seek fails.
  const bool moved = stream->Seek(bytes / FrameBytes(*stream));
  if (!moved) return false;
  if (Audible(*stream)) RewindOutput();
  std::lock_guard lock(mutex_);
  if (mixer_) mixer_->Wake();  // a finished stream that was playing plays again
  return true;
}

double AudioEngine::BytesToSeconds(StreamHandle handle, std::int64_t bytes) const {
  auto stream = Find(handle);
  if (!stream) return -1;
  // Example: 176400 bytes of a stereo stream at 44100 Hz give 1.0 s.
  return static_cast<double>(bytes) / static_cast<double>(FrameBytes(*stream) * stream->sampleRate());
}

bool AudioEngine::SetAttribute(StreamHandle handle, int attribute, float value) {
  auto stream = Find(handle);
  // Only the volume attribute is accepted, and only with a finite value of 0 or more.
  if (!stream || attribute != kVolumeAttribute || !std::isfinite(value) || value < 0) return false;
  stream->SetVolume(value);
  if (Audible(*stream)) RewindOutput(/*soon=*/true);
  return true;
}

bool AudioEngine::SetVolume(StreamHandle handle, int percent) {
  // Example: 50 percent becomes a volume of 0.5.
  return SetAttribute(handle, kVolumeAttribute, static_cast<float>(percent) / 100.0f);
}

bool AudioEngine::SetSourceGain(StreamHandle handle, float gain) {
  auto stream = Find(handle);
  if (!stream || !std::isfinite(gain) || gain < 0) return false;
  stream->SetSourceGain(gain);
  if (Audible(*stream)) RewindOutput(/*soon=*/true);
  return true;
}

EffectHandle AudioEngine::AddEqualizerEffect(StreamHandle handle, int priority) {
  auto stream = Find(handle);
  if (!stream) return 0;
  // The effect takes its handle from the shared counter and is recorded against its stream. That
  // record is how SetEqualizerParameters and FreeStream find it.
  const EffectHandle effect = NextHandle();
  stream->AddEffect(effect, priority);
  std::lock_guard lock(mutex_);
  effects_.emplace(effect, handle);
  return effect;
}

bool AudioEngine::SetEqualizerParameters(EffectHandle effect, const EqualizerParameters& parameters) {
  if (!AreValidEqualizerParameters(parameters)) return false;
  StreamHandle handle = 0;
  {
    std::lock_guard lock(mutex_);
    auto found = effects_.find(effect);
    if (found == effects_.end()) return false;
    handle = found->second;
  }
  // Find takes mutex_ itself, so the stream is looked up only after the lock above is released;
  // std::mutex cannot be locked twice by one thread.
  auto stream = Find(handle);
  if (!stream || !stream->SetEffectParameters(effect, parameters)) return false;
  if (Audible(*stream)) RewindOutput(/*soon=*/true);
  return true;
}

int AudioEngine::GetData(StreamHandle handle, std::span<float> buffer, std::uint32_t flags) const {
  return GetDataAgo(handle, buffer, flags, std::chrono::microseconds::zero());
}

int AudioEngine::GetDataAgo(StreamHandle handle, std::span<float> buffer, std::uint32_t flags,
                            std::chrono::microseconds ago) const {
  auto stream = Find(handle);
  // Only kFft512 is answered; any other flag gives -1.
  if (!stream || flags != kFft512) return -1;
  std::array<float, PlaybackStream::kSpectrumFrames> samples{};
  if (!stream->RecentOutput(HeardAgo(ago), samples)) return -1;
  if (!AnalyzeSpectrum(samples, buffer)) return -1;
  // Returns the byte size of kSpectrumBins floats, whatever the size of buffer.
  return static_cast<int>(kSpectrumBins * sizeof(float));
}

}  // namespace tavio
