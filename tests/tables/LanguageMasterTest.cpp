#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "foundation/Columns.h"
#include "tables/ConfigLanguage.h"

namespace {

// Shape of one table against the master list: row count, column count, `key`
// first, every key unique and found again by Tem.
template <class Row>
void ExpectMasterShape(std::size_t rows, std::size_t columns) {
  const auto& dic = Row::Dic();
  EXPECT_EQ(dic.size(), rows);
  const auto& cols = Row::Columns();
  ASSERT_EQ(cols.size(), columns);
  EXPECT_EQ(cols.at(0).name, "key");
  EXPECT_EQ(cols.at(0).type(), foundation::ColumnType::Text);
  std::set<std::string> seen;
  for (const Row* row : dic) {
    EXPECT_TRUE(seen.insert(row->key).second) << "duplicate key <" << row->key << ">";
    EXPECT_EQ(Row::Tem(row->key), row) << "<" << row->key << ">";
  }
}

struct MasterEntry {
  const char* table;
  std::size_t rows;
  std::size_t columns;
  void (*check)(std::size_t, std::size_t);
};

const MasterEntry kMaster[] = {
    {"ConfigLanguage", 279, 3, &ExpectMasterShape<ConfigLanguage>},
};

TEST(LanguageMaster, TablesMatchTheMasterList) {
  for (const MasterEntry& e : kMaster) {
    SCOPED_TRACE(e.table);
    e.check(e.rows, e.columns);
  }
}

}  // namespace
