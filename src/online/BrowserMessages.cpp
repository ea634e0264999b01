/*
 * Frames browser messages for the pipe and takes them apart again. EncodeBrowserMessage writes the
 * length framing and trims fields to stay within kMaxBrowserMessage. BrowserMessageReader keeps
 * fed bytes in pending_, and Next cuts whole frames from its front and hands each body to
 * ParseBody. A bad frame length sets broken_ for good. A body that fails to parse is dropped, and
 * the loop moves on to the next frame.
 */
#include "online/BrowserMessages.h"

#include "base/ByteReader.h"

namespace tavio {
namespace {

constexpr std::size_t kLengthBytes = 4;

void AppendU32LE(std::string& out, std::uint32_t value) {
  // Lowest byte first: 0x00000102 is written as 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

bool KnownKind(std::uint8_t kind) {
  // The enum has a fixed underlying type, so any byte may be cast to it; an unlisted value matches
  // no case and falls through to false.
  switch (static_cast<BrowserMessageKind>(kind)) {
    case BrowserMessageKind::SetSite:
    case BrowserMessageKind::Navigate:
    case BrowserMessageKind::Back:
    case BrowserMessageKind::RunScript:
    case BrowserMessageKind::EmbedIn:
    case BrowserMessageKind::Resize:
    case BrowserMessageKind::Link:
    case BrowserMessageKind::UserInput:
    case BrowserMessageKind::Loaded:
    case BrowserMessageKind::AddressShown:
      return true;
  }
  return false;
}

// The body of a message: its kind and fields, or none when they do not add up.
std::optional<BrowserMessage> ParseBody(std::string_view body) {
  ByteReader reader(body);
  const std::uint8_t kind = reader.readU8();
  if (reader.isShort() || !KnownKind(kind)) return std::nullopt;
  BrowserMessage message{static_cast<BrowserMessageKind>(kind), {}};
  while (!reader.atEnd()) {
    // A fifth field makes the whole message invalid rather than being ignored.
    if (message.fields.size() == kMaxBrowserFields) return std::nullopt;
    const std::uint32_t length = reader.readU32LE();
    const std::string_view field = reader.readText(length);
    if (reader.isShort()) return std::nullopt;
    message.fields.emplace_back(field);
  }
  return message;
}

}  // namespace

std::string EncodeBrowserMessage(BrowserMessageKind kind, const std::vector<std::string_view>& fields) {
  std::string body(1, static_cast<char>(kind));
  for (std::size_t i = 0; i < fields.size() && i < kMaxBrowserFields; ++i) {
    // Each field needs four length bytes, and the kind byte and earlier fields already count
    // toward the limit.
    if (body.size() + kLengthBytes > kMaxBrowserMessage) break;  // no room for another field
    // Example: with body at 65530 bytes, the field is cut to 65536 - 65530 - 4 = 2 bytes.
    const std::string_view field = fields[i].substr(0, kMaxBrowserMessage - body.size() - kLengthBytes);
    AppendU32LE(body, static_cast<std::uint32_t>(field.size()));
    body.append(field);
  }
  std::string message;
  AppendU32LE(message, static_cast<std::uint32_t>(body.size()));
  return message + body;
}

void BrowserMessageReader::Feed(std::string_view bytes) {
  if (!broken_) pending_.append(bytes);
}

std::optional<BrowserMessage> BrowserMessageReader::Next() {
  while (!broken_ && pending_.size() >= kLengthBytes) {
    ByteReader reader(pending_);
    const std::uint32_t length = reader.readU32LE();
    // A zero length cannot hold the kind byte, and an oversized one cannot be trusted, so either
    // breaks the stream; the buffer's memory is released, since Feed adds nothing more once
    // broken.
    if (length == 0 || length > kMaxBrowserMessage) {
      broken_ = true;
      pending_.clear();
      pending_.shrink_to_fit();
      return std::nullopt;
    }
    // An unfinished frame stays in pending_ until a later Feed completes it.
    if (pending_.size() < kLengthBytes + length) return std::nullopt;
    std::optional<BrowserMessage> message = ParseBody(std::string_view(pending_).substr(kLengthBytes, length));
    // The frame is removed whether or not it parsed, so a bad body is skipped rather than stalling
    // the reader.
    pending_.erase(0, kLengthBytes + length);
    if (message) return message;
  }
  return std::nullopt;
}

}  // namespace tavio
