/*
 * Text helpers for scraped pages and request addresses: marker search with optional ASCII case
 * folding, trimming, two percent-encodings that keep different byte sets, and repair of invalid
 * UTF-8. TextBetween first turns each quote placeholder in its markers into a double quote with
 * ExpandQuotes. It then searches with Find, which ignores case by folding both sides.
 */
#include "net/WebText.h"

#include <algorithm>

#include "base/TextCodec.h"

namespace tavio {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendPercent(std::string& out, unsigned char byte) {
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from, bool caseSensitive) {
  // A start past the end finds nothing instead of reading beyond the text.
  if (from > text.size()) return std::string_view::npos;
  if (caseSensitive) return text.find(needle, from);
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(), needle.end(),
                        [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
  // std::search returns its start for an empty needle, so an empty marker is found at from;
  // otherwise reaching end means not found.
  return it == text.end() && !needle.empty() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

// Example: the marker id=#引号x#引号 becomes id="x".
std::string ExpandQuotes(std::string_view marker) {
  std::string out;
  for (std::size_t at = marker.find(kQuotePlaceholder); at != std::string_view::npos;
       at = marker.find(kQuotePlaceholder)) {
    out.append(marker.substr(0, at)).push_back('"');
    marker.remove_prefix(at + kQuotePlaceholder.size());
  }
  return out.append(marker);
}

// Length of the valid UTF-8 sequence at bytes[i], 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
  auto c = static_cast<unsigned char>(bytes[i]);
  // Lead bytes 0x80..0xC1 and 0xF5..0xFF start no sequence; a candidate length is then checked
  // with IsValidUtf8 over exactly that many bytes.
  std::size_t length = c < 0x80                 ? 1
                       : c >= 0xC2 && c <= 0xDF ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
  if (length == 0 || i + length > bytes.size()) return 0;
  return IsValidUtf8(bytes.substr(i, length)) ? length : 0;
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right, long start,
                        bool caseSensitive) {
  const std::string leftMarker = ExpandQuotes(left);
  const std::string rightMarker = ExpandQuotes(right);
  // start is 1-based: 1 or less begins at offset 0, and start 5 begins at offset 4.
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start - 1);
  std::size_t leftAt = Find(text, leftMarker, from, caseSensitive);
  if (leftAt == std::string_view::npos) return {};
  // right is sought only after the whole left marker, so the two never overlap.
  const std::size_t inside = leftAt + leftMarker.size();
  std::size_t rightAt = Find(text, rightMarker, inside, caseSensitive);
  if (rightAt == std::string_view::npos) return {};
  return std::string(text.substr(inside, rightAt - inside));
}

std::string_view TrimSpacesAndTabs(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Example: " \tab " has its first kept byte at 2 and last at 3, giving "ab".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string PercentEncode(std::string_view text, bool keepUnreserved, bool asUtf8) {
  // Conversion comes first, so the loop encodes the bytes of the chosen charset.
  const std::string bytes = asUtf8 ? std::string(text) : Utf8ToGb18030(text);
  std::string out;
  // Three output bytes per input byte is the most any byte can take.
  out.reserve(bytes.size() * 3);
  for (char c : bytes) {
    bool unreserved =
        c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (keepUnreserved && unreserved) {
      out.push_back(c);
    } else {
      AppendPercent(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string QueryEncode(std::string_view text) {
  // The space is absent from this set and passes through unencoded, while "%" is in it, so
  // existing escapes are encoded again.
  constexpr std::string_view kEncoded = "`~!@#$%^&*()-_=+[{]};:'\\|,<.>/?\"\r\n\t";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || kEncoded.find(c) != std::string_view::npos) {
      AppendPercent(out, byte);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string DecodeUtf8(std::string_view bytes) {
  // Valid input comes back unchanged, without the byte-by-byte walk.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 16);
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) {
      // These three bytes are U+FFFD in UTF-8; i moves on by one so the next byte may start a
      // sequence of its own.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace tavio
