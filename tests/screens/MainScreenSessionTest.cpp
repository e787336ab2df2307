#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "foundation/ZuHelper.h"
#include "support/ScriptSession.h"

namespace {

std::map<std::string, std::string> StoreAfter(const std::string& out) { return support::StoreBetween(out, "== store"); }

namespace fs = std::filesystem;
using support::Between;
using support::Lines;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A new player walks the tutorial, then buys upgrades, earns and collects the next level-up, extends the
// club by video, and visits the map and the club management window, all from the main screen.
const std::string kSession = support::TutorialWalkthrough() + R"(echo == guided
store
echo == end
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/SpeedLevelUp/Btn
wait 600
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn
wait 600
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn
wait 600
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn
wait 600
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn
echo == due
show
echo == end
tap Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/AdsButton
wait 1
echo == extended
show
echo == end
tap Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp
wait 1
echo == level
show
echo == end
tap Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin
wait 1
tap Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene
wait 1
echo == map
show
echo == end
tap Centre/_UIWorldMap/_Tsfm_Window/_Tsfm_Top/_Btn_Back
wait 1
echo == closed
show
echo == end
tap Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop
wait 1
echo == club
show
echo == end
tap Centre/_UIChapterManager/_Tsfm_Window/Top/_Btn_Back
wait 1
echo == final
show
echo == store
store
)";

using MainScreenSession = support::SessionTest;

TEST_F(MainScreenSession, FromAFreshStoreTheScreenBuysLevelsExtendsAndOpensItsWindows) {
  const support::ScriptResult r = support::RunScriptSession(kSession, Data());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& line : Lines(r.out))
    EXPECT_EQ(line.find("not interactable"), std::string::npos) << "a tap the script meant to land: " << line;

  // The tutorial ends on the main screen with one device upgrade and one level bought.
  const auto guided = Between(r.out, "== guided", "== end");
  EXPECT_TRUE(Has(guided, "IsCompleteAllGuide\tTrue")) << r.out;
  EXPECT_TRUE(Has(guided, "ChapterAttribute:chapter:1:103\t2"));
  EXPECT_TRUE(Has(guided, "ChapterCurLevelchapter:1\t2"));

  // The device row reached six: it offers the extension, too dear for now, with the video beside it.
  const auto due = Between(r.out, "== due", "== end");
  ASSERT_FALSE(due.empty()) << r.out;
  EXPECT_EQ(due[1], "window UIGame");
  EXPECT_TRUE(Has(due, "  Extend")) << r.out;
  EXPECT_TRUE(Has(due, "  Lv.6"));
  auto ad = std::find_if(due.begin(), due.end(), [](const std::string& l) { return l.find("] AD") != std::string::npos; });
  ASSERT_NE(ad, due.end());
  EXPECT_NE((ad - 1)->find("(disabled)"), std::string::npos) << *(ad - 1);

  // A watched video extends the club: the row is back to the device upgrade, the video button gone.
  const auto extended = Between(r.out, "== extended", "== end");
  EXPECT_TRUE(Has(extended, "  Equip"));
  EXPECT_FALSE(Has(extended, "  Extend"));
  EXPECT_EQ(std::count_if(extended.begin(), extended.end(),
                          [](const std::string& l) { return l.find("] AD") != std::string::npos; }),
            0);
  // The students' experience made the level-up possible: the button is live and its bar full.
  auto level = std::find_if(extended.begin(), extended.end(),
                            [](const std::string& l) { return l.find("LEVEL UP") != std::string::npos; });
  ASSERT_NE(level, extended.end());
  EXPECT_EQ(level->find("(disabled)"), std::string::npos) << *level;
  EXPECT_EQ(*(level + 1), "    _Img_TopRight_Bar fill 100%");

  // The level button opens the level-up window above the screen.
  const auto up = Between(r.out, "== level", "== end");
  ASSERT_GE(up.size(), 2u);
  EXPECT_EQ(up[1].rfind("window UILevelUpPopWindow", 0), 0u) << up[1];
  EXPECT_TRUE(Has(up, "  Lv.2") && Has(up, "  Lv.3")) << r.out;

  // The map lifts the counters over it and takes the prize-wheel button away; closing it brings both back.
  const auto map = Between(r.out, "== map", "== end");
  ASSERT_GE(map.size(), 2u);
  EXPECT_EQ(map[1].rfind("window UIWorldMap", 0), 0u) << map[1];
  auto plus = [](const std::vector<std::string>& ls) {
    return std::count_if(ls.begin(), ls.end(), [](const std::string& l) { return l.size() > 3 && l.find("] +") != std::string::npos; });
  };
  EXPECT_EQ(plus(map), 0);
  const auto closed = Between(r.out, "== closed", "== end");
  EXPECT_EQ(closed[1], "window UIGame");
  EXPECT_EQ(plus(closed), 1);
  const auto club = Between(r.out, "== club", "== end");
  ASSERT_GE(club.size(), 2u);
  EXPECT_EQ(club[1].rfind("window UIChapterManager", 0), 0u) << club[1];
  EXPECT_EQ(plus(club), 0);

  // What the session left in the store.
  auto kv = StoreAfter(r.out);
  EXPECT_EQ(kv["ChapterAttribute:chapter:1:101"], "2");
  EXPECT_EQ(kv["ChapterAttribute:chapter:1:102"], "2");
  EXPECT_EQ(kv["ChapterAttribute:chapter:1:103"], "6");
  EXPECT_EQ(kv["GetLocalData_CurChapterModelIDchapter:1"], "chapter:1.2");
  EXPECT_EQ(kv["WatchAdsTotalNumber"], "1");
  ASSERT_TRUE(kv.count("ChapterCurCoinValuechapter:1"));
  ASSERT_TRUE(kv.count("ChapterCurExpValuechapter:1"));
  EXPECT_NE(kv["ChapterCurExpValuechapter:1"], "0");
  EXPECT_EQ(kv["ChapterCurLevelchapter:1"], "3");  // the tutorial's level-up and the session's own plain collect
  EXPECT_EQ(kv["IsCompleteAllGuide"], "True");
  // The counter on the last screen is the stored balance in its short form.
  const auto last = Between(r.out, "== final", "== store");
  const std::string coins = ZuHelper::TryStringToString(kv["ChapterCurCoinValuechapter:1"]);
  EXPECT_TRUE(Has(last, "  " + coins)) << coins;
}

}  // namespace
