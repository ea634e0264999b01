// Play times as minutes and seconds.

#include "base/DurationFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavio {
namespace {

// Minutes never roll over into hours (3600 gives "60:00"), and negative times show as "00:00".
TEST(DurationFormat, MinutesAndSecondsWithoutHours) {
  struct Case {
    std::int64_t seconds;
    std::string_view text;
  } cases[] = {{0, "00:00"},    {3, "00:03"},    {59, "00:59"},     {60, "01:00"}, {65, "01:05"},
               {225, "03:45"},  {600, "10:00"},  {3599, "59:59"},   {3600, "60:00"}, {6000, "100:00"},
               {-1, "00:00"},   {-5, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(DurationFormat, ParseReadsFormattedTimesBackAndNothingElse) {
  // 59'999'999 seconds is 999999:59, the widest minute field that must still round-trip.
  for (std::int64_t seconds : {0, 59, 225, 3599, 6000, 59'999'999}) {
    EXPECT_EQ(ParseDuration(FormatDuration(seconds)), seconds) << seconds;
  }
  // Each of these is refused and reads as 0. They include a one-digit field, seconds of 60, a
  // sign, surrounding spaces and seven minute digits.
  for (std::string_view text : {"", ":", "3:4", "03:60", "-1:00", "03:4x", " 03:45", "03:45 ", "1234567:00", "03"}) {
    EXPECT_EQ(ParseDuration(text), 0) << text;
  }
}

TEST(DurationFormat, WholeSecondsTruncatesAndClampsBrokenTimes) {
  EXPECT_EQ(WholeSeconds(225.9), 225);
  EXPECT_EQ(WholeSeconds(-3.5), 0);
  EXPECT_EQ(WholeSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
  // Infinity is capped at 10^15 seconds. 1e300 gets the same cap, and 10^15 = 16666666666666·60 +
  // 40 gives the text on the next line.
  EXPECT_EQ(WholeSeconds(std::numeric_limits<double>::infinity()), 1'000'000'000'000'000);
  EXPECT_EQ(FormatDuration(WholeSeconds(1e300)), "16666666666666:40");
}

}  // namespace
}  // namespace tavio
