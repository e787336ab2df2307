#pragma once
// Signed integers of any length, kept in base 10^9 so that decimal texts
// convert in linear time.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(std::int64_t value);

  // Blanks around and a leading sign; decimal digits only.
  static bool TryParse(std::string_view text, BigInteger& out);
  // Plain decimal digits (at least one), no sign or blanks; false otherwise.
  static bool FromDigits(std::string_view digits, bool negative, BigInteger& out);

  std::string ToString() const;
  bool IsZero() const { return limbs_.empty(); }
  bool IsNegative() const { return negative_; }
  int Sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }
  // Decimal digits of the magnitude (1 for zero).
  std::size_t DigitCount() const;

  BigInteger Negate() const;
  BigInteger Abs() const;

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
  BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }
  BigInteger& operator-=(const BigInteger& b) { return *this = *this - b; }

  // Quotient truncated toward zero, remainder with the dividend's sign;
  // false (both zero) for a zero divisor.
  static bool DivRem(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder);
  // this x 10^n, n >= 0.
  BigInteger ShiftDecimal(std::size_t n) const;

  static int Compare(const BigInteger& a, const BigInteger& b);
  friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    const int c = Compare(a, b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000u;
  using Limbs = std::vector<std::uint32_t>;  // least significant first, no leading zero limbs
  static int CompareMagnitude(const Limbs& a, const Limbs& b);
  static Limbs AddMagnitude(const Limbs& a, const Limbs& b);
  static Limbs SubMagnitude(const Limbs& a, const Limbs& b);  // a >= b
  static Limbs MulMagnitude(const Limbs& a, const Limbs& b);
  static void DivMagnitude(const Limbs& a, const Limbs& b, Limbs& q, Limbs& r);
  static void Trim(Limbs& limbs);
  static BigInteger Make(Limbs limbs, bool negative);

  bool negative_ = false;
  Limbs limbs_;
};

}  // namespace runtime
