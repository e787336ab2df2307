// List texts, column reads by name and the engine queries of the helper.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "foundation/Columns.h"
#include "foundation/ZuHelper.h"
#include "support/GameFixture.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigLevel.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Each test gets the engine fixture, whose log capture is used to check that successes stay silent
// and failures leave their text.
class ZuHelperList : public testing_support::EngineTest {};

// The numbers 1 and 101 share digits on purpose, so a search anywhere in the text would mix them
// up.
const std::string kIcons =
    "1:icon_tu01;2:icon_tu02;3:icon_tu03;4:icon_tu04;5:icon_tu05;101:icon_tubiao01;102:icon_tubiao02;103:icon_tubiao03";

// The list is cut at ';', the first part beginning with the key is taken, and every occurrence of
// the key is removed from it. So "a:xa:y" with key "a:" gives "xy", and "101:icon_b" with key "1"
// loses both ones and gives "0:icon_b". An empty remainder still counts as found.
TEST_F(ZuHelperList, GetValueFindsTheFirstPartWithTheKey) {
  struct Case {
    std::string value, key;
    const char* found;
  } cases[] = {
      {kIcons, "101:", "icon_tubiao01"}, {kIcons, "1:", "icon_tu01"}, {"1:a;11:b", "1:", "a"},
      {"1:a;11:b", "11:", "b"},          {"a:xa:y;b:z", "a:", "xy"},  {";x:;", "x:", ""},
      // A part only matches at its start: 101: holds 1: inside but does not begin with it.
      {"101:icon_b;1:icon_a", "1:", "icon_a"},
      // The keys carry their ':'; a bare number matches any part that begins with it.
      {"101:icon_b;1:icon_a", "1", "0:icon_b"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> out;
    EXPECT_TRUE(ZuHelper::GetValue(c.value, c.key, out)) << c.value << " " << c.key;
    EXPECT_EQ(out, std::string(c.found));
  }
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(ZuHelperList, GetValueFailuresAreLogged) {
  std::optional<std::string> out = "junk";
  // The text begins with the key, yet the lookup fails because there is no ';' to split at. Two
  // messages are logged, one for the split and one for the search.
  EXPECT_FALSE(ZuHelper::GetValue(std::string("101:x"), std::string("101:"), out));
  EXPECT_EQ(out, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "字符分解失败！"));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<101:>--<101:x>内容查找失败！"));
  // Cleared so that the count below covers only the next three calls, which log one message each.
  Log::ClearCapture();
  EXPECT_FALSE(ZuHelper::GetValue(std::string("1:a;2:b"), std::string("3:"), out));
  // An empty key is refused, although every part begins with an empty text.
  EXPECT_FALSE(ZuHelper::GetValue(std::string("1:a;2:b"), std::string(), out));
  EXPECT_FALSE(ZuHelper::GetValue(std::nullopt, std::string("1:"), out));
  EXPECT_EQ(Log::Captured().size(), 3u);
  EXPECT_FALSE(Log::Has(LogLevel::Error, "字符分解失败！"));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<>--<1:a;2:b>内容查找失败！"));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<1:>--<>内容查找失败！"));
}

TEST_F(ZuHelperList, TryStringToListStringKeepsEmptyParts) {
  // The old entry shows that the list is replaced rather than appended to.
  std::vector<std::string> list = {"old"};
  EXPECT_TRUE(ZuHelper::TryStringToListString(std::string("a;;b"), list));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(ZuHelper::TryStringToListString(std::string("a;"), list));
  EXPECT_EQ(list, (std::vector<std::string>{"a", ""}));
  EXPECT_FALSE(ZuHelper::TryStringToListString(std::nullopt, list));
  // Null input clears the list as well as returning false, so no earlier result is left behind.
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(Log::Has(LogLevel::Error, "字符为空！"));
}

TEST_F(ZuHelperList, TryStringToStringDicReadsNumberTextPairs) {
  std::optional<std::map<std::int32_t, std::string>> dic;
  EXPECT_TRUE(ZuHelper::TryStringToStringDic(std::string("0,chapter:1.1;6,chapter:1.2;12,chapter:1.3;18,chapter:1.4"), dic));
  EXPECT_EQ(dic, (std::map<std::int32_t, std::string>{
                     {0, "chapter:1.1"}, {6, "chapter:1.2"}, {12, "chapter:1.3"}, {18, "chapter:1.4"}}));
  EXPECT_EQ(Log::Captured().size(), 0u);

  // The second pair has no number before its comma. It is logged with its index and skipped, and
  // the call still succeeds with the first pair.
  EXPECT_TRUE(ZuHelper::TryStringToStringDic(std::string("5,a;x,b"), dic));
  EXPECT_EQ(dic, (std::map<std::int32_t, std::string>{{5, "a"}}));
  EXPECT_EQ(Log::Captured().size(), 1u);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "cacheList.Length <2> -- index<1> -- x -- 5,a;x,b"));

  // A trailing ';', a part without its text and a repeated number are logged
  // and skipped; the first text of a number stays. Blanks and signs are allowed.
  Log::ClearCapture();
  // Splitting at ';' gives four parts. The first yields -3 and "m", its third field being ignored;
  // "7" lacks a text, "-3,n" repeats a number and the last part is empty, which makes three
  // messages.
  EXPECT_TRUE(ZuHelper::TryStringToStringDic(std::string(" -3 ,m,extra;7;-3,n;"), dic));
  EXPECT_EQ(dic, (std::map<std::int32_t, std::string>{{-3, "m"}}));
  EXPECT_EQ(Log::Captured().size(), 3u);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "cacheList.Length <4> -- index<3> --  --  -3 ,m,extra;7;-3,n;"));

  Log::ClearCapture();
  // Gives the result a value first, so that the null expected below must come from the call.
  dic.emplace();
  EXPECT_FALSE(ZuHelper::TryStringToStringDic(std::string(), dic));
  EXPECT_EQ(dic, std::nullopt);
  // Unlike a malformed part, an empty text fails without a message.
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(ZuHelperList, TryDictionaryToValue) {
  const std::unordered_map<std::string, std::string> dic = {{"a", "1"}};
  std::optional<std::string> value = "junk";
  EXPECT_TRUE(ZuHelper::TryDictionaryToValue(dic, std::string("a"), value));
  EXPECT_EQ(value, std::string("1"));
  // A missing key resets the value to null and logs the key that was asked for.
  EXPECT_FALSE(ZuHelper::TryDictionaryToValue(dic, std::string("b"), value));
  EXPECT_EQ(value, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "not get TryDictionaryToValue ! because type:<b> error !"));
}

TEST_F(ZuHelperList, RandomDrawsEveryAlternative) {
  // Without a ':' there is only one alternative, the whole text.
  EXPECT_EQ(ZuHelper::Random(std::string("abc")), std::string("abc"));
  EXPECT_EQ(ZuHelper::Random(std::nullopt), std::nullopt);
  std::set<std::string> seen;
  // The empty text between the two colons is an alternative too. With even draws, the chance that
  // 200 of them miss one of the three is about 3 * (2/3)^200, far too small to make the test
  // unsteady.
  for (int i = 0; i < 200; ++i) seen.insert(ZuHelper::Random(std::string("a::b")).value());
  EXPECT_EQ(seen, (std::set<std::string>{"a", "", "b"}));
}

// Both kinds of connection count as reachable; only NotReachable does not.
TEST_F(ZuHelperList, NetworkReachability) {
  eng().SetReachability(engine::Reachability::NotReachable);
  EXPECT_FALSE(ZuHelper::IsNetworkReachable());
  eng().SetReachability(engine::Reachability::ViaCarrierDataNetwork);
  EXPECT_TRUE(ZuHelper::IsNetworkReachable());
  eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  EXPECT_TRUE(ZuHelper::IsNetworkReachable());
}

// Defaults give each column a distinct value to check. The field left out of the macro lets a test
// show that only registered names can be read.
struct ColumnRow {
  std::string name = "row";
  std::int32_t count = 7;
  float factor = 1.5f;
  bool flag = true;
  std::int32_t hidden = 3;  // not a column
  ASHGROVE_COLUMNS(ColumnRow, name, count, factor, flag)
};

TEST_F(ZuHelperList, ColumnReadsByExactName) {
  const ColumnRow row;
  runtime::Box box;
  EXPECT_TRUE(ZuHelper::TryVariableValue(&row, "factor", box));
  EXPECT_EQ(box, runtime::Box(1.5f));
  EXPECT_TRUE(ZuHelper::GetVariableValue(&row, "flag", box));
  EXPECT_EQ(box, runtime::Box(true));
  std::int32_t n = -1;
  EXPECT_TRUE(ZuHelper::GetVariableValue(&row, "count", n));
  EXPECT_EQ(n, 7);
  float f = -1;
  EXPECT_TRUE(ZuHelper::GetVariableValue(&row, "factor", f));
  EXPECT_EQ(f, 1.5f);
  std::optional<std::string> text;
  EXPECT_TRUE(ZuHelper::GetVariableValue(&row, "name", text));
  EXPECT_EQ(text, std::string("row"));
  // A text target accepts a column of another type and receives its text form, with a capital
  // letter for a flag.
  EXPECT_TRUE(ZuHelper::GetVariableValue(&row, "flag", text));
  EXPECT_EQ(text, std::string("True"));
  EXPECT_EQ(Log::Captured().size(), 0u);
}

// Every failed read also resets its target: a Box to the integer 0, a number to 0 and a text to
// null. The starting values differ from these so the reset is visible.
TEST_F(ZuHelperList, MissingColumnsAndNullRowsAreLoggedFailures) {
  const ColumnRow row;
  const char* const kText = "Object reference not set to an instance of an object.";
  // An unregistered field, a name in the wrong case and an empty name all fail alike.
  for (std::string_view name : {"hidden", "Count", ""}) {
    runtime::Box box = runtime::Box("junk");
    EXPECT_FALSE(ZuHelper::TryVariableValue(&row, name, box)) << name;
    EXPECT_EQ(box, runtime::Box(std::int32_t{0}));
  }
  runtime::Box box;
  // The cast gives the null pointer a row type, from which the columns are known.
  EXPECT_FALSE(ZuHelper::GetVariableValue(static_cast<const ColumnRow*>(nullptr), "count", box));
  EXPECT_EQ(box, runtime::Box(std::int32_t{0}));
  std::int32_t n = 5;
  EXPECT_FALSE(ZuHelper::GetVariableValue(&row, "nothing", n));
  EXPECT_EQ(n, 0);
  std::optional<std::string> text = "junk";
  EXPECT_FALSE(ZuHelper::GetVariableValue(&row, "nothing", text));
  EXPECT_EQ(text, std::nullopt);
  // Three names in the loop, one null row and two typed reads of a missing column.
  EXPECT_EQ(Log::Count(LogLevel::Error, kText), 6u);
}

// Numeric targets take only their own column type. Even an integer read into a float is refused,
// and the target becomes 0.
TEST_F(ZuHelperList, TypedReadsOfAnotherTypeFail) {
  const ColumnRow row;
  std::int32_t n = 5;
  EXPECT_FALSE(ZuHelper::GetVariableValue(&row, "factor", n));
  EXPECT_EQ(n, 0);
  float f = 5;
  EXPECT_FALSE(ZuHelper::GetVariableValue(&row, "count", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(Log::Count(LogLevel::Error, "Specified cast is not valid."), 2u);
}

TEST_F(ZuHelperList, ColumnReadsOfTheGameTables) {
  const ConfigChapter* chapter = ConfigChapter::Tem("chapter:1");
  // The reads below dereference the row, so a missing one has to end the test here.
  ASSERT_NE(chapter, nullptr);
  std::int32_t levelMax = 0;
  EXPECT_TRUE(ZuHelper::GetVariableValue(chapter, "levelMax", levelMax));
  EXPECT_EQ(levelMax, chapter->levelMax);
  std::optional<std::string> modelID;
  EXPECT_TRUE(ZuHelper::GetVariableValue(chapter, "modelID", modelID));
  EXPECT_EQ(modelID, chapter->modelID);

  // The level table keeps its cells behind its own name table.
  const ConfigLevel* level = ConfigLevel::Tem("level:1");
  ASSERT_NE(level, nullptr);
  // Calling back() on an empty list is undefined, hence the fatal check first.
  ASSERT_FALSE(ConfigLevel::Columns().columns().empty());
  // Taking the last registered column avoids tying the test to one column name.
  const std::string column(ConfigLevel::Columns().columns().back().name);
  std::optional<std::string> cell;
  EXPECT_TRUE(ZuHelper::GetVariableValue(level, column, cell));
  EXPECT_EQ(cell, *level->Cell(column));
  EXPECT_FALSE(ZuHelper::GetVariableValue(level, "no such column", cell));
}

}  // namespace
