/*
 * Checks the base-value table at two depths. The first two tests fix which keys exist, their order
 * and how a prefix or key selects them. The parameterized test then compares the numeric cells of
 * chosen rows, with one test case per Values entry. GetParam hands the entry to the test body, and
 * the lambda at the end turns its key into the case name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/ConfigValueBase.h"

namespace {

TEST(ConfigValueBase, EachChapterHoldsSixteenNamesInOrder) {
  const char* const names[] = {"item101", "item102", "item103", "item1", "item2", "item3", "item4", "item5",
                               "mainNeed", "auxiliaryNeed", "upgradeReward", "creatInterval", "item3_minOutput",
                               "item3_maxOutput", "item3_singleOutput", "outputExpValue"};
  const auto rows = ConfigValueBase::Lis();
  // 16 names in 5 chapters; stopping here also keeps rows[i++] below within range.
  ASSERT_EQ(rows.size(), 80u);
  // Runs on across chapters, so the row index is 16 * (chapter - 1) plus the place of the name:
  // item1 of chapter 2 is row 19.
  std::size_t i = 0;
  for (int chapter = 1; chapter <= 5; ++chapter)
    for (const char* name : names)
      EXPECT_EQ(rows[i++]->key, std::string(name) + ":chapter:" + std::to_string(chapter));
  for (const ConfigValueBase* row : rows) {
    EXPECT_EQ(row->modelType, "");
    EXPECT_EQ(row->valueType, "");
  }
}

TEST(ConfigValueBase, PrefixSelectsWholeNamesOnly) {
  // "item3" must not take "item3_minOutput" and its kin.
  const auto item3 = ConfigValueBase::Lis("item3");
  ASSERT_EQ(item3.size(), 5u);
  for (const ConfigValueBase* row : item3) EXPECT_EQ(row->key.rfind("item3:chapter:", 0), 0u) << row->key;
  // The item1 rows must likewise leave out item101, item102 and item103.
  EXPECT_EQ(ConfigValueBase::Lis("item1").size(), 5u);
  EXPECT_EQ(ConfigValueBase::Tem("item101", "chapter", 4), ConfigValueBase::Tem("item101:chapter:4"));
  // Two null results would also compare equal above, so the row has to be shown to exist.
  EXPECT_NE(ConfigValueBase::Tem("item101:chapter:4"), nullptr);
  EXPECT_EQ(ConfigValueBase::Tem("item101:chapter:6"), nullptr);
}

struct Values {
  const char* key;
  int intiLevel;
  int maxLevel;
  float baseValue;
  float a;
  float needValue;
  int unlockLevel;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// Values; without it, failures would show raw bytes.
void PrintTo(const Values& v, std::ostream* os) { *os << v.key; }

class ConfigValueBaseRow : public ::testing::TestWithParam<Values> {};

TEST_P(ConfigValueBaseRow, HoldsItsCells) {
  const Values& v = GetParam();
  const ConfigValueBase* row = ConfigValueBase::Tem(v.key);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->intiLevel, v.intiLevel);
  EXPECT_EQ(row->maxLevel, v.maxLevel);
  // EXPECT_EQ on floats is exact: the cell must be the very float the literal gives, not merely
  // close to it.
  EXPECT_EQ(row->baseValue, v.baseValue);
  EXPECT_EQ(row->_a, v.a);
  EXPECT_EQ(row->needValue, v.needValue);
  EXPECT_EQ(row->unlockLevel, v.unlockLevel);
}

// Where a value differs between chapter 1 and the rest, or by chapter, both sides.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigValueBaseRow,
    ::testing::Values(Values{"item101:chapter:1", 1, 48, 1.0f, 1.2f, 0.4f, 1},
                      Values{"item101:chapter:2", 1, 72, 2.0f, 1.2f, 0.5f, 1},
                      Values{"item101:chapter:5", 1, 72, 50.0f, 1.2f, 0.5f, 1},
                      Values{"item102:chapter:1", 1, 48, 20.0f, 1.05f, 0.25f, 1},
                      Values{"item102:chapter:3", 1, 72, 20.0f, 1.05f, 0.2f, 1},
                      Values{"item103:chapter:1", 1, 48, 1.0f, 0.0f, 0.35f, 1},
                      Values{"item103:chapter:4", 1, 72, 1.0f, 0.0f, 0.3f, 1},
                      Values{"item1:chapter:2", 1, 20, 5.0f, 1.0f, 1.5f, 1},
                      Values{"item2:chapter:1", 0, 20, 0.0f, 0.0f, 1.0f, 1},
                      Values{"item3:chapter:1", 0, 20, 0.0f, 500.0f, 2.0f, 5},
                      Values{"item3:chapter:2", 0, 20, 0.0f, 1000.0f, 2.0f, 5},
                      Values{"item3:chapter:5", 0, 20, 0.0f, 10000.0f, 2.0f, 5},
                      Values{"item4:chapter:3", 0, 20, 0.0f, 0.005f, 5.0f, 10},
                      Values{"item5:chapter:1", 0, 20, 0.0f, 0.05f, 50.0f, 15},
                      Values{"mainNeed:chapter:1", 0, 0, 500.0f, 0.0f, 0.0f, 0},
                      Values{"mainNeed:chapter:3", 0, 0, 2500.0f, 0.0f, 0.0f, 0},
                      Values{"auxiliaryNeed:chapter:4", 0, 0, 15000.0f, 0.0f, 0.0f, 0},
                      Values{"upgradeReward:chapter:5", 0, 0, 25000.0f, 0.0f, 0.0f, 0},
                      Values{"creatInterval:chapter:2", 0, 0, 2.0f, 0.0f, 0.0f, 0},
                      Values{"item3_minOutput:chapter:1", 0, 0, 30.0f, 0.0f, 0.0f, 0},
                      Values{"item3_maxOutput:chapter:3", 0, 0, 7200.0f, 0.0f, 0.0f, 0},
                      Values{"item3_singleOutput:chapter:2", 0, 0, 10.0f, 0.0f, 0.0f, 0},
                      Values{"outputExpValue:chapter:5", 0, 0, 10.0f, 0.0f, 0.0f, 0}),
    [](const ::testing::TestParamInfo<Values>& info) {
      std::string name = info.param.key;
      // GoogleTest allows only letters, digits and underscores in case names, and they must be
      // unique: item1:chapter:2 becomes item1_chapter_2.
      for (char& c : name)
        if (c == ':') c = '_';
      return name;
    });

}  // namespace
