// Resource packs from outside. The first byte chooses what the rest is:
// 0 a pack file as read from disk; 1 the expanded pack (index, separator,
// data), compressed here so the index reader is reached; 2 resources to pack,
// which must all read back as themselves.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ResourcePack.h"

namespace {

// A pack file around expanded bytes. Stored blocks with the smallest window
// keep the compressor's set-up cheap, so the fuzzer spends its time in the reader.
std::string PackFile(std::string_view expanded) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_NO_COMPRESSION, Z_DEFLATED, 9, 1, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string file(8 + deflateBound(&stream, static_cast<uLong>(expanded.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(expanded.data()));
  stream.avail_in = static_cast<uInt>(expanded.size());
  stream.next_out = reinterpret_cast<Bytef*>(file.data() + 8);
  stream.avail_out = static_cast<uInt>(file.size() - 8);
  deflate(&stream, Z_FINISH);
  file.resize(8 + stream.total_out);
  deflateEnd(&stream);
  const std::uint32_t header[2] = {0x033E0F0D, static_cast<std::uint32_t>(expanded.size())};
  for (std::size_t i = 0; i < 8; ++i) file[i] = static_cast<char>(header[i / 4] >> (8 * (i % 4)));
  return file;
}

void LookUpEverything(const tavio::ResourcePack& pack) {
  for (const std::string& name : pack.ResourceNames()) pack.FindPacked(name);
  pack.FindPacked("pPause.png");
  pack.GetResource("\\载入鼠标.cur");  // falls back to a loose file that does not exist
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavio::ResourcePack pack{tavio::RunDirectory("/nonexistent/tavio-fuzz")};
  switch (data[0] % 3) {
    case 0:
      pack.LoadResourcePack(rest);
      LookUpEverything(pack);
      break;
    case 1:
      pack.LoadResourcePack(PackFile(rest));
      LookUpEverything(pack);
      break;
    default: {
      // Resources are the rest cut at each NUL byte, named by their number;
      // few of them, since each lookup scans the whole index.
      std::vector<tavio::PackEntry> entries;
      for (std::size_t start = 0, n = 0; start <= rest.size() && n < 64; ++n) {
        std::size_t end = std::min(rest.find('\0', start), rest.size());
        entries.push_back({"r" + std::to_string(n), std::string(rest.substr(start, end - start))});
        start = end + 1;
      }
      pack.LoadResourcePack(tavio::BuildResourcePack(entries));
      for (const tavio::PackEntry& entry : entries) {
        if (pack.FindPacked(entry.name) != entry.bytes) __builtin_trap();
      }
    }
  }
  return 0;
}
