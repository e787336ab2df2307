/*
 * Pins down how keyed tables answer lookups, using a small row type whose columns are registered
 * by macro and whose rows come from BuildRows. Tem finds one row by its full key, Lis collects
 * rows by leading key segments, Dic gives the shared map, and Columns reads a field by its name.
 * No test changes a row, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "foundation/Columns.h"
#include "tables/MessageTemplate.h"
#include "tables/Table.h"

namespace {

struct SegRow {
  std::string key;
  std::int32_t n = 0;
  float f = 0;
  bool b = false;
  ASHGROVE_COLUMNS(SegRow, key, n, f, b)
  ASHGROVE_TABLE(SegRow)
};

}  // namespace

// Order counts here, because the Lis expectations compare keys in it. The keys include near misses
// such as chapter:10 beside chapter:1.
std::vector<SegRow> SegRow::BuildRows() {
  return {{"chapter:1", 1, 0.5f, true}, {"chapter:1:5", 2}, {"chapter:10", 3},
          {"chapter:11:1", 4},          {"Guide:1", 5},     {"ABTest1161_Guide:1", 6},
          {"", 7},                      {"5", 8},           {":", 9}};
}

TEST(TableMechanism, TemJoinsPartsAndMissesSilently) {
  EXPECT_EQ(SegRow::Tem("chapter:1")->n, 1);
  // The parts are joined with ':' into "chapter:1:5".
  EXPECT_EQ(SegRow::Tem("chapter", 1, 5)->n, 2);
  EXPECT_EQ(SegRow::Tem(5)->n, 8);
  EXPECT_EQ(SegRow::Tem("")->n, 7);
  EXPECT_EQ(SegRow::Tem(":")->n, 9);
  EXPECT_EQ(SegRow::Tem("chapter:4"), nullptr);
}

TEST(TableMechanism, LisMatchesWholeSegmentsInTableOrder) {
  auto keys = [](const std::vector<const SegRow*>& rows) {
    std::vector<std::string> k;
    for (auto* r : rows) k.push_back(r->key);
    return k;
  };
  EXPECT_EQ(keys(SegRow::Lis("chapter", 1)), (std::vector<std::string>{"chapter:1", "chapter:1:5"}));
  EXPECT_EQ(keys(SegRow::Lis("chapter:1")), (std::vector<std::string>{"chapter:1", "chapter:1:5"}));
  // The four are chapter:1, chapter:1:5, chapter:10 and chapter:11:1; with the second segment
  // fixed to 1, the last two drop out.
  EXPECT_EQ(SegRow::Lis("chapter").size(), 4u);
  EXPECT_EQ(keys(SegRow::Lis("Guide")), (std::vector<std::string>{"Guide:1"}));
  EXPECT_EQ(SegRow::Lis().size(), 9u);
  EXPECT_TRUE(SegRow::Lis("nothing").empty());
  // Two lists are distinct but hold the same shared rows; the map is one.
  EXPECT_EQ(SegRow::Lis("Guide")[0], SegRow::Lis("Guide")[0]);
  EXPECT_EQ(&SegRow::Dic(), &SegRow::Dic());
}

TEST(TableMechanism, ColumnsReadByExactNameWithTheirType) {
  const SegRow* row = SegRow::Tem("chapter:1");
  runtime::Box out;
  ASSERT_TRUE(SegRow::Columns().Read(*row, "f", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Float));
  EXPECT_EQ(out.AsFloat(), 0.5f);
  ASSERT_TRUE(SegRow::Columns().Read(*row, "b", out));
  EXPECT_TRUE(out.AsFlag());
  // The column is registered as n, and case counts.
  EXPECT_FALSE(SegRow::Columns().Read(*row, "N", out));
  EXPECT_EQ(SegRow::Columns().size(), 4u);
  EXPECT_EQ(SegRow::Columns().at(0).name, "key");
}

TEST(TableMechanism, MessageTemplateHoldsTheThreeReminders) {
  ASSERT_NE(MessageTemplate::Tem("notify:nextday"), nullptr);
  EXPECT_EQ(MessageTemplate::Tem("notify:thirdday")->Text, "🐶🐶💖3.5.7 ----- 12点通知🐶💖💖");
  EXPECT_NE(MessageTemplate::Tem("notify:fourthday"), nullptr);
  EXPECT_EQ(MessageTemplate::Dic().size(), 3u);
}
