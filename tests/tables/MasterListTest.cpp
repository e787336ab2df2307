/*
 * Holds the tables to one master list of sizes and end keys, with a test case per table. The test
 * body calls the entry's measure pointer, which fills a Shape by walking that table, then compares
 * the Shape with the entry and with rules that apply to every table listed. Adding a table takes
 * its header and one Expected line, and its row type must offer Dic, Columns, Tem, Lis and a key.
 * The helpers sit in an anonymous namespace, so equal names in another test file don't clash.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tables/ConfigAchievement.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigLevel.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"
#include "tables/MessageTemplate.h"
#include "tables/ConfigAds.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigMiniGamesMainPlayer.h"
#include "tables/ConfigRedDotSystem.h"
#include "tables/ConfigSound.h"
#include "tables/ConfigTask.h"
#include "tables/ConfigTurntable.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueStudent.h"
#include "tables/ConfigValueTutor.h"

namespace {

// What one table looks like from outside, gathered the same way for every table.
struct Shape {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::string firstColumn;
  // The flags start false and Measure sets them, so a step left out would show up as a failure.
  bool firstColumnIsText = false;
  bool columnNamesUnique = false;
  bool keysUnique = false;
  bool everyKeyFoundByTem = false;
  bool lisOfNothingIsTableOrder = false;
  std::string firstKey;
  std::string lastKey;
};

// Row has to be named explicitly, as in the list below, since there is no argument to deduce it
// from.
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
  s.columnNamesUnique = names.size() == columns.size();
  std::set<std::string> seen;
  // Starts true and can only be cleared by the loop, so it stays true for an empty table.
  s.everyKeyFoundByTem = true;
  for (const Row* row : map) {
    seen.insert(row->key);
    if (Row::Tem(row->key) != row) s.everyKeyFoundByTem = false;
  }
  // Repeats collapse in the set: 80 rows with one key used twice would leave 79 in seen.
  s.keysUnique = seen.size() == map.size();
  // Lis without arguments must select the whole table, and the comparison covers order as well as
  // content.
  s.lisOfNothingIsTableOrder = Row::Lis() == map.Rows();
  // An empty table has no first or last row, so firstKey and lastKey keep their empty defaults.
  if (s.rows > 0) {
    s.firstKey = map.Rows().front()->key;
    s.lastKey = map.Rows().back()->key;
  }
  return s;
}

struct Expected {
  const char* table;
  // Points to one instance of Measure, which lets entries for unrelated row types share this
  // struct.
  Shape (*measure)();
  std::size_t rows;
  std::size_t columns;
  const char* firstKey;
  const char* lastKey;
};

// GoogleTest calls this when it prints a parameter, so the output shows the table name and not the
// bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.table; }

class MasterList : public ::testing::TestWithParam<Expected> {};

TEST_P(MasterList, MatchesTheMasterList) {
  const Expected& e = GetParam();
  const Shape s = e.measure();
  // EXPECT_ rather than ASSERT_ lets one run report every mismatch of a table.
  EXPECT_EQ(s.rows, e.rows);
  EXPECT_EQ(s.columns, e.columns);
  EXPECT_EQ(s.firstColumn, "key");
  EXPECT_TRUE(s.firstColumnIsText);
  EXPECT_TRUE(s.columnNamesUnique);
  EXPECT_TRUE(s.keysUnique);
  EXPECT_TRUE(s.everyKeyFoundByTem);
  EXPECT_TRUE(s.lisOfNothingIsTableOrder);
  // Comparing std::string with a char pointer compares the text, not the addresses.
  EXPECT_EQ(s.firstKey, e.firstKey);
  EXPECT_EQ(s.lastKey, e.lastKey);
}

// Keys need to be unique only within a table: tutor:1 opens both ConfigTutor and ConfigValueTutor.
// The lambda names each case after its table, which works because the table names are distinct and
// made of letters only.
INSTANTIATE_TEST_SUITE_P(
    Tables, MasterList,
    ::testing::Values(
        Expected{"ConfigLanguage", &Measure<ConfigLanguage>, 279, 3, "1", "gameStopDialogue_miniGames:16"},
        Expected{"MessageTemplate", &Measure<MessageTemplate>, 3, 2, "notify:nextday", "notify:fourthday"},
        Expected{"ConfigLevel", &Measure<ConfigLevel>, 102, 150, "level:0", ":"},
        Expected{"ConfigChapter", &Measure<ConfigChapter>, 3, 54, "chapter:1", "chapter:3"},
        Expected{"ConfigValueBase", &Measure<ConfigValueBase>, 80, 9, "item101:chapter:1", "outputExpValue:chapter:5"},
        Expected{"ConfigValueGrowthFactor", &Measure<ConfigValueGrowthFactor>, 74, 21, "0", ""},
        Expected{"ConfigSound", &Measure<ConfigSound>, 6, 7, "Common:button", "Common:sound_eggmachine01"},
        Expected{"ConfigMiniGamesCommon", &Measure<ConfigMiniGamesCommon>, 16, 15, "miniGames:1", "miniGames:16"},
        Expected{"ConfigMiniGamesEnemy", &Measure<ConfigMiniGamesEnemy>, 1, 5, "enemy:1", "enemy:1"},
        Expected{"ConfigMiniGamesMainPlayer", &Measure<ConfigMiniGamesMainPlayer>, 1, 4, "player:1", "player:1"},
        Expected{"ConfigTask", &Measure<ConfigTask>, 243, 8, "chapter:1:1", "chapter:3:81"},
        Expected{"ConfigAchievement", &Measure<ConfigAchievement>, 80, 8, "TurntableNumber:1", "UpgradeConsumer:80"},
        Expected{"ConfigGuide", &Measure<ConfigGuide>, 33, 14, "Guide:1", "ABTest1181_Guide:7"},
        Expected{"ConfigRedDotSystem", &Measure<ConfigRedDotSystem>, 3, 4, "system:1", "system:3"},
        Expected{"ConfigCharges", &Measure<ConfigCharges>, 12, 7, "device:1.1", "device:3.4"},
        Expected{"ConfigEmoji", &Measure<ConfigEmoji>, 36, 3, "device:1.1:1", "device:3.4:3"},
        Expected{"ConfigConsumer", &Measure<ConfigConsumer>, 8, 14, "actor:1", "actor:8"},
        Expected{"ConfigValueStudent", &Measure<ConfigValueStudent>, 12, 8, "actor:1", "actor:12"},
        Expected{"ConfigTutor", &Measure<ConfigTutor>, 4, 14, "tutor:1", "tutor:4"},
        Expected{"ConfigValueTutor", &Measure<ConfigValueTutor>, 4, 11, "tutor:1", "tutor:4"},
        Expected{"ConfigAds", &Measure<ConfigAds>, 4, 9, "ads:1", "ads:4"},
        Expected{"ConfigDirectGetCoinOrToken", &Measure<ConfigDirectGetCoinOrToken>, 9, 6, "ads:1", "diamond:7"},
        Expected{"ConfigTurntable", &Measure<ConfigTurntable>, 8, 8, "turntable:1", "turntable:8"},
        Expected{"ConfigCard", &Measure<ConfigCard>, 9, 10, "card:1", "card:9"}),
    [](const ::testing::TestParamInfo<Expected>& info) { return std::string(info.param.table); });

}  // namespace
