#pragma once
// Decoding of one stream with FFmpeg: demuxes, decodes and converts to the
// device format (interleaved stereo float at the device rate), counting
// positions in frames of the source's own sample rate.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "playback/Decoder.h"
#include "playback/FfmpegHandles.h"
#include "playback/MediaSource.h"

namespace tavio {

class MediaDecoder final : public Decoder {
 public:
  // How long blocking network I/O may take before it counts as failed.
  static constexpr std::chrono::seconds kOpenTimeout{4};
  static constexpr std::chrono::seconds kReadTimeout{5};
  // The same for a local file or memory: opening it, reading one packet or
  // seeking. Generous, so a disk spinning up is not taken for a stuck one.
  static constexpr std::chrono::seconds kLocalTimeout{15};

  // Opens the source, skipping its first skipBytes bytes, and reads its
  // headers; nullptr when it holds no decodable audio. Addresses other than
  // http/https are refused.
  static std::unique_ptr<MediaDecoder> Open(MediaSource source, std::int64_t skipBytes = 0);
  ~MediaDecoder() override;
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  int sampleRate() const override { return sourceRate_; }
  int channels() const override { return sourceChannels_; }
  bool isNetwork() const override { return network_; }
  std::int64_t containerFrames() const override { return containerFrames_; }
  void SetOutputRate(int rate) override;
  bool Decode(DecodedChunk& chunk) override;
  bool Seek(std::int64_t frame) override;
  void Cancel() override { cancelled_ = true; }

 private:
  MediaDecoder() = default;
  bool OpenInput(MediaSource& source, std::int64_t skipBytes);
  bool OpenCodec();
  bool EnsureResampler(const AVFrame& frame);
  bool Convert(const AVFrame& frame, std::int64_t skip, DecodedChunk& chunk);
  bool Drain(DecodedChunk& chunk);
  void CutAtContainerLength(DecodedChunk& chunk);
  std::int64_t FramePosition(const AVFrame& frame) const;
  // Starts a step of blocking I/O (opening, one packet, a seek): it must end
  // by the timeout, and a local file or memory may give it readBudget bytes.
  void ArmLimits(std::chrono::steady_clock::duration timeout, std::int64_t readBudget);
  // For the own readers: how many of wanted bytes the step may still read, or
  // a negative FFmpeg error once it is over its time or its budget.
  std::int64_t ReadAllowance(int wanted) const;
  void CountRead(std::int64_t bytes);
  bool Interrupted() const;  // cancelled, or the current step is over its time
  static int InterruptCallback(void* opaque);

  struct MemoryInput;
  struct FileWindow;
  bool OpenCustomInput(AVFormatContext* context, void* opaque, int (*read)(void*, std::uint8_t*, int),
                       std::int64_t (*seek)(void*, std::int64_t, int));
  std::unique_ptr<MemoryInput> memory_;  // must outlive io_
  std::unique_ptr<FileWindow> window_;   // must outlive io_
  ffmpeg::IoContextPtr io_;
  ffmpeg::FormatContextPtr format_;
  ffmpeg::CodecContextPtr codec_;
  ffmpeg::ResamplerPtr resampler_;
  ffmpeg::PacketPtr packet_;
  ffmpeg::FramePtr frame_;
  AVStream* stream_ = nullptr;  // owned by format_

  int sourceRate_ = 0;
  int sourceChannels_ = 0;
  int outputRate_ = 44100;
  bool network_ = false;
  std::int64_t containerFrames_ = -1;
  std::int64_t startOffset_ = 0;  // stream start time in source frames
  bool endsAtContainerLength_ = false;  // the container's length is exact (MP4)

  // Resampler input format, to notice format changes inside a stream.
  int resamplerRate_ = 0;
  int resamplerFormat_ = -1;
  AVChannelLayout resamplerLayout_{};

  std::int64_t nextFrame_ = 0;     // source frame the next decoded sample stands for
  std::int64_t seekTarget_ = -1;   // frames before it are dropped after a seek
  enum class CodecState { NotOpened, Open, Failed };
  CodecState codecState_ = CodecState::NotOpened;  // opened on the first Decode
  bool flushing_ = false;          // the demuxer ended; the codec is being drained
  bool finished_ = false;
  int errorRun_ = 0;               // consecutive undecodable packets

  std::atomic<bool> cancelled_{false};
  std::atomic<std::int64_t> deadline_{0};  // steady-clock nanoseconds; 0 none
  std::int64_t readBudget_ = 0;  // bytes the own readers may still give the current step
};

}  // namespace tavio
