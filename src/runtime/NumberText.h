#pragma once
// Invariant number texts: '.' as decimal point and ',' as group separator,
// whatever the machine's locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// General form of a 32-bit float: at most 7 significant digits, exponent form
// ("1E+15", "1E-05") where the general form takes it.
std::string GeneralText(float value);
// General form of a 64-bit float: at most 15 significant digits.
std::string GeneralText(double value);

// A finite number as significant digits: value = 0.d1d2... x 10^exponent.
// No leading or trailing zeros in `digits`; empty for zero.
struct NumberDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The binary value correctly rounded to `precision` significant digits.
NumberDigits BinaryDigits(double value, int precision);

// Custom digit patterns ("0.##", "#", "0.00", ...): before the point, '0' is
// a digit always shown and '#' one shown when significant; after it, '0' is
// always shown and '#' only when not a trailing zero. Halves round away from
// zero; a value that rounds to zero shows no sign. False for a pattern with
// any other character.
bool FormatCustom(const NumberDigits& number, std::string_view pattern, std::string& out);
// A float is first taken to 7 significant digits, a double to 15.
std::string FormatText(float value, std::string_view pattern);
std::string FormatText(double value, std::string_view pattern);

// Blanks around and a leading sign.
bool TryParseInt32(std::string_view text, std::int32_t& out);
bool TryParseInt64(std::string_view text, std::int64_t& out);
// Blanks around, a leading sign, ',' group separators in the integer part, a
// '.', an exponent; also "Infinity", "-Infinity" and "NaN". A finite text
// beyond the type's range fails; the nearest value otherwise.
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);

}  // namespace runtime
