// The player's decoder module: it loads with every symbol resolved, and the
// decoders it hands out decode.

#include "playback/DecoderModule.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "AudioFixtures.h"

namespace tavio {
namespace {

TEST(DecoderModule, LoadsAndDecodes) {
  void* module = ::dlopen(TAVIO_DECODER_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<const DecoderModuleFunctions* (*)()>(::dlsym(module, kDecoderModuleEntry));
  ASSERT_NE(entry, nullptr) << ::dlerror();
  const DecoderModuleFunctions* functions = entry();

  const std::string wav = test::WavBytes(test::Sine(0.5, 440, 0.5, 8000, 1), 8000, 1);
  std::unique_ptr<Decoder> decoder = functions->openDecoder({MediaSource::Kind::Memory, {}, wav}, 0);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->sampleRate(), 8000);
  EXPECT_EQ(decoder->containerFrames(), 4000);
  DecodedChunk chunk;
  std::size_t frames = 0;
  while (decoder->Decode(chunk)) frames += chunk.frameCount();
  EXPECT_GT(frames, 0u);
  EXPECT_EQ(functions->openDecoder({MediaSource::Kind::Memory, {}, "not audio"}, 0), nullptr);

  std::array<float, kSpectrumSamples> silence{};
  std::array<float, kSpectrumBins> magnitudes{};
  magnitudes.fill(1);
  EXPECT_TRUE(functions->analyzeSpectrum(silence, magnitudes));
  EXPECT_EQ(magnitudes[10], 0);
  decoder.reset();  // its code lives in the module
}

}  // namespace
}  // namespace tavio
