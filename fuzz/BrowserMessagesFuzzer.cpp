// What the browser's process sends, however broken, fed in pieces of the
// size the first byte picks: every message read stays within the bounds and
// encodes again to the same message.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/BrowserMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  tavio::BrowserMessageReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.Feed(bytes.substr(at, piece));
    while (const std::optional<tavio::BrowserMessage> message = reader.Next()) {
      if (message->fields.size() > tavio::kMaxBrowserFields) std::abort();
      const std::vector<std::string_view> fields(message->fields.begin(), message->fields.end());
      const std::string again = tavio::EncodeBrowserMessage(message->kind, fields);
      if (again.size() > 4 + tavio::kMaxBrowserMessage) std::abort();
      tavio::BrowserMessageReader check;
      check.Feed(again);
      const std::optional<tavio::BrowserMessage> same = check.Next();
      if (!same || same->kind != message->kind || same->fields != message->fields) std::abort();
    }
  }
  return 0;
}
