/*
 * Does signed arithmetic of any length on a sign flag and a magnitude held as base-10^9 limbs,
 * lowest first. Text comes in through TryParse or FromDigits, nine digits to a limb, and leaves
 * through ToString. The operators settle the sign, give bare magnitudes to the Magnitude helpers
 * and pass the outcome to Make, which restores the canonical form: no zero limb on top and no
 * negative zero. The zero test, the comparisons and the digit count all rely on that form.
 */
#include "runtime/BigInteger.h"

#include <algorithm>
#include <charconv>

namespace runtime {
namespace {

inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

BigInteger::BigInteger(std::int64_t value) {
  negative_ = value < 0;
  // Negating in unsigned arithmetic also covers the lowest int64, whose magnitude has no signed
  // form: it becomes 9223372036854775808, stored as {854775808, 223372036, 9}. Zero leaves the
  // limbs empty.
  std::uint64_t mag = negative_ ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  while (mag != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(mag % kBase));
    mag /= kBase;
  }
}

void BigInteger::Trim(Limbs& limbs) {
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

BigInteger BigInteger::Make(Limbs limbs, bool negative) {
  Trim(limbs);
  BigInteger r;
  // Must follow Trim, since a vector of zero limbs would pass for non-empty. Dropping the sign of
  // zero matters because the defaulted == compares the flag as well as the limbs.
  r.negative_ = negative && !limbs.empty();
  r.limbs_ = std::move(limbs);
  return r;
}

bool BigInteger::FromDigits(std::string_view digits, bool negative, BigInteger& out) {
  out = BigInteger();
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  Limbs limbs;
  limbs.reserve(digits.size() / 9 + 1);
  std::size_t end = digits.size();
  while (end > 0) {
    // Chunks are cut from the right so that only the top limb can be short: "1234567890123" gives
    // 567890123, then 1234. Leading zeros may yield zero limbs on top, which Make trims.
    const std::size_t start = end >= 9 ? end - 9 : 0;
    std::uint32_t v = 0;
    for (std::size_t i = start; i < end; ++i) v = v * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    limbs.push_back(v);
    end = start;
  }
  out = Make(std::move(limbs), negative);
  return true;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& out) {
  out = BigInteger();
  std::size_t i = 0, n = text.size();
  while (i < n && IsWhite(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
  // Blanks and then NUL characters may follow the digits, in that order only; a blank after a NUL
  // fails the length check.
  const std::size_t stop = i;
  while (i < n && IsWhite(text[i])) ++i;
  while (i < n && text[i] == '\0') ++i;
  if (i != n) return false;
  // A blank text or a lone sign arrives here as an empty slice, which FromDigits refuses.
  return FromDigits(text.substr(start, stop - start), negative, out);
}

std::string BigInteger::ToString() const {
  if (limbs_.empty()) return "0";
  std::string out;
  out.reserve(limbs_.size() * 9 + 1);
  if (negative_) out.push_back('-');
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, limbs_.back());
  out.append(buf, r.ptr);
  for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
    r = std::to_chars(buf, buf + sizeof buf, limbs_[i]);
    // Limbs below the top one need their leading zeros back: {5, 1} prints as 1000000005, the 5
    // getting eight zeros.
    out.append(9 - static_cast<std::size_t>(r.ptr - buf), '0');
    out.append(buf, r.ptr);
  }
  return out;
}

std::size_t BigInteger::DigitCount() const {
  if (limbs_.empty()) return 1;
  std::size_t top = 0;
  // The top limb is never zero, so it counts at least one digit and each lower limb counts nine:
  // {5, 1} has 10.
  for (std::uint32_t v = limbs_.back(); v != 0; v /= 10) ++top;
  return (limbs_.size() - 1) * 9 + top;
}

BigInteger BigInteger::Negate() const { return Make(limbs_, !negative_); }
BigInteger BigInteger::Abs() const { return Make(limbs_, false); }

int BigInteger::CompareMagnitude(const Limbs& a, const Limbs& b) {
  // More limbs means a larger magnitude only because the top limbs are non-zero; untrimmed input
  // would compare wrongly.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
  const int m = CompareMagnitude(a.limbs_, b.limbs_);
  // Between two negatives the larger magnitude is the smaller number: for -5 and -3, m is 1 and
  // the answer -1.
  return a.negative_ ? -m : m;
}

BigInteger::Limbs BigInteger::AddMagnitude(const Limbs& a, const Limbs& b) {
  const Limbs& big = a.size() >= b.size() ? a : b;
  const Limbs& small = a.size() >= b.size() ? b : a;
  Limbs r(big.size() + 1, 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < big.size(); ++i) {
    // The sum is at most 1999999999, so it fits 32 bits and one subtraction of the base normalizes
    // it.
    std::uint32_t s = big[i] + carry + (i < small.size() ? small[i] : 0);
    carry = s >= kBase ? 1 : 0;
    if (carry) s -= kBase;
    r[i] = s;
  }
  r[big.size()] = carry;
  Trim(r);
  return r;
}

BigInteger::Limbs BigInteger::SubMagnitude(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Needs a >= b, or the last borrow would be lost. {0, 1} minus {1} borrows in the low limb and
    // leaves 999999999, with the emptied top limb trimmed.
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
    borrow = d < 0 ? 1 : 0;
    if (borrow) d += kBase;
    r[i] = static_cast<std::uint32_t>(d);
  }
  Trim(r);
  return r;
}

BigInteger::Limbs BigInteger::MulMagnitude(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<std::uint64_t> acc(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // With all three inputs below the base, this peaks at 10^18 - 1, well within 64 bits, and
      // the new carry is again below the base.
      const std::uint64_t cur = acc[i + j] + static_cast<std::uint64_t>(a[i]) * b[j] + carry;
      acc[i + j] = cur % kBase;
      carry = cur / kBase;
    }
    std::size_t k = i + b.size();
    // Earlier rows ended one slot lower, so acc[k] is still zero and takes the carry in one pass.
    while (carry != 0) {
      const std::uint64_t cur = acc[k] + carry;
      acc[k] = cur % kBase;
      carry = cur / kBase;
      ++k;
    }
  }
  Limbs r(acc.size());
  for (std::size_t i = 0; i < acc.size(); ++i) r[i] = static_cast<std::uint32_t>(acc[i]);
  Trim(r);
  return r;
}

// Long division of magnitudes (b not zero), one base-10^9 digit of the
// quotient at a time, estimated from the leading digits after scaling both
// so that the divisor's leading digit is at least half the base.
void BigInteger::DivMagnitude(const Limbs& a, const Limbs& b, Limbs& q, Limbs& r) {
  q.clear();
  r.clear();
  // Besides being a shortcut, this guarantees a.size() >= b.size() for the size subtraction
  // further down.
  if (CompareMagnitude(a, b) < 0) {
    r = a;
    return;
  }
  if (b.size() == 1) {
    const std::uint64_t d = b[0];
    q.assign(a.size(), 0);
    std::uint64_t rem = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
      const std::uint64_t cur = rem * kBase + a[i];
      q[i] = static_cast<std::uint32_t>(cur / d);
      rem = cur % d;
    }
    Trim(q);
    if (rem) r.push_back(static_cast<std::uint32_t>(rem));
    return;
  }
  // A top limb of 1 gives factor 500000000; one already at half the base or more gives 1. Because
  // of the + 1, the scaled divisor still fits n limbs, so scale may drop its last carry there,
  // while the dividend gets an extra limb for its own.
  const std::uint64_t factor = kBase / (static_cast<std::uint64_t>(b.back()) + 1);
  auto scale = [factor](const Limbs& x, std::size_t size) {
    Limbs out(size, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::uint64_t cur = x[i] * factor + carry;
      out[i] = static_cast<std::uint32_t>(cur % kBase);
      carry = cur / kBase;
    }
    if (x.size() < size) out[x.size()] = static_cast<std::uint32_t>(carry);
    return out;
  };
  const std::size_t n = b.size(), m = a.size() - b.size();
  Limbs u = scale(a, a.size() + 1);
  const Limbs v = scale(b, n);
  q.assign(m + 1, 0);
  const std::uint64_t vTop = v[n - 1], vNext = v[n - 2];
  for (std::size_t j = m + 1; j-- > 0;) {
    const std::uint64_t num = static_cast<std::uint64_t>(u[j + n]) * kBase + u[j + n - 1];
    std::uint64_t qhat = num / vTop, rhat = num % vTop;
    // The divisor's second limb corrects the estimate until it is exact or one too large. Once
    // rhat reaches the base the test can no longer hold, and stopping there also keeps rhat *
    // kBase within 64 bits.
    while (qhat >= kBase || qhat * vNext > rhat * kBase + u[j + n - 2]) {
      --qhat;
      rhat += vTop;
      if (rhat >= kBase) break;
    }
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * v[i] + carry;
      carry = p / kBase;
      std::int64_t d = static_cast<std::int64_t>(u[i + j]) - static_cast<std::int64_t>(p % kBase) - borrow;
      borrow = d < 0 ? 1 : 0;
      if (borrow) d += kBase;
      u[i + j] = static_cast<std::uint32_t>(d);
    }
    std::int64_t top = static_cast<std::int64_t>(u[j + n]) - static_cast<std::int64_t>(carry) - borrow;
    if (top < 0) {
      // The estimate was one too large: add the divisor back.
      --qhat;
      std::uint32_t c = 0;
      for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t s = u[i + j] + v[i] + c;
        c = s >= kBase ? 1 : 0;
        if (c) s -= kBase;
        u[i + j] = s;
      }
      // The subtraction left top at -1 and adding the divisor back carries 1, so the sum is
      // exactly the base and reduces to 0.
      top += kBase + c;
      top %= kBase;
    }
    u[j + n] = static_cast<std::uint32_t>(top);
    q[j] = static_cast<std::uint32_t>(qhat);
  }
  Trim(q);
  // The remainder is the low part of u, scaled back.
  u.resize(n);
  std::uint64_t rem = 0;
  r.assign(n, 0);
  // Both operands were multiplied by factor, so this division from the top limb down comes out
  // even.
  for (std::size_t i = n; i-- > 0;) {
    const std::uint64_t cur = rem * kBase + u[i];
    r[i] = static_cast<std::uint32_t>(cur / factor);
    rem = cur % factor;
  }
  Trim(r);
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
  if (a.negative_ == b.negative_) return BigInteger::Make(BigInteger::AddMagnitude(a.limbs_, b.limbs_), a.negative_);
  // With unlike signs the smaller magnitude is taken from the larger, as SubMagnitude requires,
  // and the larger one's sign wins: 3 + -5 becomes 5 - 3, negated.
  const int m = BigInteger::CompareMagnitude(a.limbs_, b.limbs_);
  if (m == 0) return BigInteger();
  if (m > 0) return BigInteger::Make(BigInteger::SubMagnitude(a.limbs_, b.limbs_), a.negative_);
  return BigInteger::Make(BigInteger::SubMagnitude(b.limbs_, a.limbs_), b.negative_);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + b.Negate(); }

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
  return BigInteger::Make(BigInteger::MulMagnitude(a.limbs_, b.limbs_), a.negative_ != b.negative_);
}

bool BigInteger::DivRem(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder) {
  // Both results are cleared before a and b are read, so they must be separate objects from the
  // operands. For -7 and 2 the results are -3 and -1.
  quotient = BigInteger();
  remainder = BigInteger();
  if (b.IsZero()) return false;
  Limbs q, r;
  DivMagnitude(a.limbs_, b.limbs_, q, r);
  quotient = Make(std::move(q), a.negative_ != b.negative_);
  remainder = Make(std::move(r), a.negative_);
  return true;
}

BigInteger BigInteger::ShiftDecimal(std::size_t n) const {
  if (limbs_.empty() || n == 0) return *this;
  static constexpr std::uint32_t kPow[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  // Whole groups of nine zeros become zero limbs at the low end and only the rest multiplies: 12
  // shifted by 10 gives one zero limb, then 12 * 10, so {0, 120}.
  const std::size_t whole = n / 9, part = n % 9;
  Limbs out(whole, 0);
  out.reserve(whole + limbs_.size() + 1);
  std::uint64_t carry = 0;
  for (std::uint32_t limb : limbs_) {
    const std::uint64_t cur = static_cast<std::uint64_t>(limb) * kPow[part] + carry;
    out.push_back(static_cast<std::uint32_t>(cur % kBase));
    carry = cur / kBase;
  }
  if (carry) out.push_back(static_cast<std::uint32_t>(carry));
  return Make(std::move(out), negative_);
}

}  // namespace runtime
