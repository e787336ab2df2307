// Integers of any length: parsing, text, and arithmetic checked against identities.
#include <gtest/gtest.h>

#include <string>

#include "runtime/BigInteger.h"
#include "runtime/Random.h"

namespace {

using runtime::BigInteger;

// A refused text is reported as a failure but does not stop the test; the value, zero after a
// refusal, is still returned.
BigInteger B(const std::string& text) {
  BigInteger v;
  EXPECT_TRUE(BigInteger::TryParse(text, v)) << text;
  return v;
}

TEST(BigInteger, ParseTakesBlanksAndALeadingSign) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused
  } cases[] = {{" -00012 ", "-12"}, {"+0", "0"},     {"-0", "0"},      {"1.5", nullptr}, {"1,000", nullptr},
               {"", nullptr},      {"-", nullptr},  {"12-", nullptr}, {"1 2", nullptr}, {"x", nullptr},
               {"123456789012345678901234567890", "123456789012345678901234567890"}};
  for (const Case& c : cases) {
    // Starts at 5 so that a refusal can be seen to reset the output to zero and not leave the old
    // value.
    BigInteger v = 5;
    const bool ok = BigInteger::TryParse(c.text, v);
    EXPECT_EQ(ok, c.expected != nullptr) << c.text;
    EXPECT_EQ(v.ToString(), c.expected ? c.expected : "0") << c.text;
  }
}

TEST(BigInteger, ArithmeticAcrossLimbs) {
  // The carry runs through all eighteen nines, and the subtraction below borrows back along the
  // same way.
  EXPECT_EQ((B("999999999999999999") + B("1")).ToString(), "1000000000000000000");
  EXPECT_EQ((B("1000000000000000000") - B("1")).ToString(), "999999999999999999");
  EXPECT_EQ((B("5") - B("12")).ToString(), "-7");
  EXPECT_EQ((B("-5") + B("5")).ToString(), "0");
  // 2^64 squared is 2^128, so the product needs every partial product and carry to be right.
  EXPECT_EQ((B("18446744073709551616") * B("18446744073709551616")).ToString(),
            "340282366920938463463374607431768211456");
  EXPECT_EQ((B("-3") * B("0")).ToString(), "0");
  EXPECT_EQ(B("7").ShiftDecimal(20).ToString(), "700000000000000000000");
  // The sign is not counted as a digit.
  EXPECT_EQ(B("-123456789012").DigitCount(), 12u);
  // Among negative numbers the larger magnitude is the smaller value, so comparing digits alone
  // would get this wrong.
  EXPECT_LT(B("-10"), B("-2"));
  EXPECT_GT(B("100000000000000000000"), B("99999999999999999999"));
}

TEST(BigInteger, DivisionTruncatesTowardZero) {
  struct Case {
    const char* a;
    const char* b;
    const char* q;
    // The remainder takes the sign of the dividend, so that q * b + r gives a back: -3 * 2 - 1 is
    // -7, and -3 * -2 + 1 is 7. The last case is 2^128 divided by 2^64 + 1, which leaves 2^64 - 1
    // and a remainder of 1.
    const char* r;
  } cases[] = {{"-7", "2", "-3", "-1"},
               {"7", "-2", "-3", "1"},
               {"-7", "-2", "3", "-1"},
               {"1", "3", "0", "1"},
               {"100000000000000000000000000000", "3", "33333333333333333333333333333", "1"},
               {"340282366920938463463374607431768211456", "18446744073709551617", "18446744073709551615", "1"}};
  for (const Case& c : cases) {
    BigInteger q, r;
    ASSERT_TRUE(BigInteger::DivRem(B(c.a), B(c.b), q, r));
    EXPECT_EQ(q.ToString(), c.q) << c.a << " / " << c.b;
    EXPECT_EQ(r.ToString(), c.r) << c.a << " % " << c.b;
  }
  // Both start at 1, so the check below shows that a refused division by zero clears them.
  BigInteger q = 1, r = 1;
  EXPECT_FALSE(BigInteger::DivRem(B("5"), B("0"), q, r));
  EXPECT_TRUE(q.IsZero() && r.IsZero());
}

// Random operands of many lengths: q * b + r == a with |r| < |b|, and
// (a + b) - b == a, so every limb path of the long division is exercised.
TEST(BigInteger, DivisionAndAdditionIdentitiesHold) {
  // A fixed seed makes a failing pair of operands come up again on the next run.
  runtime::Random rng(12345);
  auto randomNumber = [&rng]() {
    const int digits = rng.Range(1, 80);
    std::string s;
    // The upper bound is exclusive, so 10 gives the digits 0 to 9. The first digit starts at 1,
    // which means no operand is zero and the division below is never refused.
    for (int i = 0; i < digits; ++i) s.push_back(static_cast<char>('0' + rng.Range(i == 0 ? 1 : 0, 10)));
    if (rng.Range(0, 4) == 0) s.insert(0, "-");
    return B(s);
  };
  for (int i = 0; i < 3000; ++i) {
    const BigInteger a = randomNumber(), b = randomNumber();
    BigInteger q, r;
    ASSERT_TRUE(BigInteger::DivRem(a, b, q, r));
    ASSERT_EQ((q * b + r).ToString(), a.ToString()) << a.ToString() << " / " << b.ToString();
    ASSERT_LT(r.Abs(), b.Abs());
    // A zero remainder carries no sign, so it is let through before the signs are compared.
    ASSERT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative());
    ASSERT_EQ(((a + b) - b).ToString(), a.ToString());
  }
}

}  // namespace
