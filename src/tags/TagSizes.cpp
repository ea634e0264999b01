/*
 * Measures the ID3 tags around a file's audio: the ID3v2 size comes from the 10-byte header at
 * offset 0, and the ID3v1 check reads three bytes 128 before the end. The path overloads open the
 * file first and give 0 when it cannot be opened.
 */
#include "tags/TagSizes.h"

#include "base/ByteReader.h"

namespace tavio {

constexpr std::uint32_t kId3v2HeaderBytes = 10;
constexpr std::uint32_t kId3v1BlockBytes = 128;

std::uint32_t Id3v2TagSize(const SongFile& file) {
  std::string header = file.read(0, kId3v2HeaderBytes);
  if (header.size() < kId3v2HeaderBytes || !header.starts_with("ID3")) return 0;
  ByteReader reader(header);
  // Bytes 6-9 hold the tag size as syncsafe, 7 bits per byte: 00 00 02 01 is 2*128+1 = 257, so the
  // tag occupies 267 bytes.
  reader.seek(6);
  return reader.readSyncsafe32() + kId3v2HeaderBytes;
}

std::uint32_t Id3v1TagSize(const SongFile& file) {
  if (file.size() < kId3v1BlockBytes) return 0;
  return file.read(file.size() - kId3v1BlockBytes, 3) == "TAG" ? kId3v1BlockBytes : 0;
}

std::uint32_t Id3v2TagSize(const std::filesystem::path& path) {
  auto file = SongFile::Open(path);
  return file ? Id3v2TagSize(*file) : 0;
}

std::uint32_t Id3v1TagSize(const std::filesystem::path& path) {
  auto file = SongFile::Open(path);
  return file ? Id3v1TagSize(*file) : 0;
}

}  // namespace tavio
