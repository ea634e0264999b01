#pragma once
// Where a stream's bytes come from: a local file, bytes in memory, or a
// network address.

#include <string>

namespace tavio {

struct MediaSource {
  enum class Kind { File, Memory, Url };
  Kind kind = Kind::File;
  std::string location;  // the file path or the address; unused for Memory
  std::string bytes;     // the encoded file for Memory, copied so the caller may free its own
};

// True for "http://" and "https://" addresses (any letter case), the only
// protocols a stream address may use.
bool IsStreamAddress(const std::string& url);

}  // namespace tavio
