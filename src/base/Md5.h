#pragma once
// MD5 digests, for checksums stored by older file formats (not for security).

#include <span>
#include <string>
#include <string_view>

namespace tavio {

// The MD5 digest of bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// The digest of the pieces joined end to end, without joining them.
std::string Md5Hex(std::span<const std::string_view> pieces);

}  // namespace tavio
