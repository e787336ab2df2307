// The decimal's own rules beyond the reference rows: statuses, scales kept,
// conversions from binary floats, rounding helpers and custom patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/Decimal.h"

namespace {

using runtime::Decimal;
using runtime::DecimalStatus;

// A refused text is recorded as a failure but does not stop the test, so the caller goes on with
// whatever d holds.
Decimal D(const std::string& text) {
  Decimal d;
  EXPECT_TRUE(Decimal::TryParse(text, d)) << text;
  return d;
}

// The status is looked at first, so a failed operation shows its name and never the contents of d.
std::string Text(DecimalStatus st, const Decimal& d) {
  if (st == DecimalStatus::Overflow) return "OVERFLOW";
  if (st == DecimalStatus::DivideByZero) return "DIVZERO";
  return d.ToString();
}

// Operands arrive as text because their trailing zeros set the scale, which a binary literal could
// not carry.
std::string Div(const std::string& a, const std::string& b) {
  Decimal r;
  return Text(Decimal::Divide(D(a), D(b), r), r);
}
std::string Mul(const std::string& a, const std::string& b) {
  Decimal r;
  return Text(Decimal::Multiply(D(a), D(b), r), r);
}
std::string Add(const std::string& a, const std::string& b) {
  Decimal r;
  return Text(Decimal::Add(D(a), D(b), r), r);
}
std::string Sub(const std::string& a, const std::string& b) {
  Decimal r;
  return Text(Decimal::Subtract(D(a), D(b), r), r);
}

// Commas are skipped once a digit has been seen, but not after the point. A sign may come before
// or after the number, not both, and a leading one must touch the digits. Trailing NULs pass
// unless something follows them. The sv suffix keeps those NULs in the text, where a C string
// would end early.
TEST(Decimal, ParseAcceptsOnlyTheNumberForm) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view text;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"5 -"sv, "-5"},      {"\t+5\r\n"sv, "5"}, {"1,,2"sv, "12"},   {"1,.5"sv, "1.5"},  {"007"sv, "7"},
      {"5\0\0"sv, "5"},     {"5,"sv, "5"},       {",5"sv, nullptr},  {"- 5"sv, nullptr}, {"+-5"sv, nullptr},
      {"-5-"sv, nullptr},   {"1.2.3"sv, nullptr}, {"."sv, nullptr},   {"-"sv, nullptr},   {"5 5"sv, nullptr},
      {"1.5e0"sv, nullptr}, {"0x10"sv, nullptr},  {"(5)"sv, nullptr}, {"1.0,5"sv, nullptr}, {"5\0 "sv, nullptr},
  };
  for (const Case& c : cases) {
    // Starts nonzero so that the zero check below proves a refused parse wrote to it.
    Decimal d = Decimal(9);
    const bool ok = Decimal::TryParse(c.text, d);
    if (c.expected) {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_EQ(d.ToString(), c.expected) << c.text;
    } else {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_TRUE(d.IsZero()) << "out value cleared for " << c.text;
    }
  }
}

TEST(Decimal, ParseRoundsDigitsThatDoNotFitHalfToEven) {
  // 28 fraction digits at most; the 29th decides, with any later digit as sticky.
  EXPECT_EQ(D("0.00000000000000000000000000005").ToString(), "0.0000000000000000000000000000");
  // The final 1 lifts the dropped part above one half. In the next row it is exactly one half, and
  // the odd 1 goes up to 2.
  EXPECT_EQ(D("0.000000000000000000000000000050001").ToString(), "0.0000000000000000000000000001");
  EXPECT_EQ(D("0.00000000000000000000000000015").ToString(), "0.0000000000000000000000000002");
  // Twenty-nine nines after the point carry into the integer part.
  EXPECT_EQ(D("0.99999999999999999999999999999").ToString(), "1.0000000000000000000000000000");
  // The largest coefficient rounding up drops one more digit.
  EXPECT_EQ(D("7.92281625142643375935439503355").ToString(), "7.922816251426433759354395034");
  Decimal d;
  // There is no decimal left to give up. The half would round the odd maximum up past 96 bits,
  // while .4 on the next line rounds down and fits.
  EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950335.5", d));
  EXPECT_TRUE(Decimal::TryParse("79228162514264337593543950335.4", d));
  EXPECT_EQ(d.ToString(), "79228162514264337593543950335");
}

// Sums take the larger scale, products add the scales, and exact quotients start from the
// difference. Results are compared as text because 2.5 and 2.50 are equal as values. 1.000 /
// 0.0008 is 1000 / 8 = 125 at scale -1, which has to become 1250.
TEST(Decimal, ArithmeticKeepsTheScaleItGives) {
  EXPECT_EQ(Add("1.50", "1"), "2.50");
  EXPECT_EQ(Sub("1.50", "1.5"), "0.00");
  EXPECT_EQ(Mul("100", "1.5"), "150.0");
  EXPECT_EQ(Mul("0.00", "5"), "0.00");
  EXPECT_EQ(Div("10.00", "2"), "5.00");
  EXPECT_EQ(Div("10", "4"), "2.5");
  EXPECT_EQ(Div("1", "0.04"), "25");
  EXPECT_EQ(Div("1.000", "0.0008"), "1250");
  EXPECT_EQ(Div("1", "3"), "0.3333333333333333333333333333");
  EXPECT_EQ(Div("2", "3"), "0.6666666666666666666666666667");
  EXPECT_EQ(Div("-1", "8"), "-0.125");
}

// Sums and products past 96 bits lose fraction digits, an exact half going
// to the even neighbour.
TEST(Decimal, WideResultsRoundHalfToEven) {
  // The full sum ends in .567785, one digit too many. The dropped 5 is a tie and the kept 8 is
  // even, so it stays; the next row ends in 9 and moves up to .56780.
  EXPECT_EQ(Add("123456789012345678901234.56778", "0.000005"), "123456789012345678901234.56778");
  EXPECT_EQ(Add("123456789012345678901234.56779", "0.000005"), "123456789012345678901234.56780");
  // The extra 1 far below breaks the tie, so the even 8 rounds up as well.
  EXPECT_EQ(Add("123456789012345678901234.56778", "0.0000050000001"), "123456789012345678901234.56779");
  EXPECT_EQ(Sub("123456789012345678901234.56779", "0.000005"), "123456789012345678901234.56778");
  // The exact product ends in .1675, and the odd 7 goes up. The next one ends in .1665 and keeps
  // its even 6.
  EXPECT_EQ(Mul("79228162514264337593543950.335", "0.5"), "39614081257132168796771975.168");
  EXPECT_EQ(Mul("79228162514264337593543950.333", "0.5"), "39614081257132168796771975.166");
}

TEST(Decimal, ResultsThatCannotFitAtScaleZeroOverflow) {
  // A tie on the odd maximum rounds up and out of range. One lower, the coefficient is even and
  // the half simply disappears.
  EXPECT_EQ(Add("79228162514264337593543950335", "0.5"), "OVERFLOW");
  EXPECT_EQ(Add("79228162514264337593543950334", "0.5"), "79228162514264337593543950334");
  EXPECT_EQ(Sub("-79228162514264337593543950335", "1"), "OVERFLOW");
  EXPECT_EQ(Mul("79228162514264337593543950335", "1.1"), "OVERFLOW");
  EXPECT_EQ(Div("79228162514264337593543950335", "0.1"), "OVERFLOW");
  // A quotient that needs a 29th digit while the scale is still negative.
  EXPECT_EQ(Div("79228162514264337593543950.34", "0.0000000000000000100000000"), "OVERFLOW");
  EXPECT_EQ(Div("1", "0"), "DIVZERO");
  EXPECT_EQ(Div("0", "0.00"), "DIVZERO");
  Decimal out = D("7");
  EXPECT_EQ(Decimal::Divide(D("1"), D("0"), out), DecimalStatus::DivideByZero);
  EXPECT_STREQ(runtime::DecimalStatusText(DecimalStatus::Overflow),
               "Value was either too large or too small for a Decimal.");
}

TEST(Decimal, ProductsBeyondTheScaleLimitRoundOrVanish) {
  // 5 at scale 29 is a tie that goes to the even zero, yet all 28 decimals are kept. The next row
  // holds 15 there and rounds to 2.
  EXPECT_EQ(Mul("0.000000000000001", "0.00000000000005"), "0.0000000000000000000000000000");
  EXPECT_EQ(Mul("0.000000000000001", "0.00000000000015"), "0.0000000000000000000000000002");
  EXPECT_EQ(Mul("0.000000000000001", "1234567890123.45678901234567"), "0.0012345678901234567890123457");
  // Two 32-bit coefficients whose scales add beyond 47 give a plain zero.
  EXPECT_EQ(Mul("0.000000000000000000000001", "0.000000000000000000000001"), "0");
}

TEST(Decimal, ComparesByValueIgnoringScaleAndTheSignOfZero) {
  EXPECT_EQ(Decimal::Compare(D("1.0"), D("1.00")), 0);
  EXPECT_EQ(Decimal::Compare(D("-0"), D("0.000")), 0);
  EXPECT_EQ(Decimal::Compare(D("-0.01"), D("0")), -1);
  // Bringing the left side to scale 28 would need far more than 96 bits, so the answer has to come
  // without that product.
  EXPECT_EQ(Decimal::Compare(D("79228162514264337593543950335"), D("7.9228162514264337593543950335")), 1);
  EXPECT_TRUE(D("2.5") > D("2.49999999999999999999999999"));
  EXPECT_TRUE(D("1.5") == D("1.50"));
  // Equality goes by value, while SameRepresentation also tells the scales apart.
  EXPECT_FALSE(D("1.5").SameRepresentation(D("1.50")));
  EXPECT_EQ(D("-0.00").ToString(), "0.00");
}

// Conversion rounds to 7 significant digits for float and 15 for double, which hides binary noise:
// 0.1f gives 0.1 and 123456789.0f gives 123456800. Values too small for 28 decimals become zero.
TEST(Decimal, FromBinaryFloatsKeepsSevenOrFifteenDigits) {
  struct FloatCase {
    float value;
    const char* expected;
  } floats[] = {{0.005f, "0.005"}, {100.0f, "100"},        {1.0f, "1"},       {0.1f, "0.1"},
                {-2.5f, "-2.5"},   {123456789.0f, "123456800"}, {1e-30f, "0"}, {3.4e28f, "34000000000000000000000000000"}};
  for (const FloatCase& c : floats) {
    Decimal d;
    ASSERT_EQ(Decimal::FromFloat(c.value, d), DecimalStatus::Ok) << c.expected;
    EXPECT_EQ(d.ToString(), c.expected);
  }
  struct DoubleCase {
    double value;
    const char* expected;
  } doubles[] = {{0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {1234.5678, "1234.5678"}, {1e20, "100000000000000000000"}};
  for (const DoubleCase& c : doubles) {
    Decimal d;
    ASSERT_EQ(Decimal::FromDouble(c.value, d), DecimalStatus::Ok) << c.expected;
    EXPECT_EQ(d.ToString(), c.expected);
  }
  Decimal d;
  // Infinity and NaN report the same status as finite values that are too large.
  EXPECT_EQ(Decimal::FromFloat(std::numeric_limits<float>::infinity(), d), DecimalStatus::Overflow);
  EXPECT_EQ(Decimal::FromFloat(3.0e38f, d), DecimalStatus::Overflow);
  EXPECT_EQ(Decimal::FromDouble(std::nan(""), d), DecimalStatus::Overflow);
  EXPECT_EQ(Decimal::FromDouble(1e29, d), DecimalStatus::Overflow);
}

// The last value lies 1e-28 above the midpoint between 1 and the next float. A double cannot hold
// that excess, so going through one would land on the midpoint and round to the even neighbour, 1.
TEST(Decimal, ToBinaryFloatsGiveTheNearestValue) {
  EXPECT_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_EQ(D("-0.1").ToFloat(), -0.1f);
  EXPECT_EQ(D("79228162514264337593543950335").ToDouble(), 79228162514264337593543950335.0);
  // Nearest float directly, not through a double: this one is a tie for the double rounding.
  EXPECT_EQ(D("1.0000000596046447753906250001").ToFloat(), 1.00000012f);
}

// Round sends a half to the even neighbour unless the second argument is true, which takes 2.5 to
// 3. It never adds decimals, so 1.5 rounded to three places stays 1.5.
TEST(Decimal, RoundingHelpers) {
  EXPECT_EQ(D("2.5").Round(0).ToString(), "2");
  EXPECT_EQ(D("3.5").Round(0).ToString(), "4");
  EXPECT_EQ(D("2.5").Round(0, true).ToString(), "3");
  EXPECT_EQ(D("1.2345").Round(2).ToString(), "1.23");
  EXPECT_EQ(D("1.5").Round(3).ToString(), "1.5");
  // Negative values tell the three apart: Floor goes down to -2, while Ceiling and Truncate move
  // towards zero.
  EXPECT_EQ(D("-1.5").Floor().ToString(), "-2");
  EXPECT_EQ(D("-1.5").Ceiling().ToString(), "-1");
  EXPECT_EQ(D("1.01").Ceiling().ToString(), "2");
  EXPECT_EQ(D("-1.99").Truncate().ToString(), "-1");
  std::int64_t n = 7;
  // The fraction is cut before the range check, so a value slightly below the minimum still
  // converts. A failed conversion writes 0, as the last check shows.
  EXPECT_TRUE(D("-9223372036854775808.9").ToInt64(n));
  EXPECT_EQ(n, INT64_MIN);
  EXPECT_FALSE(D("9223372036854775808").ToInt64(n));
  EXPECT_EQ(n, 0);
}

TEST(Decimal, CustomPatterns) {
  struct Case {
    const char* value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"0.995", "0.##", "1"},  {"-0.001", "0.##", "0"}, {"0", "#", ""},       {"-0.4", "#", ""},
      {"0.5", "#", "1"},       {"2.5", "#", "3"},       {"-2.5", "#", "-3"},  {"150.0", "0.##", "150"},
      {"1.5", "0.00", "1.50"}, {"0.5", "#.##", ".5"},   {"5", "000", "005"},  {"12.345", "x", "12.345"},
  };
  for (const Case& c : cases) EXPECT_EQ(D(c.value).ToString(c.pattern), c.expected) << c.value << " " << c.pattern;
}

}  // namespace
