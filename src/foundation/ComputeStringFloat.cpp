/*
 * Implements exact decimal arithmetic on a whole-number mantissa and a count of fraction digits,
 * so 3.75 is held as 375 with 2. Text passes through ParseDecimal into that pair, and FromScaled
 * turns the pair into a normalized object with its text, integer part and digit layout. Add,
 * Subtract, TryDivide and Compare first bring both mantissas to one scale with Align. Arithmetic
 * results go back through FromScaled, which keeps the stored forms of a number in step.
 */
#include "foundation/ComputeStringFloat.h"

#include <algorithm>

#include "engine/Log.h"
#include "runtime/NumberText.h"

namespace Sqrt {
namespace {

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Blanks around, one leading "+", an optional "-", digits with at most one
// point and at least one digit; an empty or blank text is zero.
// value = mantissa / 10^fraction.
bool ParseDecimal(std::string_view text, Integer& mantissa, std::int64_t& fraction) {
  mantissa = 0;
  fraction = 0;
  std::size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  if (b == e) return true;
  // The plus is taken before the minus, so "+-5" reads as -5, while "-+5" leaves a plus among the
  // digits and is refused.
  if (text[b] == '+') ++b;
  bool negative = false;
  if (b < e && text[b] == '-') {
    negative = true;
    ++b;
  }
  const std::string_view body = text.substr(b, e - b);
  const std::size_t point = body.find('.');
  // Without a point, substr takes the whole body. "12.5" becomes digits "125" with fraction 1,
  // ".5" becomes "5" with 1, and a second point stays in the digits, where IntegerFromDigits
  // refuses it.
  std::string digits(body.substr(0, point));
  if (point != std::string_view::npos) {
    const std::string_view frac = body.substr(point + 1);
    digits.append(frac);
    fraction = static_cast<std::int64_t>(frac.size());
  }
  if (!IntegerFromDigits(digits, negative, mantissa)) {
    mantissa = 0;
    fraction = 0;
    return false;
  }
  return true;
}

const char* const kDivideByZero = "除零错误！";

// value x 10^n, n >= 0.
Integer ShiftDecimal(const Integer& value, std::int64_t n) {
  if (n == 0 || sgn(value) == 0) return value;
  Integer power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return Integer(value * power);
}

// a and b brought to the same number of fraction digits.
void Align(const Integer& am, std::int64_t af, const Integer& bm, std::int64_t bf, Integer& a, Integer& b,
           std::int64_t& f) {
  // With the larger scale neither shift is negative and no digit is lost: 1.5 and 0.25 become 150
  // and 25 with f = 2.
  f = std::max(af, bf);
  a = ShiftDecimal(am, f - af);
  b = ShiftDecimal(bm, f - bf);
}

}  // namespace

ComputeStringFloat::ComputeStringFloat(std::string_view text) {
  Integer m;
  std::int64_t f = 0;
  if (!ParseDecimal(text, m, f)) engine::Log::Error("<" + std::string(text) + ">字符转化失败！");
  *this = FromScaled(m, f);
}

ComputeStringFloat::ComputeStringFloat(std::int64_t value) { *this = FromScaled(ComputeStringInt(value).Value(), 0); }

ComputeStringFloat::ComputeStringFloat(double value)
    : ComputeStringFloat(std::string_view(runtime::GeneralText(value))) {}

ComputeStringFloat::ComputeStringFloat(const ComputeStringInt& value) { *this = FromScaled(value.Value(), 0); }

// Works on the digit text. For -3750 with 3 fraction digits one zero goes, leaving -375 with 2, so
// body_ is "-3.75" and value_ is -3.
ComputeStringFloat ComputeStringFloat::FromScaled(const Integer& mantissa, std::int64_t fraction) {
  const bool negative = sgn(mantissa) < 0;
  std::string digits = IntegerText(abs(mantissa));
  // Trailing fraction zeros carry no value.
  std::size_t zeros = 0;
  // Stopping at the fraction count keeps integer zeros: 1500 with 2 becomes 15, but 1500 with 0
  // stays 1500.
  while (zeros < digits.size() - 1 && static_cast<std::int64_t>(zeros) < fraction &&
         digits[digits.size() - 1 - zeros] == '0') {
    ++zeros;
  }
  if (sgn(mantissa) == 0) {
    zeros = 0;
    fraction = 0;
  }
  digits.resize(digits.size() - zeros);
  fraction -= static_cast<std::int64_t>(zeros);
  const auto f = static_cast<std::size_t>(fraction);
  // Pads until one integer digit stands before the point: 5 with 3 fraction digits becomes "0005",
  // which splits into "0" and "005".
  if (digits.size() <= f) digits.insert(0, f + 1 - digits.size(), '0');
  const std::string whole = digits.substr(0, digits.size() - f);

  ComputeStringFloat out;
  IntegerFromDigits(digits, negative, out.mantissa_);
  out.fraction_ = fraction;
  IntegerFromDigits(whole, negative, out.value_);
  out.body_.clear();
  // The sign comes from the mantissa, since value_ is 0 for -0.5 and cannot carry it.
  if (negative) out.body_.push_back('-');
  out.body_.append(whole);
  if (f > 0) {
    out.body_.push_back('.');
    out.body_.append(digits, digits.size() - f, f);
  }
  // Reads body_, so it must follow the last change to the text.
  out.SetParts();
  return out;
}

// "-3.75" has its first significant digit at 1 and its point at 2, giving dotIndex_ 1 and digits
// "375"; "0.005" gives -2 and "5".
void ComputeStringFloat::SetParts() {
  std::size_t first = body_.find_first_of("123456789");
  if (first == std::string::npos) first = 0;
  std::size_t point = body_.find('.');
  std::int64_t pointPos = static_cast<std::int64_t>(point == std::string::npos ? body_.size() : point);
  // A point before the first significant digit is itself counted in the distance, so one is added
  // back: 0.5 gives 2 - 2 = 0.
  if (point != std::string::npos && first > point) ++pointPos;
  dotIndex_ = pointPos - static_cast<std::int64_t>(first);
  std::string sig;
  for (std::size_t i = first; i < body_.size(); ++i) {
    if (body_[i] != '.' && body_[i] != '-') sig.push_back(body_[i]);
  }
  const std::size_t nz = sig.find_first_not_of('0');
  bodyNoDotNoSignal_ = nz == std::string::npos ? "0" : sig.substr(nz);
}

std::string ComputeStringFloat::Trim(std::string_view text) { return ComputeStringFloat(text).Body(); }

std::string ComputeStringFloat::IntPart() const {
  if (dotIndex_ <= 0) return "0";
  return bodyNoDotNoSignal_.substr(0, static_cast<std::size_t>(dotIndex_));
}

std::string ComputeStringFloat::FloatPart() const {
  const auto n = static_cast<std::int64_t>(bodyNoDotNoSignal_.size());
  if (dotIndex_ >= n) return "0";
  if (dotIndex_ >= 0) return bodyNoDotNoSignal_.substr(static_cast<std::size_t>(dotIndex_));
  // Puts back the zeros between the point and the first significant digit: 0.005 has dotIndex_ -2
  // and gives "005".
  return std::string(static_cast<std::size_t>(-dotIndex_), '0') + bodyNoDotNoSignal_;
}

std::int64_t ComputeStringFloat::FloatPartLength() const {
  const std::string part = FloatPart();
  // A lone "0" can only mean no fraction, because FromScaled strips trailing fraction zeros.
  return part == "0" ? 0 : static_cast<std::int64_t>(part.size());
}

ComputeStringFloat ComputeStringFloat::Absolute() const { return FromScaled(abs(mantissa_), fraction_); }

bool ComputeStringFloat::TryParse(std::string_view text, ComputeStringFloat& out) {
  Integer m;
  std::int64_t f = 0;
  const bool ok = ParseDecimal(text, m, f);
  out = FromScaled(m, f);
  return ok;
}

ComputeStringFloat ComputeStringFloat::Add(const ComputeStringFloat& a, const ComputeStringFloat& b) {
  Integer x, y;
  std::int64_t f;
  Align(a.mantissa_, a.fraction_, b.mantissa_, b.fraction_, x, y, f);
  return FromScaled(Integer(x + y), f);
}

ComputeStringFloat ComputeStringFloat::Subtract(const ComputeStringFloat& a, const ComputeStringFloat& b) {
  Integer x, y;
  std::int64_t f;
  Align(a.mantissa_, a.fraction_, b.mantissa_, b.fraction_, x, y, f);
  return FromScaled(Integer(x - y), f);
}

ComputeStringFloat ComputeStringFloat::Multiply(const ComputeStringFloat& a, const ComputeStringFloat& b) {
  // The scales add up, so no Align is needed: 1.5 x 0.2 is 30 with 2, which FromScaled reduces to
  // 0.3.
  return FromScaled(Integer(a.mantissa_ * b.mantissa_), a.fraction_ + b.fraction_);
}

bool ComputeStringFloat::TryDivide(const ComputeStringFloat& a, const ComputeStringFloat& b,
                                   ComputeStringFloat& quotient) {
  // Cleared before the operands are read, so quotient must be a different object from a and b.
  quotient = ComputeStringFloat();
  Integer x, y;
  std::int64_t f;
  Align(a.mantissa_, a.fraction_, b.mantissa_, b.fraction_, x, y, f);
  if (sgn(y) == 0) return false;
  // The common scale cancels in x / y, so only the wanted precision is added to x. For 1 / 0.25,
  // 100 x 10^50 / 25 is 4 x 10^50, which FromScaled strips to 4.
  const Integer scaled = ShiftDecimal(x, DividResaultPrecision);
  Integer q;
  mpz_tdiv_q(q.get_mpz_t(), scaled.get_mpz_t(), y.get_mpz_t());
  quotient = FromScaled(q, DividResaultPrecision);
  return true;
}

ComputeStringFloat ComputeStringFloat::Divide(const ComputeStringFloat& a, const ComputeStringFloat& b) {
  ComputeStringFloat q;
  if (!TryDivide(a, b, q)) engine::Log::Error(kDivideByZero);
  return q;
}

int ComputeStringFloat::Compare(const ComputeStringFloat& a, const ComputeStringFloat& b) {
  Integer x, y;
  std::int64_t f;
  Align(a.mantissa_, a.fraction_, b.mantissa_, b.fraction_, x, y, f);
  const int c = cmp(x, y);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace Sqrt
