// Display forms of amounts and durations, the integer-text sum, and the
// small conversions of the helper.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "foundation/ZuHelper.h"
#include "support/GameFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The engine fixture supplies the captured log, which many of these tests use to tell silent
// results from reported failures.
class ZuHelperNumber : public testing_support::EngineTest {};

// Below 1000 the amount is rounded to two decimals and loses trailing zeros. From four integer
// digits on it is cut, not rounded, to one decimal, and a zero decimal is dropped: 1050 gives 1k
// and 999999.99 gives 999.9k. The form is chosen before rounding, so 999.999 becomes 1000 and not
// 1k.
TEST_F(ZuHelperNumber, ShortNumberForm) {
  struct Case {
    const char* amount;
    const char* shown;
  } cases[] = {
      {"0", "0"},           {"0.5", "0.5"},       {"0.004", "0"},        {"7.5", "7.5"},
      {"12.345", "12.35"},  {"100.10", "100.1"},  {"150.0", "150"},      {"999", "999"},
      {"999.999", "1000"},  {"1000", "1k"},       {"1050", "1k"},        {"1100", "1.1k"},
      {"10045", "10k"},     {"12345", "12.3k"},   {"123456", "123.4k"},  {"999999.99", "999.9k"},
      {"1000000", "1m"},    {"1234567", "1.2m"},  {"999999999", "999.9m"}, {"1234567890123", "1.2t"},
      {"1234567890123456", "1.2q"},            {"999999999999999999", "999.9q"},
      {"1234567890123456789", "1.2Q"},         {"999999999999999999999", "999.9Q"},
      {"1234567890123456789012", "1.2s"},      {"999999999999999999999999", "999.9s"},
      {"1234567890123456789012345", "1.2S"},   {"999999999999999999999999999", "999.9S"},
      {"1000000000000000000000000000", "1o"},
      // Under 1000 through a 32-bit float: 7 significant digits before the two decimals.
      {"0.0049999999", "0.01"},  {"1.0049999", "1.01"},  {"99.994999", "100"},
      {"79228162514264337593543950335", "79.2o"}, {"1000000000000000000000000000000", "1n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZuHelper::TryStringToString(std::string(c.amount)), c.shown) << c.amount;
    // The junk start value shows that the second overload overwrites its output.
    std::string out = "junk";
    EXPECT_TRUE(ZuHelper::TryStringToString(std::string(c.amount), out)) << c.amount;
    EXPECT_EQ(out, c.shown);
  }
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(ZuHelperNumber, ShortNumberFormOfNothingIsZero) {
  EXPECT_EQ(ZuHelper::TryStringToString(std::nullopt), "0");
  EXPECT_EQ(ZuHelper::TryStringToString(std::string()), "0");
  std::string out = "junk";
  // Null and empty texts give a usable "0", but the return value still reports that there was no
  // amount.
  EXPECT_FALSE(ZuHelper::TryStringToString(std::nullopt, out));
  EXPECT_EQ(out, "0");
  EXPECT_FALSE(ZuHelper::TryStringToString(std::string(), out));
  EXPECT_EQ(out, "0");
}

TEST_F(ZuHelperNumber, EachGroupOfThreeDigitsHasItsLetterInTheListedOrder) {
  // One letter per three more digits; B follows O, and Q and S come again near the end.
  const std::string letters = "kmbtqQsSondEFGHIJKLMNOBQRST";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The first letter starts at four digits and each later one three digits further on, so i = 1
    // gives seven digits, the first amount shown with m.
    const std::size_t digits = 4 + 3 * i;
    EXPECT_EQ(ZuHelper::TryStringToString("1" + std::string(digits - 1, '0')), "1" + letters.substr(i, 1))
        << digits << " digits";
    // Two digits more fill the same group: for i = 0 this is 457777, shown as 457.7k. Together the
    // two checks cover the shortest and longest amount of each letter.
    EXPECT_EQ(ZuHelper::TryStringToString("457" + std::string(digits - 1, '7')), "457.7" + letters.substr(i, 1))
        << digits + 2 << " digits";
  }
}

// One to three digits stay in front and each group of three behind them moves one letter on. 85
// digits are 1 in front and 28 groups, one past the 27 letters, so k returns. 732 digits are 3 in
// front and 243 groups, which is nine full rounds ending at T; one more digit needs a tenth round
// and fails.
TEST_F(ZuHelperNumber, SuffixLettersRunOutAfterSevenHundredThirtyTwoDigits) {
  // The letters start again after 27 positions.
  EXPECT_EQ(ZuHelper::TryStringToString("1" + std::string(84, '0')), "1k");
  EXPECT_EQ(ZuHelper::TryStringToString("5" + std::string(731, '0')), "500T");
  std::string out;
  EXPECT_FALSE(ZuHelper::TryStringToString("5" + std::string(732, '0'), out));
  EXPECT_EQ(out, "0");
  EXPECT_TRUE(Log::Has(LogLevel::Error, "Index and length must refer to a location within the string."));
}

TEST_F(ZuHelperNumber, ShortTextThatIsNoNumberIsALoggedFailure) {
  std::string out;
  // Texts under four characters are parsed as numbers, which is why this one can fail.
  EXPECT_FALSE(ZuHelper::TryStringToString(std::string("ab"), out));
  EXPECT_EQ(out, "0");
  EXPECT_TRUE(Log::Has(LogLevel::Error, "Input string was not in a correct format."));
  // Four characters or more are cut by character and never fail.
  EXPECT_EQ(ZuHelper::TryStringToString(std::string("abcd")), "a.bk");
  // Lengths count characters, not UTF-8 bytes: these are four characters, so one stands before the
  // point and one after it.
  EXPECT_EQ(ZuHelper::TryStringToString(std::string("汉字汉字")), "汉.字k");
}

// The forms differ in two ways. The first drops a zero decimal and rounds small values, so 10045
// gives 10k and 123.456 gives 123.46; the second keeps the zero and cuts, giving 10.0k and 123.45.
// Both work on the number's text, so 1e15, written as the five characters 1E+15, is cut like a
// five-digit amount.
TEST_F(ZuHelperNumber, FormsOfADouble) {
  struct Case {
    double value;
    const char* shortForm;
    const char* oneDecimal;
  } cases[] = {
      {10045, "10k", "10.0k"},   {1000, "1k", "1.0k"},       {1234.5, "1.2k", "1.2k"},
      {7, "7", "7"},             {123.456, "123.46", "123.45"}, {0.5, "0.5", "0.5"},
      {12.3, "12.3", "12.3"},    {1e15, "1E.+k", "1E.+k"},   {-5, "-5", "-5"},
  };
  for (const Case& c : cases) {
    std::string s;
    EXPECT_TRUE(ZuHelper::TryDoubleToString_NotDecimals(c.value, s));
    EXPECT_EQ(s, c.shortForm) << c.value;
    EXPECT_TRUE(ZuHelper::TryDoubleToString(c.value, s));
    EXPECT_EQ(s, c.oneDecimal) << c.value;
  }
}

TEST_F(ZuHelperNumber, DurationText) {
  struct Case {
    double seconds;
    const char* text;  // nullptr: false with null
  } cases[] = {{-1, nullptr},          {0, nullptr},      {0.4, nullptr},   {0.9996, "1s"},
               {59.5, "59s"},          {60, "1m"},        {3600, "1h"},     {3661, "1h1m1s"},
               {86400, "1d"},          {100000, "1d3h46m40s"}, {93605, "1d2h5s"}, {400 * 86400.0 + 5, "400d5s"}};
  for (const Case& c : cases) {
    std::optional<std::string> out = "junk";
    EXPECT_EQ(ZuHelper::TryTimeDoubleToString_Common(c.seconds, out), c.text != nullptr) << c.seconds;
    if (c.text) {
      EXPECT_EQ(out, std::string(c.text));
    } else {
      EXPECT_EQ(out, std::nullopt);
    }
  }
  // Durations with no whole second to show are refused quietly, unlike those that cannot be
  // represented.
  EXPECT_EQ(Log::Captured().size(), 0u);
  EXPECT_EQ(ZuHelper::GetTimeString(), (std::vector<std::string>{"d", "h", "m", "s"}));
}

TEST_F(ZuHelperNumber, DurationsTheSpanCannotHoldAreLoggedFailures) {
  std::optional<std::string> out = "junk";
  EXPECT_FALSE(ZuHelper::TryTimeDoubleToString_Common(std::nan(""), out));
  EXPECT_EQ(out, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "TimeSpan does not accept floating point Not-a-Number values."));
  EXPECT_FALSE(ZuHelper::TryTimeDoubleToString_Common(1e300, out));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "TimeSpan overflowed because the duration is too long."));
  // The float version has no success flag and answers a failure with an empty text.
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(std::numeric_limits<float>::infinity()), "");
}

// The result is the first eight characters of the span's text. That fits hh:mm:ss exactly, while a
// day count or a minus sign in front pushes the last digits out: 90000 s is 1.01:00:00 and keeps
// 1.01:00: only.
TEST_F(ZuHelperNumber, ClockText) {
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(75), "00:01:15");
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(3599.5f), "00:59:59");
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(0), "00:00:00");
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(90000), "1.01:00:");
  EXPECT_EQ(ZuHelper::TryTimeFloatToString(-75), "-00:01:1");
}

TEST_F(ZuHelperNumber, DateTimeTexts) {
  const runtime::DateTime t = runtime::DateTime::FromParts(2024, 3, 7, 14, 5, 9);
  EXPECT_EQ(ZuHelper::TryDateTimeToString(t), "03/07/2024 14:05:09");
  EXPECT_EQ(ZuHelper::TryStringToDateTime(std::string("03/07/2024 14:05:09")), t);
  // Unreadable and null texts both give the default DateTime, so the caller cannot tell them apart
  // by the result.
  EXPECT_EQ(ZuHelper::TryStringToDateTime(std::string("no date")), runtime::DateTime());
  EXPECT_EQ(ZuHelper::TryStringToDateTime(std::nullopt), runtime::DateTime());
}

TEST_F(ZuHelperNumber, AddingSumsIntegerTextsOfAnyLength) {
  // An entry that cannot be read is logged and counts as 0, and the rest are still added.
  EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{"1", "x", "2"}), std::string("3"));
  EXPECT_EQ(Log::Count(LogLevel::Error, "<x>字符转化失败！"), 1u);
  Log::ClearCapture();
  EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{"1.5", "2"}), std::string("2"));
  EXPECT_EQ(Log::Count(LogLevel::Error, "<1.5>字符转化失败！"), 1u);
  // An empty list sums to zero, whereas a null list gives null and a message.
  EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{}), std::string("0"));
  // The sum is 79228162514264337593543950335 + 1 - 7, far beyond 64 bits, and has to be exact to
  // the last digit.
  EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{"79228162514264337593543950335", " 1 ", "-7"}),
            std::string("79228162514264337593543950329"));
  EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{"-5", "2"}), std::string("-3"));
  Log::ClearCapture();
  EXPECT_EQ(ZuHelper::Adding(std::nullopt), std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "传入的list为null"));
}

// Surrounding white space, one leading sign, leading zeros and trailing NUL characters are
// accepted. Separators, exponents, inner blanks and signs in other places are not, nor is a blank
// after a NUL. The entries holding NULs are built with an explicit length, as a plain literal
// would end at the first one.
TEST_F(ZuHelperNumber, AddingReadsEachEntryAsAWholeNumber) {
  struct Case {
    std::string entry;
    const char* counted;  // nullptr: refused, logged and counted 0
  } cases[] = {{" -00012 ", "-12"}, {"+0", "0"},       {"-0", "0"},         {"\t7\n", "7"},
               {std::string("9\0\0", 3), "9"},      {"1,000", nullptr},  {"", nullptr},
               {"-", nullptr},     {"12-", nullptr},  {"1 2", nullptr},    {"+-1", nullptr},
               {std::string("1\0 ", 3), nullptr},    {"1e3", nullptr},
               {"123456789012345678901234567890123456789", "123456789012345678901234567890123456789"}};
  for (const Case& c : cases) {
    Log::ClearCapture();
    EXPECT_EQ(ZuHelper::Adding(std::vector<std::string>{c.entry}), std::string(c.counted ? c.counted : "0"))
        << c.entry;
    // The message repeats the entry unchanged, including any NULs, so the expected text is joined
    // as a std::string.
    EXPECT_EQ(Log::Count(LogLevel::Error, "<" + c.entry + ">字符转化失败！"), c.counted ? 0u : 1u) << c.entry;
  }
}

TEST_F(ZuHelperNumber, ArithmeticEntryPointsAnswerNull) {
  const std::optional<std::string> a = "1", b = "2";
  EXPECT_EQ(ZuHelper::Mathf_CharacterToAdd(a, b, true), std::nullopt);
  EXPECT_EQ(ZuHelper::Mathg_CharacterToSubtract(a, b), std::nullopt);
  EXPECT_EQ(ZuHelper::Mathg_CharacterToMultiply(a, b), std::nullopt);
  EXPECT_EQ(ZuHelper::Mathg_CharacterToDivide(a, b), std::nullopt);
}

TEST_F(ZuHelperNumber, Utf8Conversions) {
  // The byte 0xFF cannot occur in UTF-8 and becomes the replacement character, bytes EF BF BD. The
  // literal is split before b because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(ZuHelper::BytesToString({0x61, 0xE4, 0xB8, 0xAD, 0xFF, 0x62}), "a中\xEF\xBF\xBD" "b");
  EXPECT_EQ(ZuHelper::ToBytes("中"), (std::vector<std::uint8_t>{0xE4, 0xB8, 0xAD}));
  // The same replacement happens when text is turned into bytes, so one bad byte becomes three.
  EXPECT_EQ(ZuHelper::GetBytes("a\xFF"), (std::vector<std::uint8_t>{0x61, 0xEF, 0xBF, 0xBD}));
  EXPECT_TRUE(ZuHelper::ToBytes("").empty());
}

}  // namespace
