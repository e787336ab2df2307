// General texts of binary floats, custom patterns and the invariant parsers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/NumberText.h"

namespace {

using runtime::GeneralText;

// A float's text keeps at most seven significant digits, so 1234567 stays whole while 12345678
// becomes 1.234568E+07. A float holds 6587920.5 exactly, so the result 6587921 tells rounding away
// from zero apart from rounding to even, which would give 6587920.
TEST(NumberText, GeneralTextOfFloats) {
  struct Case {
    float value;
    const char* expected;
  } cases[] = {
      {50.0f, "50"},           {0.5f, "0.5"},          {0.1f, "0.1"},         {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"}, {1e15f, "1E+15"}, {0.0001f, "0.0001"},   {0.00001f, "1E-05"},
      {-0.0f, "0"},            {-7958.3f, "-7958.3"},  {3.4028235e38f, "3.402823E+38"},
      // Exact halves round away from zero.
      {6587920.5f, "6587921"}, {565978.25f, "565978.3"}, {-6587920.5f, "-6587921"},
      {0.00048828125f, "0.0004882813"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralText(c.value), c.expected) << c.expected;
  EXPECT_EQ(GeneralText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(GeneralText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// Doubles keep fifteen digits: 0.1 + 0.2, really 0.30000000000000004, gives 0.3, and 1e15, which
// needs sixteen, goes to exponent form.
TEST(NumberText, GeneralTextOfDoubles) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {1234.56789012345, "1234.56789012345"}, {1.0 / 3, "0.333333333333333"}, {1e15, "1E+15"},
      {999999999999999.0, "999999999999999"}, {1e-5, "1E-05"},               {1e100, "1E+100"},
      {1.5e-300, "1.5E-300"},                 {0.1 + 0.2, "0.3"},            {359443528875996.5, "359443528875997"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralText(c.value), c.expected) << c.expected;
}

// 12.345f is stored as about 12.3450003; seven digits make it 12.345, and the pattern's two
// decimals then round the half away from zero to 12.35. A negative value that rounds to zero loses
// its sign.
TEST(NumberText, CustomPatternsOfFloatsTakeSevenDigitsFirst) {
  struct Case {
    float value;
    const char* expected;
  } cases[] = {{12.345f, "12.35"}, {999.999f, "1000"}, {0.004f, "0"},   {-0.001f, "0"},
               {7.5f, "7.5"},      {100.1f, "100.1"},  {0.125f, "0.13"}, {-12.345f, "-12.35"}};
  for (const Case& c : cases) EXPECT_EQ(runtime::FormatText(c.value, "0.##"), c.expected) << c.expected;
  EXPECT_EQ(runtime::FormatText(2.5, "#"), "3");
  EXPECT_EQ(runtime::FormatText(std::numeric_limits<float>::quiet_NaN(), "0.##"), "NaN");
}

TEST(NumberText, Int32ParseTakesBlanksAndALeadingSignOnly) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the NUL of the last case inside the view, so a trailing NUL really reaches
  // the parser; a view made from a plain literal would end before it.
  struct Case {
    std::string_view text;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {" 42 "sv, true, 42},   {"-2147483648"sv, true, INT32_MIN}, {"+7"sv, true, 7},   {"007"sv, true, 7},
      {"2147483648"sv, false, 0}, {"1,000"sv, false, 0}, {"1.0"sv, false, 0},     {"5-"sv, false, 0},
      {""sv, false, 0},       {"-"sv, false, 0},     {"1e3"sv, false, 0},          {"3\0"sv, true, 3},
  };
  for (const Case& c : cases) {
    // Starting from 99 shows that a failed parse also writes v: a refused text must leave 0.
    std::int32_t v = 99;
    EXPECT_EQ(runtime::TryParseInt32(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Too small and too large differ: 1e-400 succeeds as 0, while 1e400 fails and leaves 0.
TEST(NumberText, FloatParseTakesTheFloatStyle) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {" -3.5e2 ", true, -350},    {"1,000.5", true, 1000.5}, {".5", true, 0.5},      {"5.", true, 5},
      {"2E+3", true, 2000},        {"1e-400", true, 0},       {"1e400", false, 0},    {"1e", false, 0},
      {"1e+", false, 0},           {"5 -", false, 0},         {",5", false, 0},       {"", false, 0},
      {"0.1", true, 0.1},          {"1.7976931348623157e308", true, 1.7976931348623157e308},
  };
  for (const Case& c : cases) {
    double d = 99;
    EXPECT_EQ(runtime::TryParseDouble(c.text, d), c.ok) << c.text;
    EXPECT_EQ(d, c.value) << c.text;
  }
  float f = 0;
  // 1e39 fits a double but lies beyond the largest float, about 3.4e38.
  EXPECT_FALSE(runtime::TryParseFloat("1e39", f));
  EXPECT_TRUE(runtime::TryParseFloat("3.4028235e38", f));
  EXPECT_EQ(f, std::numeric_limits<float>::max());
  EXPECT_TRUE(runtime::TryParseFloat("0.1", f));
  EXPECT_EQ(f, 0.1f);
  // Correctly rounded however many digits the text has.
  EXPECT_TRUE(runtime::TryParseFloat("1.000000059604644775390625000000000000000000001", f));
  // The text lies a hair above 1 + 2^-24, the midpoint between 1 and the next float. Parsing to a
  // double first would lose the last digit, land on the midpoint and round to even, giving 1.
  EXPECT_EQ(f, 1.00000012f);
  double d = 0;
  EXPECT_TRUE(runtime::TryParseDouble(" Infinity ", d));
  EXPECT_TRUE(std::isinf(d));
  EXPECT_TRUE(runtime::TryParseDouble("NaN", d));
  EXPECT_TRUE(std::isnan(d));
}

TEST(NumberText, GeneralTextParsesBackToTheSameDigits) {
  for (double v : {1234.56789012345, 1e15, 1.5e-300, -0.00012345, 6.02214076e23}) {
    double back = 0;
    ASSERT_TRUE(runtime::TryParseDouble(GeneralText(v), back)) << v;
    // Texts are compared, not values: fifteen digits do not identify every double, so back may
    // differ from v in its last bits.
    EXPECT_EQ(GeneralText(back), GeneralText(v));
  }
}

}  // namespace
