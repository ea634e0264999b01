/*
 * Parses and formats the text of ReplayGain values. ReadReplayGainItem matches a tag key against a
 * table of four rules. Each rule pairs a key with the ReplayGainInfo field it fills and the parser
 * that reads its text. The decibel, peak and R128 parsers all read the number through
 * ParseDecimal, then refuse values beyond the limits declared in the header. Both formatters go
 * through FixedDecimal.
 */
#include "tags/ReplayGainText.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/DecimalText.h"
#include "base/TextCodec.h"

namespace tavio {
namespace {

// One readable key: field names which optional in ReplayGainInfo receives the value, and parse
// turns the tag's text into it.
struct ItemRule {
  std::string_view key;
  std::optional<double> ReplayGainInfo::*field;
  std::optional<double> (*parse)(std::string_view);
};

constexpr std::array kItemRules{
    ItemRule{"REPLAYGAIN_TRACK_GAIN", &ReplayGainInfo::trackGain, ParseReplayGainDecibels},
    ItemRule{"REPLAYGAIN_TRACK_PEAK", &ReplayGainInfo::trackPeak, ParseReplayGainPeak},
    ItemRule{"REPLAYGAIN_ALBUM_GAIN", &ReplayGainInfo::albumGain, ParseReplayGainDecibels},
    ItemRule{"REPLAYGAIN_ALBUM_PEAK", &ReplayGainInfo::albumPeak, ParseReplayGainPeak},
};

}  // namespace

std::optional<double> ParseReplayGainDecibels(std::string_view text) {
  // Only trailing blanks are cut, so the unit test below also works for "3 dB ". A text of nothing
  // but blanks becomes empty.
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  // "-6.54 dB" becomes "-6.54 ", and the blank before the unit is left for ParseDecimal.
  if (text.size() >= 2 && EqualsIgnoringAsciiCase(text.substr(text.size() - 2), "db")) text.remove_suffix(2);
  const std::optional<double> value = ParseDecimal(text);
  if (!value || std::fabs(*value) > kMaxReplayGainDecibels) return std::nullopt;
  return value;
}

std::optional<double> ParseReplayGainPeak(std::string_view text) {
  const std::optional<double> value = ParseDecimal(text);
  if (!value || *value <= 0 || *value > kMaxReplayGainPeak) return std::nullopt;
  return value;
}

std::optional<double> ParseR128Gain(std::string_view text) {
  const std::optional<double> q78 = ParseDecimal(text);
  // The text must be a whole number within the 16-bit signed range, so "-512.5" and "40000" give
  // nothing.
  if (!q78 || *q78 != std::trunc(*q78) || *q78 < INT16_MIN || *q78 > INT16_MAX) return std::nullopt;
  // R128 gains aim at -23 LUFS; the ReplayGain reference is 5 dB louder.
  const double decibels = *q78 / 256 + 5;
  // The 16-bit range still allows gains near ±128 dB, so the ±60 dB limit applies here too. For
  // example, 20000 gives 78.125 + 5 = 83.125 dB and is refused.
  if (std::fabs(decibels) > kMaxReplayGainDecibels) return std::nullopt;
  return decibels;
}

bool ReadReplayGainItem(std::string_view key, std::string_view text, ReplayGainInfo& info) {
  for (const ItemRule& rule : kItemRules) {
    if (!EqualsIgnoringAsciiCase(key, rule.key)) continue;
    // A known key whose text cannot be read still returns true, so the caller treats the item as
    // handled. The field keeps any value it held before.
    if (const std::optional<double> value = rule.parse(text)) info.*rule.field = value;
    return true;
  }
  return false;
}

std::string FormatReplayGainDecibels(double decibels) {
  std::string number = FixedDecimal(decibels, 2);
  // A gain of -0.004 formats as "-0.00". Without erasing the sign it would show "-0.00 dB" instead
  // of "+0.00 dB".
  if (number == "-0.00") number.erase(0, 1);  // a gain that rounds to zero has no sign to show
  return (number.starts_with('-') ? "" : "+") + number + " dB";
}

std::string FormatReplayGainPeak(double peak) { return FixedDecimal(peak, 6); }

}  // namespace tavio
