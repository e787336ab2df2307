#pragma once
// The 128-bit decimal of the game's amounts: an unsigned 96-bit coefficient,
// a sign and a power-of-ten scale 0..28. Results keep the scale the arithmetic
// gives (1.50 + 1 = 2.50) and lose fraction digits, rounded half to even, only
// when they would not fit otherwise. Failures are statuses, never exceptions.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

namespace decimal_detail {
using u128 = unsigned __int128;
inline constexpr u128 kMax = (u128(1) << 96) - 1;
struct Tables {
  std::uint64_t pow10u64[20];
  u128 pow10[39];
  // limit[k]: the largest coefficient that still fits after * 10^k.
  u128 limit[29];
  constexpr Tables() : pow10u64(), pow10(), limit() {
    std::uint64_t w = 1;
    for (int i = 0; i < 20; ++i, w *= 10) pow10u64[i] = w;
    u128 v = 1;
    for (int i = 0; i < 39; ++i, v *= 10) pow10[i] = v;
    for (int i = 0; i < 29; ++i) limit[i] = kMax / pow10[i];
  }
};
inline constexpr Tables kTables{};
// c x 10^d for a product known to fit: two machine multiplications.
inline u128 ScaleUp(u128 c, int d) {
  if (d < 20) [[likely]]
    return c * kTables.pow10u64[d];
  return u128(static_cast<std::uint64_t>(c)) * kTables.pow10[d];
}
// a when pick, else b, without a branch.
inline u128 Select(bool pick, u128 a, u128 b) {
  const u128 mask = u128(0) - static_cast<u128>(pick);
  return (a & mask) | (b & ~mask);
}
}  // namespace decimal_detail

enum class DecimalStatus : std::uint8_t { Ok, Overflow, DivideByZero };

const char* DecimalStatusText(DecimalStatus status);

class Decimal {
 public:
  using u128 = unsigned __int128;
  static constexpr int kMaxScale = 28;
  static constexpr u128 kMaxCoefficient = (u128(1) << 96) - 1;

  constexpr Decimal() = default;
  constexpr Decimal(std::int32_t value)
      : lo_(value < 0 ? std::uint64_t(-static_cast<std::int64_t>(value)) : std::uint64_t(value)), negative_(value < 0) {}
  static Decimal FromInt64(std::int64_t value);
  static Decimal FromUInt64(std::uint64_t value);
  // False when the coefficient exceeds 96 bits or the scale is out of range.
  static bool FromParts(u128 coefficient, int scale, bool negative, Decimal& out);
  static Decimal MaxValue() { return Decimal(kMaxCoefficient, 0, false); }
  static Decimal MinValue() { return Decimal(kMaxCoefficient, 0, true); }

  u128 Coefficient() const { return coef(); }
  int Scale() const { return scale_; }
  // The sign bit; a zero may carry it, it never shows in a text.
  bool IsNegative() const { return negative_; }
  bool IsZero() const { return (lo_ | hi_) == 0; }

  // Blanks around, one sign before or after, ',' group separators in the
  // integer part, one '.'; no exponent. Digits beyond what fits are rounded
  // half to even; an integer part above 2^96 - 1 fails.
  static bool TryParse(std::string_view text, Decimal& out);

  // The coefficient's digits with exactly Scale() fraction digits.
  std::string ToString() const;
  // Custom digit patterns such as "0.##", "#", "0.00": '0' a digit always
  // shown, '#' one shown only when significant, halves away from zero. A
  // pattern with other characters answers ToString().
  std::string ToString(std::string_view pattern) const;

  static DecimalStatus Add(const Decimal& a, const Decimal& b, Decimal& out);
  static DecimalStatus Subtract(const Decimal& a, const Decimal& b, Decimal& out);
  static DecimalStatus Multiply(const Decimal& a, const Decimal& b, Decimal& out);
  static DecimalStatus Divide(const Decimal& a, const Decimal& b, Decimal& out);

  // By value, ignoring scale and the sign of zero: -1, 0 or 1.
  static int Compare(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int c = Compare(a, b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
  // Same value and same scale: the texts are equal.
  bool SameRepresentation(const Decimal& other) const;

  // A 32-bit float keeps at most 7 significant digits (0.005f gives 0.005),
  // a 64-bit float at most 15; trailing zeros are dropped. Overflow for NaN,
  // infinities and magnitudes beyond the range.
  static DecimalStatus FromFloat(float value, Decimal& out);
  static DecimalStatus FromDouble(double value, Decimal& out);
  // The nearest value of the target type.
  float ToFloat() const;
  double ToDouble() const;

  Decimal Negate() const { return Decimal(coef(), scale_, !negative_); }
  Decimal Abs() const { return Decimal(coef(), scale_, false); }
  // Whole numbers at scale 0.
  Decimal Truncate() const;
  Decimal Floor() const;
  Decimal Ceiling() const;
  // To `decimals` fraction digits (0..28); halves to even unless told otherwise.
  Decimal Round(int decimals, bool awayFromZero = false) const;
  // The whole part, when it fits.
  bool ToInt64(std::int64_t& out) const;

 private:
  constexpr Decimal(u128 coef, int scale, bool negative)
      : lo_(static_cast<std::uint64_t>(coef)),
        hi_(static_cast<std::uint32_t>(coef >> 64)),
        scale_(static_cast<std::uint8_t>(scale)),
        negative_(negative) {}
  u128 coef() const { return (u128(hi_) << 64) | lo_; }
  // The common cases inline; everything else (wide intermediates, rounding,
  // overflow) out of line.
  static DecimalStatus AddSigned(const Decimal& a, const Decimal& b, bool negateB, Decimal& out);
  // `up` has the smaller scale; each sign as it takes part.
  static DecimalStatus AddSlow(const Decimal& up, const Decimal& keep, bool signUp, bool signKeep, Decimal& out);
  static DecimalStatus MultiplySlow(const Decimal& a, const Decimal& b, Decimal& out);
  static int CompareMagnitude(const Decimal& a, const Decimal& b);

  // 16 bytes, as the coefficient needs only 96 bits.
  std::uint64_t lo_ = 0;
  std::uint32_t hi_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

inline DecimalStatus Decimal::AddSigned(const Decimal& a, const Decimal& b, bool negateB, Decimal& out) {
  using namespace decimal_detail;
  const bool bNeg = b.negative_ != negateB;
  // Only the operand with the smaller scale is brought up to the other's.
  const bool aUp = a.scale_ <= b.scale_;
  const Decimal& up = aUp ? a : b;
  const Decimal& keep = aUp ? b : a;
  const int d = keep.scale_ - up.scale_;
  const u128 cu = up.coef();
  const bool signUp = aUp ? a.negative_ : bNeg, signKeep = aUp ? bNeg : a.negative_;
  if (cu > kTables.limit[d]) [[unlikely]]
    return AddSlow(up, keep, signUp, signKeep, out);
  const u128 x = ScaleUp(cu, d), y = keep.coef();
  if (signUp == signKeep) {
    const u128 r = x + y;
    if (r > kMax) [[unlikely]]
      return AddSlow(up, keep, signUp, signKeep, out);
    out = Decimal(r, keep.scale_, signUp);
  } else {
    const bool ge = x >= y;
    out = Decimal(ge ? x - y : y - x, keep.scale_, x == y ? a.negative_ : ge ? signUp : signKeep);
  }
  return DecimalStatus::Ok;
}

inline DecimalStatus Decimal::Add(const Decimal& a, const Decimal& b, Decimal& out) {
  return AddSigned(a, b, false, out);
}

inline DecimalStatus Decimal::Subtract(const Decimal& a, const Decimal& b, Decimal& out) {
  return AddSigned(a, b, true, out);
}

inline DecimalStatus Decimal::Multiply(const Decimal& a, const Decimal& b, Decimal& out) {
  const int scale = a.scale_ + b.scale_;
  const u128 x = a.coef(), y = b.coef();
  if (scale <= kMaxScale && ((x >> 64) == 0 || (y >> 64) == 0)) {
    const bool swap = (y >> 64) != 0;
    const u128 wide = decimal_detail::Select(swap, y, x);
    const auto narrow = static_cast<std::uint64_t>(decimal_detail::Select(swap, x, y));
    const u128 p0 = u128(static_cast<std::uint64_t>(wide)) * narrow;
    const u128 mid = u128(static_cast<std::uint64_t>(wide >> 64)) * narrow + (p0 >> 64);
    if ((mid >> 32) == 0) {
      const u128 p = (mid << 64) | static_cast<std::uint64_t>(p0);
      if (p != 0) {
        out = Decimal(p, scale, a.negative_ != b.negative_);
        return DecimalStatus::Ok;
      }
    }
  }
  return MultiplySlow(a, b, out);
}

inline int Decimal::Compare(const Decimal& a, const Decimal& b) {
  if (a.negative_ != b.negative_) {
    if (a.coef() == 0 && b.coef() == 0) return 0;
    return a.negative_ ? -1 : 1;
  }
  const int mag = CompareMagnitude(a, b);
  return a.negative_ ? -mag : mag;
}

inline int Decimal::CompareMagnitude(const Decimal& a, const Decimal& b) {
  using namespace decimal_detail;
  const bool aUp = a.scale_ <= b.scale_;
  const Decimal& up = aUp ? a : b;
  const Decimal& keep = aUp ? b : a;
  const int d = keep.scale_ - up.scale_;
  const u128 cu = up.coef();
  // Scaled past the largest coefficient: the scaled side is the larger.
  int c = 1;
  if (cu <= kTables.limit[d]) [[likely]] {
    const u128 x = ScaleUp(cu, d), y = keep.coef();
    c = (x > y) - (x < y);
  }
  return aUp ? c : -c;
}

}  // namespace runtime
