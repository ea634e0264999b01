#pragma once
// The pictures, cursor and icons of the user interface, looked up by name in
// the compressed pack "Bin/res/Default.rdb", with loose files below the run
// directory as the fallback for names the pack does not list.
//
// Pack layout (little-endian): magic 0x033E0F0D, the expanded size L, then a
// zlib stream. Expanded: a GB18030 INI-style index ("[\name]", "起始位置=",
// "文件长度=" lines), the 19-byte separator "\r\n《＠<<End>>＠》\r\n", then
// the concatenated data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunDirectory.h"

namespace tavio {

class ResourcePack {
 public:
  explicit ResourcePack(RunDirectory runDirectory) : runDirectory_(std::move(runDirectory)) {}

  // Decompresses and splits a pack's file bytes. A damaged pack leaves the
  // index empty, so every lookup falls back to loose files.
  void LoadResourcePack(std::string_view fileBytes);

  // The bytes of the named resource ("pPause.png" or "\pPause.png", header
  // matched without regard to case), else the loose file of that name below
  // the run directory, else empty.
  std::string GetResource(std::string_view name) const;

  // The bytes the pack itself holds for name, without the loose-file fallback.
  std::optional<std::string> FindPacked(std::string_view name) const;

  // The section names of the index ("\pPause.png"), in index order.
  std::vector<std::string> ResourceNames() const;

  // True once a pack was loaded whole (even one without resources).
  bool isLoaded() const { return !indexText_.empty(); }
  const std::string& indexText() const { return indexText_; }  // UTF-8, ends with CR LF when loaded
  const std::string& data() const { return data_; }

 private:
  RunDirectory runDirectory_;
  std::string indexText_;
  std::string data_;
};

// The small INI reader used on the index: the first "[section]" matched without
// regard to case, then the first "key=" in its body matched exactly, up to the
// next CR. Returns fallback when the section or key is missing.
std::string IniValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view fallback);

// Builds a pack from (name, bytes) entries, in the order given; names get a
// leading "\" when they lack one. The inverse of LoadResourcePack, used by
// tavio-tool. Names must be UTF-8 without line breaks (IsPackableName), the
// index at most kMaxPackIndex and index and data together at most
// kMaxExpandedPack; otherwise the result
// is empty. Lookups take the first section whose header matches, so names
// that differ only in case, or a name that with "]" holds another's header
// ("a]b" holds "[a]"), can hide each other: tavio-tool checks its packs.
struct PackEntry {
  std::string name;
  std::string bytes;
};
std::string BuildResourcePack(const std::vector<PackEntry>& entries);
bool IsPackableName(std::string_view name);

// The largest expanded pack a reader accepts; a header claiming more is damaged.
inline constexpr std::uint32_t kMaxExpandedPack = 256u << 20;
// The largest index a reader accepts (a real one is tens of kilobytes): every
// lookup scans the index, so a larger one counts as damage.
inline constexpr std::size_t kMaxPackIndex = 1u << 20;

}  // namespace tavio
