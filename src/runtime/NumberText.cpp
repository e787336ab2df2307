/*
 * Turns floating-point values into decimal text, and text into numbers, without consulting the
 * locale. On the way out, BinaryDigits reduces a value to at most 7 or 15 decimal digits and an
 * exponent, which General or FormatCustom then lays out; FormatBinary falls back to General when a
 * pattern is refused or the value is not finite. On the way in, ScanFloat reduces text to a
 * similar digits-and-exponent shape and ParseBinary hands a rebuilt plain form to std::from_chars,
 * while ParseInteger accumulates its digits directly. The functions share no state, and the
 * parsers store zero in their output before they can fail.
 */
#include "runtime/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace runtime {
namespace {

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every character left must be a NUL; trailing NULs are tolerated.
bool OnlyNulsFrom(const char* p, const char* end) {
  while (p < end && *p == '\0') ++p;
  return p == end;
}

std::string General(double value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Zero is answered here because BinaryDigits gives it no digits and digits[0] is read below;
  // negative zero therefore prints without a sign.
  if (value == 0) return "0";
  const NumberDigits nd = BinaryDigits(value, precision);
  std::string out;
  if (nd.negative) out.push_back('-');
  const int e = nd.exponent;
  const int n = static_cast<int>(nd.digits.size());
  // Plain notation covers -3 <= e <= precision. At precision 15, 1e14 has e = 15 and is written
  // out, while 1e15 has e = 16 and becomes 1E+15; 0.0001 has e = -3 and stays plain, while 0.00001
  // becomes 1E-05.
  if (e > precision || e < -3) {
    out.push_back(nd.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(nd.digits, 1, std::string::npos);
    }
    // One digit stands before the point here, whereas e counts from 0.digits, hence the one less.
    int x = e - 1;
    out.push_back('E');
    out.push_back(x < 0 ? '-' : '+');
    if (x < 0) x = -x;
    if (x < 10) out.push_back('0');
    out.append(std::to_string(x));
  } else if (e <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-e), '0');
    out.append(nd.digits);
  } else if (n <= e) {
    out.append(nd.digits);
    out.append(static_cast<std::size_t>(e - n), '0');
  } else {
    out.append(nd.digits, 0, static_cast<std::size_t>(e));
    out.push_back('.');
    out.append(nd.digits, static_cast<std::size_t>(e), std::string::npos);
  }
  return out;
}

// The parts of a number text in the float style, before conversion.
struct Scanned {
  bool negative = false;
  std::string digits;     // significant digits, capped
  bool nonZeroTail = false;  // a non-zero digit past the cap
  long long exponent = 0;    // value = 0.digits x 10^exponent
};

constexpr std::size_t kDigitCap = 800;  // more than any float or double tie needs

// Expects a fresh Scanned, since digits and exponent are added to what it holds.
bool ScanFloat(std::string_view text, Scanned& s) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool signSeen = false;
  while (p < end) {
    // Blanks are skipped only before the sign, so "- 5" stops at the blank and fails for want of a
    // digit.
    if (!signSeen && IsWhite(*p)) {
      ++p;
    } else if (!signSeen && (*p == '+' || *p == '-')) {
      signSeen = true;
      s.negative = *p == '-';
      ++p;
    } else {
      break;
    }
  }
  bool anyDigit = false, inFraction = false, nonZero = false;
  for (; p < end; ++p) {
    const char c = *p;
    if (IsDigit(c)) {
      anyDigit = true;
      // Leading zeros are not stored; after the point they lower the exponent instead. "0.05"
      // gives digits 5 and exponent -1, "1,234.5" gives 12345 and exponent 4.
      if (c != '0' || nonZero) {
        nonZero = true;
        if (s.digits.size() < kDigitCap) {
          s.digits.push_back(c);
        } else if (c != '0') {
          s.nonZeroTail = true;
        }
        // Integer digits count towards the magnitude even when the cap kept them out of the
        // string.
        if (!inFraction) ++s.exponent;
      } else if (inFraction) {
        --s.exponent;
      }
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c == ',' && anyDigit && !inFraction) {
      // group separator
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    // A separate cursor looks ahead: an 'e' without digits after it is left unconsumed, and the
    // check for trailing characters then rejects the text.
    const char* q = p + 1;
    bool negExp = false;
    if (q < end && *q == '+') {
      ++q;
    } else if (q < end && *q == '-') {
      negExp = true;
      ++q;
    }
    if (q < end && IsDigit(*q)) {
      int exp = 0;
      while (q < end && IsDigit(*q)) {
        exp = exp * 10 + (*q - '0');
        ++q;
        // Saturating keeps a long run of exponent digits from overflowing the int.
        if (exp > 1000) {
          exp = 9999;
          while (q < end && IsDigit(*q)) ++q;
        }
      }
      s.exponent += negExp ? -exp : exp;
      p = q;
    }
  }
  while (p < end && IsWhite(*p)) ++p;
  if (!OnlyNulsFrom(p, end)) return false;
  // Trailing zeros carry no value (unless a non-zero digit follows past the cap).
  if (!s.nonZeroTail) {
    while (!s.digits.empty() && s.digits.back() == '0') s.digits.pop_back();
  }
  return true;
}

// Tried only after ScanFloat has failed. The names are matched exactly, including case, and
// "+Infinity" is not among them.
bool SpecialValue(std::string_view text, double& out) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && (IsWhite(text[e - 1]) || text[e - 1] == '\0')) --e;
  const std::string_view t = text.substr(b, e - b);
  if (t == "Infinity") {
    out = std::numeric_limits<double>::infinity();
  } else if (t == "-Infinity") {
    out = -std::numeric_limits<double>::infinity();
  } else if (t == "NaN") {
    out = std::numeric_limits<double>::quiet_NaN();
  } else {
    return false;
  }
  return true;
}

template <class F>
bool ParseBinary(std::string_view text, F& out) {
  out = 0;
  Scanned s;
  if (!ScanFloat(text, s)) {
    double special;
    if (!SpecialValue(text, special)) return false;
    out = static_cast<F>(special);
    return true;
  }
  // Text made of zeros only; the sign survives, so "-0" gives negative zero.
  if (s.digits.empty()) {
    out = s.negative ? -F(0) : F(0);
    return true;
  }
  std::string t = s.digits;
  // One extra digit stands for the dropped tail: it places the value just above the kept digits,
  // which is enough to break a tie the right way.
  if (s.nonZeroTail) t.push_back('1');
  // The digits are now read as a whole number, so the exponent shifts by their count: "12.5" has
  // digits 125 and exponent 2, and becomes 125e-1.
  const long long exp10 = s.exponent - static_cast<long long>(t.size());
  t.push_back('e');
  t.append(std::to_string(exp10));
  F v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow with the same code; the sign of the decimal
    // exponent tells them apart.
    if (s.exponent > 0) return false;  // beyond the largest finite value
    v = 0;                             // below the smallest one
  } else if (r.ec != std::errc() || std::isinf(v)) {
    return false;
  }
  out = s.negative ? -v : v;
  return true;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
  out = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && IsWhite(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  using U = std::make_unsigned_t<I>;
  // The negative side reaches one further, so the minimum value is accepted.
  const U limit = negative ? U(std::numeric_limits<I>::max()) + 1 : U(std::numeric_limits<I>::max());
  U v = 0;
  bool any = false;
  for (; p < end && IsDigit(*p); ++p) {
    any = true;
    const U d = static_cast<U>(*p - '0');
    // Tests v * 10 + d > limit without computing it. For 32 bits, v = 214748364 with d = 7 passes,
    // because (2147483647 - 7) / 10 is 214748364; with d = 8 the quotient is one less and the text
    // fails.
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  if (!any) return false;
  while (p < end && IsWhite(*p)) ++p;
  if (!OnlyNulsFrom(p, end)) return false;
  // Negating in the unsigned type avoids signed overflow for the minimum value.
  out = negative ? static_cast<I>(U(0) - v) : static_cast<I>(v);
  return true;
}

}  // namespace

// Widening to double is exact; the limit of 7 digits is what makes 0.1f print as 0.1 rather than
// show its binary tail.
std::string GeneralText(float value) { return General(static_cast<double>(value), 7); }
std::string GeneralText(double value) { return General(value, 15); }

namespace {

// Scientific text of v with `digits` significant digits, split into the
// digit string and the exponent of the first digit.
void Scientific(double v, int digits, std::string& out, int& exp) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  out.clear();
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (IsDigit(*p)) out.push_back(*p);
  }
  exp = 0;
  // from_chars does not accept a leading '+', so it is stepped over.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exp);
}

// Whether v (positive, finite) lies exactly halfway between two numbers of
// `precision` digits when its first digit has decimal exponent `exp`.
bool IsExactTie(double v, int precision, int exp) {
  int binExp = 0;
  const double f = std::frexp(v, &binExp);
  // v is exactly m x 2^q with m a 53-bit integer, so the test below needs no rounding.
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  const int q = binExp - 53;
  const int s = precision - (exp + 1);
  // A tie means that 2 x v x 10^s is an odd integer, so its powers of two must cancel out. For
  // 6587920.5 at 7 digits, s is 0 and v is 13175841 / 2, which leaves exactly the one factor the +
  // 1 supplies.
  if (std::countr_zero(m) + q + 1 + s != 0) return false;
  if (s >= 0) return true;
  // With negative s, m must also be divisible by 5^-s. 5^23 already exceeds any 53-bit m, and
  // stopping at 22 keeps the product within 64 bits.
  if (-s > 22) return false;
  std::uint64_t five = 1;
  for (int i = 0; i < -s; ++i) five *= 5;
  return m % five == 0;
}

}  // namespace

// Rounded to nearest with exact halves away from zero, as the game's runtime
// writes its 7- and 15-digit forms (6587920.5f shows as 6587921).
NumberDigits BinaryDigits(double value, int precision) {
  NumberDigits nd;
  nd.negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return nd;
  const double v = std::fabs(value);
  std::string d;
  int exp = 0;
  // One digit more than wanted is requested, and that last digit decides the rounding.
  Scientific(v, precision + 1, d, exp);
  const char last = d.back();
  d.pop_back();
  bool up = last > '5';
  if (last == '5') {
    if (IsExactTie(v, precision, exp)) {
      up = true;
    } else {
      // The 5 was itself rounded and may stand for slightly less or more than half, so the value
      // is converted again directly at the wanted length.
      Scientific(v, precision, d, exp);
    }
  }
  if (up) {
    std::size_t i = d.size();
    while (i > 0 && d[i - 1] == '9') d[--i] = '0';
    // All digits were nines: 9999999 becomes 1000000 with the exponent one higher, the length
    // unchanged.
    if (i == 0) {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++exp;
    } else {
      ++d[i - 1];
    }
  }
  nd.exponent = exp + 1;
  while (!d.empty() && d.back() == '0') d.pop_back();
  nd.digits = std::move(d);
  return nd;
}

bool FormatCustom(const NumberDigits& number, std::string_view pattern, std::string& out) {
  out.clear();
  // Only the first point splits the pattern; a second one falls into the fraction part and is
  // refused below.
  const std::size_t point = pattern.find('.');
  const std::string_view intPat = pattern.substr(0, point);
  const std::string_view fracPat = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (pattern.empty()) return false;
  for (std::string_view part : {intPat, fracPat}) {
    for (char c : part) {
      if (c != '#' && c != '0') return false;
    }
  }
  const std::size_t firstZero = intPat.find('0');
  // Every place from the leftmost '0' to the point is mandatory, so "0#" demands two digits just
  // as "00" does.
  const int minInt = firstZero == std::string_view::npos ? 0 : static_cast<int>(intPat.size() - firstZero);
  const int maxFrac = static_cast<int>(fracPat.size());
  const std::size_t lastZero = fracPat.rfind('0');
  const int minFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);

  std::string digits = number.digits;
  long long e = number.exponent;
  bool negative = number.negative;
  // Number of leading digits that survive. 12.345 has e = 2; with "0.##" keep is 4, the fifth
  // digit 5 rounds up, and 12.35 results.
  const long long keep = e + maxFrac;
  // The first digit lies beyond the place that decides rounding, so the value is under half a unit
  // and vanishes.
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<long long>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') --i;
      if (i > 0) {
        ++digits[i - 1];
        digits.resize(i);
      } else {
        // Either the kept digits were all nines or none was kept: with "0.##", 0.006 has keep = 0
        // and becomes 0.01.
        digits.assign(1, '1');
        ++e;
      }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  if (digits.empty()) {
    e = 0;
    negative = false;
  }

  std::string whole;
  for (long long k = 0; k < e; ++k) {
    whole.push_back(k < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0');
  }
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<std::size_t>(minInt) - whole.size(), '0');
  std::string frac;
  for (int k = 0; k < maxFrac; ++k) {
    // A negative index is a zero between the point and the first digit: 0.05 has e = -1, so its
    // first decimal is 0 and its second is 5.
    const long long idx = e + k;
    frac.push_back(idx >= 0 && idx < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(idx)]
                                                                           : '0');
  }
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
  if (negative) out.push_back('-');
  out.append(whole);
  if (!frac.empty()) {
    out.push_back('.');
    out.append(frac);
  }
  return true;
}

namespace {

std::string FormatBinary(double value, int precision, std::string_view pattern) {
  if (!std::isfinite(value)) return General(value, precision);
  std::string out;
  // Rounding happens twice, first to the type's precision and then to the pattern. The double
  // 1.005 lies slightly below that value, but 15 digits restore 1.005 and "0.00" gives 1.01.
  if (!FormatCustom(BinaryDigits(value, precision), pattern, out)) return General(value, precision);
  return out;
}

}  // namespace

std::string FormatText(float value, std::string_view pattern) {
  return FormatBinary(static_cast<double>(value), 7, pattern);
}
std::string FormatText(double value, std::string_view pattern) { return FormatBinary(value, 15, pattern); }

bool TryParseInt32(std::string_view text, std::int32_t& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseBinary(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseBinary(text, out); }

}  // namespace runtime
