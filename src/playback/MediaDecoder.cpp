#include "playback/MediaDecoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>

#include "base/FileIo.h"
#include "playback/MpegAudioSniffer.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace tavio {

namespace {
// Undecodable packets in a row after which the rest of the data counts as
// garbage and the stream ends.
constexpr int kMaxErrorRun = 64;
constexpr int kIoBufferSize = 32 * 1024;
// Beyond what any real recording uses; a header claiming more is damaged, and
// resampling from it would cost minutes per second of sound.
constexpr int kMaxSampleRate = 768000;
constexpr int kMaxChannels = 64;
// How much sound the stream probe of a network stream analyses, in
// microseconds. A live stream sends in real time: FFmpeg's default of 5 s
// would keep every opening waiting until the open limit ends it.
constexpr const char* kNetworkAnalyzeMicroseconds = "500000";
// The demuxers local files and memory may be read with: audio formats that
// never open another file or address. Playlist formats (HLS, DASH, concat
// lists and the like) would follow names inside the file to anything, a FIFO
// that blocks for good among them.
constexpr const char* kLocalFormats =
    "mp3,mp2,mpeg,aac,ac3,eac3,dts,truehd,mlp,flac,ogg,wav,w64,aiff,ape,asf,mov,matroska,tta,wv,mpc,mpc8,"
    "caf,au,amr,dsf,shn,tak,voc,xwma,loas";
// How much of a local file opening and reading its stream information may
// read, and how much one demuxed packet may. Far above what real files need
// (a cover picture inside the headers included); a demuxer that finds no frame
// in junk or zeros would otherwise read and keep the whole file.
constexpr std::int64_t kOpenReadBudget = std::int64_t{32} << 20;
constexpr std::int64_t kPacketReadBudget = std::int64_t{16} << 20;
// The trusted certificates of the system, where Debian and its kin keep them.
// FFmpeg's TLS layer neither verifies peers nor, with OpenSSL, finds the
// system's certificates unless told.
constexpr const char* kSystemCaBundle = "/etc/ssl/certs/ca-certificates.crt";
bool IsSaneFormat(int sampleRate, int channels) {
  return sampleRate > 0 && sampleRate <= kMaxSampleRate && channels > 0 && channels <= kMaxChannels;
}
// The most frames whose byte count (16-bit samples, at most kMaxChannels)
// still fits in 64 bits.
constexpr std::int64_t kMaxFrames = std::numeric_limits<std::int64_t>::max() / (kMaxChannels * 2);

// A container time as a frame count, saturated at kMaxFrames: a damaged
// header can claim any duration, and av_rescale_q answers INT64_MIN for a
// result beyond 64 bits. 0 for a time that is not positive.
std::int64_t SaturatedFrames(std::int64_t time, AVRational base, AVRational frameBase) {
  if (time <= 0 || base.num <= 0 || base.den <= 0) return 0;
  const std::int64_t frames = av_rescale_q(time, base, frameBase);
  return frames < 0 ? kMaxFrames : std::min(frames, kMaxFrames);
}

// Reads a few bytes of a file at an offset, for sniffing its format.
std::string ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t count) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return {};
  std::string bytes(count, '\0');
  const ssize_t got = ::pread(descriptor, bytes.data(), count, static_cast<off_t>(offset));
  ::close(descriptor);
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

std::int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// An encoded file held in memory, read through a custom AVIOContext.
struct MediaDecoder::MemoryInput {
  MediaDecoder& owner;
  std::string bytes;
  std::size_t position = 0;

  static int Read(void* opaque, std::uint8_t* buffer, int size) {
    auto* input = static_cast<MemoryInput*>(opaque);
    const std::int64_t allowed = input->owner.ReadAllowance(size);
    if (allowed < 0) return static_cast<int>(allowed);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(allowed), input->bytes.size() - input->position);
    if (count == 0) return AVERROR_EOF;
    std::memcpy(buffer, input->bytes.data() + input->position, count);
    input->position += count;
    input->owner.CountRead(static_cast<std::int64_t>(count));
    return static_cast<int>(count);
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* input = static_cast<MemoryInput*>(opaque);
    const auto size = static_cast<std::int64_t>(input->bytes.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return size;
      case SEEK_SET: target = offset; break;
      case SEEK_CUR: target = static_cast<std::int64_t>(input->position) + offset; break;
      case SEEK_END: target = size + offset; break;
      default: return AVERROR(EINVAL);
    }
    if (target < 0 || target > size) return AVERROR(EINVAL);
    input->position = static_cast<std::size_t>(target);
    return target;
  }
};

// A local file read from an offset on, as if it began there (past a tag, or a
// stream embedded in a larger file), within the decoder's read budget.
struct MediaDecoder::FileWindow {
  explicit FileWindow(MediaDecoder& decoder) : owner(decoder) {}
  MediaDecoder& owner;
  int descriptor = -1;
  std::int64_t start = 0;
  std::int64_t size = 0;  // bytes from start to the end of the file
  std::int64_t position = 0;

  FileWindow(const FileWindow&) = delete;
  FileWindow& operator=(const FileWindow&) = delete;
  ~FileWindow() {
    if (descriptor >= 0) ::close(descriptor);
  }

  bool Open(const std::string& path, std::int64_t offset) {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    const off_t end = ::lseek(descriptor, 0, SEEK_END);
    if (end < 0 || offset >= end) return false;
    start = offset;
    size = end - offset;
    return true;
  }

  static int Read(void* opaque, std::uint8_t* buffer, int size) {
    auto* window = static_cast<FileWindow*>(opaque);
    const std::int64_t allowed = window->owner.ReadAllowance(size);
    if (allowed < 0) return static_cast<int>(allowed);
    const std::int64_t wanted = std::min(allowed, window->size - window->position);
    if (wanted <= 0) return AVERROR_EOF;
    const ssize_t got = ::pread(window->descriptor, buffer, static_cast<std::size_t>(wanted),
                                static_cast<off_t>(window->start + window->position));
    if (got <= 0) return got == 0 ? AVERROR_EOF : AVERROR(errno);
    window->position += got;
    window->owner.CountRead(got);
    return static_cast<int>(got);
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* window = static_cast<FileWindow*>(opaque);
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return window->size;
      case SEEK_SET: target = offset; break;
      case SEEK_CUR: target = window->position + offset; break;
      case SEEK_END: target = window->size + offset; break;
      default: return AVERROR(EINVAL);
    }
    if (target < 0 || target > window->size) return AVERROR(EINVAL);
    window->position = target;
    return target;
  }
};

bool MediaDecoder::OpenCustomInput(AVFormatContext* context, void* opaque, int (*read)(void*, std::uint8_t*, int),
                                   std::int64_t (*seek)(void*, std::int64_t, int)) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (!buffer) return false;
  io_.reset(avio_alloc_context(buffer, kIoBufferSize, 0, opaque, read, nullptr, seek));
  if (!io_) {
    av_free(buffer);
    return false;
  }
  context->pb = io_.get();
  context->flags |= AVFMT_FLAG_CUSTOM_IO;
  return true;
}

std::unique_ptr<MediaDecoder> MediaDecoder::Open(MediaSource source, std::int64_t skipBytes) {
  // Damaged files are expected input, not news: FFmpeg stays quiet about them.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  if (source.kind == MediaSource::Kind::Url && !IsStreamAddress(source.location)) return nullptr;
  std::unique_ptr<MediaDecoder> decoder(new MediaDecoder);
  decoder->network_ = source.kind == MediaSource::Kind::Url;
  if (!decoder->OpenInput(source, skipBytes) || !decoder->OpenCodec()) return nullptr;
  return decoder;
}

MediaDecoder::~MediaDecoder() { av_channel_layout_uninit(&resamplerLayout_); }

bool MediaDecoder::OpenInput(MediaSource& source, std::int64_t skipBytes) {
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return false;
  context->interrupt_callback = {&MediaDecoder::InterruptCallback, this};

  // Which protocols the demuxer may reach, also for files that name other
  // files or addresses (playlists): a local file stays local, an address
  // stays on the web, and memory reaches nothing.
  AVDictionary* rawOptions = nullptr;
  std::string url;
  bool mpegAudio = false;
  switch (source.kind) {
    case MediaSource::Kind::File: {
      // A FIFO or a device would block the opening thread until someone
      // writes to it, possibly for good: only regular files are played.
      if (!IsRegularFile(source.location)) {
        avformat_free_context(context);
        return false;
      }
      // MPEG audio is opened past its ID3v2 tag, with the MPEG demuxer.
      const auto audioStart = FindMpegAudioStart([&](std::uint64_t offset, std::size_t count) {
        return ReadFileAt(source.location, static_cast<std::uint64_t>(skipBytes) + offset, count);
      });
      mpegAudio = audioStart.has_value();
      const std::int64_t start = skipBytes + static_cast<std::int64_t>(audioStart.value_or(0));
      // Read through this decoder's own reader, which keeps to the read
      // budgets; the name only helps FFmpeg guess the format by its extension.
      window_ = std::make_unique<FileWindow>(*this);
      if (!window_->Open(source.location, start) ||
          !OpenCustomInput(context, window_.get(), &FileWindow::Read, &FileWindow::Seek)) {
        avformat_free_context(context);
        return false;
      }
      url = "file:" + source.location;
      // The file is all a demuxer may read: no protocol opens anything else.
      av_dict_set(&rawOptions, "protocol_whitelist", "none", 0);
      av_dict_set(&rawOptions, "format_whitelist", kLocalFormats, 0);
      break;
    }
    case MediaSource::Kind::Memory: {
      memory_ = std::make_unique<MemoryInput>(MemoryInput{*this, std::move(source.bytes), 0});
      const auto audioStart = FindMpegAudioStart([&](std::uint64_t offset, std::size_t count) {
        return offset < memory_->bytes.size() ? memory_->bytes.substr(offset, count) : std::string();
      });
      mpegAudio = audioStart.has_value();
      if (mpegAudio) memory_->bytes.erase(0, static_cast<std::size_t>(*audioStart));
      if (!OpenCustomInput(context, memory_.get(), &MemoryInput::Read, &MemoryInput::Seek)) {
        avformat_free_context(context);
        return false;
      }
      av_dict_set(&rawOptions, "protocol_whitelist", "none", 0);
      av_dict_set(&rawOptions, "format_whitelist", kLocalFormats, 0);
      break;
    }
    case MediaSource::Kind::Url:
      url = source.location;
      // A network stream starting at an offset: read and dropped.
      if (skipBytes > 0) av_dict_set_int(&rawOptions, "skip_initial_bytes", skipBytes, 0);
      av_dict_set(&rawOptions, "protocol_whitelist", "http,https,tcp,tls", 0);
      av_dict_set(&rawOptions, "user_agent", "Tavio", 0);
      av_dict_set(&rawOptions, "analyzeduration", kNetworkAnalyzeMicroseconds, 0);
      av_dict_set(&rawOptions, "fpsprobesize", "0", 0);  // audio only: no frame rates to find
      // https: the server's certificate must be valid for its host. Without
      // the bundle GnuTLS still uses the system's trust store.
      av_dict_set(&rawOptions, "tls_verify", "1", 0);
      if (IsRegularFile(kSystemCaBundle)) av_dict_set(&rawOptions, "ca_file", kSystemCaBundle, 0);
      break;
  }

  // Known MPEG audio needs no probing, and its first frame tells all.
  if (mpegAudio) {
    av_dict_set(&rawOptions, "probesize", "32", 0);
    av_dict_set(&rawOptions, "analyzeduration", "1", 0);
  }
  std::unique_ptr<AVDictionary, ffmpeg::DictionaryFreer> options(rawOptions);

  ArmLimits(network_ ? kOpenTimeout : kLocalTimeout, kOpenReadBudget);
  rawOptions = options.release();
  const int opened =
      avformat_open_input(&context, url.c_str(), mpegAudio ? av_find_input_format("mp3") : nullptr, &rawOptions);
  options.reset(rawOptions);
  if (opened < 0) return false;  // the context is freed by FFmpeg on failure
  format_.reset(context);
  if (avformat_find_stream_info(format_.get(), nullptr) < 0) return false;

  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (index < 0 || !codec) return false;
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    if (static_cast<int>(i) != index) format_->streams[i]->discard = AVDISCARD_ALL;
  }
  stream_ = format_->streams[index];
  codec_.reset(avcodec_alloc_context3(codec));
  return codec_ != nullptr;
}

bool MediaDecoder::OpenCodec() {
  if (avcodec_parameters_to_context(codec_.get(), stream_->codecpar) < 0) return false;
  codec_->thread_count = 1;
  codec_->pkt_timebase = stream_->time_base;
  sourceRate_ = codec_->sample_rate;
  sourceChannels_ = codec_->ch_layout.nb_channels;
  if (!IsSaneFormat(sourceRate_, sourceChannels_)) return false;

  const AVRational frameBase{1, sourceRate_};
  if (stream_->start_time != AV_NOPTS_VALUE) {
    startOffset_ = SaturatedFrames(stream_->start_time, stream_->time_base, frameBase);
  }
  // The stream's start time is the encoder delay that decoding drops (MP3),
  // so the audible length is the duration without it.
  if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0) {
    containerFrames_ = SaturatedFrames(stream_->duration, stream_->time_base, frameBase) - startOffset_;
  } else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
    containerFrames_ = SaturatedFrames(format_->duration, AVRational{1, AV_TIME_BASE}, frameBase) - startOffset_;
  }
  if (containerFrames_ <= 0) containerFrames_ = -1;
  // An MP4 edit list states the length without the encoder's padding at the
  // end, which FFmpeg keeps: decoding stops there, so the next song follows
  // the last real sample. Only a length that falls within the last few codec
  // frames (priming and padding) is trusted: a file whose timestamps start
  // late states lengths that would cut real audio.
  const std::string_view demuxer = format_->iformat->name;
  const std::int64_t frameSize = stream_->codecpar->frame_size;
  const std::int64_t codedFrames = stream_->nb_frames > 0 && frameSize > 0 ? stream_->nb_frames * frameSize : -1;
  endsAtContainerLength_ = containerFrames_ > 0 && demuxer.find("mp4") != std::string_view::npos &&
                           codedFrames >= containerFrames_ && codedFrames - containerFrames_ <= 3 * frameSize;

  packet_.reset(av_packet_alloc());
  frame_.reset(av_frame_alloc());
  return packet_ && frame_;
}

void MediaDecoder::SetOutputRate(int rate) { outputRate_ = rate; }

int MediaDecoder::InterruptCallback(void* opaque) { return static_cast<const MediaDecoder*>(opaque)->Interrupted(); }

bool MediaDecoder::Interrupted() const {
  if (cancelled_) return true;
  const std::int64_t deadline = deadline_;
  return deadline != 0 && SteadyNanos() > deadline;
}

void MediaDecoder::ArmLimits(std::chrono::steady_clock::duration timeout, std::int64_t readBudget) {
  deadline_ = SteadyNanos() + std::chrono::nanoseconds(timeout).count();
  readBudget_ = readBudget;
}

std::int64_t MediaDecoder::ReadAllowance(int wanted) const {
  if (Interrupted()) return AVERROR_EXIT;
  if (readBudget_ <= 0) return AVERROR(EFBIG);
  return std::min<std::int64_t>(std::max(wanted, 0), readBudget_);
}

void MediaDecoder::CountRead(std::int64_t bytes) { readBudget_ -= bytes; }

std::int64_t MediaDecoder::FramePosition(const AVFrame& frame) const {
  if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return nextFrame_;
  const std::int64_t frames = av_rescale_q(frame.best_effort_timestamp, stream_->time_base, AVRational{1, sourceRate_});
  // A wild timestamp (av_rescale_q gives INT64_MIN beyond 64 bits) tells
  // nothing about the position; counting on is the best guess.
  std::int64_t position = 0;
  if (frames == std::numeric_limits<std::int64_t>::min() || __builtin_sub_overflow(frames, startOffset_, &position)) {
    return nextFrame_;
  }
  return position;
}

bool MediaDecoder::EnsureResampler(const AVFrame& frame) {
  AVChannelLayout layout{};
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels == 0) {
    av_channel_layout_default(&layout, frame.ch_layout.nb_channels > 0 ? frame.ch_layout.nb_channels : sourceChannels_);
  } else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0) {
    return false;
  }
  if (resampler_ && resamplerRate_ == frame.sample_rate && resamplerFormat_ == frame.format &&
      av_channel_layout_compare(&resamplerLayout_, &layout) == 0) {
    av_channel_layout_uninit(&layout);
    return true;
  }
  av_channel_layout_uninit(&resamplerLayout_);
  resamplerLayout_ = layout;  // takes ownership
  resamplerRate_ = frame.sample_rate;
  resamplerFormat_ = frame.format;

  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* raw = nullptr;
  if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, outputRate_, &resamplerLayout_,
                          static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) < 0) {
    return false;
  }
  resampler_.reset(raw);
  // Mono goes to both speakers at full level rather than at the -3 dB a
  // centre channel gets in a downmix.
  if (resamplerLayout_.nb_channels == 1) av_opt_set_double(raw, "clev", 1.0, 0);
  if (swr_init(raw) < 0) {
    resampler_.reset();
    return false;
  }
  return true;
}

bool MediaDecoder::Convert(const AVFrame& frame, std::int64_t skip, DecodedChunk& chunk) {
  if (!IsSaneFormat(frame.sample_rate, frame.ch_layout.nb_channels) || !EnsureResampler(frame)) return false;
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const int bytesPerSample = av_get_bytes_per_sample(format);
  const bool planar = av_sample_fmt_is_planar(format);
  const int channels = resamplerLayout_.nb_channels;
  const int planes = planar ? channels : 1;
  const int count = frame.nb_samples - static_cast<int>(skip);

  std::vector<const std::uint8_t*> inputs(static_cast<std::size_t>(planes));
  const std::size_t skipBytes = static_cast<std::size_t>(skip) * bytesPerSample * (planar ? 1 : channels);
  for (int p = 0; p < planes; ++p) inputs[static_cast<std::size_t>(p)] = frame.extended_data[p] + skipBytes;

  const int capacity = swr_get_out_samples(resampler_.get(), count);
  if (capacity < 0) return false;
  chunk.samples.resize(static_cast<std::size_t>(capacity) * 2);
  auto* output = reinterpret_cast<std::uint8_t*>(chunk.samples.data());
  const int produced = swr_convert(resampler_.get(), &output, capacity, inputs.data(), count);
  chunk.samples.resize(static_cast<std::size_t>(std::max(produced, 0)) * 2);
  return produced >= 0;
}

void MediaDecoder::CutAtContainerLength(DecodedChunk& chunk) {
  finished_ = true;  // what the resampler still holds is padding too
  const std::int64_t covered = chunk.sourceEnd - chunk.sourceStart;
  const std::int64_t kept = std::clamp<std::int64_t>(containerFrames_ - chunk.sourceStart, 0, covered);
  if (covered > 0) {
    const auto keptOutput = static_cast<std::size_t>(static_cast<std::int64_t>(chunk.frameCount()) * kept / covered);
    chunk.samples.resize(keptOutput * 2);
  }
  chunk.sourceEnd = chunk.sourceStart + kept;
}

bool MediaDecoder::Drain(DecodedChunk& chunk) {
  finished_ = true;
  chunk.samples.clear();
  chunk.sourceStart = chunk.sourceEnd = nextFrame_;
  if (!resampler_) return false;
  const int capacity = swr_get_out_samples(resampler_.get(), 0);
  if (capacity <= 0) return false;
  chunk.samples.resize(static_cast<std::size_t>(capacity) * 2);
  auto* output = reinterpret_cast<std::uint8_t*>(chunk.samples.data());
  const int produced = swr_convert(resampler_.get(), &output, capacity, nullptr, 0);
  chunk.samples.resize(static_cast<std::size_t>(std::max(produced, 0)) * 2);
  return produced > 0;
}

bool MediaDecoder::Decode(DecodedChunk& chunk) {
  // The decoder itself starts with the first decoding: learning a stream's
  // format and length does not need it.
  if (codecState_ == CodecState::NotOpened) {
    codecState_ = avcodec_open2(codec_.get(), codec_->codec, nullptr) < 0 ? CodecState::Failed : CodecState::Open;
  }
  if (codecState_ == CodecState::Failed) return false;
  while (!finished_) {
    const int received = avcodec_receive_frame(codec_.get(), frame_.get());
    if (received == 0) {
      const AVFrame& frame = *frame_;
      std::int64_t skip = 0;
      if (seekTarget_ >= 0) {
        // After a seek the decoder starts at a packet before the target:
        // drop what comes before it.
        const std::int64_t position = FramePosition(frame);
        if (position + frame.nb_samples <= seekTarget_) {
          av_frame_unref(frame_.get());
          continue;
        }
        skip = std::max<std::int64_t>(0, seekTarget_ - position);
        nextFrame_ = position + skip;
        seekTarget_ = -1;
      }
      const bool converted = Convert(frame, skip, chunk);
      chunk.sourceStart = nextFrame_;
      nextFrame_ += frame.nb_samples - skip;
      chunk.sourceEnd = nextFrame_;
      av_frame_unref(frame_.get());
      if (endsAtContainerLength_ && chunk.sourceEnd >= containerFrames_) CutAtContainerLength(chunk);
      if (!converted) {
        if (++errorRun_ > kMaxErrorRun) break;
        continue;
      }
      errorRun_ = 0;
      return true;
    }
    if (received == AVERROR(EAGAIN) && !flushing_) {
      ArmLimits(network_ ? kReadTimeout : kLocalTimeout, kPacketReadBudget);
      if (av_read_frame(format_.get(), packet_.get()) < 0) {
        // End of data, a read failure or a time-out: decode what is left.
        flushing_ = true;
        avcodec_send_packet(codec_.get(), nullptr);
        continue;
      }
      const bool ours = packet_->stream_index == stream_->index;
      const int sent = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : 0;
      av_packet_unref(packet_.get());
      if (sent < 0 && sent != AVERROR(EAGAIN) && ++errorRun_ > kMaxErrorRun) break;
      continue;
    }
    if (received == AVERROR_EOF || flushing_) break;
    if (++errorRun_ > kMaxErrorRun) break;  // a broken frame; try the next packet
  }
  return !finished_ && Drain(chunk);
}

bool MediaDecoder::Seek(std::int64_t frame) {
  const std::int64_t timestamp = av_rescale_q(frame + startOffset_, AVRational{1, sourceRate_}, stream_->time_base);
  ArmLimits(network_ ? kReadTimeout : kLocalTimeout, kPacketReadBudget);
  if (av_seek_frame(format_.get(), stream_->index, timestamp, AVSEEK_FLAG_BACKWARD) < 0) return false;
  if (codecState_ == CodecState::Open) avcodec_flush_buffers(codec_.get());
  resampler_.reset();  // drops samples buffered from before the seek
  flushing_ = false;
  finished_ = false;
  errorRun_ = 0;
  nextFrame_ = frame;
  seekTarget_ = frame;
  return true;
}

}  // namespace tavio
