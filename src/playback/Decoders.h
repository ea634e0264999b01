#pragma once
// Where the engine gets its FFmpeg work done: opening decoders and the
// spectrum transform. Two builds provide these functions:
//   LinkedDecoders.cpp (part of the playback library): FFmpeg linked in, for
//     tavio-tool, the tests and the benchmarks;
//   ModuleDecoders.cpp (linked into the player only, where it takes the
//     library's place): FFmpeg in a module loaded when first needed, so the
//     player can show its window before the FFmpeg libraries are loaded.

#include <cstdint>
#include <memory>
#include <span>

#include "playback/Decoder.h"
#include "playback/MediaSource.h"

namespace tavio {

// The spectrum transform's size: samples in, magnitudes out.
inline constexpr std::size_t kSpectrumSamples = 512;
inline constexpr std::size_t kSpectrumBins = kSpectrumSamples / 2;

// Opens the source, skipping its first skipBytes bytes, and reads its
// headers; nullptr when it holds no decodable audio (or no decoder can be
// had). Addresses other than http/https are refused.
std::unique_ptr<Decoder> OpenDecoder(MediaSource source, std::int64_t skipBytes);

// Writes min(kSpectrumBins, magnitudes.size()) magnitudes of the samples
// (see SpectrumAnalyzer); false when no transform can be had.
bool AnalyzeSpectrum(std::span<const float, kSpectrumSamples> samples, std::span<float> magnitudes);

}  // namespace tavio
