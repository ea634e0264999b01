#pragma once
// Text helpers of the online features: markers, trimming and the
// percent-encodings the services expect. Text is UTF-8 unless said.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavio {

// The placeholder for a double quote inside TextBetween's markers, so callers
// can write markers such as "id=#引号".
inline constexpr std::string_view kQuotePlaceholder = "#引号";

// The text strictly between the first `left` found from `start` (1-based; 0
// or less means the beginning) and the first `right` after it; empty when
// either is missing. Searches ignore ASCII letter case unless caseSensitive.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right, long start = 0,
                        bool caseSensitive = false);

// The text without ASCII spaces and tabs at either end, as a view into it.
std::string_view TrimSpacesAndTabs(std::string_view text);

// Every byte as %XX (upper-case hex); with keepUnreserved, "-", ".", digits
// and ASCII letters stay as they are. asUtf8 encodes the UTF-8 bytes of the
// text, otherwise its GB18030 bytes (the form GBK query pages expect).
std::string PercentEncode(std::string_view text, bool keepUnreserved, bool asUtf8);

// The artist-lookup encoding: every byte of a non-ASCII character and the
// ASCII punctuation marks, CR, LF and TAB as %XX; letters, digits, the space
// and other ASCII bytes unchanged.
std::string QueryEncode(std::string_view text);

// Bytes received as UTF-8, as valid UTF-8 text: each byte that does not
// belong to a valid sequence becomes U+FFFD.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace tavio
