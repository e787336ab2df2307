/*
 * Does whole-number arithmetic of unlimited length by keeping each number both as a GMP integer
 * and as its decimal text. Text input is trimmed by ParseInteger, then checked and converted by
 * IntegerFromDigits, which ComputeStringFloat uses too. Calculations run on the GMP integers, and
 * FromValue rebuilds the text from the result so the two stay equal. The Try methods report
 * failure by returning false, while Divide, Remainder and the text constructor log it and answer
 * 0.
 */
#include "foundation/ComputeStringInt.h"

#include <functional>

#include "engine/Log.h"

namespace Sqrt {
namespace {

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* const kDivideByZero = "除零错误！";

// Refuses an empty text, which is how a lone sign is turned down once it has been stripped.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Blanks around, one leading "+", then an optional "-" and digits. An empty
// or blank text is zero; anything else that is no integer is refused.
bool ParseInteger(std::string_view text, Integer& value) {
  value = 0;
  std::size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  if (b == e) return true;
  if (text[b] == '+') ++b;
  bool negative = false;
  if (b < e && text[b] == '-') {
    negative = true;
    ++b;
  }
  return IntegerFromDigits(text.substr(b, e - b), negative, value);
}

void LogNotANumber(std::string_view text) { engine::Log::Error("<" + std::string(text) + ">字符转化失败！"); }

}  // namespace

bool IntegerFromDigits(std::string_view digits, bool negative, Integer& out) {
  out = 0;
  // The library's own reader also skips blanks inside the text, so the digits are checked first.
  if (!IsDigits(digits)) return false;
  // A string_view need not end in a NUL, so the reader gets its own string.
  const std::string text(digits);
  if (out.set_str(text, 10) != 0) {
    out = 0;
    return false;
  }
  // Negating zero leaves zero, so "-0" ends up as "0".
  if (negative) mpz_neg(out.get_mpz_t(), out.get_mpz_t());
  return true;
}

// Stricter than ParseInteger: it takes one sign of either kind, so "+-5" is refused, and blank
// text is refused because no digits remain.
bool ParseWholeNumber(std::string_view text, Integer& out) {
  out = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsWhite(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
  const std::size_t stop = i;
  while (i < n && IsWhite(text[i])) ++i;
  while (i < n && text[i] == '\0') ++i;
  // NULs may follow the closing blanks but not precede them; whatever is left over makes the text
  // invalid.
  if (i != n) return false;
  return IntegerFromDigits(text.substr(start, stop - start), negative, out);
}

std::string IntegerText(const Integer& value) { return value.get_str(10); }

const ComputeStringInt ComputeStringInt::Zero;

ComputeStringInt::ComputeStringInt(std::string_view text) {
  if (!ParseInteger(text, value_)) LogNotANumber(text);
  // Built from the parsed value and not from the input, so "+007" is stored as "7".
  body_ = IntegerText(value_);
}

ComputeStringInt::ComputeStringInt(std::int64_t value) : body_(std::to_string(value)) {
  // The library takes a long; spelled out so the width never depends on the platform.
  value_ = Integer(body_, 10);
}

std::string ComputeStringInt::Trim(std::string_view text) { return ComputeStringInt(text).body_; }

std::int64_t ComputeStringInt::Length() const {
  const bool signed_ = !body_.empty() && (body_[0] == '-' || body_[0] == '+');
  return static_cast<std::int64_t>(body_.size()) - (signed_ ? 1 : 0);
}

int ComputeStringInt::Item(std::int64_t index) const {
  const std::size_t skip = !body_.empty() && (body_[0] == '-' || body_[0] == '+') ? 1 : 0;
  // The negative test comes first, since the cast would turn -1 into a huge position. In "-120"
  // index 0 gives 1 and index 3 is out of range.
  if (index < 0 || static_cast<std::size_t>(index) + skip >= body_.size()) {
    engine::Log::Error("Index was outside the bounds of the array.");
    return 0;
  }
  return body_[static_cast<std::size_t>(index) + skip] - '0';
}

bool ComputeStringInt::IsPositive() const { return sgn(value_) >= 0; }

ComputeStringInt ComputeStringInt::Absolute() const {
  if (sgn(value_) >= 0) return *this;
  return FromValue(abs(value_));
}

// Uses body_ and not value_, so a ComputeStringFloat reached through this base keeps its fraction.
ComputeStringFloat ComputeStringInt::ToComputeStringFloat() const { return ComputeStringFloat(body_); }

// Hashes the address, in line with Equals, so objects that are equal under == can give different
// codes.
std::size_t ComputeStringInt::GetHashCode() const { return std::hash<const void*>()(this); }

bool ComputeStringInt::TryParse(std::string_view text, ComputeStringInt& out) {
  Integer v;
  if (!ParseInteger(text, v)) {
    out = ComputeStringInt();
    return false;
  }
  out = FromValue(v);
  return true;
}

ComputeStringInt ComputeStringInt::Add(const ComputeStringInt& a, const ComputeStringInt& b) {
  return FromValue(Integer(a.value_ + b.value_));
}

ComputeStringInt ComputeStringInt::Subtract(const ComputeStringInt& a, const ComputeStringInt& b) {
  return FromValue(Integer(a.value_ - b.value_));
}

ComputeStringInt ComputeStringInt::Multiply(const ComputeStringInt& a, const ComputeStringInt& b) {
  if (sgn(a.value_) == 0 || sgn(b.value_) == 0) return Zero;
  return FromValue(Integer(a.value_ * b.value_));
}

bool ComputeStringInt::TryDivide(const ComputeStringInt& a, const ComputeStringInt& b, ComputeStringInt& quotient) {
  // Must come before the GMP call, which raises an arithmetic exception on a zero divisor.
  if (sgn(b.value_) == 0) {
    quotient = Zero;
    return false;
  }
  // A separate result lets quotient be the same object as a or b.
  Integer q;
  mpz_tdiv_q(q.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
  quotient = FromValue(q);
  return true;
}

bool ComputeStringInt::TryRemainder(const ComputeStringInt& a, const ComputeStringInt& b,
                                    ComputeStringInt& remainder) {
  if (sgn(b.value_) == 0) {
    remainder = Zero;
    return false;
  }
  Integer r;
  // Pairs with TryDivide so that a = quotient x b + remainder: -7 and 2 give -3 and -1.
  mpz_tdiv_r(r.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
  remainder = FromValue(r);
  return true;
}

ComputeStringInt ComputeStringInt::Divide(const ComputeStringInt& a, const ComputeStringInt& b) {
  ComputeStringInt q;
  // TryDivide has already set q to 0 when it fails, so that is what the caller gets.
  if (!TryDivide(a, b, q)) engine::Log::Error(kDivideByZero);
  return q;
}

ComputeStringInt ComputeStringInt::Remainder(const ComputeStringInt& a, const ComputeStringInt& b) {
  ComputeStringInt r;
  if (!TryRemainder(a, b, r)) engine::Log::Error(kDivideByZero);
  return r;
}

// Reads value_ only; for a ComputeStringFloat that is the integer part, so 3.75 and 3 compare
// equal here.
int ComputeStringInt::Compare(const ComputeStringInt& a, const ComputeStringInt& b) {
  const int c = cmp(a.value_, b.value_);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace Sqrt
