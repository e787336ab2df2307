#include "runtime/Decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "runtime/NumberText.h"

namespace runtime {
namespace {

using u128 = Decimal::u128;
using u64 = std::uint64_t;
using u32 = std::uint32_t;

constexpr u128 kMax = Decimal::kMaxCoefficient;
constexpr u128 kMaxDiv10 = kMax / 10;  // 7922816251426433759354395033

constexpr const decimal_detail::Tables& kT = decimal_detail::kTables;

constexpr const std::uint64_t (&kPow10u64)[20] = decimal_detail::kTables.pow10u64;

// Last decimal digit of a 128-bit value without a 128-bit division (2^64 = 6 mod 10).
inline unsigned LastDigit(u128 v) {
  const u64 lo = static_cast<u64>(v), hi = static_cast<u64>(v >> 64);
  return static_cast<unsigned>(((hi % 10) * 6 + lo % 10) % 10);
}

// (hi:lo) / d for hi < d, so that the quotient fits 64 bits.
inline u64 Div128By64(u64 hi, u64 lo, u64 d, u64& rem) {
#if defined(__x86_64__)
  u64 q, r;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
  rem = r;
  return q;
#else
  const u128 n = (u128(hi) << 64) | lo;
  rem = static_cast<u64>(n % d);
  return static_cast<u64>(n / d);
#endif
}

// An exact magnitude of up to 192 bits (hi:lo): a product of two coefficients,
// or a coefficient times a power of ten plus or minus another one.
struct Wide {
  u128 lo = 0;
  u64 hi = 0;
};

// c x 10^d for c < 2^96 and d <= 28.
inline Wide ScaleUpWide(u128 c, int d) {
  const u64 c0 = static_cast<u64>(c), c1 = static_cast<u64>(c >> 64);
  if (d < 20) [[likely]] {
    const u64 p = kPow10u64[d];
    const u128 low = u128(c0) * p;
    const u128 mid = u128(c1) * p + (low >> 64);
    return Wide{(mid << 64) | static_cast<u64>(low), static_cast<u64>(mid >> 64)};
  }
  const u128 p = kT.pow10[d];
  const u64 p0 = static_cast<u64>(p), p1 = static_cast<u64>(p >> 64);
  const u128 low = u128(c0) * p0;
  // c0 x p1 < 2^94 and c1 x p0 < 2^96 (10^28 < 2^94): the sum stays below 2^97.
  const u128 mid = u128(c0) * p1 + u128(c1) * p0 + (low >> 64);
  Wide w;
  w.lo = (mid << 64) | static_cast<u64>(low);
  w.hi = static_cast<u64>(mid >> 64) + c1 * p1;
  return w;
}

inline Wide MulWide(u128 a, u128 b) {
  const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
  const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
  const u128 low = u128(a0) * b0;
  const u128 mid = u128(a0) * b1 + u128(a1) * b0 + (low >> 64);  // a1, b1 < 2^32: no carry out
  Wide w;
  w.lo = (mid << 64) | static_cast<u64>(low);
  w.hi = static_cast<u64>(mid >> 64) + a1 * b1;
  return w;
}

// The high 128 bits of the 256-bit product a x b.
inline u128 MulHigh(u128 a, u128 b) {
  const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
  const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
  const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
  const u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
  return p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
}

// Per power of ten 10^k: shift = its bit length - 1 and reciprocal =
// floor(2^(128 + shift) / 10^k), which is below 2^128.
struct PowerDivisor {
  u128 value;
  u128 reciprocal;
  int shift;
};
// Per bit length b of v / 2^96: k = `digits` or `digits` + 1 digits to drop,
// the latter when v / 2^96 reaches `next` = 10^digits; both divisors sit
// beside the threshold so that neither load waits for the comparison.
struct DigitStep {
  u128 next;
  PowerDivisor lower, upper;
  int digits;
};
struct DivisionTables {
  PowerDivisor power[31];
  DigitStep byBits[97];
  constexpr DivisionTables() : power(), byBits() {
    for (int k = 1; k < 31; ++k) {
      const u128 d = kT.pow10[k];
      int s = 127;
      while ((d >> s) == 0) --s;
      // Long division of 2^(128 + s) by d, one bit at a time.
      u128 rem = 1, q = 0;
      for (int i = 0; i < 128 + s; ++i) {
        rem <<= 1;
        q <<= 1;
        if (rem >= d) {
          rem -= d;
          q |= 1;
        }
      }
      power[k] = PowerDivisor{d, q, s};
    }
    byBits[0] = DigitStep{1, power[0], power[1], 0};
    for (int b = 1; b <= 96; ++b) {
      const u128 least = u128(1) << (b - 1);
      int n = 1;
      while (least >= kT.pow10[n]) ++n;
      byBits[b] = DigitStep{kT.pow10[n], power[n], power[n + 1], n};
    }
  }
};
constexpr DivisionTables kDiv{};
constexpr bool ShiftsAvoidWordEdges() {
  for (int k = 1; k < 31; ++k) {
    if (kDiv.power[k].shift <= 0 || kDiv.power[k].shift == 64) return false;
  }
  return true;
}
static_assert(ShiftsAvoidWordEdges());

inline u128 Pick(u128 mask, u128 a, u128 b) { return (a & mask) | (b & ~mask); }

// An exact magnitude at `scale` (which may exceed 28), brought to the largest
// scale <= 28 at which it fits 96 bits, rounding half to even. The quotient
// correction and the tie test are arithmetic, not jumps: which way a value
// rounds is a coin toss.
[[gnu::always_inline]] inline DecimalStatus Reduce(Wide v, int scale, u128& coef, int& outScale) {
  // floor(v / 10^k) fits 96 bits exactly when v / 2^96 < 10^k: k is the digit
  // count of v / 2^96, at least scale - 28.
  const u128 top = (u128(v.hi) << 32) | (v.lo >> 96);
  const u64 topHi = v.hi >> 32, topLo = static_cast<u64>(top);
  const int bits = topHi ? 128 - std::countl_zero(topHi) : 64 - std::countl_zero(topLo);
  const DigitStep& step = kDiv.byBits[bits];
  const u128 more = u128(0) - static_cast<u128>(top >= step.next);
  int k = step.digits + static_cast<int>(more & 1);
  u128 d = Pick(more, step.upper.value, step.lower.value);
  u128 m = Pick(more, step.upper.reciprocal, step.lower.reciprocal);
  int shift = more ? step.upper.shift : step.lower.shift;
  if (scale - Decimal::kMaxScale > k) [[unlikely]] {
    k = scale - Decimal::kMaxScale;
    d = kDiv.power[k].value;
    m = kDiv.power[k].reciprocal;
    shift = kDiv.power[k].shift;
  }
  if (k == 0) {
    coef = v.lo;
    outScale = scale;
    return DecimalStatus::Ok;
  }
  if (k > scale) [[unlikely]]
    return DecimalStatus::Overflow;
  // v < 2^96 x 10^k, so v >> shift is below 2^97 and the estimate from the
  // reciprocal is the quotient or up to two less. No power of ten has a bit
  // length of 65: the shift is below 64 or from 66 on.
  const u64 w0 = static_cast<u64>(v.lo), w1 = static_cast<u64>(v.lo >> 64), w2 = v.hi;
  u64 t0, t1;
  if (shift < 64) [[likely]] {
    t0 = (w0 >> shift) | (w1 << (64 - shift));
    t1 = (w1 >> shift) | (w2 << (64 - shift));
  } else {
    const int s = shift - 64;
    t0 = (w1 >> s) | (w2 << (64 - s));
    t1 = w2 >> s;
  }
  u128 q = MulHigh((u128(t1) << 64) | t0, m);
  // r and 10^k stay far below 2^127, so the top bit of a difference is its
  // sign: comparisons as arithmetic, which compilers keep free of jumps.
  u128 r = v.lo - q * d;  // below 3 x 10^k: its low 128 bits are all of it
  const u128 less = r - d;
  const u128 below = less >> 127;  // r < 10^k
  r = less + (d & (u128(0) - below));
  q += 1 - below;
  if (r >= d) [[unlikely]] {
    r -= d;
    ++q;
  }
  // Up when the dropped part is over one half, or one half and q is odd; 2r
  // and 10^k are both even, so one comparison tells.
  q += (d - ((r << 1) + (q & 1))) >> 127;
  if (q > kMax) [[unlikely]] {  // q was the maximum: 2^96 / 10 rounds up
    if (k + 1 > scale) return DecimalStatus::Overflow;
    q = kMaxDiv10 + 1;
    ++k;
  }
  coef = q;
  outScale = scale - k;
  return DecimalStatus::Ok;
}

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const char* DecimalStatusText(DecimalStatus status) {
  switch (status) {
    case DecimalStatus::Ok: return "";
    case DecimalStatus::Overflow: return "Value was either too large or too small for a Decimal.";
    case DecimalStatus::DivideByZero: return "Attempted to divide by zero.";
  }
  return "";
}

Decimal Decimal::FromInt64(std::int64_t value) {
  const bool neg = value < 0;
  const u64 mag = neg ? u64(0) - static_cast<u64>(value) : static_cast<u64>(value);
  return Decimal(mag, 0, neg);
}

Decimal Decimal::FromUInt64(std::uint64_t value) { return Decimal(value, 0, false); }

bool Decimal::FromParts(u128 coefficient, int scale, bool negative, Decimal& out) {
  out = Decimal();
  if (coefficient > kMax || scale < 0 || scale > kMaxScale) return false;
  out = Decimal(coefficient, scale, negative);
  return true;
}

bool Decimal::SameRepresentation(const Decimal& other) const {
  return coef() == other.coef() && scale_ == other.scale_ && (negative_ == other.negative_ || coef() == 0);
}

// ---------------------------------------------------------------- parsing

bool Decimal::TryParse(std::string_view text, Decimal& out) {
  out = Decimal();
  const char* p = text.data();
  const char* const end = p + text.size();
  {
    // Most texts are plain "digits[.digits]" of at most 19 digits.
    const char* q = p;
    bool neg = false;
    if (q < end && *q == '-') {
      neg = true;
      ++q;
    }
    u64 v = 0;
    int n = 0, frac = 0;
    while (q < end && n < 19 && static_cast<unsigned>(*q - '0') < 10) {
      v = v * 10 + static_cast<unsigned>(*q++ - '0');
      ++n;
    }
    if (q < end && *q == '.') {
      ++q;
      while (q < end && n < 19 && static_cast<unsigned>(*q - '0') < 10) {
        v = v * 10 + static_cast<unsigned>(*q++ - '0');
        ++n;
        ++frac;
      }
    }
    if (q == end && n > 0) {
      out = Decimal(v, frac, neg);
      return true;
    }
  }
  bool negative = false, signSeen = false;
  while (p < end) {
    const char c = *p;
    if (!signSeen && IsWhite(c)) {
      ++p;
    } else if (!signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      negative = c == '-';
      ++p;
    } else {
      break;
    }
  }

  // Digits are taken while they fit and while at most 28 of them follow the
  // point; the first digit not taken decides the rounding, the rest are sticky.
  u64 small = 0;  // the coefficient while it has at most 19 digits
  int smallDigits = 0;
  u128 big = 0;
  bool isBig = false;
  int frac = 0;
  bool anyDigit = false, inFraction = false, taking = true, sticky = false;
  int roundDigit = 0;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      const unsigned d = static_cast<unsigned>(c - '0');
      if (taking) {
        if (inFraction && frac == kMaxScale) {
          taking = false;
          roundDigit = static_cast<int>(d);
          continue;
        }
        if (!isBig) {
          if (smallDigits < 19) {
            small = small * 10 + d;
            if (small != 0) ++smallDigits;
            if (inFraction) ++frac;
            continue;
          }
          big = small;
          isBig = true;
        }
        if (big < kMaxDiv10 || (big == kMaxDiv10 && d <= 5)) {
          big = big * 10 + d;
          if (inFraction) ++frac;
        } else if (!inFraction) {
          return false;  // the integer part does not fit
        } else {
          taking = false;
          roundDigit = static_cast<int>(d);
        }
      } else if (d != 0) {
        sticky = true;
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
  while (p < end) {
    const char c = *p;
    if (IsWhite(c)) {
      ++p;
    } else if (!signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      negative = c == '-';
      ++p;
    } else {
      break;
    }
  }
  while (p < end && *p == '\0') ++p;
  if (p != end) return false;

  u128 v = isBig ? big : u128(small);
  if (roundDigit > 5 || (roundDigit == 5 && (sticky || (v & 1)))) {
    ++v;
    if (v > kMax) {
      if (frac == 0) return false;
      v = kMaxDiv10 + 1;
      --frac;
    }
  }
  out = Decimal(v, frac, negative);
  return true;
}

// ---------------------------------------------------------------- text

namespace {

const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Nine digits, zero-padded, at out[0..9).
inline void Write9(char* out, u32 v) {
  out[8] = static_cast<char>('0' + v % 10);
  v /= 10;
  for (int i = 6; i >= 0; i -= 2) {
    const u32 pair = v % 100;
    v /= 100;
    out[i] = kDigitPairs[pair * 2];
    out[i + 1] = kDigitPairs[pair * 2 + 1];
  }
}

// The coefficient's digits (no leading zeros; "0" for zero) into buf; answers the count.
int CoefficientDigits(u128 coef, char* buf) {
  if ((coef >> 64) == 0) {
    const auto r = std::to_chars(buf, buf + 40, static_cast<u64>(coef));
    return static_cast<int>(r.ptr - buf);
  }
  // Two divisions by 10^9 over 32-bit words leave a quotient below 2^64.
  u32 w2 = static_cast<u32>(coef >> 64), w1 = static_cast<u32>(coef >> 32), w0 = static_cast<u32>(coef);
  u32 chunks[2];
  for (u32& chunk : chunks) {
    u64 t = w2;
    w2 = static_cast<u32>(t / 1000000000u);
    t = ((t % 1000000000u) << 32) | w1;
    w1 = static_cast<u32>(t / 1000000000u);
    t = ((t % 1000000000u) << 32) | w0;
    w0 = static_cast<u32>(t / 1000000000u);
    chunk = static_cast<u32>(t % 1000000000u);
  }
  const u64 head = (u64(w2) << 32 | w1) << 32 | w0;  // w2 is 0 by now
  const auto r = std::to_chars(buf, buf + 40, head);
  char* p = r.ptr;
  Write9(p, chunks[1]);
  Write9(p + 9, chunks[0]);
  return static_cast<int>(p + 18 - buf);
}

NumberDigits ToNumberDigits(u128 coef, int scale, bool negative) {
  NumberDigits nd;
  nd.negative = negative;
  if (coef == 0) return nd;
  char buf[48];
  int n = CoefficientDigits(coef, buf);
  nd.exponent = n - scale;
  while (n > 0 && buf[n - 1] == '0') --n;
  nd.digits.assign(buf, static_cast<std::size_t>(n));
  return nd;
}

}  // namespace

std::string Decimal::ToString() const {
  char buf[48];
  const int n = CoefficientDigits(coef(), buf);
  const int scale = scale_;
  std::string out;
  out.reserve(static_cast<std::size_t>(n + scale + 3));
  if (negative_ && coef() != 0) out.push_back('-');
  if (scale == 0) {
    out.append(buf, static_cast<std::size_t>(n));
  } else if (n <= scale) {
    out.append("0.");
    out.append(static_cast<std::size_t>(scale - n), '0');
    out.append(buf, static_cast<std::size_t>(n));
  } else {
    out.append(buf, static_cast<std::size_t>(n - scale));
    out.push_back('.');
    out.append(buf + (n - scale), static_cast<std::size_t>(scale));
  }
  return out;
}

std::string Decimal::ToString(std::string_view pattern) const {
  std::string out;
  if (!FormatCustom(ToNumberDigits(coef(), scale_, negative_), pattern, out)) return ToString();
  return out;
}

// ---------------------------------------------------------------- arithmetic

// Only here when the scaled coefficient or the sum leaves 96 bits. A scaled
// coefficient beyond 96 bits is larger than the other, so a difference takes
// its sign.
DecimalStatus Decimal::AddSlow(const Decimal& up, const Decimal& keep, bool signUp, bool signKeep, Decimal& out) {
  const int d = keep.scale_ - up.scale_;
  const u128 y = keep.coef();
  Wide v = ScaleUpWide(up.coef(), d);
  if (signUp == signKeep) {
    const u128 lo = v.lo + y;
    v.hi += lo < v.lo;
    v.lo = lo;
  } else {
    v.hi -= v.lo < y;
    v.lo -= y;
  }
  u128 coef;
  int outScale;
  const DecimalStatus st = Reduce(v, keep.scale_, coef, outScale);
  if (st != DecimalStatus::Ok) return st;
  out = Decimal(coef, outScale, signUp);
  return DecimalStatus::Ok;
}

DecimalStatus Decimal::MultiplySlow(const Decimal& a, const Decimal& b, Decimal& out) {
  const bool neg = a.negative_ != b.negative_;
  int scale = a.scale_ + b.scale_;
  if ((a.coef() >> 32) == 0 && (b.coef() >> 32) == 0) {
    // Two 32-bit coefficients: a zero keeps its scale.
    u64 p = static_cast<u64>(a.coef()) * static_cast<u64>(b.coef());
    if (scale > kMaxScale) {
      if (scale > kMaxScale + 19) {
        out = Decimal();
        return DecimalStatus::Ok;
      }
      const u64 pow = kPow10u64[scale - kMaxScale];
      const u64 q = p / pow, r = p % pow, half = pow / 2;
      p = q + ((r > half || (r == half && (q & 1))) ? 1 : 0);
      scale = kMaxScale;
    }
    out = Decimal(p, scale, neg);
    return DecimalStatus::Ok;
  }
  if (a.coef() == 0 || b.coef() == 0) {
    out = Decimal();
    return DecimalStatus::Ok;
  }
  u128 coef;
  int outScale;
  const DecimalStatus st = Reduce(MulWide(a.coef(), b.coef()), scale, coef, outScale);
  if (st != DecimalStatus::Ok) return st;
  out = Decimal(coef, outScale, neg);
  return DecimalStatus::Ok;
}

namespace {

// n / d and n % d for a divisor of one or two words; a one-word divisor
// takes the machine's 128-by-64 division.
struct Divisor {
  u128 value;
  bool narrow;
  explicit Divisor(u128 v) : value(v), narrow((v >> 64) == 0) {}
  u128 DivMod(u128 n, u128& rem) const {
    if (narrow) {
      const u64 d = static_cast<u64>(value);
      const u64 hi = static_cast<u64>(n >> 64);
      const u64 qhi = hi < d ? 0 : hi / d;
      u64 r;
      const u64 qlo = Div128By64(hi < d ? hi : hi % d, static_cast<u64>(n), d, r);
      rem = r;
      return (u128(qhi) << 64) | qlo;
    }
    const u128 q = n / value;
    rem = n - q * value;
    return q;
  }
};

}  // namespace

DecimalStatus Decimal::Divide(const Decimal& a, const Decimal& b, Decimal& out) {
  if (b.coef() == 0) return DecimalStatus::DivideByZero;
  const bool neg = a.negative_ != b.negative_;
  const Divisor divisor(b.coef());
  int scale = a.scale_ - b.scale_;
  u128 r;
  u128 q = divisor.DivMod(a.coef(), r);
  // More quotient digits while the remainder is not zero and they fit; a
  // quotient exact at the natural scale keeps it (10.00 / 2 = 5.00).
  bool inexact = false;
  for (;;) {
    if (r == 0) {
      if (scale >= 0) break;
      const int p = std::min(9, -scale);
      if (q > kT.limit[p]) return DecimalStatus::Overflow;
      q *= kT.pow10[p];
      scale += p;
      continue;
    }
    inexact = true;
    int p = 0;
    if (scale < kMaxScale) {
      p = std::min(9, kMaxScale - scale);
      while (p > 0 && q > kT.limit[p]) --p;
    }
    if (scale < 0 && p < std::min(9, -scale)) return DecimalStatus::Overflow;
    if (p == 0) {
      const u128 twice = r << 1;
      if (twice > divisor.value || (twice == divisor.value && (q & 1))) {
        ++q;
        if (q > kMax) {
          if (scale == 0) return DecimalStatus::Overflow;
          q = kMaxDiv10 + 1;
          --scale;
        }
      }
      break;
    }
    const u128 more = divisor.DivMod(r * kT.pow10[p], r);
    q = q * kT.pow10[p] + more;
    scale += p;
    if (q > kMax) {
      // One digit too many: drop it, rounding with what is left as sticky.
      // At a scale of 0 or below there is no digit left to drop.
      if (scale <= 0) return DecimalStatus::Overflow;
      const unsigned digit = LastDigit(q);
      q /= 10;
      --scale;
      if (digit > 5 || (digit == 5 && (r != 0 || (q & 1)))) ++q;
      break;
    }
  }
  if (inexact) {
    while (scale > 0 && LastDigit(q) == 0) {
      q /= 10;
      --scale;
    }
  }
  out = Decimal(q, scale, neg);
  return DecimalStatus::Ok;
}

// ---------------------------------------------------------------- floats

namespace {

constexpr double kDoublePowers10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23,
                                      1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35,
                                      1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47,
                                      1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59,
                                      1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69, 1e70, 1e71,
                                      1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79, 1e80};

// Binary value -> a `digits`-digit integer with a power of ten, converted in
// double arithmetic as the amounts' reference results require, then
// trailing zeros removed while the scale allows.
DecimalStatus FromBinary(double input, int biasedExponent, int bias, int digits, Decimal& out) {
  out = Decimal();
  const int exp = biasedExponent - bias;
  if (exp < -94) return DecimalStatus::Ok;
  if (exp > 96) return DecimalStatus::Overflow;
  const bool neg = std::signbit(input);
  double dbl = std::fabs(input);
  const double top = kDoublePowers10[digits], bottom = kDoublePowers10[digits - 1];
  int power = (digits - 1) - ((exp * 19728) >> 16);
  if (power >= 0) {
    if (power > Decimal::kMaxScale) power = Decimal::kMaxScale;
    dbl *= kDoublePowers10[power];
  } else if (power != -1 || dbl >= top) {
    dbl /= kDoublePowers10[-power];
  } else {
    power = 0;
  }
  if (dbl < bottom && power < Decimal::kMaxScale) {
    dbl *= 10;
    ++power;
  }
  const u64 mant = static_cast<u64>(std::nearbyint(dbl));
  if (mant == 0) return DecimalStatus::Ok;
  u128 coef;
  int scale = 0;
  if (power < 0) {
    coef = u128(mant) * kT.pow10[-power];
    if (coef > kMax) return DecimalStatus::Overflow;
  } else {
    u64 m = mant;
    int lmax = std::min(power, digits - 1);
    for (int step : {8, 4, 2, 1}) {
      if (lmax >= step && m % kPow10u64[step] == 0) {
        m /= kPow10u64[step];
        power -= step;
        lmax -= step;
      }
    }
    coef = m;
    scale = power;
  }
  Decimal::FromParts(coef, scale, neg, out);
  return DecimalStatus::Ok;
}

}  // namespace

DecimalStatus Decimal::FromFloat(float value, Decimal& out) {
  const int biased = static_cast<int>((std::bit_cast<std::uint32_t>(value) >> 23) & 0xFF);
  return FromBinary(static_cast<double>(value), biased, 126, 7, out);
}

DecimalStatus Decimal::FromDouble(double value, Decimal& out) {
  const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7FF);
  return FromBinary(value, biased, 1022, 15, out);
}

namespace {

// Small integers convert exactly; anything else goes through the text, which
// from_chars rounds to the nearest value.
template <class Binary, int kMantissaBits>
Binary ToBinary(const Decimal& d, unsigned __int128 coefficient, int scale, bool negative) {
  Binary b = 0;
  if (scale == 0 && (coefficient >> kMantissaBits) == 0) {
    b = static_cast<Binary>(static_cast<std::uint64_t>(coefficient));
  } else {
    const std::string text = d.Abs().ToString();
    std::from_chars(text.data(), text.data() + text.size(), b);
  }
  return negative ? -b : b;
}

}  // namespace

double Decimal::ToDouble() const { return ToBinary<double, 53>(*this, coef(), scale_, negative_); }

float Decimal::ToFloat() const { return ToBinary<float, 24>(*this, coef(), scale_, negative_); }

// ---------------------------------------------------------------- rounding

Decimal Decimal::Round(int decimals, bool awayFromZero) const {
  decimals = std::clamp(decimals, 0, kMaxScale);
  if (scale_ <= decimals) return *this;
  const u128 pow = kT.pow10[scale_ - decimals];
  u128 q = coef() / pow;
  const u128 r = coef() - q * pow, half = pow / 2;
  if (r > half || (r == half && (awayFromZero || (q & 1)))) ++q;
  return Decimal(q, decimals, negative_);
}

Decimal Decimal::Truncate() const {
  if (scale_ == 0) return *this;
  return Decimal(coef() / kT.pow10[scale_], 0, negative_);
}

Decimal Decimal::Floor() const {
  if (scale_ == 0) return *this;
  const u128 pow = kT.pow10[scale_];
  u128 q = coef() / pow;
  if (negative_ && q * pow != coef()) ++q;
  return Decimal(q, 0, negative_);
}

Decimal Decimal::Ceiling() const {
  if (scale_ == 0) return *this;
  const u128 pow = kT.pow10[scale_];
  u128 q = coef() / pow;
  if (!negative_ && q * pow != coef()) ++q;
  return Decimal(q, 0, negative_);
}

bool Decimal::ToInt64(std::int64_t& out) const {
  out = 0;
  const u128 whole = scale_ == 0 ? coef() : coef() / kT.pow10[scale_];
  if (negative_) {
    if (whole > (u128(1) << 63)) return false;
    out = static_cast<std::int64_t>(u64(0) - static_cast<u64>(whole));
  } else {
    if (whole > u128(INT64_MAX)) return false;
    out = static_cast<std::int64_t>(whole);
  }
  return true;
}

}  // namespace runtime
