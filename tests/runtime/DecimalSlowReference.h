/*
 * Computes decimal sums, products, quotients and comparisons on 128-bit coefficients, each paired
 * with a decimal scale and a sign. Sums and products that outgrow 96 bits continue in U256, and
 * Reduce brings them back by dropping low digits, rounding half to even and lowering the scale to
 * match. Division instead develops its quotient a few digits at a time. Wide reductions and narrow
 * sums that round also update one shared set of counters, so a caller resets Count() before a run
 * and reads it afterwards.
 */
#pragma once
// The decimal's arithmetic as it was before the rounding path was rebuilt:
// wide values divided by ten one machine word at a time. Slow on purpose and
// kept only to check that the fast forms give the very same results (status,
// coefficient, scale and sign bit). Shared by the differential test and the
// arithmetic fuzz target.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "runtime/Decimal.h"

namespace decimal_reference {

using runtime::Decimal;
using runtime::DecimalStatus;
using u128 = unsigned __int128;
using u64 = std::uint64_t;

// Failures carry zero in the other fields, so two failed results are equal exactly when their
// statuses are.
struct Result {
  DecimalStatus status = DecimalStatus::Ok;
  u128 coef = 0;
  int scale = 0;
  bool negative = false;
  friend bool operator==(const Result&, const Result&) = default;
};

// How often a dropped part was exactly one half (the even neighbour won) or
// one half and more; the tests read these to show that ties were reached.
struct Counters {
  long ties = 0;
  long rounded = 0;
};
// One instance serves the whole program, and its increments are not synchronised between threads.
inline Counters& Count() {
  static Counters c;
  return c;
}

inline constexpr u128 kMax = Decimal::kMaxCoefficient;
inline constexpr u128 kMaxDiv10 = kMax / 10;
inline constexpr int kMaxScale = Decimal::kMaxScale;

// Exact up to n = 38; beyond that the product wraps without notice.
inline u128 Pow10(int n) {
  u128 v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}
// The largest coefficient that can take n more digits without passing kMax. Limit(28) is 7, since
// 7 * 10^28 fits and 8 * 10^28 does not.
inline u128 Limit(int n) { return kMax / Pow10(n); }

inline unsigned LastDigit(u128 v) { return static_cast<unsigned>(v % 10); }

// A 256-bit unsigned value with its least significant word in w[0].
struct U256 {
  u64 w[4] = {0, 0, 0, 0};

  static U256 From(u128 v) {
    U256 r;
    r.w[0] = static_cast<u64>(v);
    r.w[1] = static_cast<u64>(v >> 64);
    return r;
  }
  static U256 Mul(u128 a, u128 b) {
    const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
    const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
    const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
    U256 r;
    r.w[0] = static_cast<u64>(p00);
    // Three terms below 2^64 cannot overflow 128 bits, so the carry survives in the upper half and
    // moves into hi.
    const u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    r.w[1] = static_cast<u64>(mid);
    const u128 hi = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<u64>(p11);
    r.w[2] = static_cast<u64>(hi);
    r.w[3] = static_cast<u64>(hi >> 64) + static_cast<u64>(p11 >> 64);
    return r;
  }
  // A carry out of the top word is dropped. Aligned coefficients stay below 2^190, so none arises
  // here.
  void Add(const U256& b) {
    u64 carry = 0;
    for (int i = 0; i < 4; ++i) {
      const u128 s = u128(w[i]) + b.w[i] + carry;
      w[i] = static_cast<u64>(s);
      carry = static_cast<u64>(s >> 64);
    }
  }
  // Needs *this >= b, or the result wraps; AddSigned orders the operands first.
  void Sub(const U256& b) {
    u64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
      const u64 bi = b.w[i] + borrow;
      // If b.w[i] is all ones and a borrow arrives, bi wraps to 0. The first test catches that and
      // keeps the borrow going.
      const u64 nb = (bi < borrow) || (w[i] < bi) ? 1 : 0;
      w[i] -= bi;
      borrow = nb;
    }
  }
  static int Cmp(const U256& a, const U256& b) {
    for (int i = 3; i >= 0; --i) {
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
  }
  // True for values below 2^96: the two top words and the upper half of w[1] must be clear.
  bool FitsMax() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
  u128 Low128() const { return (u128(w[1]) << 64) | w[0]; }
  int BitLength() const {
    for (int i = 3; i >= 0; --i) {
      if (w[i]) return i * 64 + 64 - std::countl_zero(w[i]);
    }
    return 0;
  }
  // Divides in place from the top word down and returns the remainder. As r stays below d, each
  // partial quotient fits one word. d must not be zero.
  u64 DivSmall(u64 d) {
    u128 r = 0;
    for (int i = 3; i >= 0; --i) {
      const u128 n = (r << 64) | w[i];
      w[i] = static_cast<u64>(n / d);
      r = n % d;
    }
    return static_cast<u64>(r);
  }
};

// sticky means something nonzero was dropped below digit, so a 5 with sticky set is more than one
// half, not a tie.
inline void Note(unsigned digit, bool sticky) {
  if (digit == 5 && !sticky) ++Count().ties;
  if (digit >= 5) ++Count().rounded;
}

// Drops k low digits from v, at least enough to bring the scale down to kMaxScale and the value
// within 96 bits, then rounds once. The outputs are written only when the status is Ok.
inline DecimalStatus Reduce(U256 v, int scale, u128& coef, int& outScale) {
  int k = scale > kMaxScale ? scale - kMaxScale : 0;
  const int bits = v.BitLength();
  // 77/256 is slightly below log10(2), so this estimate never drops too many digits. For 190 bits
  // it gives 27, and the loop further down removes what is still in excess.
  if (bits > 96) k = std::max(k, ((bits - 97) * 77) >> 8);
  if (k == 0) {
    if (v.FitsMax()) {
      coef = v.Low128();
      outScale = scale;
      return DecimalStatus::Ok;
    }
    k = 1;
  }
  bool sticky = false;
  // All but the last dropped digit matter only as zero or nonzero, so they go in chunks. 10^19 is
  // the largest power of ten that fits a 64-bit divisor.
  int left = k - 1;
  while (left > 0) {
    const int step = std::min(left, 19);
    if (v.DivSmall(static_cast<u64>(Pow10(step))) != 0) sticky = true;
    left -= step;
  }
  unsigned digit = static_cast<unsigned>(v.DivSmall(10));
  while (!v.FitsMax()) {
    // The old digit moves below the new one, so it has to join sticky before being replaced.
    if (digit != 0) sticky = true;
    digit = static_cast<unsigned>(v.DivSmall(10));
    ++k;
  }
  // Dropping more digits than there are decimals would cut into the integer part.
  if (k > scale) return DecimalStatus::Overflow;
  Note(digit, sticky);
  u128 q = v.Low128();
  if (digit > 5 || (digit == 5 && (sticky || (q & 1)))) {
    ++q;
    if (q > kMax) {
      if (k + 1 > scale) return DecimalStatus::Overflow;
      q = kMaxDiv10 + 1;
      ++k;
    }
  }
  coef = q;
  outScale = scale - k;
  return DecimalStatus::Ok;
}

inline Result Make(u128 coef, int scale, bool negative) { return Result{DecimalStatus::Ok, coef, scale, negative}; }
inline Result Fail(DecimalStatus st) { return Result{st, 0, 0, false}; }

// Subtraction is addition with b's sign flipped. The operand with the smaller scale is multiplied
// up to the larger one, in 128 bits if the result stays within kMax and otherwise in U256.
inline Result AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
  const bool aNeg = a.IsNegative();
  const bool bNeg = b.IsNegative() != negateB;
  const bool sameSign = aNeg == bNeg;
  int scale = a.Scale();
  u128 x = a.Coefficient(), y = b.Coefficient();
  bool wide = false;
  U256 wx, wy;
  if (a.Scale() < b.Scale()) {
    const int d = b.Scale() - a.Scale();
    scale = b.Scale();
    if (x <= Limit(d)) {
      x *= Pow10(d);
    } else {
      wide = true;
      wx = U256::Mul(x, Pow10(d));
      wy = U256::From(y);
    }
  } else if (b.Scale() < a.Scale()) {
    const int d = a.Scale() - b.Scale();
    if (y <= Limit(d)) {
      y *= Pow10(d);
    } else {
      wide = true;
      wx = U256::From(x);
      wy = U256::Mul(y, Pow10(d));
    }
  }
  if (!wide) {
    u128 r;
    bool neg = aNeg;
    if (sameSign) {
      r = x + y;
      // Two coefficients sum to less than 2^97, so dropping one digit is enough and the rounding
      // step cannot pass kMax again.
      if (r > kMax) {
        if (scale == 0) return Fail(DecimalStatus::Overflow);
        const unsigned digit = LastDigit(r);
        r /= 10;
        --scale;
        Note(digit, false);
        if (digit > 5 || (digit == 5 && (r & 1))) ++r;
      }
    } else if (x >= y) {
      // Equal magnitudes come here and keep a's sign, so -1.5 + 1.5 gives a negative zero.
      r = x - y;
    } else {
      r = y - x;
      neg = bNeg;
    }
    return Make(r, scale, neg);
  }
  bool neg = aNeg;
  if (sameSign) {
    wx.Add(wy);
  } else if (U256::Cmp(wx, wy) >= 0) {
    wx.Sub(wy);
  } else {
    wy.Sub(wx);
    wx = wy;
    neg = bNeg;
  }
  u128 coef;
  int outScale;
  const DecimalStatus st = Reduce(wx, scale, coef, outScale);
  if (st != DecimalStatus::Ok) return Fail(st);
  return Make(coef, outScale, neg);
}

inline Result Add(const Decimal& a, const Decimal& b) { return AddSigned(a, b, false); }
inline Result Subtract(const Decimal& a, const Decimal& b) { return AddSigned(a, b, true); }

inline Result Multiply(const Decimal& a, const Decimal& b) {
  const bool neg = a.IsNegative() != b.IsNegative();
  int scale = a.Scale() + b.Scale();
  const u128 x = a.Coefficient(), y = b.Coefficient();
  if ((x >> 32) == 0 && (y >> 32) == 0) {
    u64 p = static_cast<u64>(x) * static_cast<u64>(y);
    if (scale > kMaxScale) {
      // The product is below 2^64, about 1.8e19, and at least 20 digits must go. What remains is
      // under one half, so zero is the rounded answer, and 10^20 would not fit pow.
      if (scale > kMaxScale + 19) return Make(0, 0, false);
      const u64 pow = static_cast<u64>(Pow10(scale - kMaxScale));
      const u64 q = p / pow, r = p % pow, half = pow / 2;
      // With 5 at scale 29, q = 0 and r equals half, so the even 0 stays; with 15, q = 1 is odd
      // and becomes 2.
      p = q + ((r > half || (r == half && (q & 1))) ? 1 : 0);
      scale = kMaxScale;
    }
    return Make(p, scale, neg);
  }
  // A zero loses its scale and sign here, unlike in the 32-bit branch, where 0.00 * 5 stays 0.00.
  if (x == 0 || y == 0) return Make(0, 0, false);
  U256 prod;
  if ((x >> 64) == 0 && (y >> 64) == 0) {
    const u128 p = u128(static_cast<u64>(x)) * static_cast<u64>(y);
    if (p <= kMax && scale <= kMaxScale) return Make(p, scale, neg);
    prod = U256::From(p);
  } else {
    prod = U256::Mul(x, y);
  }
  u128 coef;
  int outScale;
  const DecimalStatus st = Reduce(prod, scale, coef, outScale);
  if (st != DecimalStatus::Ok) return Fail(st);
  return Make(coef, outScale, neg);
}

// Long division in base ten: q holds the digits so far and r the remainder. Each round appends up
// to 9 digits until r is zero or q or the scale is full. For 10 / 4, q = 2 and r = 2; one round
// gives q = 2500000000 at scale 9, and stripping zeros leaves 2.5.
inline Result Divide(const Decimal& a, const Decimal& b) {
  const u128 divisor = b.Coefficient();
  if (divisor == 0) return Fail(DecimalStatus::DivideByZero);
  const bool neg = a.IsNegative() != b.IsNegative();
  int scale = a.Scale() - b.Scale();
  u128 q = a.Coefficient() / divisor, r = a.Coefficient() % divisor;
  bool inexact = false;
  for (;;) {
    if (r == 0) {
      // An exact quotient at a negative scale still needs zeros appended: 4 / 0.04 starts as 1 at
      // scale -2 and becomes 100.
      if (scale >= 0) break;
      const int p = std::min(9, -scale);
      if (q > Limit(p)) return Fail(DecimalStatus::Overflow);
      q *= Pow10(p);
      scale += p;
      continue;
    }
    inexact = true;
    int p = 0;
    if (scale < kMaxScale) {
      p = std::min(9, kMaxScale - scale);
      while (p > 0 && q > Limit(p)) --p;
    }
    // q has no room for the digits needed to bring the scale up to zero.
    if (scale < 0 && p < std::min(9, -scale)) return Fail(DecimalStatus::Overflow);
    if (p == 0) {
      const u128 twice = r << 1;
      if (twice > divisor || (twice == divisor && (q & 1))) {
        ++q;
        if (q > kMax) {
          if (scale == 0) return Fail(DecimalStatus::Overflow);
          q = kMaxDiv10 + 1;
          --scale;
        }
      }
      break;
    }
    const u128 n = r * Pow10(p);
    const u128 more = n / divisor;
    r = n % divisor;
    q = q * Pow10(p) + more;
    scale += p;
    // The limit test covered q * 10^p alone, so adding the new digits can still pass kMax. The
    // last digit is then rounded off, with r as the sticky part.
    if (q > kMax) {
      if (scale == 0) return Fail(DecimalStatus::Overflow);
      const unsigned digit = LastDigit(q);
      q /= 10;
      --scale;
      if (digit > 5 || (digit == 5 && (r != 0 || (q & 1)))) ++q;
      break;
    }
  }
  // Only a division that left a remainder sheds its zeros, so 10.00 / 2 keeps its scale and gives
  // 5.00.
  if (inexact) {
    while (scale > 0 && LastDigit(q) == 0) {
      q /= 10;
      --scale;
    }
  }
  return Make(q, scale, neg);
}

inline int Compare(const Decimal& a, const Decimal& b) {
  if (a.IsNegative() != b.IsNegative()) {
    if (a.Coefficient() == 0 && b.Coefficient() == 0) return 0;
    return a.IsNegative() ? -1 : 1;
  }
  const bool aUp = a.Scale() <= b.Scale();
  const Decimal& up = aUp ? a : b;
  const Decimal& keep = aUp ? b : a;
  const int d = keep.Scale() - up.Scale();
  // Stands when scaling up would pass kMax, because the result then exceeds any coefficient it
  // could be compared with.
  int c = 1;
  if (up.Coefficient() <= Limit(d)) {
    const u128 x = up.Coefficient() * Pow10(d), y = keep.Coefficient();
    c = (x > y) - (x < y);
  }
  // c compares up with keep, so it is turned around when b was the one scaled. For two negatives
  // the larger magnitude is the smaller value.
  const int mag = aUp ? c : -c;
  return a.IsNegative() ? -mag : mag;
}

}  // namespace decimal_reference
