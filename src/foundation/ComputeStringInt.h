#pragma once
// Numbers of any length held as decimal text: Sqrt::ComputeStringInt, a
// signed integer, and Sqrt::ComputeStringFloat, a signed decimal number.
// A text that is not a number is logged and reads as 0; division by zero is
// logged ("除零错误！") and answers 0, or false through TryDivide.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace Sqrt {

// Integers of any length underneath both types.
using Integer = mpz_class;

// Plain decimal digits (at least one; no sign, blank or point) with the given
// sign; false, with out at 0, for anything else.
bool IntegerFromDigits(std::string_view digits, bool negative, Integer& out);
// Blanks around, one leading sign and decimal digits, NULs allowed at the
// very end; false, with out at 0, for anything else.
bool ParseWholeNumber(std::string_view text, Integer& out);
// Decimal digits with a '-' when negative; "0" for zero.
std::string IntegerText(const Integer& value);

class ComputeStringFloat;

class ComputeStringInt {
 public:
  ComputeStringInt() = default;
  ComputeStringInt(std::string_view text);
  ComputeStringInt(const std::string& text) : ComputeStringInt(std::string_view(text)) {}
  ComputeStringInt(const char* text) : ComputeStringInt(std::string_view(text ? text : "")) {}
  ComputeStringInt(std::int64_t value);
  ComputeStringInt(std::int32_t value) : ComputeStringInt(std::int64_t{value}) {}
  // A fraction would be cut silently; go through ComputeStringFloat instead.
  ComputeStringInt(double) = delete;
  virtual ~ComputeStringInt() = default;
  ComputeStringInt(const ComputeStringInt&) = default;
  ComputeStringInt& operator=(const ComputeStringInt&) = default;
  ComputeStringInt(ComputeStringInt&&) = default;
  ComputeStringInt& operator=(ComputeStringInt&&) = default;

  // The shared "0".
  static const ComputeStringInt Zero;

  // Normal form: an optional "-" and digits without leading zeros; "0" for zero.
  const std::string& Body() const { return body_; }
  // The normal integer text of `text` ("0" for an empty text; logged "0" for a non-number).
  static std::string Trim(std::string_view text);
  void Trim() { body_ = Trim(body_); }

  // Number of characters after a leading sign.
  std::int64_t Length() const;
  // The digit at that position from the most significant one, sign skipped.
  int Item(std::int64_t index) const;
  int operator[](std::int64_t index) const { return Item(index); }
  // Zero counts as positive.
  bool IsPositive() const;
  ComputeStringInt Absolute() const;
  ComputeStringFloat ToComputeStringFloat() const;

  virtual std::string ToString() const { return body_; }
  explicit operator std::string() const { return body_; }
  // Identity of the object, not its value (the comparison operators compare values).
  bool Equals(const ComputeStringInt& other) const { return this == &other; }
  std::size_t GetHashCode() const;

  static bool TryParse(std::string_view text, ComputeStringInt& out);
  static ComputeStringInt Add(const ComputeStringInt& a, const ComputeStringInt& b);
  static ComputeStringInt Subtract(const ComputeStringInt& a, const ComputeStringInt& b);
  static ComputeStringInt Multiply(const ComputeStringInt& a, const ComputeStringInt& b);
  // Quotient truncated toward zero; remainder with the dividend's sign.
  static bool TryDivide(const ComputeStringInt& a, const ComputeStringInt& b, ComputeStringInt& quotient);
  static bool TryRemainder(const ComputeStringInt& a, const ComputeStringInt& b, ComputeStringInt& remainder);
  static ComputeStringInt Divide(const ComputeStringInt& a, const ComputeStringInt& b);
  static ComputeStringInt Remainder(const ComputeStringInt& a, const ComputeStringInt& b);
  static int Compare(const ComputeStringInt& a, const ComputeStringInt& b);

  const Integer& Value() const { return value_; }

 protected:
  ComputeStringInt(std::string body, Integer value) : body_(std::move(body)), value_(std::move(value)) {}
  static ComputeStringInt FromValue(const Integer& value) { return {IntegerText(value), value}; }

  std::string body_ = "0";
  // For a decimal number: its integer part.
  Integer value_;
};

}  // namespace Sqrt

#include "foundation/ComputeStringFloat.h"
