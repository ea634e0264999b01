#include "lyrics/LrcParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "base/TextCodec.h"

namespace tavio {
namespace {

// Length of a UTF-8 character cut short by the end of the bytes, else 0.
std::size_t CutTailLength(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation: keep looking for the lead byte
    std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return needed > back ? back : 0;
  }
  return 0;
}

// A line's text up to kMaxLyricLineBytes, cut before a UTF-8 character
// that would not fit whole.
std::string_view CappedText(std::string_view text) {
  if (text.size() <= kMaxLyricLineBytes) return text;
  std::size_t end = kMaxLyricLineBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Calls visit for each line; CR LF, LF and a lone CR all end a line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    visit(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) visit(text.substr(start));
}

std::string_view SkipBlanks(std::string_view field) {
  std::size_t first = field.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : field.substr(first);
}

// The leading "[+-]digits" of a field, sign included (a "+" is dropped).
std::string_view LeadingSignedDigits(std::string_view field, bool allowFraction) {
  field = SkipBlanks(field);
  std::size_t end = 0;
  if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
  std::size_t digitsStart = end;
  while (end < field.size() && field[end] >= '0' && field[end] <= '9') ++end;
  if (allowFraction && end < field.size() && field[end] == '.') {
    ++end;
    while (end < field.size() && field[end] >= '0' && field[end] <= '9') ++end;
  }
  std::string_view number = field.substr(0, end);
  if (number.size() == digitsStart) return {};
  return !number.empty() && number.front() == '+' ? number.substr(1) : number;
}

// An integer at the start of a field; no number reads as 0 and values beyond
// 32 bits clamp, so a wild tag cannot wrap into a plausible time.
std::int64_t ReadInteger(std::string_view field) {
  std::string_view digits = LeadingSignedDigits(field, false);
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) {
    return digits.front() == '-' ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  }
  return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

// A decimal number at the start of a field, held in single precision as the
// format's writers expect: "02.29" is 2.2899999 and so 2289 ms.
float ReadSeconds(std::string_view field) {
  std::string_view number = LeadingSignedDigits(field, true);
  if (number.empty() || number == "-" || number == "." || number == "-.") return 0.0f;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    value = number.front() == '-' ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  return value;
}

std::int32_t ClampToInt32(double value) {
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

void ScanLine(std::string_view line, ParsedLrc& out) {
  const std::size_t lastClose = line.rfind(']');
  // Every time tag of the line shares one stored copy of its text, made at the first.
  std::optional<TimedText> stored;
  std::size_t searchFrom = 0;
  while (out.Lines.size() < kMaxLyricLines) {
    std::size_t open = line.find('[', searchFrom);
    if (open == std::string_view::npos) return;
    std::size_t colon = line.find(':', open + 1);
    // Without a ":" no later tag of the line can be read either, and a tag
    // left open by the end of the line ends the scan: what was read stays.
    if (colon == std::string_view::npos) return;
    std::size_t close = line.find(']', colon + 1);
    if (close == std::string_view::npos) return;
    std::string_view name = line.substr(open + 1, colon - open - 1);
    std::string_view value = line.substr(colon + 1, close - colon - 1);
    if (EqualsIgnoringAsciiCase(name, "offset")) {
      out.OffsetMs = static_cast<std::int32_t>(ReadInteger(value));
    } else if (!name.empty() && name.front() >= '0' && name.front() <= '9') {
      double minutes = static_cast<double>(ReadInteger(name));
      double seconds = ReadSeconds(value);
      if (!stored) {
        std::string_view text = CappedText(line.substr(lastClose + 1));
        if (out.Text.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) return;
        stored = TimedText{0, static_cast<std::uint32_t>(out.Text.size()), static_cast<std::uint32_t>(text.size())};
        out.Text += text;
      }
      stored->TimeMs = ClampToInt32((minutes * 60 + seconds) * 1000);
      out.Lines.push_back(*stored);
    }
    searchFrom = close;
  }
}

// A line that is a tag and nothing else, such as "[ti:Title]".
bool IsTagLine(std::string_view line) {
  line = SkipBlanks(line);
  return !line.empty() && line.front() == '[' && line.find(':') != std::string_view::npos &&
         line.find_last_not_of(" \t") == line.rfind(']');
}

void KeepPlainLine(std::string_view line, ParsedLrc& out) {
  if (out.Lines.size() >= kMaxLyricLines || SkipBlanks(line).empty() || IsTagLine(line)) return;
  line = CappedText(line);
  if (out.Text.size() + line.size() > std::numeric_limits<std::uint32_t>::max()) return;
  out.Lines.push_back(
      {kStillLineMs, static_cast<std::uint32_t>(out.Text.size()), static_cast<std::uint32_t>(line.size())});
  out.Text += line;
}

// Calls scan with each line of the file as UTF-8.
template <typename Scan>
void ForEachDecodedLine(std::string_view bytes, Scan scan) {
  // A UTF-8 file is scanned in place; other files line by line after
  // decoding, since a GBK trail byte can look like "[" or "]".
  std::string_view whole = bytes.substr(0, bytes.size() - CutTailLength(bytes));
  if (IsValidUtf8(whole)) {
    ForEachLine(whole, [&](std::string_view line) { scan(line); });
  } else {
    ForEachLine(bytes, [&](std::string_view line) { scan(LocalTextToUtf8(line)); });
  }
}

}  // namespace

ParsedLrc ParseLrc(std::string_view bytes) {
  ParsedLrc parsed;
  ForEachDecodedLine(bytes, [&](std::string_view line) { ScanLine(line, parsed); });
  if (parsed.Lines.empty()) {
    parsed.Still = true;
    ForEachDecodedLine(bytes, [&](std::string_view line) { KeepPlainLine(line, parsed); });
  }
  return parsed;
}

}  // namespace tavio
