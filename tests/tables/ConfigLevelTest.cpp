/*
 * Tests the ConfigLevel table, whose rows are levels and whose columns each hold one series of
 * values as text. Single cells are checked through CellAt and a parameterized test, and sweeps
 * then cover whole series, the column order, the row order and the references that other tables
 * hold to these columns. Two kinds of absence are kept apart throughout: a null cell pointer means
 * that the row or column doesn't exist, while an empty text means that the series has no value at
 * that level. The last test also reads the engine's log capture, which it clears first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigLevel.h"
#include "tables/ConfigTutor.h"

namespace {

// Turns the level into the key "level:N", finds the row and asks it for the column. The result is
// null when either the row or the column is unknown, so callers that dereference it directly
// depend on both existing.
const std::string* CellAt(int level, const char* column) {
  const ConfigLevel* row = ConfigLevel::Tem("level:" + std::to_string(level));
  return row ? row->Cell(column) : nullptr;
}

// One expected cell. An empty text doesn't mean "no expectation": it states that the column exists
// but its series is blank at that level.
struct CellCase {
  const char* column;
  int level;
  const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CellCase. Without it a failing parameter would be printed as raw bytes. A case prints as, for
// example, tutor_effectItem1_Item1@5="110".
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.column << "@" << c.level << "=\"" << c.text << "\""; }

// Adds no state or setup; it only gives the test below its parameter type.
class ConfigLevelCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ConfigLevelCell, HoldsTheTextItsRuleGives) {
  const CellCase& c = GetParam();
  const std::string* cell = CellAt(c.level, c.column);
  // Keeps a misspelt column from passing for a blank cell and guards the dereference that follows.
  ASSERT_NE(cell, nullptr);
  // The comparison is on text, so "6.0" and "6" differ, as do "000" and "0". Many cases can be
  // checked by hand: tutor_effectItem1_Item1 fits 60 + 10 x level, giving 110 at level 5 and 360
  // at level 30, then blank at 31. The values 144, 172 and 206 of chapter_Item1_otherValue_Ati_101
  // fit a rise of a fifth, cut to a whole number before the next step: 172 x 1.2 = 206.4 gives
  // 206, where carrying 172.8 on would give 207.
  EXPECT_EQ(*cell, c.text);
}

// Each case is a value the rules name outright, a boundary where a series
// stops, or an odd form that must stay as written.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConfigLevelCell,
    ::testing::Values(
        // Device model names, resolved at levels 1 to 3; level 0 has its own names.
        CellCase{"deviceModelNameItem2_3", 2, "device_2.3b"}, CellCase{"deviceModelNameItem2_3", 1, "device_2.3a"},
        CellCase{"deviceModelNameItem2_3", 3, "device_2.3c"}, CellCase{"deviceModelNameItem2_3", 4, ""},
        CellCase{"deviceModelNameItem1_1", 0, "device_0.0a"}, CellCase{"deviceModelNameItem1_4", 0, "device_0.4a"},
        CellCase{"deviceModelNameItem3_1", 0, "device_3.0a"}, CellCase{"deviceModelNameItem3_4", 1, "device_3.4a"},
        CellCase{"deviceModelNameItem1_1", 5, ""},
        // Student effects: n x factor, written in the shortest decimal form.
        CellCase{"consumer_effectItem1_Item3", 20, "0.6"}, CellCase{"consumer_effectItem1_Item3", 7, "0.21"},
        CellCase{"consumer_effectItem1_Item3", 0, "0"}, CellCase{"consumer_effectItem1_Item5", 3, "0.105"},
        CellCase{"consumer_effectItem1_Item1", 20, "0"}, CellCase{"consumer_effectItem1_Item3", 21, ""},
        CellCase{"consumer_effectItem2_Item9", 20, "0.1"}, CellCase{"consumer_effectItem2_Item10", 7, "0.315"},
        CellCase{"consumer_effectItem2_Item6", 20, "0.7"},
        // Tutor effects.
        CellCase{"tutor_effectItem1_Item1", 0, "60"}, CellCase{"tutor_effectItem1_Item1", 5, "110"},
        CellCase{"tutor_effectItem1_Item1", 30, "360"}, CellCase{"tutor_effectItem1_Item1", 31, ""},
        CellCase{"tutor_effectItem1_Item2", 10, "500"}, CellCase{"tutor_effectItem1_Item2", 11, ""},
        CellCase{"tutor_effectItem1_Item3", 10, "20"}, CellCase{"tutor_effectItem1_Item4", 10, "20"},
        CellCase{"tutor_effectItem1_Item5", 0, "60"}, CellCase{"tutor_effectItem1_Item5", 1, "60"},
        CellCase{"tutor_effectItem1_Item5", 100, "6000"}, CellCase{"tutor_effectItem2_Item4", 100, "100"},
        // Odd forms of level 0.
        CellCase{"chapter_UpgradeNeed_Item2", 0, "000"}, CellCase{"chapter_UpgradeNeed_Item3", 1, "100"},
        CellCase{"chapter_UpgradeNeed_Item2", 100, "10000"}, CellCase{"chapter_Item3_otherValue_Ati_2", 0, "02"},
        CellCase{"chapter_Item3_otherValue_Ati_2", 79, "90"}, CellCase{"chapter_Item3_otherValue_Ati_2", 80, ""},
        CellCase{"tutor_upgradeNeed_Item5", 0, "04"}, CellCase{"tutor_upgradeNeed_Item5", 1, "14"},
        CellCase{"tutor_upgradeNeed_Item6", 0, "05"}, CellCase{"chapter_Item2_upgradeNeed_Ati_1", 0, "00"},
        CellCase{"chapter_Item3_upgradeNeed_Ati_103", 1, "10"}, CellCase{"chapter_Item2_upgradeNeed_Ati_102", 100, "1000"},
        CellCase{"chapter_Item2_otherValue_Ati_3", 0, "0.0"}, CellCase{"chapter_Item3_otherValue_Ati_101", 36, "1.1"},
        CellCase{"chapter_Item3_otherValue_Ati_101", 37, ""},
        // Student output and prices.
        CellCase{"consumer_Output_Item1", 1, "0"}, CellCase{"consumer_Output_Item1", 2, "0.1"},
        CellCase{"consumer_Output_Item2", 20, "1"}, CellCase{"consumer_Output_Item3", 1, "0.05"},
        CellCase{"consumer_Output_Item4", 21, ""}, CellCase{"consumer_Output_Item10", 100, "100"},
        CellCase{"consumer_UpgradeNeed_Item1", 1, "25"}, CellCase{"consumer_UpgradeNeed_Item5", 2, "20"},
        CellCase{"consumer_UpgradeNeed_Item5", 20, "200"}, CellCase{"consumer_UpgradeNeed_Item5", 21, ""},
        CellCase{"consumer_UpgradeNeed_Item6", 21, "21"}, CellCase{"consumer_effectItem_Item10", 64, "64"},
        // Tutor prices.
        CellCase{"tutor_upgradeNeed_Item1", 1, "0"}, CellCase{"tutor_upgradeNeed_Item1", 2, "50"},
        CellCase{"tutor_upgradeNeed_Item1", 31, "630"}, CellCase{"tutor_upgradeNeed_Item1", 32, ""},
        CellCase{"tutor_upgradeNeed_Item2", 11, "370"}, CellCase{"tutor_upgradeNeed_Item2", 12, ""},
        CellCase{"tutor_upgradeNeed_Item4", 2, "200"}, CellCase{"tutor_upgradeNeed_Item3", 11, "650"},
        // Price chains of the chapter 1 attributes, their breaks and their ends.
        CellCase{"chapter_Item1_upgradeNeed_Ati_1", 1, "0"}, CellCase{"chapter_Item1_upgradeNeed_Ati_1", 2, "1500"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_1", 3, "2700"}, CellCase{"chapter_Item1_upgradeNeed_Ati_1", 4, "4050"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_1", 5, "5670"}, CellCase{"chapter_Item1_upgradeNeed_Ati_1", 7, "11000"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_1", 8, "15400"}, CellCase{"chapter_Item1_upgradeNeed_Ati_2", 0, "0"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_2", 1, "1000"}, CellCase{"chapter_Item1_upgradeNeed_Ati_2", 6, "7400"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_2", 7, "10360"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_1", 20, "872800"}, CellCase{"chapter_Item1_upgradeNeed_Ati_2", 20, "822400"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_3", 20, "1645000"}, CellCase{"chapter_Item1_upgradeNeed_Ati_4", 20, "4115000"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_5", 20, "41150000"}, CellCase{"chapter_Item1_upgradeNeed_Ati_5", 21, ""},
        CellCase{"chapter_Item1_upgradeNeed_Ati_102", 2, "120"}, CellCase{"chapter_Item1_upgradeNeed_Ati_103", 2, "180"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_102", 5, "889"}, CellCase{"chapter_Item1_upgradeNeed_Ati_103", 5, "1333"},
        CellCase{"chapter_Item1_upgradeNeed_Ati_102", 49, ""}, CellCase{"chapter_Item1_upgradeNeed_Ati_101", 49, ""},
        // Chapter attribute values.
        CellCase{"chapter_Item1_otherValue_Ati_1", 0, "0"}, CellCase{"chapter_Item1_otherValue_Ati_1", 1, "5"},
        CellCase{"chapter_Item1_otherValue_Ati_1", 21, "25"}, CellCase{"chapter_Item1_otherValue_Ati_1", 22, "22"},
        CellCase{"chapter_Item1_otherValue_Ati_1", 95, "95"}, CellCase{"chapter_Item1_otherValue_Ati_1", 96, ""},
        CellCase{"chapter_Item1_otherValue_Ati_2", 3, "0.675"}, CellCase{"chapter_Item1_otherValue_Ati_2", 20, "4.05"},
        CellCase{"chapter_Item1_otherValue_Ati_2", 21, ""}, CellCase{"chapter_Item1_otherValue_Ati_3", 20, "1000"},
        CellCase{"chapter_Item1_otherValue_Ati_4", 21, "1.1"}, CellCase{"chapter_Item1_otherValue_Ati_4", 36, ""},
        CellCase{"chapter_Item1_otherValue_Ati_5", 20, "10000"}, CellCase{"chapter_Item1_otherValue_Ati_5", 35, "1.1"},
        CellCase{"chapter_Item1_otherValue_Ati_101", 5, "120"}, CellCase{"chapter_Item1_otherValue_Ati_101", 6, "144"},
        CellCase{"chapter_Item1_otherValue_Ati_101", 7, "172"}, CellCase{"chapter_Item1_otherValue_Ati_101", 8, "206"},
        CellCase{"chapter_Item1_otherValue_Ati_101", 72, "23897782"}, CellCase{"chapter_Item1_otherValue_Ati_101", 73, ""},
        CellCase{"chapter_Item1_otherValue_Ati_102", 0, "0"}, CellCase{"chapter_Item1_otherValue_Ati_102", 4, "20"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 5, "19.05"}, CellCase{"chapter_Item1_otherValue_Ati_102", 10, "18.14"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 15, "17.28"}, CellCase{"chapter_Item1_otherValue_Ati_102", 20, "16.45"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 25, "15.67"}, CellCase{"chapter_Item1_otherValue_Ati_102", 30, "14.92"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 35, "14.21"}, CellCase{"chapter_Item1_otherValue_Ati_102", 40, "13.54"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 45, "12.89"}, CellCase{"chapter_Item1_otherValue_Ati_102", 48, "12.89"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 49, "10.4"}, CellCase{"chapter_Item1_otherValue_Ati_102", 51, "10.0"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 91, "2.0"}, CellCase{"chapter_Item1_otherValue_Ati_102", 96, "1"},
        CellCase{"chapter_Item1_otherValue_Ati_102", 97, "0.8"}, CellCase{"chapter_Item1_otherValue_Ati_102", 98, ""},
        CellCase{"chapter_Item1_otherValue_Ati_103", 72, "72"}, CellCase{"chapter_Item1_otherValue_Ati_103", 73, ""},
        CellCase{"chapter_Item2_otherValue_Ati_1", 24, "24"}, CellCase{"chapter_Item3_otherValue_Ati_1", 36, "24"},
        CellCase{"chapter_Item2_otherValue_Ati_1", 37, ""}, CellCase{"chapter_Item2_otherValue_Ati_2", 0, "60"},
        CellCase{"chapter_Item2_otherValue_Ati_2", 1, "60"}, CellCase{"chapter_Item2_otherValue_Ati_2", 34, "93"},
        CellCase{"chapter_Item2_otherValue_Ati_2", 35, "110"}, CellCase{"chapter_Item2_otherValue_Ati_2", 40, "120"},
        CellCase{"chapter_Item2_otherValue_Ati_2", 41, ""}, CellCase{"chapter_Item3_otherValue_Ati_2", 1, "12"},
        CellCase{"chapter_Item2_otherValue_Ati_102", 1, "20"}, CellCase{"chapter_Item2_otherValue_Ati_102", 2, "19.8"},
        CellCase{"chapter_Item2_otherValue_Ati_102", 6, "19.0"}, CellCase{"chapter_Item2_otherValue_Ati_102", 16, "17"},
        CellCase{"chapter_Item2_otherValue_Ati_102", 21, "16"}, CellCase{"chapter_Item2_otherValue_Ati_102", 71, "6.0"},
        CellCase{"chapter_Item2_otherValue_Ati_102", 72, "6.0"}, CellCase{"chapter_Item2_otherValue_Ati_102", 73, ""},
        CellCase{"chapter_Item3_otherValue_Ati_102", 16, "17"}, CellCase{"chapter_Item3_otherValue_Ati_102", 71, "6.0"},
        CellCase{"chapter_Item3_otherValue_Ati_102", 72, "5.8"}, CellCase{"chapter_Item3_otherValue_Ati_102", 80, "4.2"},
        CellCase{"chapter_Item3_otherValue_Ati_102", 96, "1"}, CellCase{"chapter_Item3_otherValue_Ati_102", 97, "0.8"},
        CellCase{"chapter_Item3_otherValue_Ati_102", 98, ""}, CellCase{"chapter_Item2_otherValue_Ati_103", 23, "23"},
        CellCase{"chapter_Item2_otherValue_Ati_103", 24, "1"}, CellCase{"chapter_Item3_otherValue_Ati_103", 36, "13"},
        // Devices, rewards, offline earnings.
        CellCase{"deviceintensifyOtherValueItem1_1", 1, "2"}, CellCase{"deviceintensifyOtherValueItem3_4", 2, "3"},
        CellCase{"deviceintensifyOtherValueItem3_4", 3, ""}, CellCase{"UpgradeRewardValue_ChapterItem1", 0, "0"},
        CellCase{"UpgradeRewardValue_ChapterItem1", 1, "500"}, CellCase{"UpgradeRewardValue_ChapterItem1", 2, "1500"},
        CellCase{"UpgradeRewardValue_ChapterItem1", 3, "2500"}, CellCase{"UpgradeRewardValue_ChapterItem1", 4, "4000"},
        CellCase{"UpgradeRewardValue_ChapterItem1", 5, "5500"}, CellCase{"UpgradeRewardValue_ChapterItem1", 6, "7500"},
        CellCase{"UpgradeRewardValue_ChapterItem1", 72, "684000"}, CellCase{"UpgradeRewardValue_ChapterItem1", 73, ""},
        CellCase{"UpgradeRewardValue_ChapterItem3", 72, "72"}, CellCase{"UpgradeRewardValue_ChapterItem2", 73, ""},
        CellCase{"OfflineEarningValue_ChapterItem1", 100, "100"}, CellCase{"OfflineEarningValue_ChapterItem2", 0, "2"},
        CellCase{"OfflineEarningValue_ChapterItem2", 1, "2"}, CellCase{"OfflineEarningValue_ChapterItem3", 0, "3"},
        CellCase{"OfflineEarningValue_ChapterItem3", 100, "102"}));

// The two irregular series: every telling row, and a strict rise between them.
TEST(ConfigLevel, IrregularSeriesPassThroughTheirTellingRowsAndRise) {
  // A series with the last level that holds a value and the (level, text) pairs it must pass
  // through. The pairs include the starting zeros and the final value.
  struct Series {
    const char* column;
    int last;
    std::vector<std::pair<int, const char*>> telling;
  };
  const Series series[] = {
      {"chapter_UpgradeNeed_Item1", 72,
       {{0, "0"},      {1, "0"},      {2, "10"},     {3, "40"},     {4, "90"},     {5, "180"},    {6, "310"},
        {7, "470"},    {8, "660"},    {9, "880"},    {10, "1130"},  {20, "3620"},  {30, "7210"},  {40, "12340"},
        {48, "18590"}, {49, "45600"}, {50, "48860"}, {60, "64650"}, {72, "85530"}}},
      {"chapter_Item1_upgradeNeed_Ati_101", 48,
       {{0, "0"},        {1, "0"},         {2, "300"},        {3, "600"},        {4, "1170"},
        {5, "2223"},     {6, "4000"},      {7, "6800"},       {8, "10880"},      {9, "16320"},
        {10, "22850"},   {15, "84850"},    {16, "108600"},    {20, "291450"},    {30, "3440500"},
        {40, "40610000"}, {48, "292800000"}}},
  };
  for (const Series& s : series) {
    // Adds the column name to failures inside the loop, whose own messages give only the level.
    SCOPED_TRACE(s.column);
    // Compares the exact text at the pinned levels. The loop below compares numbers instead, and
    // so covers the levels between them without listing each value.
    for (const auto& [level, text] : s.telling) EXPECT_EQ(*CellAt(level, s.column), text) << "level " << level;
    std::int64_t before = 0;
    // Starts at 2 because levels 0 and 1 both hold "0", which a strict rise would reject. With
    // before at 0, level 2 must already be positive: in the first series 10 > 0, then 40 > 10, and
    // so on up to last.
    for (int n = 2; n <= s.last; ++n) {
      // stoll throws on an empty text, so a gap inside the series also fails the test.
      const std::int64_t v = std::stoll(*CellAt(n, s.column));
      EXPECT_GT(v, before) << "level " << n;
      before = v;
    }
    // Checks that the series really ends: the next level is blank (73 for the first series, 49 for
    // the second), and so is level 100, the highest numbered row.
    EXPECT_EQ(*CellAt(s.last + 1, s.column), "");
    EXPECT_EQ(*CellAt(100, s.column), "");
  }
}

// Cells that are decimals are written in their shortest form, never through
// floating point ("0.10500000000000001", "0.60", ".5").
TEST(ConfigLevel, StudentEffectDecimalsAreInShortestForm) {
  // Covers three families of ten columns over levels 0 to 20, which is 630 cells.
  for (const char* family : {"consumer_effectItem1_Item", "consumer_effectItem2_Item", "consumer_Output_Item"}) {
    for (int k = 1; k <= 10; ++k) {
      const std::string column = family + std::to_string(k);
      // Level 20 is the last one that all these columns fill. Some stop there, such as
      // consumer_effectItem1_Item3, which is blank at 21, while consumer_Output_Item10 runs on to
      // 100.
      for (int n = 0; n <= 20; ++n) {
        const std::string& cell = *CellAt(n, column.c_str());
        ASSERT_FALSE(cell.empty()) << column << "@" << n;
        const auto point = cell.find('.');
        // Whole numbers skip the checks below, since a final zero is right in "10" but not in
        // "0.60".
        if (point == std::string::npos) continue;
        // A point at position 0 would mean that the leading zero is missing, as in ".5".
        EXPECT_GT(point, 0u) << column << "@" << n;
        // Counts the digits after the point: "0.105" has size 5 and its point at 1, so 5 - 1 - 1 =
        // 3, the most allowed. The long tail of a value printed from floating point goes over this
        // limit.
        EXPECT_LE(cell.size() - point - 1, 3u) << column << "@" << n << " " << cell;
        EXPECT_NE(cell.back(), '0') << column << "@" << n << " " << cell;
      }
    }
  }
}

TEST(ConfigLevel, ColumnsAreReadByExactNameInDeclarationOrder) {
  const auto& columns = ConfigLevel::Columns();
  // Stops the test on a wrong count, because the indexes looked up below go as high as 149.
  ASSERT_EQ(columns.size(), 150u);
  // The first column of each family, at its place in the declaration order.
  const std::pair<std::size_t, const char*> starts[] = {
      {0, "key"},
      {1, "consumer_Output_Item1"},
      {11, "consumer_effectItem_Item1"},
      {21, "consumer_UpgradeNeed_Item1"},
      {31, "tutor_effectItem1_Item1"},
      {37, "tutor_effectItem2_Item1"},
      {43, "chapter_UpgradeNeed_Item1"},
      {46, "chapter_Item1_otherValue_Ati_1"},
      {54, "chapter_Item2_otherValue_Ati_1"},
      {61, "chapter_Item2_otherValue_Ati_103"},
      {70, "chapter_Item1_upgradeNeed_Ati_1"},
      {94, "tutor_upgradeNeed_Item1"},
      {100, "consumer_effectItem1_Item1"},
      {110, "consumer_effectItem2_Item1"},
      {120, "deviceModelNameItem1_1"},
      {124, "deviceModelNameItem2_1"},
      {132, "deviceintensifyOtherValueItem1_1"},
      {143, "deviceintensifyOtherValueItem3_4"},
      {144, "UpgradeRewardValue_ChapterItem1"},
      {147, "OfflineEarningValue_ChapterItem1"},
      {149, "OfflineEarningValue_ChapterItem3"},
  };
  // Pinning where families start also pins their sizes, as a column added or dropped shifts every
  // later start. For example, tutor_effectItem1 begins at 31 and tutor_effectItem2 at 37, which
  // leaves room for six columns. Entries 54 and 61 hold both ends of one run of eight.
  for (const auto& [index, name] : starts) EXPECT_EQ(columns.at(index).name, name) << index;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns.at(i).type(), foundation::ColumnType::Text);
    ASSERT_NE(columns.Find(columns.at(i).name), nullptr);
    // Looking up each column's own name must lead back to its own index. This also proves the
    // names unique, since two columns sharing a name could not both be found at their own places.
    EXPECT_EQ(columns.Find(columns.at(i).name)->index, i);
  }

  const ConfigLevel* row = ConfigLevel::Tem("level:5");
  ASSERT_NE(row, nullptr);
  runtime::Box out;
  // Reads the same value that the cell cases expect at level 5, but through the column list and a
  // Box, to show that both ways of access agree.
  ASSERT_TRUE(columns.Read(*row, "tutor_effectItem1_Item1", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Text));
  EXPECT_EQ(out.AsText(), "110");
  ASSERT_TRUE(columns.Read(*row, "key", out));
  EXPECT_EQ(out.AsText(), "level:5");
  // This column is blank at level 5. The read still succeeds and yields a Text box, so a blank
  // cell is not treated as a missing column.
  ASSERT_TRUE(columns.Read(*row, "deviceModelNameItem1_1", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Text));
  EXPECT_EQ(out.AsText(), "");
  // Names are case-sensitive and whole.
  EXPECT_FALSE(columns.Read(*row, "Tutor_effectItem1_Item1", out));
  EXPECT_FALSE(columns.Read(*row, "tutor_effectItem1_Item", out));
  EXPECT_FALSE(columns.Read(*row, "levelMax", out));
  // The key is a column for Read, as shown above, but not a cell for Cell. CellAt therefore can't
  // be used to fetch it.
  EXPECT_EQ(row->Cell("key"), nullptr);
  EXPECT_EQ(row->Cell("nothing"), nullptr);
}

TEST(ConfigLevel, RowsRunFromLevelZeroToHundredThenTheEmptyRow) {
  const auto rows = ConfigLevel::Lis();
  // There are 101 numbered levels, 0 to 100, plus the row keyed ":". The test must stop on another
  // size, because the loop below indexes rows directly.
  ASSERT_EQ(rows.size(), 102u);
  // Ties position to level: the row at index n is level n, which holds only while the ":" row
  // comes last.
  for (int n = 0; n <= 100; ++n) EXPECT_EQ(rows[static_cast<std::size_t>(n)]->key, "level:" + std::to_string(n));
  const ConfigLevel* degenerate = ConfigLevel::Tem(":");
  ASSERT_NE(degenerate, nullptr);
  // Compares pointers, not contents: Tem and Lis must hand out the same row object.
  EXPECT_EQ(degenerate, rows.back());
  for (const std::string& cell : degenerate->cells) EXPECT_EQ(cell, "");
  EXPECT_EQ(ConfigLevel::Tem("level:101"), nullptr);
  // The form with a separate number must reach the same row as the joined key, so "level" and 5
  // stand for "level:5".
  EXPECT_EQ(ConfigLevel::Tem("level", 5), ConfigLevel::Tem("level:5"));
  // Lis by "level" takes every numbered row, not the ":" row.
  EXPECT_EQ(ConfigLevel::Lis("level").size(), 101u);
}

// Every level reference held by another table names a column this table has.
template <class Row>
void ExpectReferencesResolve(const char* table) {
  // Row can be any table type that offers Columns, Dic and a printable key. Scanning every column,
  // rather than a fixed list, means that a reference in a newly added column is checked too.
  const auto& columns = Row::Columns();
  for (const Row* row : Row::Dic()) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const runtime::Box cell = columns.Read(*row, columns.at(i));
      // rfind with position 0 can match only at the very start, so this is a test for the prefix.
      // The kind is checked first, so AsText is called only on Text boxes.
      if (!cell.Is(runtime::Box::Kind::Text) || cell.AsText().rfind("ConfigLevel:", 0) != 0) continue;
      // The prefix "ConfigLevel:" is 12 characters long, so a cell
      // "ConfigLevel:tutor_effectItem1_Item1" leaves "tutor_effectItem1_Item1". The two must
      // change together.
      const std::string name = cell.AsText().substr(12);
      // An unknown name is only recorded, so one run lists all the broken references with their
      // table, row and column.
      EXPECT_NE(ConfigLevel::Columns().Find(name), nullptr) << table << " " << row->key << " " << columns.at(i).name;
    }
  }
}

TEST(ConfigLevel, EveryLevelReferenceOfTheOtherTablesNamesAColumn) {
  // The text argument serves only to label failures; the type argument picks the table that is
  // scanned.
  ExpectReferencesResolve<ConfigChapter>("ConfigChapter");
  ExpectReferencesResolve<ConfigConsumer>("ConfigConsumer");
  ExpectReferencesResolve<ConfigTutor>("ConfigTutor");
  ExpectReferencesResolve<ConfigCharges>("ConfigCharges");
}

TEST(ConfigLevel, LookupsLogNothing) {
  // The capture is shared with whatever ran earlier in the process, so it has to be emptied before
  // the lookups or older entries would fail the last check.
  engine::Log::ClearCapture();
  // Both lookups miss on purpose. A miss is reported through the result alone, null from Tem and
  // an empty list from Lis, and must leave no log entry.
  EXPECT_EQ(ConfigLevel::Tem("level:200"), nullptr);
  EXPECT_TRUE(ConfigLevel::Lis("nothing").empty());
  EXPECT_TRUE(engine::Log::Captured().empty());
}

}  // namespace
