/*
 * Walks a folder tree depth first. ListFolder reads one folder's regular files and sub-folders and
 * sorts each list by upper-cased ASCII name. Walker then offers each file to every pattern in
 * turn, recurses into each sub-folder, and finally reports the folder as done. Folders are
 * remembered by canonical path, and the stop token is checked between files and before each
 * report. MatchesWildcard is the glob applied to each name.
 */
#include "playlist/FolderScan.h"

#include <algorithm>
#include <set>

#include "tags/SongFormats.h"

namespace tavio {
namespace {

// Only ASCII a to z change, so the bytes of multibyte UTF-8 characters keep their values.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A strict weak order for sorting: names compare first by upper-cased unsigned bytes, so bytes
// above 127 sort after ASCII. Thus "b.mp3" comes before "C.mp3", and "A.mp3" before "a.mp3"
// through the plain tiebreak.
bool UpperLess(const std::string& a, const std::string& b) {
  const auto upperLess = [](char x, char y) {
    return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upperLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upperLess)) return false;
  return a < b;  // names differing only in case keep a fixed order
}

struct FolderListing {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

FolderListing ListFolder(const std::filesystem::path& folder) {
  FolderListing listing;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // An error opening or advancing the iterator ends the listing quietly, keeping whatever was
  // already read.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    // Both checks follow symbolic links, so a link to a folder is listed as a folder. An entry
    // whose type cannot be read makes both checks false and is left out.
    if (it->is_directory(typeError)) {
      listing.folders.push_back(name);
    } else if (it->is_regular_file(typeError)) {  // never a pipe or device: opening one could block
      listing.files.push_back(name);
    }
  }
  std::sort(listing.files.begin(), listing.files.end(), UpperLess);
  std::sort(listing.folders.begin(), listing.folders.end(), UpperLess);
  return listing;
}

class Walker {
 public:
  Walker(std::span<const std::string> patterns, const FolderScanVisitor& visitor, std::stop_token stop)
      : patterns_(patterns), visitor_(visitor), stop_(std::move(stop)) {}

  void Walk(std::string folder) {
    if (stop_.stop_requested()) return;
    // The trailing slash is what lets file paths and onFolderDone be built by plain concatenation.
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
    // The canonical path resolves links, so a second arrival at the same folder returns here. A
    // folder that cannot be resolved is skipped the same way.
    if (ec || !visited_.insert(canonical).second) return;

    const FolderListing listing = ListFolder(folder);
    // Patterns form the outer loop: with "*.mp3" before "*.wma", every MP3 of a folder is reported
    // before any WMA. A name matching two patterns is reported once per pattern.
    for (const std::string& pattern : patterns_) {
      for (const std::string& name : listing.files) {
        if (stop_.stop_requested()) return;
        if (MatchesWildcard(name, pattern) && visitor_.onFile) visitor_.onFile(folder + name);
      }
    }
    // Sub-folders are walked before this folder is reported, which is why onFolderDone runs
    // innermost first.
    for (const std::string& name : listing.folders) Walk(folder + name);
    // A stop during the sub-folders means no report for this folder or any enclosing one.
    if (stop_.stop_requested()) return;
    if (visitor_.onFolderDone) visitor_.onFolderDone(folder);
  }

 private:
  std::span<const std::string> patterns_;
  const FolderScanVisitor& visitor_;
  std::stop_token stop_;
  std::set<std::filesystem::path> visited_;
};

}  // namespace

std::vector<std::string> FolderScanPatterns() {
  std::vector<std::string> patterns;
  for (const SongFormat& format : SongFormats()) patterns.push_back("*." + std::string(format.extension));
  return patterns;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Greedy matching with one backtrack point: the last "*" seen.
  std::size_t n = 0, p = 0;
  // starAt is the pattern position of the last '*', and resumeAt is the name position up to which
  // that star currently absorbs.
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void ScanFolder(const std::string& folder, std::span<const std::string> patterns, const FolderScanVisitor& visitor,
                std::stop_token stop) {
  // Each call builds a fresh Walker, so the visited set is never shared between scans.
  Walker(patterns, visitor, std::move(stop)).Walk(folder);
}

}  // namespace tavio
