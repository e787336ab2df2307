#pragma once
// Invariant number texts: '.' as decimal point whatever the locale.
#include <string>

namespace runtime {

// General form of a 32-bit float: at most 7 significant digits, exponent form
// ("1E+15", "1E-05") where the general form takes it.
std::string GeneralText(float value);
// General form of a 64-bit float: at most 15 significant digits.
std::string GeneralText(double value);

}  // namespace runtime
