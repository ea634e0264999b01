/*
 * Path-text helpers that work only on the positions of '/', '.' and ';' and never touch the file
 * system. FileNamePart and ExtensionOf return views into their argument, while TitleFromPath and
 * SplitPathList build new strings.
 */
#include "playlist/EntryNames.h"

namespace tavio {

std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string TitleFromPath(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  // The dot is searched only in the file-name part, so "my.dir/song" stays "song" and is not cut
  // at "my".
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string_view ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
}

std::vector<std::string> SplitPathList(std::string_view list) {
  std::vector<std::string> paths;
  if (list.empty()) return paths;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(';', start);
    // For "a;;b" this yields "a", "", "b". On the last piece end is npos, and substr clamps the
    // oversized length to the rest of the text.
    paths.emplace_back(list.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return paths;
}

}  // namespace tavio
