#pragma once
// A read-only TagLib stream over a SongFile, so the tag library reads through
// the same bounded, cached reads as the player's own readers and never opens
// the file a second time. Writes are refused.

#include <taglib/tiostream.h>

#include "tags/SongFile.h"

namespace tavio {

class SongFileStream final : public TagLib::IOStream {
 public:
  explicit SongFileStream(const SongFile& file) : file_(file) {}

  TagLib::FileName name() const override { return ""; }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position from = Beginning) override;
  long tell() const override { return position_; }
  long length() override;
  void truncate(long) override {}

 private:
  const SongFile& file_;
  long position_ = 0;
};

}  // namespace tavio
