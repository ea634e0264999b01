#pragma once
// Decimal numbers as settings and tags store them. Both directions ignore the
// process locale (which Qt sets from the desktop): the decimal separator is
// always '.'.

#include <optional>
#include <string>
#include <string_view>

namespace tavio {

// The whole text as a finite number: blanks around it, an optional sign, digits
// with an optional fraction ("-6.54", "+1.2", ".5"). Nothing for exponents,
// NaN, infinity, a comma or anything else in the text.
std::optional<double> ParseDecimal(std::string_view text);

// The value with exactly the given number of decimals, rounded: "1.20".
std::string FixedDecimal(double value, int decimals);

// The value rounded to at most the given number of decimals, without trailing
// zeros and without the sign of a negative zero: 2.50 -> "2.5", -0.0 -> "0".
std::string ShortDecimal(double value, int maxDecimals);

}  // namespace tavio
