/*
 * Pins the content of the task and achievement tables through their lookups: Lis for the rows
 * under a key prefix, Tem for one row or null, Dic for the whole table. The tests compare rows
 * with literals, or with rules the rows must share, such as running numbers. They share no state
 * and can run in any order. An ASSERT_ leaves the test at once, which protects later lines that
 * index or dereference, while an EXPECT_ lets the remaining rows be checked.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "tables/ConfigAchievement.h"
#include "tables/ConfigTask.h"

namespace {

// Reduces rows to their keys in the given order, so a failed comparison prints readable keys
// instead of addresses.
template <class Row>
std::vector<std::string> Keys(const std::vector<const Row*>& rows) {
  std::vector<std::string> keys;
  for (const Row* r : rows) keys.push_back(r->key);
  return keys;
}

// Whole decimal digits: no sign, point, grouping or leading zero.
bool IsWholeAmount(const std::string& text) {
  // The size test lets a lone "0" through, while "05" and empty text fail.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  for (char c : text) {
    // isdigit is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

TEST(TaskTable, EachChapterHoldsItsChainInTaskOrder) {
  for (int chapter = 1; chapter <= 3; ++chapter) {
    SCOPED_TRACE(chapter);
    const auto rows = ConfigTask::Lis("chapter", chapter);
    ASSERT_EQ(rows.size(), 81u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Keys and soleIDs count from 1 while i counts from 0: i = 4 in chapter 2 expects
      // chapter:2:5 and task:5. The soleID leaves out the chapter, so it repeats in each one.
      EXPECT_EQ(rows[i]->key, "chapter:" + std::to_string(chapter) + ":" + std::to_string(i + 1));
      EXPECT_EQ(rows[i]->soleID, "task:" + std::to_string(i + 1));
    }
    // Passing the parts separately must select the same rows, in the same order, as passing them
    // already joined with a colon.
    EXPECT_EQ(Keys(ConfigTask::Lis("chapter:" + std::to_string(chapter))), Keys(rows));
  }
  EXPECT_EQ(ConfigTask::Lis("chapter").size(), 243u);
}

TEST(TaskTable, TellingRows) {
  struct Case {
    const char* key;
    const char* type;
    int value;
    const char* target;
    const char* reward;
  };
  const Case cases[] = {
      {"chapter:1:1", "Item101", 5, "101", "724"},
      {"chapter:1:4", "ChapterLevel", 5, "", "1086"},
      {"chapter:1:5", "Item1", 1, "1", "869"},
      {"chapter:1:57", "Item5", 20, "5", "6906315"},
      {"chapter:1:61", "ChapterLevel", 45, "", "8632894"},
      {"chapter:1:62", "Item101", 50, "101", "11111111"},
      {"chapter:2:1", "Item101", 5, "101", "1449"},
      {"chapter:3:81", "ChapterLevel", 70, "", "128053333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const ConfigTask* row = ConfigTask::Tem(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type, c.type);
    EXPECT_EQ(row->value, c.value);
    EXPECT_EQ(row->targetValue, c.target);
    EXPECT_EQ(row->rewardValue, c.reward);
    // std::string is needed because two char pointers can't be added; Item101 gives
    // TaskTypeItem101.
    EXPECT_EQ(row->languageKey, std::string("TaskType") + c.type);
    EXPECT_EQ(row->rewardType, "Coin");
  }
  // 81 is the last task and 3 the last chapter, so one step past either must give null.
  EXPECT_EQ(ConfigTask::Tem("chapter:1:82"), nullptr);
  EXPECT_EQ(ConfigTask::Tem("chapter", 4, 1), nullptr);
}

TEST(TaskTable, BlocksHaveTheirSizesAndLevels) {
  // A block opens with its Item101 task; the blocks hold 6, 7, 8, 9, 9, 7, 6, 5 and then 4 tasks.
  const std::vector<int> sizes = {6, 7, 8, 9, 9, 7, 6, 5, 4, 4, 4, 4, 4, 4};
  for (int chapter = 1; chapter <= 3; ++chapter) {
    SCOPED_TRACE(chapter);
    std::vector<int> found;
    for (const ConfigTask* row : ConfigTask::Lis("chapter", chapter)) {
      if (row->type == "Item101") {
        found.push_back(0);
        // The size is taken after the push, so the first block expects 5, the second 10 and the
        // fourteenth 70.
        EXPECT_EQ(row->value, 5 * static_cast<int>(found.size()));
      }
      // A first row of another type would leave found empty, and back() on an empty vector is
      // undefined.
      ASSERT_FALSE(found.empty());
      ++found.back();
    }
    EXPECT_EQ(found, sizes);
  }
}

TEST(TaskTable, SideAttributesRunThroughFiveLevelsEach) {
  std::map<std::string, std::vector<int>> values;
  for (const ConfigTask* row : ConfigTask::Lis("chapter", 1)) {
    // rfind with position 0 is a starts-with test. Length 5 keeps Item1 to Item5 and drops
    // Item101, which has 7 characters.
    if (row->type.rfind("Item", 0) == 0 && row->type.size() == 5) values[row->type].push_back(row->value);
    // Cutting the 4 letters of "Item" leaves the target, so Item101 gives 101; chapter-level tasks
    // have none.
    EXPECT_EQ(row->targetValue, row->type == "ChapterLevel" ? "" : row->type.substr(4));
  }
  const std::vector<int> levels = {1, 5, 10, 15, 20};
  ASSERT_EQ(values.size(), 5u);
  for (const auto& [type, v] : values) {
    SCOPED_TRACE(type);
    EXPECT_EQ(v, levels);
  }
}

TEST(TaskTable, ChaptersShareTheChainAndLaterChaptersShareRewards) {
  const auto one = ConfigTask::Lis("chapter", 1);
  const auto two = ConfigTask::Lis("chapter", 2);
  const auto three = ConfigTask::Lis("chapter", 3);
  ASSERT_EQ(one.size(), two.size());
  ASSERT_EQ(one.size(), three.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(one[i]->key);
    for (const ConfigTask* other : {two[i], three[i]}) {
      EXPECT_EQ(other->soleID, one[i]->soleID);
      EXPECT_EQ(other->type, one[i]->type);
      EXPECT_EQ(other->value, one[i]->value);
      EXPECT_EQ(other->targetValue, one[i]->targetValue);
      EXPECT_EQ(other->languageKey, one[i]->languageKey);
      EXPECT_EQ(other->rewardType, one[i]->rewardType);
    }
    // Task 1, for example, pays 724 in chapter 1 but 1449 in chapter 2, and chapter 3 must repeat
    // the 1449.
    EXPECT_EQ(two[i]->rewardValue, three[i]->rewardValue);
    EXPECT_NE(one[i]->rewardValue, two[i]->rewardValue);
    EXPECT_TRUE(IsWholeAmount(one[i]->rewardValue)) << one[i]->rewardValue;
    EXPECT_TRUE(IsWholeAmount(two[i]->rewardValue)) << two[i]->rewardValue;
  }
  // Block 8: the lone side task pays more than the chapter-level task.
  EXPECT_GT(std::stoll(ConfigTask::Tem("chapter:1:57")->rewardValue),
            std::stoll(ConfigTask::Tem("chapter:1:56")->rewardValue));
}

TEST(AchievementTable, KindListsAndWholeSegmentPrefixes) {
  // A prefix has to match up to a colon, so Turntable must not select TurntableNumber:1, and case
  // matters too. The non-zero counts add up to 80, the size of the whole table.
  const std::map<std::string, std::size_t> counts = {
      {"TurntableNumber", 13}, {"WatchAdsNumber", 13}, {"UnlockTutor", 4},  {"UpgradeTutor", 14},
      {"UnlockConsumer", 6},   {"UpgradeConsumer", 30}, {"MiniGamesWinTimes", 0},
      {"Turntable", 0},        {"Upgrade", 0},          {"turntableNumber", 0}};
  for (const auto& [prefix, n] : counts) {
    SCOPED_TRACE(prefix);
    const auto rows = ConfigAchievement::Lis(prefix);
    EXPECT_EQ(rows.size(), n);
    for (const ConfigAchievement* row : rows) EXPECT_EQ(row->type, prefix);
  }
}

TEST(AchievementTable, RunningNumberGoesThroughTheWholeTable) {
  int n = 0;
  for (const ConfigAchievement* row : ConfigAchievement::Dic()) {
    ++n;
    SCOPED_TRACE(row->key);
    // n doesn't restart with a new type: WatchAdsNumber:26 is followed by UnlockTutor:27.
    EXPECT_EQ(row->key, row->type + ":" + std::to_string(n));
    EXPECT_EQ(row->soleID, "Achievement:" + std::to_string(n));
    EXPECT_EQ(row->languageKey, "AchievementType" + row->type);
    EXPECT_EQ(row->rewardType, "Token");
    EXPECT_TRUE(IsWholeAmount(row->rewardValue)) << row->rewardValue;
    const bool counting = row->type == "TurntableNumber" || row->type == "WatchAdsNumber";
    // Comparing two bools checks both directions: counting rows must have no target, and the
    // others must have one.
    EXPECT_EQ(row->targetValue.empty(), counting);
    if (row->type.rfind("Unlock", 0) == 0) {
      EXPECT_EQ(row->value, 1);
    }
  }
  EXPECT_EQ(n, 80);
}

TEST(AchievementTable, TutorTiersRunThroughTutorsInTurn) {
  const auto upgrades = ConfigAchievement::Lis("UpgradeTutor");
  std::vector<std::string> keys;
  // The missing numbers 33, 37 and 41 belong to unlock rows, which take part in the same running
  // number.
  for (int n : {28, 29, 30, 31, 32, 34, 35, 36, 38, 39, 40, 42, 43, 44}) {
    keys.push_back("UpgradeTutor:" + std::to_string(n));
  }
  EXPECT_EQ(Keys(upgrades), keys);
  ASSERT_EQ(upgrades.size(), 14u);
  // Index 4 closes the tiers of tutor:1 and index 5 opens those of tutor:2, so the key jumps from
  // 32 to 34 across unlock row 33.
  EXPECT_EQ(upgrades[4]->targetValue, "tutor:1");
  EXPECT_EQ(upgrades[4]->value, 30);
  EXPECT_EQ(upgrades[5]->key, "UpgradeTutor:34");
  EXPECT_EQ(upgrades[5]->targetValue, "tutor:2");
  EXPECT_EQ(upgrades[5]->value, 3);

  const auto unlocks = ConfigAchievement::Lis("UnlockTutor");
  EXPECT_EQ(Keys(unlocks), (std::vector<std::string>{"UnlockTutor:27", "UnlockTutor:33", "UnlockTutor:37",
                                                     "UnlockTutor:41"}));
  std::vector<std::string> rewards;
  for (const ConfigAchievement* row : unlocks) rewards.push_back(row->targetValue + "=" + row->rewardValue);
  EXPECT_EQ(rewards, (std::vector<std::string>{"tutor:1=5", "tutor:2=5", "tutor:3=10", "tutor:4=10"}));
  EXPECT_EQ(ConfigAchievement::Tem("UpgradeTutor:40")->rewardValue, "40");
}

TEST(AchievementTable, CountingAndStudentTiers) {
  struct Case {
    const char* key;
    int value;
    const char* target;
    const char* reward;
  };
  const Case cases[] = {
      {"TurntableNumber:1", 1, "", "5"},       {"TurntableNumber:3", 10, "", "15"},
      {"TurntableNumber:4", 20, "", "20"},     {"TurntableNumber:13", 200, "", "20"},
      {"WatchAdsNumber:14", 10, "", "5"},      {"WatchAdsNumber:17", 75, "", "20"},
      {"WatchAdsNumber:26", 300, "", "20"},    {"UnlockConsumer:45", 1, "actor:3", "5"},
      {"UpgradeConsumer:46", 3, "actor:3", "10"}, {"UpgradeConsumer:50", 20, "actor:3", "20"},
      {"UnlockConsumer:75", 1, "actor:8", "5"}, {"UpgradeConsumer:80", 20, "actor:8", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const ConfigAchievement* row = ConfigAchievement::Tem(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, c.value);
    EXPECT_EQ(row->targetValue, c.target);
    EXPECT_EQ(row->rewardValue, c.reward);
  }
  // Student types 3 to 8 in order, five upgrade tiers each.
  const auto upgrades = ConfigAchievement::Lis("UpgradeConsumer");
  ASSERT_EQ(upgrades.size(), 30u);
  for (std::size_t i = 0; i < upgrades.size(); ++i) {
    // Integer division moves to the next target after five rows: i = 4 gives actor:3, i = 5 gives
    // actor:4 and i = 29 gives actor:8.
    EXPECT_EQ(upgrades[i]->targetValue, "actor:" + std::to_string(3 + i / 5));
  }
}

}  // namespace
