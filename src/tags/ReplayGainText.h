#pragma once
// The text form of ReplayGain values, as tags store them and as the player
// shows them. Every tag reader reads them through these functions, so "-6.54
// dB" means the same in an ID3v2, APEv2, Vorbis, MP4 or ASF tag. Parsing and
// formatting ignore the process locale: the decimal separator is always '.'.

#include <optional>
#include <string>
#include <string_view>

#include "tags/ReplayGainInfo.h"

namespace tavio {

// The largest gain taken from a tag, either way; beyond it a value is a
// broken tag rather than a song's loudness.
inline constexpr double kMaxReplayGainDecibels = 60;
// The largest peak taken from a tag (20 dB over full scale, which floating
// point files may reach).
inline constexpr double kMaxReplayGainPeak = 10;

// A gain such as "-6.54 dB", "+1.2 dB", "-6.54" or "3 db": an optional sign,
// a decimal number, an optional unit "dB" (any letter case), blanks around
// them. Nothing for anything else, for NaN or infinity, and beyond ±60 dB.
std::optional<double> ParseReplayGainDecibels(std::string_view text);

// A peak such as "0.988123": a decimal number in (0, 10], blanks around it.
std::optional<double> ParseReplayGainPeak(std::string_view text);

// An Opus R128 gain: a signed decimal integer of 1/256 dB relative to -23
// LUFS, converted to dB relative to the ReplayGain reference (-18 LUFS):
// "-512" is -2 dB + 5 dB = +3 dB. Nothing for other text or out-of-range values.
std::optional<double> ParseR128Gain(std::string_view text);

// When key names one of the four ReplayGain values (REPLAYGAIN_TRACK_GAIN,
// REPLAYGAIN_TRACK_PEAK, REPLAYGAIN_ALBUM_GAIN, REPLAYGAIN_ALBUM_PEAK, any
// letter case), stores the value read from text in info and returns true;
// a value that cannot be read leaves info as it was. False for other keys.
bool ReadReplayGainItem(std::string_view key, std::string_view text, ReplayGainInfo& info);

// "-6.54 dB", "+1.20 dB": two decimals and a sign either way.
std::string FormatReplayGainDecibels(double decibels);
// "0.988123": six decimals.
std::string FormatReplayGainPeak(double peak);

}  // namespace tavio
