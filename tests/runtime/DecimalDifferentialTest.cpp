// The fast arithmetic against the slow reference it replaced, over many
// operands shaped to reach the rounding path: totals near 96 bits plus values
// with more decimals, products beyond 96 bits or past scale 28, and dropped
// parts that are exactly one half. Every result must match bit for bit.
#include <gtest/gtest.h>

#include <string>

#include "DecimalSlowReference.h"
#include "runtime/Decimal.h"
#include "runtime/Random.h"

namespace {

using runtime::Decimal;
using runtime::DecimalStatus;
namespace ref = decimal_reference;
using u128 = unsigned __int128;

std::string Hex(u128 v) {
  std::string s;
  do {
    s.insert(s.begin(), "0123456789abcdef"[static_cast<unsigned>(v & 15)]);
    v >>= 4;
  } while (v);
  return s;
}

std::string Show(const Decimal& d) {
  return (d.IsNegative() ? "-" : "+") + Hex(d.Coefficient()) + "e-" + std::to_string(d.Scale());
}

std::string Show(const ref::Result& r) {
  if (r.status != DecimalStatus::Ok) return runtime::DecimalStatusText(r.status);
  return (r.negative ? "-" : "+") + Hex(r.coef) + "e-" + std::to_string(r.scale);
}

// A result left untouched on failure shows as this sentinel.
const Decimal kSentinel = Decimal(-12345);

ref::Result Got(DecimalStatus st, const Decimal& out) {
  if (st != DecimalStatus::Ok) {
    EXPECT_TRUE(out.SameRepresentation(kSentinel) && out.IsNegative()) << "result written on failure";
    return ref::Result{st, 0, 0, false};
  }
  return ref::Result{st, out.Coefficient(), out.Scale(), out.IsNegative()};
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  Decimal Next() {
    Decimal d;
    Decimal::FromParts(Coefficient(), Scale(), rng_.Range(0, 4) == 0, d);
    return d;
  }

 private:
  u128 Digits(int n) {
    // Runs of 0, 5 and 9 make carries, halves and near-maxima common.
    const int style = rng_.Range(0, 4);
    u128 v = 0;
    for (int i = 0; i < n; ++i) {
      int digit = rng_.Range(0, 10);
      if (style == 1) digit = "059"[rng_.Range(0, 3)] - '0';
      if (style == 2 && rng_.Range(0, 3) != 0) digit = 0;
      if (style == 3 && rng_.Range(0, 3) != 0) digit = 9;
      v = v * 10 + static_cast<unsigned>(digit);
    }
    return v;
  }

  u128 Coefficient() {
    const u128 max = Decimal::kMaxCoefficient;
    switch (rng_.Range(0, 8)) {
      case 0: {
        const u128 special[] = {0,           1,       5,      max,        max - 1,      max / 10,
                                max / 10 + 1, max / 2, max / 2 + 1, ~u128(0) >> 64, u128(1) << 64, u128(1) << 95};
        return special[rng_.Range(0, 12)];
      }
      case 1: {  // ...d5000: one half of a power of ten below the last digit kept
        const int zeros = rng_.Range(0, 28);
        const u128 tail = 5 * ref::Pow10(zeros);
        const u128 room = max / (10 * ref::Pow10(zeros));
        return Digits(rng_.Range(0, 29 - zeros)) % (room + 1) * 10 * ref::Pow10(zeros) + tail;
      }
      case 2:  // a power of ten, or five times one
        return ref::Pow10(rng_.Range(0, 29)) * (rng_.Range(0, 2) ? 5 : 1) % (max + 1);
      case 3:  // just below the top: near 2^96
        return max - Digits(rng_.Range(0, 20));
      default: {
        u128 v = Digits(rng_.Range(1, 30));
        return v > max ? v / 10 : v;
      }
    }
  }

  int Scale() {
    switch (rng_.Range(0, 4)) {
      case 0: return rng_.Range(0, 29);
      case 1: return 28 - rng_.Range(0, 4);
      default: return rng_.Range(0, 7);
    }
  }

  runtime::Random rng_;
};

void ExpectSame(const char* op, const Decimal& a, const Decimal& b, const ref::Result& want, const ref::Result& got) {
  EXPECT_EQ(Show(want), Show(got)) << op << " " << Show(a) << " " << Show(b) << " (" << a.ToString() << ", "
                                   << b.ToString() << ")";
}

// The one result meant to differ: a quotient the reference left at a negative
// scale (beyond the range, held as a wrapped scale byte) is now an overflow.
ref::Result Mended(ref::Result r) {
  if (r.status == DecimalStatus::Ok && r.scale < 0) r = ref::Result{DecimalStatus::Overflow, 0, 0, false};
  return r;
}

void CheckAll(const Decimal& a, const Decimal& b) {
  Decimal out = kSentinel;
  ExpectSame("add", a, b, ref::Add(a, b), Got(Decimal::Add(a, b, out), out));
  out = kSentinel;
  ExpectSame("sub", a, b, ref::Subtract(a, b), Got(Decimal::Subtract(a, b, out), out));
  out = kSentinel;
  ExpectSame("mul", a, b, ref::Multiply(a, b), Got(Decimal::Multiply(a, b, out), out));
  out = kSentinel;
  ExpectSame("div", a, b, Mended(ref::Divide(a, b)), Got(Decimal::Divide(a, b, out), out));
  EXPECT_EQ(ref::Compare(a, b), Decimal::Compare(a, b)) << "cmp " << Show(a) << " " << Show(b);
}

TEST(DecimalDifferential, RandomOperandsGiveTheReferenceResults) {
  Operands gen(20240611);
  ref::Count() = {};
  for (int i = 0; i < 200000 && !HasFailure(); ++i) CheckAll(gen.Next(), gen.Next());
  // The operands must have reached the rounding path, ties included.
  EXPECT_GT(ref::Count().rounded, 20000);
  EXPECT_GT(ref::Count().ties, 2000);
}

// A running total of about 25 digits plus values of 6 decimals: every step
// widens past 96 bits and rounds, as coin totals do.
TEST(DecimalDifferential, RunningTotalsThatRoundOnEveryStep) {
  runtime::Random rng(77);
  Decimal total;
  ASSERT_TRUE(Decimal::TryParse("91234567890123456789012.34", total));
  ref::Count() = {};
  for (int i = 0; i < 50000 && !HasFailure(); ++i) {
    Decimal rate, count;
    Decimal::FromParts(static_cast<u128>(rng.Next() % 10000000000ull), 6, false, rate);
    // Every eighth step drops exactly one half: a count ending in 5 drops its
    // last digit, an odd rate times one ending in 5000000 drops seven.
    const u128 half = i % 2 ? 5000000 + 10000000 * u128(rng.Range(0, 1000)) : 5 + 10 * u128(rng.Range(0, 100000));
    const u128 c = rng.Range(0, 8) == 0 ? half : rng.Next() % 10000000000ull;
    Decimal::FromParts(c, 6, rng.Range(0, 3) == 0, count);
    Decimal product, next;
    ExpectSame("mul", rate, count, ref::Multiply(rate, count), Got(Decimal::Multiply(rate, count, product), product));
    const ref::Result want = ref::Add(total, i % 2 ? product : count);
    ASSERT_EQ(Decimal::Add(total, i % 2 ? product : count, next), DecimalStatus::Ok);
    ExpectSame("add", total, i % 2 ? product : count, want, Got(DecimalStatus::Ok, next));
    total = next;
  }
  EXPECT_GT(ref::Count().rounded, 20000);
  EXPECT_GT(ref::Count().ties, 100);
}

}  // namespace
