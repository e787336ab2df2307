#pragma once
// The decimal number of the digit-string types; also the operators of both.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/ComputeStringInt.h"

namespace Sqrt {

// The inherited value_ holds the integer part and body_ the full text, while mantissa_ and
// fraction_ carry the exact value. FromScaled sets them together with the digit layout; changing
// one alone would make the accessors disagree.
class ComputeStringFloat : public ComputeStringInt {
 public:
  // Fraction digits a quotient is computed to; further digits are cut.
  static constexpr std::int32_t DividResaultPrecision = 50;

  ComputeStringFloat() = default;
  ComputeStringFloat(std::string_view text);
  ComputeStringFloat(const std::string& text) : ComputeStringFloat(std::string_view(text)) {}
  ComputeStringFloat(const char* text) : ComputeStringFloat(std::string_view(text ? text : "")) {}
  ComputeStringFloat(std::int64_t value);
  // An exact match for int; without it a plain int would be ambiguous between the std::int64_t and
  // double constructors.
  ComputeStringFloat(std::int32_t value) : ComputeStringFloat(std::int64_t{value}) {}
  // Through the double's general text.
  ComputeStringFloat(double value);
  explicit ComputeStringFloat(const ComputeStringInt& value);

  // Normal form: "-" when negative, the integer digits ("0" when none), and
  // "." with the fraction digits only when the fraction is not zero.
  static std::string Trim(std::string_view text);
  // Nothing to do, since FromScaled already writes the normal form. It also hides the base
  // version, which would read "1.5" as an integer and turn it into a logged 0.
  void Trim() {}

  // value = 0.d1d2... x 10^DotIndex over the significant digits.
  std::int64_t DotIndex() const { return dotIndex_; }
  // Integer zeros at the end stay: 120 gives "120", 0.005 gives "5" and zero gives "0".
  const std::string& BodyNoDotNoSignal() const { return bodyNoDotNoSignal_; }
  std::string IntPart() const;
  // The digits after the point, leading zeros included. Without a fraction it gives "0", which
  // FloatPartLength counts as 0 digits.
  std::string FloatPart() const;
  std::int64_t IntPartLength() const { return static_cast<std::int64_t>(IntPart().size()); }
  std::int64_t FloatPartLength() const;
  // The integer part with the number's sign: -3.75 gives -3.
  ComputeStringInt ToComputeStringInt() const { return FromValue(value_); }
  ComputeStringFloat Absolute() const;

  // Does not log. Refused text gives false with out at 0; blank text gives true with 0.
  static bool TryParse(std::string_view text, ComputeStringFloat& out);
  static ComputeStringFloat Add(const ComputeStringFloat& a, const ComputeStringFloat& b);
  static ComputeStringFloat Subtract(const ComputeStringFloat& a, const ComputeStringFloat& b);
  static ComputeStringFloat Multiply(const ComputeStringFloat& a, const ComputeStringFloat& b);
  // To DividResaultPrecision fraction digits, cut toward zero.
  static bool TryDivide(const ComputeStringFloat& a, const ComputeStringFloat& b, ComputeStringFloat& quotient);
  static ComputeStringFloat Divide(const ComputeStringFloat& a, const ComputeStringFloat& b);
  static int Compare(const ComputeStringFloat& a, const ComputeStringFloat& b);

 private:
  // mantissa / 10^fraction, fraction as small as the value allows.
  static ComputeStringFloat FromScaled(const Integer& mantissa, std::int64_t fraction);
  void SetParts();

  Integer mantissa_;
  std::int64_t fraction_ = 0;
  // This default and the next match what SetParts computes for the text "0".
  std::int64_t dotIndex_ = 1;
  std::string bodyNoDotNoSignal_ = "0";
};

namespace detail {

template <class T>
using Bare = std::remove_cvref_t<T>;
template <class T>
constexpr bool kIsOurs = std::is_base_of_v<ComputeStringInt, Bare<T>>;
template <class T>
constexpr bool kIsFloat = std::is_base_of_v<ComputeStringFloat, Bare<T>>;
// Arithmetic types include bool and char, so a char counts by its code and not as a digit.
template <class T>
constexpr bool kIsOperand =
    kIsOurs<T> || std::is_arithmetic_v<Bare<T>> || std::is_convertible_v<const T&, std::string_view>;

// An operand of another kind is read through its text form.
template <class T>
ComputeStringInt AsInt(const T& v) {
  if constexpr (kIsOurs<T>) {
    return static_cast<const ComputeStringInt&>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    // 2.0 has the text "2" and reads as 2, but "2.5" is no integer text, so it is logged and reads
    // as 0.
    return ComputeStringInt(ComputeStringFloat(static_cast<double>(v)).Body());
  } else if constexpr (std::is_arithmetic_v<T>) {
    return ComputeStringInt(static_cast<std::int64_t>(v));
  } else {
    return ComputeStringInt(std::string_view(v));
  }
}

template <class T>
ComputeStringFloat AsFloat(const T& v) {
  // Tested before kIsOurs, which a decimal also satisfies; that branch would keep only value_ and
  // turn 1.5 into 1.
  if constexpr (kIsFloat<T>) {
    return static_cast<const ComputeStringFloat&>(v);
  } else if constexpr (kIsOurs<T>) {
    return ComputeStringFloat(static_cast<const ComputeStringInt&>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return ComputeStringFloat(static_cast<double>(v));
  } else if constexpr (std::is_arithmetic_v<T>) {
    // The cast selects one constructor; an unsigned int, for example, would match several equally
    // well.
    return ComputeStringFloat(static_cast<std::int64_t>(v));
  } else {
    return ComputeStringFloat(std::string_view(v));
  }
}

// Requires one operand of these types, which keeps the templates away from operators between
// built-in types or plain strings.
template <class L, class R>
concept Operands = (kIsOurs<L> || kIsOurs<R>) && kIsOperand<L> && kIsOperand<R>;
// Only ComputeStringFloat counts here. A plain double next to a ComputeStringInt goes through
// AsInt, so 7 + 0.5 logs the 0.5, reads it as 0 and gives 7.
template <class L, class R>
constexpr bool kAsFloat = kIsFloat<L> || kIsFloat<R>;

}  // namespace detail

// A decimal number on either side makes the operation decimal.
template <class L, class R>
  requires detail::Operands<L, R>
auto operator+(const L& a, const R& b) {
  if constexpr (detail::kAsFloat<L, R>) {
    return ComputeStringFloat::Add(detail::AsFloat(a), detail::AsFloat(b));
  } else {
    return ComputeStringInt::Add(detail::AsInt(a), detail::AsInt(b));
  }
}

template <class L, class R>
  requires detail::Operands<L, R>
auto operator-(const L& a, const R& b) {
  if constexpr (detail::kAsFloat<L, R>) {
    return ComputeStringFloat::Subtract(detail::AsFloat(a), detail::AsFloat(b));
  } else {
    return ComputeStringInt::Subtract(detail::AsInt(a), detail::AsInt(b));
  }
}

template <class L, class R>
  requires detail::Operands<L, R>
auto operator*(const L& a, const R& b) {
  if constexpr (detail::kAsFloat<L, R>) {
    return ComputeStringFloat::Multiply(detail::AsFloat(a), detail::AsFloat(b));
  } else {
    return ComputeStringInt::Multiply(detail::AsInt(a), detail::AsInt(b));
  }
}

template <class L, class R>
  requires detail::Operands<L, R>
auto operator/(const L& a, const R& b) {
  // Integers 7 / 2 give 3, but with a ComputeStringFloat on either side the quotient is 3.5.
  if constexpr (detail::kAsFloat<L, R>) {
    return ComputeStringFloat::Divide(detail::AsFloat(a), detail::AsFloat(b));
  } else {
    return ComputeStringInt::Divide(detail::AsInt(a), detail::AsInt(b));
  }
}

// Integers only.
template <class L, class R>
  requires(detail::Operands<L, R> && !detail::kAsFloat<L, R>)
ComputeStringInt operator%(const L& a, const R& b) {
  return ComputeStringInt::Remainder(detail::AsInt(a), detail::AsInt(b));
}

// Compares values, so a decimal 1.5 equals "1.50". Text that is no number is logged and compares
// as 0. The language derives != from this operator.
template <class L, class R>
  requires detail::Operands<L, R>
bool operator==(const L& a, const R& b) {
  if constexpr (detail::kAsFloat<L, R>) {
    return ComputeStringFloat::Compare(detail::AsFloat(a), detail::AsFloat(b)) == 0;
  } else {
    return ComputeStringInt::Compare(detail::AsInt(a), detail::AsInt(b)) == 0;
  }
}

// The language derives <, <=, > and >= from this one.
template <class L, class R>
  requires detail::Operands<L, R>
std::strong_ordering operator<=>(const L& a, const R& b) {
  int c;
  if constexpr (detail::kAsFloat<L, R>) {
    c = ComputeStringFloat::Compare(detail::AsFloat(a), detail::AsFloat(b));
  } else {
    c = ComputeStringInt::Compare(detail::AsInt(a), detail::AsInt(b));
  }
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

}  // namespace Sqrt
