#include "playback/ModuleDecoders.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "base/RunDirectory.h"
#include "playback/DecoderModule.h"

namespace tavio {
namespace {

// The module's functions, loaded by the first caller while any others wait;
// nullptr when the module cannot be loaded. It stays loaded until the end.
const DecoderModuleFunctions* Module() {
  static const DecoderModuleFunctions* const functions = []() -> const DecoderModuleFunctions* {
    const std::filesystem::path file = ExecutableFolder() / kDecoderModuleFile;
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        module ? reinterpret_cast<const DecoderModuleFunctions* (*)()>(::dlsym(module, kDecoderModuleEntry)) : nullptr;
    if (!entry) {
      const char* reason = ::dlerror();
      std::fprintf(stderr, "tavio: no songs can be played: %s\n", reason ? reason : file.c_str());
      return nullptr;
    }
    return entry();
  }();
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

std::jthread LoadDecoderModuleInBackground() {
  return std::jthread([] { Module(); });
}

}  // namespace tavio
