#pragma once
// The messages between the player and the process that runs its web browser,
// over a pair of pipes. A message is a 4-byte little-endian length, then
// that many bytes: a kind byte and its text fields, each a 4-byte
// little-endian length and the bytes. Both sides read the other's bytes as
// untrusted: a message longer than kMaxBrowserMessage breaks the stream
// (nothing after it can be trusted to be in step), while a message of an
// unknown kind, or whose fields do not add up, is skipped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavio {

// Holds the longest address a link may have (kMaxAddressLength) several times over.
inline constexpr std::size_t kMaxBrowserMessage = 64 * 1024;
inline constexpr std::size_t kMaxBrowserFields = 4;

enum class BrowserMessageKind : std::uint8_t {
  // The player to the browser.
  SetSite = 1,    // the site's base: pages may go to its addresses on their own
  Navigate = 2,   // address
  Back = 3,
  RunScript = 4,  // script, run as the user's action
  EmbedIn = 6,    // the native id, in decimal, of the player's window the browser's goes into
  Resize = 7,     // the width and the height, in decimal, the browser's window takes
  // The browser to the player.
  Link = 21,        // address, "1" when it asks for a new window
  UserInput = 22,
  Loaded = 23,      // "1" or "0", and the address shown
  AddressShown = 24,  // the address shown changed
};

struct BrowserMessage {
  BrowserMessageKind kind;
  std::vector<std::string> fields;

  std::string_view Field(std::size_t index) const {
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
  }
};

// The bytes of a message; what would take it past kMaxBrowserMessage is cut
// (a field to what fits, the fields after it left out), so a sender never
// breaks the stream.
std::string EncodeBrowserMessage(BrowserMessageKind kind, const std::vector<std::string_view>& fields = {});

// Splits a stream of bytes into messages, holding at most one unfinished message.
class BrowserMessageReader {
 public:
  void Feed(std::string_view bytes);
  // The next whole message of a known kind; none when more bytes are needed or the stream broke.
  std::optional<BrowserMessage> Next();
  bool Broken() const { return broken_; }

 private:
  std::string pending_;
  bool broken_ = false;
};

}  // namespace tavio
