// The decimal-string numbers: normal forms, parts, arithmetic and failures.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "foundation/ComputeStringInt.h"
#include "support/GameFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Sqrt::ComputeStringFloat;
using Sqrt::ComputeStringInt;

class DigitString : public testing_support::EngineTest {};

TEST_F(DigitString, NormalForms) {
  struct Case {
    const char* text;
    // A null here marks a text with a decimal point, so the loop checks that row as a decimal
    // only.
    const char* asInt;
    const char* asFloat;
  } cases[] = {
      {"007", "7", "7"},        {"-0", "0", "0"},       {"-000", "0", "0"},    {"  +12 ", "12", "12"},
      {"", "0", "0"},           {"+007.50", nullptr, "7.5"}, {"-0.0", nullptr, "0"}, {"-00.5", nullptr, "-0.5"},
      {"000", "0", "0"},        {".5", nullptr, "0.5"}, {"5.", nullptr, "5"},  {"+-5", "-5", "-5"},
  };
  for (const Case& c : cases) {
    if (c.asInt) {
      EXPECT_EQ(ComputeStringInt(c.text).Body(), c.asInt) << c.text;
    }
    EXPECT_EQ(ComputeStringFloat(c.text).Body(), c.asFloat) << c.text;
  }
  // None of the texts above counts as an error. Even the empty text reads as 0 in silence, and in
  // "+-5" the plus is dropped and the minus kept.
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(DigitString, TextsThatAreNoNumbersAreLoggedAndReadAsZero) {
  for (const char* text : {"abc", "1.5", "1e5", "-", "--1", "1 2", "0x10"}) {
    Log::ClearCapture();
    const ComputeStringInt v(text);
    EXPECT_EQ(v.Body(), "0") << text;
    EXPECT_TRUE(Log::Has(LogLevel::Error, std::string("<") + text + ">字符转化失败！")) << text;
    // Starts at 9 so that the check for "0" proves that a failed TryParse overwrites its output
    // instead of leaving the old value.
    ComputeStringInt out = 9;
    EXPECT_FALSE(ComputeStringInt::TryParse(text, out));
    EXPECT_EQ(out.Body(), "0");
  }
  for (const char* text : {"1.2.3", ".", "1,5", "5-", "NaN"}) {
    EXPECT_EQ(ComputeStringFloat(text).Body(), "0") << text;
  }
  // Arithmetic on such a value is ordinary arithmetic on 0.
  EXPECT_EQ((ComputeStringInt("x") + 5).Body(), "5");
}

TEST_F(DigitString, IntegerParts) {
  const ComputeStringInt v("-4096");
  // Length and indexes skip the sign: "-4096" has 4 digits, index 0 is the leftmost digit 4 and
  // index 3 the last digit 6.
  EXPECT_EQ(v.Length(), 4);
  EXPECT_EQ(v.Item(0), 4);
  EXPECT_EQ(v[3], 6);
  EXPECT_FALSE(v.IsPositive());
  EXPECT_TRUE(ComputeStringInt("-0").IsPositive());
  EXPECT_EQ(v.Absolute().Body(), "4096");
  // One past the last digit. The bad index is logged and yields 0, so the caller gets no
  // exception.
  EXPECT_EQ(v.Item(4), 0);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "Index was outside the bounds of the array."));
  EXPECT_EQ(ComputeStringInt::Zero.Body(), "0");
  // The smallest 64-bit value is built by a subtraction because 9223372036854775808 does not fit
  // the type. For the same reason a conversion that simply negated the number would overflow.
  EXPECT_EQ(ComputeStringInt(std::int64_t{-9223372036854775807 - 1}).Body(), "-9223372036854775808");
}

TEST_F(DigitString, DecimalParts) {
  struct Case {
    const char* text;
    // In each row this equals the count of digits less the count of decimals, with leading zeros
    // not counted as digits: "12.5" gives 3 - 1 = 2, and "0.05" gives 1 - 2 = -1, so it can be
    // negative.
    std::int64_t dotIndex;
    const char* digits;
    const char* intPart;
    const char* floatPart;
    // A whole number has 0 decimals although its decimal part reads "0", so the length can't be
    // taken from that text.
    std::int64_t floatLength;
  } cases[] = {
      {"12.5", 2, "125", "12", "5", 1},   {"0.05", -1, "5", "0", "05", 2}, {"0.5", 0, "5", "0", "5", 1},
      {"0", 1, "0", "0", "0", 0},         {"1200", 4, "1200", "1200", "0", 0}, {"-3.25", 1, "325", "3", "25", 2},
      {"10.05", 2, "1005", "10", "05", 2},
  };
  for (const Case& c : cases) {
    const ComputeStringFloat v(c.text);
    EXPECT_EQ(v.DotIndex(), c.dotIndex) << c.text;
    EXPECT_EQ(v.BodyNoDotNoSignal(), c.digits) << c.text;
    EXPECT_EQ(v.IntPart(), c.intPart) << c.text;
    EXPECT_EQ(v.FloatPart(), c.floatPart) << c.text;
    EXPECT_EQ(v.FloatPartLength(), c.floatLength) << c.text;
    EXPECT_EQ(v.IntPartLength(), static_cast<std::int64_t>(std::string(c.intPart).size()));
  }
  // Conversion to an integer cuts towards zero, where rounding down would give -4. A result of
  // zero loses its sign.
  EXPECT_EQ(ComputeStringFloat("-3.75").ToComputeStringInt().Body(), "-3");
  EXPECT_EQ(ComputeStringFloat("-0.75").ToComputeStringInt().Body(), "0");
  EXPECT_EQ(ComputeStringInt("-12").ToComputeStringFloat().Body(), "-12");
  EXPECT_EQ(ComputeStringFloat("-2.50").Absolute().Body(), "2.5");
}

TEST_F(DigitString, Arithmetic) {
  using F = ComputeStringFloat;
  using I = ComputeStringInt;
  EXPECT_EQ((F("12") + F("34")).Body(), "46");
  EXPECT_EQ((F("2") + F("1.5")).Body(), "3.5");
  EXPECT_EQ((F("1.25") + F("2")).Body(), "3.25");
  EXPECT_EQ((F("0.1") + F("0.2")).Body(), "0.3");
  EXPECT_EQ((F("-1.5") + F("1.5")).Body(), "0");
  EXPECT_EQ((F("-0.05") + F("0.01")).Body(), "-0.04");
  EXPECT_EQ((F("0.3") - F("1")).Body(), "-0.7");
  EXPECT_EQ((F("2.5") * F("0.4")).Body(), "1");
  EXPECT_EQ((F("-1.5") * F("-1.5")).Body(), "2.25");
  EXPECT_EQ((F("10") / F("4")).Body(), "2.5");
  EXPECT_EQ((F("1") / F("3")).Body(), "0." + std::string(50, '3'));
  // Division stops after 50 decimals and cuts the rest: rounding would turn the last 6 into a 7.
  EXPECT_EQ((F("-2") / F("3")).Body(), "-0." + std::string(50, '6'));
  EXPECT_EQ((F("1") / F("1e0") ).Body(), "0");  // the divisor text is no number: read as 0
  EXPECT_EQ((I("-7") / I("2")).Body(), "-3");
  // The quotient is cut towards zero, so the remainder takes the sign of the dividend: -7 = -3 * 2
  // - 1, and below 7 = -3 * -2 + 1.
  EXPECT_EQ((I("-7") % I("2")).Body(), "-1");
  EXPECT_EQ((I("7") % I("-2")).Body(), "1");
  EXPECT_EQ((I("-5") - I("0")).Body(), "-5");
  EXPECT_EQ((I("0") - I("5")).Body(), "-5");
  // Sixty digits; the square has 119, far beyond a 64-bit integer.
  const std::string big = "123456789012345678901234567890123456789012345678901234567890";
  EXPECT_EQ((I(big) * I(big) / I(big)).Body(), big);
  EXPECT_EQ((I(big) - I(big) - I("1")).Body(), "-1");
}

// Random integers of many lengths: q * b + r == a with |r| < |b| and r of
// a's sign, and (a + b) - b == a.
TEST_F(DigitString, IntegerDivisionAndAdditionIdentitiesHold) {
  using I = ComputeStringInt;
  runtime::Random& rng = eng().Random();
  auto randomNumber = [&rng]() {
    const int digits = rng.Range(1, 80);
    std::string s;
    // The upper bound of Range is exclusive here, as '0' + 10 would no longer be a digit. The
    // first digit is at least 1, so no number is zero: the division can't fail and the text is
    // already in normal form.
    for (int i = 0; i < digits; ++i) s.push_back(static_cast<char>('0' + rng.Range(i == 0 ? 1 : 0, 10)));
    if (rng.Range(0, 4) == 0) s.insert(0, "-");
    return I(s);
  };
  for (int i = 0; i < 2000; ++i) {
    const I a = randomNumber(), b = randomNumber();
    const I q = a / b, r = a % b;
    ASSERT_EQ((q * b + r).Body(), a.Body()) << a.Body() << " / " << b.Body();
    ASSERT_LT(r.Absolute(), b.Absolute());
    // Zero counts as positive, so a zero remainder of a negative dividend has to be let through
    // separately.
    ASSERT_TRUE(r.Body() == "0" || r.IsPositive() == a.IsPositive()) << a.Body() << " % " << b.Body();
    ASSERT_EQ(((a + b) - b).Body(), a.Body());
  }
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(DigitString, DivisionByZeroIsALoggedFailure) {
  Log::ClearCapture();
  EXPECT_EQ((ComputeStringInt("5") / ComputeStringInt("0")).Body(), "0");
  EXPECT_EQ((ComputeStringInt("5") % 0).Body(), "0");
  EXPECT_EQ((ComputeStringFloat("5") / ComputeStringFloat("0.000")).Body(), "0");
  // One line for each of the three calls above; "0.000" is reduced to 0 and so counts as a zero
  // divisor too.
  EXPECT_EQ(Log::Count(LogLevel::Error, "除零错误！"), 3u);
  ComputeStringInt q = 4;
  EXPECT_FALSE(ComputeStringInt::TryDivide(5, 0, q));
  EXPECT_EQ(q.Body(), "0");
  ComputeStringFloat fq = 4;
  EXPECT_FALSE(ComputeStringFloat::TryDivide(5, 0, fq));
  EXPECT_TRUE(ComputeStringFloat::TryDivide(5, 2, fq));
  EXPECT_EQ(fq.Body(), "2.5");
}

TEST_F(DigitString, ComparisonsByValue) {
  using F = ComputeStringFloat;
  using I = ComputeStringInt;
  EXPECT_FALSE(F("1.9") > F("2.1"));
  EXPECT_TRUE(I("-2") > I("-10"));
  EXPECT_TRUE(F("0") > F("-0.5"));
  EXPECT_TRUE(I(3) >= I(2));
  EXPECT_TRUE(I(2) <= I(3));
  EXPECT_FALSE(I(2) >= I(3));
  // Both have the digits "5", so the place of the point has to decide.
  EXPECT_TRUE(F("0.05") < F("0.5"));
  EXPECT_TRUE(F("-1.25") < F("-1.2"));
  EXPECT_TRUE(F("2.50") == F("2.5"));
  EXPECT_TRUE(I("10") != I("1"));
  // Equal texts are equal values but different objects.
  const I a("12"), b("12");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(a.Equals(a));
  EXPECT_NE(a.GetHashCode(), b.GetHashCode());
}

TEST_F(DigitString, OperandsOfOtherKindsAreReadThroughTheirText) {
  const ComputeStringInt i("40");
  const ComputeStringFloat f("0.5");
  EXPECT_EQ((i + 2).Body(), "42");
  EXPECT_EQ(("2" + i).Body(), "42");
  EXPECT_EQ((std::string("-40") + i).Body(), "0");
  EXPECT_TRUE(i == 40);
  EXPECT_TRUE(41 > i);
  EXPECT_EQ((f + 1.25).Body(), "1.75");
  EXPECT_EQ((1 - f).Body(), "0.5");
  // A decimal on either side makes the operation decimal.
  EXPECT_EQ((i + f).Body(), "40.5");
  EXPECT_EQ((f * i).Body(), "20");
  EXPECT_EQ((i / ComputeStringFloat("16")).Body(), "2.5");
  Log::ClearCapture();
  // Unlike a ComputeStringFloat operand, a plain double is read as an integer text here, so it
  // fails, counts as 0 and leaves 40 + 0.
  EXPECT_EQ((i + 1.5).Body(), "40");  // "1.5" is no integer
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<1.5>字符转化失败！"));
}

}  // namespace
