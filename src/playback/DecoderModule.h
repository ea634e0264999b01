#pragma once
// The decoder module's one entry point, shared by the module and the player
// that loads it: a table of the functions of Decoders.h. Module and player
// come from one build, so C++ types may cross.

#include "playback/Decoders.h"

namespace tavio {

struct DecoderModuleFunctions {
  std::unique_ptr<Decoder> (*openDecoder)(MediaSource source, std::int64_t skipBytes);
  bool (*analyzeSpectrum)(std::span<const float, kSpectrumSamples> samples, std::span<float> magnitudes);
};

// The module's file, beside the player's program, and its entry point.
inline constexpr char kDecoderModuleFile[] = "tavio-decoders.so";
inline constexpr char kDecoderModuleEntry[] = "tavio_decoder_module";

}  // namespace tavio

extern "C" const tavio::DecoderModuleFunctions* tavio_decoder_module();
