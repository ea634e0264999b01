#include "playback/ModuleDecoders.h"

#include "base/PlayerModule.h"
#include "playback/DecoderModule.h"

namespace tavio {
namespace {

// The module's functions, loaded by the first caller while any others wait;
// nullptr when the module cannot be loaded.
const DecoderModuleFunctions* Module() {
  static const DecoderModuleFunctions* const functions =
      LoadPlayerModule<DecoderModuleFunctions>(kDecoderModuleFile, kDecoderModuleEntry, "no songs can be played");
  return functions;
}

}  // namespace

std::unique_ptr<Decoder> OpenDecoder(MediaSource source, std::int64_t skipBytes) {
  const DecoderModuleFunctions* module = Module();
  return module ? module->openDecoder(std::move(source), skipBytes) : nullptr;
}

bool AnalyzeSpectrum(std::span<const float, kSpectrumSamples> samples, std::span<float> magnitudes) {
  const DecoderModuleFunctions* module = Module();
  return module && module->analyzeSpectrum(samples, magnitudes);
}

void LoadDecoderModule() { Module(); }

}  // namespace tavio
