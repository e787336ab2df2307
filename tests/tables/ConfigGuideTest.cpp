/*
 * Checks the tutorial step table and the small red-dot table. Guide rows form four sequences told
 * apart by key prefix, and the tests first fix how many steps each has, then that the steps are
 * numbered in order and that the sequences share their opening seven. Later tests pin the columns
 * of single steps and the rules that hold across the whole table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/ConfigGuide.h"
#include "tables/ConfigRedDotSystem.h"

namespace {

// Takes rows of either table, since it needs nothing but a text field called key.
template <class Row>
std::vector<std::string> Keys(const std::vector<const Row*>& rows) {
  std::vector<std::string> keys;
  for (const Row* r : rows) keys.push_back(r->key);
  return keys;
}

TEST(GuideTable, SequencePrefixesSelectOnlyTheirOwnSteps) {
  std::vector<std::string> guide;
  for (int i = 1; i <= 7; ++i) guide.push_back("Guide:" + std::to_string(i));
  // The prefix is matched from the start of the key, so "Guide" doesn't pick up rows such as
  // "ABTest1161_Guide:1". Fragments like "_Guide" or "ABTest" select nothing.
  EXPECT_EQ(Keys(ConfigGuide::Lis("Guide")), guide);
  EXPECT_EQ(ConfigGuide::Lis("ABTest1161_Guide").size(), 8u);
  EXPECT_EQ(ConfigGuide::Lis("ABTest1171_Guide").size(), 11u);
  EXPECT_EQ(ConfigGuide::Lis("ABTest1181_Guide").size(), 7u);
  EXPECT_TRUE(ConfigGuide::Lis("_Guide").empty());
  EXPECT_TRUE(ConfigGuide::Lis("ABTest").empty());
}

TEST(GuideTable, StepsAreNumberedWithoutGaps) {
  for (const char* seq : {"Guide", "ABTest1161_Guide", "ABTest1171_Guide", "ABTest1181_Guide"}) {
    SCOPED_TRACE(seq);
    const auto rows = ConfigGuide::Lis(seq);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->index, static_cast<std::int32_t>(i + 1));
      // The number after the last colon has to agree with the index column: "ABTest1161_Guide:3"
      // holds index 3 and sits at position 2 of its list.
      EXPECT_EQ(rows[i]->key.substr(rows[i]->key.rfind(':') + 1), std::to_string(rows[i]->index));
    }
  }
}

TEST(GuideTable, FirstSevenStepsAreTheSameInEverySequence) {
  const auto base = ConfigGuide::Lis("Guide");
  const auto& columns = ConfigGuide::Columns();
  for (const char* seq : {"ABTest1161_Guide", "ABTest1171_Guide", "ABTest1181_Guide"}) {
    const auto rows = ConfigGuide::Lis(seq);
    // Bounded by the shortest list: base has 7 rows and the others have 8, 11 and 7, so rows[i]
    // stays in range.
    for (std::size_t i = 0; i < base.size(); ++i) {
      for (std::size_t c = 1; c < columns.size(); ++c) {  // every column but the key
        EXPECT_EQ(columns.Read(*rows[i], columns.at(c)), columns.Read(*base[i], columns.at(c)))
            << rows[i]->key << " " << columns.at(c).name;
      }
    }
  }
}

TEST(GuideTable, StepColumnsOfThePlayedSequence) {
  const auto steps = ConfigGuide::Lis("ABTest1181_Guide");
  ASSERT_EQ(steps.size(), 7u);
  // Step 1 pays "0" coins: a valid amount, not the "null" of the other steps.
  EXPECT_EQ(steps[0]->methodType, "AddCoin");
  EXPECT_EQ(steps[0]->methodValue, "0");
  EXPECT_EQ(steps[0]->targetValue, "");
  EXPECT_EQ(steps[0]->guideType, "Narrate");
  // Steps 5 and 7 live in windows the step before opens: resume there, keep windows, no narration.
  const std::vector<int> resume = {-1, -1, -1, -1, 4, -1, 6};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i]->key);
    EXPECT_EQ(steps[i]->startIndex, resume[i]);
    const bool inPopup = resume[i] != -1;
    EXPECT_EQ(steps[i]->isCloseAllWindow, !inPopup);
    EXPECT_EQ(steps[i]->cofigLanguageKey.empty(), inPopup);
    // rfind with position 0 tests only whether the text starts with the prefix. Steps 1 and 3, at
    // positions 0 and 2, are the ones whose target has no such path.
    EXPECT_EQ(steps[i]->targetValue.rfind(inPopup ? "Centre/" : "Down/", 0) == 0, i != 0 && i != 2);
  }
  EXPECT_EQ(steps[3]->triggerType, "CanChapterLevel");
  EXPECT_EQ(steps[3]->targetValue, "Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp");
}

TEST(GuideTable, WholeTableInvariants) {
  int hidden = 0;
  for (const ConfigGuide* row : ConfigGuide::Dic()) {
    SCOPED_TRACE(row->key);
    EXPECT_EQ(row->targetUIType, "Default");
    EXPECT_TRUE(row->isShowMask);
    EXPECT_EQ(row->methodValue, row->methodType == "AddCoin" ? "0" : "null");
    if (row->isHideButton) ++hidden;
  }
  // The count together with the next line shows that step 8 of this sequence is the one row that
  // hides its button.
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(ConfigGuide::Tem("ABTest1161_Guide:8")->isHideButton);
}

TEST(GuideTable, LevelUpStepsCarryTriggerTextsTheyDoNotRead) {
  // The two-argument form builds the same key as "ABTest1171_Guide:8".
  const ConfigGuide* eight = ConfigGuide::Tem("ABTest1171_Guide", 8);
  const ConfigGuide* ten = ConfigGuide::Tem("ABTest1171_Guide", 10);
  ASSERT_NE(eight, nullptr);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(eight->triggerType, "CanChapterLevel");
  EXPECT_EQ(eight->triggerValue, "3");
  EXPECT_EQ(ten->triggerType, "CanChapterLevel");
  EXPECT_EQ(ten->triggerValue, "4");
  EXPECT_EQ(ConfigGuide::Tem("ABTest1171_Guide:11")->cofigLanguageKey, "GuideIndex15");
  // This sequence ends at step 7, so asking for an eighth gives null.
  EXPECT_EQ(ConfigGuide::Tem("ABTest1181_Guide:8"), nullptr);
}

TEST(RedDotTable, ThreeBadgesInOrder) {
  const auto rows = ConfigRedDotSystem::Lis("system");
  // Both arrays below are indexed by row position, so the count must be right before the loop
  // runs.
  ASSERT_EQ(rows.size(), 3u);
  const char* types[] = {"ChapterUnlock", "Achievement", "ChapterItemLevelUp"};
  const char* images[] = {"_Img_Red_WitchScene", "_Img_Red_Achievement", "_Img_Red_OtherLevelUpPop"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->key);
    EXPECT_EQ(rows[i]->key, "system:" + std::to_string(i + 1));
    EXPECT_EQ(rows[i]->soleID, rows[i]->key);
    EXPECT_EQ(rows[i]->systemType, types[i]);
    const std::string& path = rows[i]->targetValue;
    // Takes the last part of the path, the image's own name; the next check holds the path's
    // beginning.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), images[i]);
    EXPECT_EQ(path.rfind("Down/_UIGame/", 0), 0u);
  }
}

}  // namespace
