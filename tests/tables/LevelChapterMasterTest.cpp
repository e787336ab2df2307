/*
 * Compares the outer shape of four tables with a master list of row count, column count, first key
 * and last key. Measure reads one table into a Shape without judging it, an Expected entry carries
 * a pointer to the fitting Measure, and the parameterized test calls it and compares the two.
 * Rules common to the tables, such as unique keys, are fixed in the test body.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tables/ConfigChapter.h"
#include "tables/ConfigLevel.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"

namespace {

// What one table looks like from outside, gathered the same way for every table.
struct Shape {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::string firstColumn;
  bool firstColumnIsText = false;
  bool columnNamesUnique = false;
  bool keysUnique = false;
  bool everyKeyFoundByTem = false;
  bool lisOfNothingIsTableOrder = false;
  std::string firstKey;
  std::string lastKey;
};

template <class Row>
Shape Measure() {
  Shape s;
  const auto& map = Row::Dic();
  const auto& columns = Row::Columns();
  s.rows = map.size();
  s.columns = columns.size();
  s.firstColumn = std::string(columns.at(0).name);
  s.firstColumnIsText = columns.at(0).type() == foundation::ColumnType::Text;
  std::set<std::string> names;
  for (std::size_t i = 0; i < columns.size(); ++i) names.insert(std::string(columns.at(i).name));
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  s.columnNamesUnique = names.size() == columns.size();
  std::set<std::string> seen;
  s.everyKeyFoundByTem = true;
  for (const Row* row : map) {
    seen.insert(row->key);
    // Compares addresses, so an equal row elsewhere doesn't count; with a repeated key, at least
    // one of its rows fails here.
    if (Row::Tem(row->key) != row) s.everyKeyFoundByTem = false;
  }
  s.keysUnique = seen.size() == map.size();
  s.lisOfNothingIsTableOrder = Row::Lis() == map.Rows();
  // front() and back() are undefined on an empty vector, so an empty table leaves both keys as
  // empty text.
  if (s.rows > 0) {
    s.firstKey = map.Rows().front()->key;
    s.lastKey = map.Rows().back()->key;
  }
  return s;
}

struct Expected {
  const char* table;
  // A plain function pointer hides the row type, so tables of different types fit in one parameter
  // list.
  Shape (*measure)();
  std::size_t rows;
  std::size_t columns;
  const char* firstKey;
  const char* lastKey;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.table; }

class LevelChapterMaster : public ::testing::TestWithParam<Expected> {};

TEST_P(LevelChapterMaster, MatchesTheMasterList) {
  const Expected& e = GetParam();
  const Shape s = e.measure();
  EXPECT_EQ(s.rows, e.rows);
  EXPECT_EQ(s.columns, e.columns);
  EXPECT_EQ(s.firstColumn, "key");
  EXPECT_TRUE(s.firstColumnIsText);
  EXPECT_TRUE(s.columnNamesUnique);
  EXPECT_TRUE(s.keysUnique);
  EXPECT_TRUE(s.everyKeyFoundByTem);
  EXPECT_TRUE(s.lisOfNothingIsTableOrder);
  EXPECT_EQ(s.firstKey, e.firstKey);
  EXPECT_EQ(s.lastKey, e.lastKey);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LevelChapterMaster,
    ::testing::Values(
        Expected{"ConfigLevel", &Measure<ConfigLevel>, 102, 150, "level:0", ":"},
        Expected{"ConfigChapter", &Measure<ConfigChapter>, 3, 54, "chapter:1", "chapter:3"},
        Expected{"ConfigValueBase", &Measure<ConfigValueBase>, 80, 9, "item101:chapter:1", "outputExpValue:chapter:5"},
        Expected{"ConfigValueGrowthFactor", &Measure<ConfigValueGrowthFactor>, 74, 21, "0", ""}),
    [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.table); });

}  // namespace
