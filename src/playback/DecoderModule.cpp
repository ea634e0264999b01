// The entry point of the decoder module (tavio-decoders.so), which holds
// LinkedDecoders.cpp and everything it needs. Nothing else leaves the module.

#include "playback/DecoderModule.h"

extern "C" __attribute__((visibility("default"))) const tavio::DecoderModuleFunctions* tavio_decoder_module() {
  static constexpr tavio::DecoderModuleFunctions kFunctions{&tavio::OpenDecoder, &tavio::AnalyzeSpectrum};
  return &kFunctions;
}
