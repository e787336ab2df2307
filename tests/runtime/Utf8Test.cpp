/*
 * Pins how UTF-8 text is checked, repaired, measured and cut. Utf8Decode must return well-formed
 * text as it came and turn bad bytes into U+FFFD, and Utf8IsValid must agree about both the input
 * and the repaired result. Lengths and prefixes count UTF-16 units although the strings hold
 * UTF-8.
 */
#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct DecodeCase {
  std::string bytes;
  std::string decoded;
};

TEST(Utf8, WellFormedTextPassesUnchanged) {
  // The last two are U+D7FF and U+E000, the neighbours of the surrogate range, and F4 8F BF BF is
  // U+10FFFF, the highest code point. The explicit length 3 keeps the NUL inside its string.
  for (std::string text : {std::string(), std::string("abc"), std::string("\xC3\xA9"), std::string("\xE2\x82\xAC"),
                           std::string("\xF0\x9F\x98\x80"), std::string("\xF4\x8F\xBF\xBF"), std::string("a\0b", 3),
                           std::string("\xED\x9F\xBF"), std::string("\xEE\x80\x80")}) {
    EXPECT_TRUE(runtime::Utf8IsValid(text));
    EXPECT_EQ(runtime::Utf8Decode(text), text);
  }
}

TEST(Utf8, EachMaximalBadSubpartBecomesOneReplacement) {
  // In the last case F1 80 80, E1 80 and C2 are each a good start cut short, so six bytes give
  // three replacements before the b.
  const std::vector<DecodeCase> cases = {
      {"\x80", R},
      {"\xC3", R},                                  // cut short
      {"\xE2\x82", R},                              // cut short after a good continuation
      {"\xF0\x9F\x98", R},                          // cut short
      {"\xC0\xAF", R + R},                          // overlong lead
      {"\xE0\x80\xAF", R + R + R},                  // overlong: second byte out of range
      {"\xED\xA0\x80", R + R + R},                  // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},          // past U+10FFFF
      {"\xF5\x80", R + R},
      {"\xFF", R},
      {"a\xE2\x82" "b", "a" + R + "b"},
      {"\xC3\xA9\xA9", "\xC3\xA9" + R},
      // The standard's example of maximal subparts.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a" + R + R + R + "b" + R + "c" + R + R + "d"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(runtime::Utf8IsValid(c.bytes));
    const std::string decoded = runtime::Utf8Decode(c.bytes);
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_TRUE(runtime::Utf8IsValid(decoded));
  }
}

TEST(Utf8, LengthAndPrefixCountUtf16Units) {
  EXPECT_EQ(runtime::Utf16Length(""), 0u);
  // The code point past U+FFFF takes two units and the other three take one each: 1 + 2 + 1 + 1 =
  // 5.
  EXPECT_EQ(runtime::Utf16Length("a\xF0\x9F\x98\x80\xC3\xA9\xE4\xB8\xAD"), 5u);

  struct Case {
    std::string text;
    std::size_t units;
    bool ok;
    std::string prefix;
  };
  const std::vector<Case> cases = {
      {"q7Lm2Xw9", 8, true, "q7Lm2Xw9"},
      {"q7Lm2Xw9extra", 8, true, "q7Lm2Xw9"},
      {"short", 8, false, ""},
      {"", 0, true, ""},
      {"abcdef\xF0\x9F\x98\x80z", 8, true, "abcdef\xF0\x9F\x98\x80"},
      {"abcdefg\xF0\x9F\x98\x80", 8, true, "abcdefg" + R},  // the pair is cut
      {"\xE4\xB8\xAD\xE6\x96\x87", 2, true, "\xE4\xB8\xAD\xE6\x96\x87"},
      {"\xE4\xB8\xAD", 2, false, ""},
  };
  for (const auto& c : cases) {
    // The old content must go even when the text is too short and the call returns false.
    std::string out = "stale";
    EXPECT_EQ(runtime::Utf16Prefix(c.text, c.units, out), c.ok) << c.text;
    EXPECT_EQ(out, c.prefix) << c.text;
  }
}

TEST(Utf8, AppendWritesCodePointsAndReplacesNonCharacters) {
  std::string out;
  // 0xD800 is a surrogate and 0x110000 is past the last code point, so both become U+FFFD.
  for (std::uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F600u, 0xD800u, 0x110000u}) runtime::AppendUtf8(out, cp);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" + R + R);
}

}  // namespace
