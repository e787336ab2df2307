/*
 * Pins the contents of the chapter table through its three ways in: Lis selects rows by key
 * prefix, Tem finds one row, and Columns reads a field by its name. The rows are looked up afresh
 * in each test and only read, so the tests don't depend on their order. A change to the table's
 * data has to be matched by the expected values here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "tables/ConfigChapter.h"

namespace {

std::vector<std::string> Keys(const std::vector<const ConfigChapter*>& rows) {
  std::vector<std::string> keys;
  for (const ConfigChapter* r : rows) keys.push_back(r->key);
  return keys;
}

TEST(ConfigChapter, TheThreeRowsAreTheChaptersOfTheGame) {
  // Emptied first so that the last check sees only what these lookups log.
  engine::Log::ClearCapture();
  EXPECT_EQ(Keys(ConfigChapter::Lis("chapter")), (std::vector<std::string>{"chapter:1", "chapter:2", "chapter:3"}));
  // A prefix equal to a key plus ":" selects that row.
  EXPECT_EQ(Keys(ConfigChapter::Lis("chapter:1")), (std::vector<std::string>{"chapter:1"}));
  // The number is joined to the prefix as the last part of the key: "chapter" and 2 select
  // "chapter:2".
  EXPECT_EQ(Keys(ConfigChapter::Lis("chapter", 2)), (std::vector<std::string>{"chapter:2"}));
  const ConfigChapter* second = ConfigChapter::Tem("chapter:2");
  ASSERT_NE(second, nullptr);
  // Compares addresses: Lis and both forms of Tem hand out the same row object, not copies.
  EXPECT_EQ(second, ConfigChapter::Lis("chapter")[1]);
  EXPECT_EQ(ConfigChapter::Tem("chapter", 2), second);
  // A lookup that finds nothing returns null without logging, and keys are case-sensitive.
  EXPECT_EQ(ConfigChapter::Tem("chapter:4"), nullptr);
  EXPECT_EQ(ConfigChapter::Tem("Chapter:1"), nullptr);
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST(ConfigChapter, UnlockChainStartsFromTheTextNull) {
  const ConfigChapter* first = ConfigChapter::Tem("chapter:1");
  ASSERT_NE(first, nullptr);
  // The column holds the four-letter text "null", not an empty string or a null pointer. No row
  // has that key, so following unlock from chapter:3 goes through chapter:2 and chapter:1 and then
  // stops.
  EXPECT_EQ(first->unlock, "null");
  EXPECT_EQ(ConfigChapter::Tem(first->unlock), nullptr);
  EXPECT_EQ(ConfigChapter::Tem("chapter:2")->unlock, "chapter:1");
  EXPECT_EQ(ConfigChapter::Tem("chapter:3")->unlock, "chapter:2");
}

TEST(ConfigChapter, RowsHoldTheirBalanceNumbers) {
  // Holds just the numbers that differ between chapters; values common to all three are written
  // straight into the loop. The last three fields are compared with maxLevel_Ati_2, maxLevel_Ati_5
  // and maxLevel_Ati_103, in that order.
  struct Numbers {
    const char* key;
    const char* unlockReward;
    int taskMaskIndex;
    int levelMax;
    int maxLevel2;
    int maxLevel3;
    int maxLevel101;
  };
  const Numbers expected[] = {{"chapter:1", "1000", 61, 48, 20, 20, 48},
                              {"chapter:2", "1800", 81, 72, 40, 30, 72},
                              {"chapter:3", "4000", 81, 72, 40, 30, 72}};
  for (const Numbers& e : expected) {
    SCOPED_TRACE(e.key);
    const ConfigChapter* row = ConfigChapter::Tem(e.key);
    // Asserts rather than expects, because the checks below dereference the row.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->chapterID, e.key);
    EXPECT_EQ(row->soleID, e.key);
    EXPECT_EQ(row->completeRewardValue, 200);
    EXPECT_EQ(row->unlockReward, e.unlockReward);
    EXPECT_EQ(row->initDeviceUnlockCount, 1);
    EXPECT_EQ(row->deviceMaxCount, 24);
    EXPECT_EQ(row->taskMaskIndex, e.taskMaskIndex);
    EXPECT_EQ(row->levelMax, e.levelMax);
    EXPECT_EQ(row->offlineEarningsTime, 0.0f);
    EXPECT_EQ(row->maxLevel_Ati_1, 20);
    EXPECT_EQ(row->maxLevel_Ati_2, e.maxLevel2);
    EXPECT_EQ(row->maxLevel_Ati_5, e.maxLevel3);
    EXPECT_EQ(row->maxLevel_Ati_103, e.maxLevel101);
    EXPECT_EQ(row->unlockLevel_Ati_3, 5);
    EXPECT_EQ(row->unlockLevel_Ati_4, 10);
    EXPECT_EQ(row->unlockLevel_Ati_5, 15);
    EXPECT_EQ(row->unlockLevel_Ati_101, 1);
    EXPECT_EQ(row->unlockModel_Item4_NeedValue, "500");
    EXPECT_EQ(row->time_otherValue_Ati_3, "60");
    EXPECT_EQ(row->attributeIconName,
              "1:icon_tu01;2:icon_tu02;3:icon_tu03;4:icon_tu04;5:icon_tu05;101:icon_tubiao01;102:icon_tubiao02;"
              "103:icon_tubiao03");
    // "chapter:" is eight characters long, so index 8 is the chapter digit: "chapter:2" gives "2".
    // This holds while chapter numbers have one digit.
    const std::string c(1, e.key[8]);
    EXPECT_EQ(row->iconName, "icon_Chapter" + c);
    // Pairs of a number and a model key, split by semicolons. For chapter 2 the text begins
    // "0,chapter:2.1;6,chapter:2.2".
    EXPECT_EQ(row->modelID, "0,chapter:" + c + ".1;6,chapter:" + c + ".2;12,chapter:" + c + ".3;18,chapter:" + c + ".4");
    // These columns hold a text naming a ConfigLevel entry, not the value itself, and the name
    // ends in or contains the chapter digit.
    EXPECT_EQ(row->upgredeRewardValue, "ConfigLevel:UpgradeRewardValue_ChapterItem" + c);
    EXPECT_EQ(row->offlineEarningsValue, "ConfigLevel:OfflineEarningValue_ChapterItem" + c);
    EXPECT_EQ(row->chapter_UpgradeNeed, "ConfigLevel:chapter_UpgradeNeed_Item" + c);
    EXPECT_EQ(row->otherValue_Ati_102, "ConfigLevel:chapter_Item" + c + "_otherValue_Ati_102");
    EXPECT_EQ(row->upgradeNeed_Ati_1, "ConfigLevel:chapter_Item" + c + "_upgradeNeed_Ati_1");
  }
}

// Column access by name answers each column with its own type.
TEST(ConfigChapter, ColumnsReadByNameWithTheirType) {
  const auto& columns = ConfigChapter::Columns();
  const ConfigChapter& row = *ConfigChapter::Tem("chapter:2");
  struct Typed {
    const char* name;
    runtime::Box::Kind kind;
    const char* text;
  };
  const Typed cases[] = {
      {"levelMax", runtime::Box::Kind::Int, "72"},
      {"initDeviceUnlockCount", runtime::Box::Kind::Int, "1"},
      {"deviceMaxCount", runtime::Box::Kind::Int, "24"},
      {"maxLevel_Ati_101", runtime::Box::Kind::Int, "72"},
      {"unlockLevel_Ati_5", runtime::Box::Kind::Int, "15"},
      {"offlineEarningsTime", runtime::Box::Kind::Float, "0"},
      {"unlockReward", runtime::Box::Kind::Text, "1800"},
      {"modelID", runtime::Box::Kind::Text, "0,chapter:2.1;6,chapter:2.2;12,chapter:2.3;18,chapter:2.4"},
      {"upgradeNeed_Ati_103", runtime::Box::Kind::Text, "ConfigLevel:chapter_Item2_upgradeNeed_Ati_103"},
  };
  for (const Typed& c : cases) {
    // A new box for each column, so a value left from the previous read can't satisfy the checks.
    runtime::Box out;
    ASSERT_TRUE(columns.Read(row, c.name, out)) << c.name;
    EXPECT_TRUE(out.Is(c.kind)) << c.name;
    EXPECT_EQ(out.ToString(), c.text) << c.name;
  }
  runtime::Box out;
  // Column names are case-sensitive, and an unknown name makes Read return false.
  EXPECT_FALSE(columns.Read(row, "levelmax", out));
  EXPECT_FALSE(columns.Read(row, "upgradeNeed_Ati_6", out));
  // Positions count from zero, so a column added or removed ahead of this one shifts it and fails
  // here.
  EXPECT_EQ(columns.at(53).name, "upgradeNeed_Ati_103");
}

}  // namespace
