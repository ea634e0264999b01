#pragma once
// The length of an MP3 file as the engine's MPEG demuxer states it when it
// opens the file, read from the header frame that encoders put first (Xing
// or Info, with the LAME tag's encoder delay) without opening the file with
// FFmpeg: the playlist learns a song's length from a few hundred bytes.
//
// Only files whose length the demuxer takes from those headers are answered;
// for anything else (no header frame, no frame count or encoder delay, a
// byte count that disagrees with the file, another layer) the answer is
// nothing, and the engine has to be asked.

#include <cstdint>
#include <optional>
#include <string>

#include "playback/MpegAudioSniffer.h"

namespace tavio {

// The audible length in sample frames and the sample rate.
struct MpegHeaderLength {
  std::int64_t frames = 0;
  int sampleRate = 0;
};

// read gives the file's bytes; fileSize is its size in bytes.
std::optional<MpegHeaderLength> ReadMpegHeaderLength(const ReadAt& read, std::uint64_t fileSize);

// The same for the regular file at path; nothing for anything else.
std::optional<MpegHeaderLength> ReadMpegHeaderLength(const std::string& path);

}  // namespace tavio
