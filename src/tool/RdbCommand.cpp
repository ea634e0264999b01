// tavio-tool rdb: builds, lists and extracts resource packs (Bin/res/Default.rdb).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/RunDirectory.h"
#include "tool/Command.h"
#include "tool/ToolFiles.h"
#include "ui/ResourcePack.h"

namespace tavio::tool {

int RunRdb(Args args);
extern constinit const Command kRdbCommand{"rdb", "pack FOLDER OUT | list PACK | get PACK NAME", RunRdb};

namespace {
namespace fs = std::filesystem;

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// Every regular file below folder, named "\" + its relative path with "\"
// separators, sorted by name so that two runs give the same pack. The output
// file is left out when it lies inside the folder.
std::optional<std::vector<PackEntry>> CollectFolder(const fs::path& folder, const fs::path& output) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code entryEc;
    if (it->is_regular_file(entryEc) && !fs::equivalent(it->path(), output, entryEc)) files.push_back(it->path());
  }
  if (ec) {
    Fail("cannot list " + Quoted(folder.string()) + ": " + ec.message());
    return std::nullopt;
  }

  std::vector<PackEntry> entries;
  for (const fs::path& file : files) {
    std::string name = file.lexically_relative(folder).generic_string();
    name.insert(0, 1, '/');
    std::replace(name.begin(), name.end(), '/', '\\');
    if (!IsPackableName(name)) {
      Fail("cannot pack " + Quoted(file.string()) + ": its name is not UTF-8 or holds a line break");
      return std::nullopt;
    }
    std::optional<std::string> bytes = ReadInputFile(file.string(), kMaxExpandedPack);
    if (!bytes) return std::nullopt;
    entries.push_back({std::move(name), *std::move(bytes)});
  }
  std::sort(entries.begin(), entries.end(), [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
  return entries;
}

int Pack(const fs::path& folder, const fs::path& output) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Fail(Quoted(folder.string()) + " is not a folder");
  std::optional<std::vector<PackEntry>> entries = CollectFolder(folder, output);
  if (!entries) return 1;
  std::string pack = BuildResourcePack(*entries);
  if (pack.empty()) return Fail("the files of " + Quoted(folder.string()) + " exceed the largest pack (256 MiB)");

  // Lookups take the first header that matches without regard to case, so
  // make sure every file reads back as itself before writing the pack.
  ResourcePack check{RunDirectory(folder)};
  check.LoadResourcePack(pack);
  for (const PackEntry& entry : *entries) {
    if (check.FindPacked(entry.name) != entry.bytes) {
      return Fail("cannot pack " + Quoted(entry.name) +
                  ": another name hides it (names that differ only in letter case, or one holding \"]\")");
    }
  }
  if (!WriteOutputFile(output.string(), pack)) return 1;
  std::printf("packed %zu files into %s (%zu bytes)\n", entries->size(), output.c_str(), pack.size());
  return 0;
}

// The pack in the file, or nothing after printing why.
std::optional<ResourcePack> OpenPack(std::string_view path) {
  std::optional<std::string> bytes = ReadInputFile(path);
  if (!bytes) return std::nullopt;
  // Lookups here never fall back to loose files, so the run directory is moot.
  ResourcePack pack{RunDirectory(fs::path(path).parent_path())};
  pack.LoadResourcePack(*bytes);
  if (!pack.isLoaded()) {
    Fail(Quoted(path) + " is not a resource pack, or it is damaged");
    return std::nullopt;
  }
  return pack;
}

int List(std::string_view path) {
  std::optional<ResourcePack> pack = OpenPack(path);
  if (!pack) return 1;
  for (const std::string& name : pack->ResourceNames()) {
    std::optional<std::string> bytes = pack->FindPacked(name);
    std::printf("%s\t%s\n", name.c_str(), bytes ? std::to_string(bytes->size()).c_str() : "-");
  }
  return 0;
}

int Get(std::string_view path, std::string_view name) {
  std::optional<ResourcePack> pack = OpenPack(path);
  if (!pack) return 1;
  std::optional<std::string> bytes = pack->FindPacked(name);
  if (!bytes) return Fail(Quoted(name) + " is not in " + Quoted(path));
  return WriteStandardOutput(*bytes) ? 0 : 1;
}

}  // namespace

int RunRdb(Args args) {
  if (args.size() == 3 && args[0] == "pack") return Pack(fs::path(args[1]), fs::path(args[2]));
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "get") return Get(args[1], args[2]);
  return UsageError(kRdbCommand);
}

}  // namespace tavio::tool
