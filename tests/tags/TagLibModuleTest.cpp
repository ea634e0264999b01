// The player's tags module, loaded as the player loads it: TagLib reads
// through it as it does linked in.

#include "tags/TagLibModule.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace tavio {
namespace {

// A mono 16-bit WAV of frames frames of silence at 8 kHz.
std::string SilentWav(std::uint32_t frames) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  bytes += "RIFF";
  put(36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
  bytes += "data";
  put(frames * 2, 4);
  bytes.append(frames * 2, '\0');
  return bytes;
}

TEST(TagLibModule, ReadsAsTheLinkedReaderDoes) {
  void* module = ::dlopen(TAVIO_TAGLIB_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<const TagLibModuleFunctions* (*)()>(::dlsym(module, kTagLibModuleEntry));
  ASSERT_NE(entry, nullptr) << ::dlerror();
  const TagLibModuleFunctions* functions = entry();

  const std::string wav = SilentWav(8000 * 3);
  TagInfo viaModule, linked;
  EXPECT_TRUE(functions->readTags(SongFile::FromBytes(wav), SongKind::Wav, viaModule));
  ASSERT_TRUE(ReadTagLibTags(SongFile::FromBytes(wav), SongKind::Wav, linked));
  EXPECT_EQ(viaModule.Duration, linked.Duration);
  EXPECT_FALSE(viaModule.Duration.empty());
  TagInfo untouched;
  EXPECT_FALSE(functions->readTags(SongFile::FromBytes("not audio"), SongKind::Flac, untouched));
}

}  // namespace
}  // namespace tavio
