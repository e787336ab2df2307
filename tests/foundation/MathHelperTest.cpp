// Number lists from texts, first and last map entries, and the
// arbitrary-precision self-test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "foundation/MathHelper.h"
#include "foundation/ZuMathf.h"
#include "support/GameFixture.h"

namespace {

class MathHelperTest : public testing_support::EngineTest {};

TEST_F(MathHelperTest, NumberListsKeepOneEntryPerText) {
  // A text that is no integer gives 0 instead of being left out, so positions still match the
  // input. Blanks around a number are accepted; 2147483648 is one past the largest 32-bit value
  // and gives 0 too.
  EXPECT_EQ(MathHelper::TryStringListToIntList({"1", "x", "3", " -4 ", "2147483648"}),
            (std::vector<std::int32_t>{1, 0, 3, -4, 0}));
  // Thousands commas and exponents are accepted. 1e39 is above the largest float, about 3.4e38,
  // and gives 0, not infinity.
  EXPECT_EQ(MathHelper::TryStringListToFloatList({"1,000.5", "2e3", "x", "-0.25", "1e39"}),
            (std::vector<float>{1000.5f, 2000.0f, 0.0f, -0.25f, 0.0f}));
  EXPECT_EQ(MathHelper::TryStringListToDoubleList({"0.1", "", "1E-3"}), (std::vector<double>{0.1, 0.0, 0.001}));
  EXPECT_TRUE(MathHelper::TryStringListToIntList({}).empty());
}

TEST_F(MathHelperTest, FirstAndLastEntryInTheMapsOwnOrder) {
  // An insertion-ordered registry, as the chapter registry keeps its chapters.
  const std::vector<std::pair<std::string, int>> ordered = {{"chapter:2", 2}, {"chapter:1", 1}, {"chapter:3", 3}};
  // First by position: sorting by key would put "chapter:1" in front.
  EXPECT_EQ(MathHelper::FirstDictionary(ordered), 2);
  EXPECT_EQ(MathHelper::LastDictionary(ordered), 3);
  const std::map<int, std::string> sorted = {{5, "five"}, {1, "one"}};
  EXPECT_EQ(MathHelper::FirstDictionary(sorted), "one");
  EXPECT_EQ(MathHelper::LastDictionary(sorted), "five");
  // An empty map has no entry to return, so the result is the value type's default: null for a
  // pointer, 0 for an int.
  const std::map<int, std::shared_ptr<int>> empty;
  EXPECT_EQ(MathHelper::LastDictionary(empty), nullptr);
  EXPECT_EQ(MathHelper::FirstDictionary(std::map<int, int>{}), 0);
}

TEST_F(MathHelperTest, ZuMathfWritesTheDifferenceOfItsTwoNumbers) {
  ZuMathf::inst().Init();
  ZuMathf::inst().TestMathf();
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  const engine::LogLine& line = engine::Log::Captured()[0];
  EXPECT_EQ(line.level, engine::LogLevel::Info);
  std::string a, b;
  // Both numbers have 18 * 10 = 180 digits. In each block of ten, 9876543210 - 1234567890 =
  // 8641975320 without a borrow, so the result is a minus sign and that block 18 times.
  for (int i = 0; i < 18; ++i) {
    a += "1234567890";
    b += "9876543210";
  }
  EXPECT_EQ(line.text, "输入的值为：" + a + " && " + b + " \n输出的值为" +
                           "-86419753208641975320864197532086419753208641975320864197532086419753208641975320"
                           "86419753208641975320864197532086419753208641975320864197532086419753208641975320"
                           "86419753208641975320");
}

}  // namespace
