#pragma once
// A WAV file of 32-bit float samples, written as the samples come and
// replacing its path only when finished, so a render that fails half-way
// leaves no truncated file behind.

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/FileIo.h"

namespace tavio::tool {

class FloatWavFile {
 public:
  FloatWavFile(const std::filesystem::path& path, int sampleRate, int channels);

  // Interleaved samples of the file's channel count.
  void Append(std::span<const float> samples);
  // Writes the sizes into the header and replaces the path; false when a
  // write failed or the data outgrew what a WAV file can hold.
  bool Finish();

 private:
  std::string Header() const;

  FileReplacement file_;
  const int sampleRate_;
  const int channels_;
  std::uint64_t frames_ = 0;
};

}  // namespace tavio::tool
