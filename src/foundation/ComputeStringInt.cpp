#include "foundation/ComputeStringInt.h"

#include <functional>

#include "engine/Log.h"

namespace Sqrt {
namespace {

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* const kDivideByZero = "除零错误！";

// Blanks around, one leading "+", then an optional "-" and digits. An empty
// or blank text is zero; anything else that is no integer is refused.
bool ParseInteger(std::string_view text, runtime::BigInteger& value) {
  value = runtime::BigInteger();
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
  return runtime::BigInteger::FromDigits(text.substr(b, e - b), negative, value);
}

void LogNotANumber(std::string_view text) { engine::Log::Error("<" + std::string(text) + ">字符转化失败！"); }

}  // namespace

const ComputeStringInt ComputeStringInt::Zero;

ComputeStringInt::ComputeStringInt(std::string_view text) {
  if (!ParseInteger(text, value_)) LogNotANumber(text);
  body_ = value_.ToString();
}

ComputeStringInt::ComputeStringInt(std::int64_t value) : body_(), value_(value) { body_ = value_.ToString(); }

std::string ComputeStringInt::Trim(std::string_view text) { return ComputeStringInt(text).body_; }

std::int64_t ComputeStringInt::Length() const {
  const bool signed_ = !body_.empty() && (body_[0] == '-' || body_[0] == '+');
  return static_cast<std::int64_t>(body_.size()) - (signed_ ? 1 : 0);
}

int ComputeStringInt::Item(std::int64_t index) const {
  const std::size_t skip = !body_.empty() && (body_[0] == '-' || body_[0] == '+') ? 1 : 0;
  if (index < 0 || static_cast<std::size_t>(index) + skip >= body_.size()) {
    engine::Log::Error("Index was outside the bounds of the array.");
    return 0;
  }
  return body_[static_cast<std::size_t>(index) + skip] - '0';
}

bool ComputeStringInt::IsPositive() const { return !value_.IsNegative(); }

ComputeStringInt ComputeStringInt::Absolute() const {
  if (!value_.IsNegative()) return *this;
  return FromValue(value_.Abs());
}

ComputeStringFloat ComputeStringInt::ToComputeStringFloat() const { return ComputeStringFloat(body_); }

std::size_t ComputeStringInt::GetHashCode() const { return std::hash<const void*>()(this); }

bool ComputeStringInt::TryParse(std::string_view text, ComputeStringInt& out) {
  runtime::BigInteger v;
  if (!ParseInteger(text, v)) {
    out = ComputeStringInt();
    return false;
  }
  out = FromValue(v);
  return true;
}

ComputeStringInt ComputeStringInt::Add(const ComputeStringInt& a, const ComputeStringInt& b) {
  return FromValue(a.value_ + b.value_);
}

ComputeStringInt ComputeStringInt::Subtract(const ComputeStringInt& a, const ComputeStringInt& b) {
  return FromValue(a.value_ - b.value_);
}

ComputeStringInt ComputeStringInt::Multiply(const ComputeStringInt& a, const ComputeStringInt& b) {
  if (a.value_.IsZero() || b.value_.IsZero()) return Zero;
  return FromValue(a.value_ * b.value_);
}

bool ComputeStringInt::TryDivide(const ComputeStringInt& a, const ComputeStringInt& b, ComputeStringInt& quotient) {
  runtime::BigInteger q, r;
  if (!runtime::BigInteger::DivRem(a.value_, b.value_, q, r)) {
    quotient = Zero;
    return false;
  }
  quotient = FromValue(q);
  return true;
}

bool ComputeStringInt::TryRemainder(const ComputeStringInt& a, const ComputeStringInt& b,
                                    ComputeStringInt& remainder) {
  runtime::BigInteger q, r;
  if (!runtime::BigInteger::DivRem(a.value_, b.value_, q, r)) {
    remainder = Zero;
    return false;
  }
  remainder = FromValue(r);
  return true;
}

ComputeStringInt ComputeStringInt::Divide(const ComputeStringInt& a, const ComputeStringInt& b) {
  ComputeStringInt q;
  if (!TryDivide(a, b, q)) engine::Log::Error(kDivideByZero);
  return q;
}

ComputeStringInt ComputeStringInt::Remainder(const ComputeStringInt& a, const ComputeStringInt& b) {
  ComputeStringInt r;
  if (!TryRemainder(a, b, r)) engine::Log::Error(kDivideByZero);
  return r;
}

int ComputeStringInt::Compare(const ComputeStringInt& a, const ComputeStringInt& b) {
  return runtime::BigInteger::Compare(a.value_, b.value_);
}

}  // namespace Sqrt
