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

// Builds a pack from (name, bytes) entries; names get a leading "\" when they
// lack one. The inverse of LoadResourcePack, used by tavio-tool.
struct PackEntry {
  std::string name;
  std::string bytes;
};
std::string BuildResourcePack(const std::vector<PackEntry>& entries);

}  // namespace tavio
