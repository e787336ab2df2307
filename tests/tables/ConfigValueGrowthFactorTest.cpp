/*
 * Checks the per-level factor table, where a row is found by the decimal text of its level and the
 * columns after the key come in groups of four, one group for each of five chapters. Literal
 * samples cover the experience needs and the factors, and loops over the table or the column list
 * cover the general rules. Needs are text and factors are floats, so an absent need is empty text
 * while an absent factor is 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Columns.h"
#include "tables/ConfigValueGrowthFactor.h"

namespace {

TEST(ConfigValueGrowthFactor, LevelsAreLookedUpByTheirDecimalText) {
  const ConfigValueGrowthFactor* one = ConfigValueGrowthFactor::Tem(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->key, "1");
  EXPECT_EQ(one->chapterUpgradeNeedExp_1, "");
  const ConfigValueGrowthFactor* two = ConfigValueGrowthFactor::Tem(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->chapterUpgradeNeedExp_1, "10");
  EXPECT_EQ(ConfigValueGrowthFactor::Tem(5), ConfigValueGrowthFactor::Tem("5"));
  // Levels 0 and 72 are found in the tests below, so these two lie just outside the range.
  EXPECT_EQ(ConfigValueGrowthFactor::Tem(73), nullptr);
  EXPECT_EQ(ConfigValueGrowthFactor::Tem(-1), nullptr);

  // Empty text is a real key here: it must give the last row and not null.
  const ConfigValueGrowthFactor* empty = ConfigValueGrowthFactor::Tem("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, ConfigValueGrowthFactor::Dic().Rows().back());
  const auto& columns = ConfigValueGrowthFactor::Columns();
  // Column 0 is the key, so the blank check starts at 1.
  for (std::size_t i = 1; i < columns.size(); ++i) {
    const runtime::Box cell = columns.Read(*empty, columns.at(i));
    // The kind decides the reader: a text cell must be empty, and any other cell must read as 0.
    EXPECT_TRUE(cell.Is(runtime::Box::Kind::Text) ? cell.AsText().empty() : cell.AsFloat() == 0.0f) << columns.at(i).name;
  }
}

TEST(ConfigValueGrowthFactor, ExperienceNeeds) {
  struct Need {
    int level;
    // Indexed from 0 while the columns count from 1, so exp[3] belongs to chapterUpgradeNeedExp_4.
    const char* exp[4];
  };
  const Need needs[] = {
      {0, {"", "", "", ""}},
      {1, {"", "", "", ""}},
      {2, {"10", "10", "12", "14"}},
      {9, {"750", "812", "914", "1050"}},
      {22, {"3250", "3726", "4192", "4816"}},
      {37, {"7590", "9869", "11102", "12754"}},
      {38, {"7800", "10150", "11419", "13118"}},
      {48, {"12030", "15394", "17318", "19894"}},
      {60, {"18160", "22955", "25825", "29666"}},
      {72, {"27410", "34255", "38536", "44268"}},
  };
  for (const Need& n : needs) {
    const ConfigValueGrowthFactor* row = ConfigValueGrowthFactor::Tem(n.level);
    ASSERT_NE(row, nullptr) << n.level;
    EXPECT_EQ(row->chapterUpgradeNeedExp_1, n.exp[0]) << n.level;
    EXPECT_EQ(row->chapterUpgradeNeedExp_2, n.exp[1]) << n.level;
    EXPECT_EQ(row->chapterUpgradeNeedExp_3, n.exp[2]) << n.level;
    EXPECT_EQ(row->chapterUpgradeNeedExp_4, n.exp[3]) << n.level;
  }
  // Chapter 5 needs nothing at any level; every other need is a whole number.
  for (const ConfigValueGrowthFactor* row : ConfigValueGrowthFactor::Dic()) {
    EXPECT_EQ(row->chapterUpgradeNeedExp_5, "") << row->key;
    // Empty needs pass as well, since find_first_not_of returns npos for empty text; a sign, point
    // or space fails.
    for (const std::string* exp : {&row->chapterUpgradeNeedExp_1, &row->chapterUpgradeNeedExp_2,
                                   &row->chapterUpgradeNeedExp_3, &row->chapterUpgradeNeedExp_4})
      EXPECT_EQ(exp->find_first_not_of("0123456789"), std::string::npos) << row->key << " " << *exp;
  }
}

TEST(ConfigValueGrowthFactor, FactorsHoldOverTheirRanges) {
  struct Factor {
    int level;
    // item2_1 is expected in chapters 1 and 2, item2_3 in chapters 3 and 4, and aux1 in chapters 1
    // and 4; the main fields serve one chapter each.
    float main1, item2_1, aux1, main2, main3, main4, item2_3;
  };
  // The first and last row of ranges, and rows where chapters differ.
  const Factor factors[] = {
      {0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {1, 0.0f, 0.1f, 1.4f, 0.0f, 0.0f, 0.0f, 0.1f},
      {2, 1.4f, 0.1f, 1.0f, 1.4f, 1.4f, 1.4f, 0.2f},
      {3, 1.0f, 0.15f, 0.7f, 1.05f, 1.05f, 1.05f, 0.35f},
      {4, 0.8f, 0.15f, 0.5f, 0.85f, 0.85f, 0.85f, 0.5f},
      {5, 0.6f, 0.2f, 0.4f, 0.6f, 0.6f, 0.6f, 0.65f},
      {6, 0.4f, 0.2f, 0.4f, 0.45f, 0.45f, 0.45f, 0.85f},
      {10, 0.4f, 0.3f, 0.4f, 0.45f, 0.45f, 0.45f, 1.75f},
      {11, 0.35f, 0.35f, 0.4f, 0.35f, 0.35f, 0.4f, 2.0f},
      {16, 0.32f, 0.5f, 0.4f, 0.32f, 0.33f, 0.35f, 3.7f},
      {20, 0.32f, 0.7f, 0.4f, 0.32f, 0.33f, 0.35f, 6.0f},
      {21, 0.3f, 0.0f, 0.0f, 0.3f, 0.31f, 0.3f, 0.0f},
      {30, 0.28f, 0.0f, 0.0f, 0.28f, 0.29f, 0.28f, 0.0f},
      {35, 0.27f, 0.0f, 0.0f, 0.27f, 0.27f, 0.27f, 0.0f},
      {40, 0.26f, 0.0f, 0.0f, 0.26f, 0.26f, 0.26f, 0.0f},
      {41, 0.25f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.0f},
      {72, 0.25f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.0f},
  };
  // Levels 20 and 21 lie either side of the step where the item2 and auxiliaryNeed factors fall to
  // 0, while mainNeed stays above 0 up to 72.
  for (const Factor& f : factors) {
    SCOPED_TRACE(f.level);
    const ConfigValueGrowthFactor& row = *ConfigValueGrowthFactor::Tem(f.level);
    EXPECT_EQ(row.mainNeed_Chapter1, f.main1);
    EXPECT_EQ(row.item2_Chapter1, f.item2_1);
    EXPECT_EQ(row.item2_Chapter2, f.item2_1);
    EXPECT_EQ(row.auxiliaryNeed_Chapter1, f.aux1);
    EXPECT_EQ(row.auxiliaryNeed_Chapter4, f.aux1);
    EXPECT_EQ(row.mainNeed_Chapter2, f.main2);
    EXPECT_EQ(row.mainNeed_Chapter3, f.main3);
    EXPECT_EQ(row.mainNeed_Chapter4, f.main4);
    EXPECT_EQ(row.item2_Chapter3, f.item2_3);
    EXPECT_EQ(row.item2_Chapter4, f.item2_3);
    // Factor has no field for chapter 5, because its three factors are 0 at each sampled level.
    EXPECT_EQ(row.mainNeed_Chapter5, 0.0f);
    EXPECT_EQ(row.item2_Chapter5, 0.0f);
    EXPECT_EQ(row.auxiliaryNeed_Chapter5, 0.0f);
  }
}

TEST(ConfigValueGrowthFactor, ColumnsInDeclarationOrder) {
  const auto& columns = ConfigValueGrowthFactor::Columns();
  ASSERT_EQ(columns.size(), 21u);
  for (int k = 1; k <= 5; ++k) {
    // Skips the key column, then four columns per chapter: k = 1 gives 1 and k = 5 gives 17, so
    // the last column read is 20 of 0 to 20.
    const std::size_t base = 1 + 4 * static_cast<std::size_t>(k - 1);
    const std::string n = std::to_string(k);
    EXPECT_EQ(columns.at(base).name, "chapterUpgradeNeedExp_" + n);
    EXPECT_EQ(columns.at(base).type(), foundation::ColumnType::Text);
    EXPECT_EQ(columns.at(base + 1).name, "mainNeed_Chapter" + n);
    EXPECT_EQ(columns.at(base + 2).name, "item2_Chapter" + n);
    EXPECT_EQ(columns.at(base + 3).name, "auxiliaryNeed_Chapter" + n);
    EXPECT_EQ(columns.at(base + 3).type(), foundation::ColumnType::Float);
  }
}

}  // namespace
