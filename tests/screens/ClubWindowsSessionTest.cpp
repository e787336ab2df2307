// A whole session from a fresh store, through the front end as a player
// types it: after the tutorial, the developer panel stands in for the hours of play that earn the
// coins and tokens; the club management window buys every club attribute,
// a student type and a tutor; the main screen's rows buy the rest; the world
// map pays the finished chapter's reward, opens the next chapter behind the
// curtain and goes back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "support/ScriptSession.h"

namespace {

namespace fs = std::filesystem;
using support::Between;

const std::string kGame = "Down/_UIGame/";
const std::string kDebug = "Centre/_UISettings/_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug/Viewport/Content/";
const std::string kDialog = "Top/_UICommonPopWindow/_Tsfm_Bg/";

class ClubSession : public support::SessionTest {
 protected:
  void SetUp() override {
    support::SessionTest::SetUp();
    std::ofstream(root / "debug.json") << R"({"debug": true})";
  }

  void Line(const std::string& line) { script += line + "\n"; }
  void Repeat(const std::string& line, int times) {
    for (int i = 0; i < times; ++i) Line(line);
  }
  // Prints the screen between markers the test reads back.
  void Show(const std::string& mark) {
    Line("echo " + mark);
    Line("show");
    Line("echo /" + mark);
  }
  void DeveloperTool(const std::string& name, const std::string& typed = std::string()) {
    Line("tap " + kDebug + "_Tsfm_Item_" + name + "/_Btn_Item_" + name);
    Line("wait 0.3");
    if (!typed.empty()) {
      Line("type " + kDialog + "_GO_Input/_InputField_Content " + typed);
      Line("tap " + kDialog + "_Btn_Ok");
      Line("wait 0.3");
    }
    Line("wait 1.6");  // the toast, which takes the taps under it, goes
  }
  // The window of a show, up to the next window.
  static std::vector<std::string> Window(const std::vector<std::string>& shown, const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : shown) {
      if (l.rfind("window ", 0) == 0) {
        if (in) break;
        in = l.rfind("window " + name, 0) == 0;
        continue;
      }
      if (in) out.push_back(l);
    }
    return out;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::string script;
};

TEST_F(ClubSession, BuysTheClubUpOpensTheNextChapterFromTheMapAndGoesBack) {
  script += support::TutorialWalkthrough();
  Line("tap " + kGame + "_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting");
  Line("wait 0.5");
  DeveloperTool("AddToken", "100");
  DeveloperTool("AddCoin", "1" + std::string(24, '0'));
  for (int i = 0; i < 13; ++i) DeveloperTool("UpgradeLevel");  // from the tutorial's 2, level 15 opens every attribute
  Line("tap Centre/_UISettings/_Tsfm_Window/_Img_Bg/Top/_Btn_Back");
  Line("wait 0.5");
  // The three attributes of the main screen, to their top; taps past it meet a grey button.
  for (const char* row : {"PriceLevelUp", "SpeedLevelUp", "EquipLevelUp"})
    Repeat("tap " + kGame + "_Tsfm_Down/_Tsfm_DownBtns/" + row + "/Btn", 60);

  Line("tap " + kGame + "_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop");
  Line("wait 0.5");
  Show("CLUB");
  for (int n = 5; n <= 9; ++n) Repeat("tap " + std::to_string(n), 25);  // the five club rows
  Show("CLUBDONE");
  Line("tap 3");  // the student types
  Show("STUDENTS");
  Line("tap 5");  // the first for sale
  Line("wait 1.6");
  Line("tap 2");  // the tutors
  Show("TUTORS");
  Line("tap 5");
  Line("wait 1.6");
  Show("TUTORSDONE");
  Line("tap 1");  // back
  Line("wait 0.5");

  Line("tap " + kGame + "_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene");
  Line("wait 0.5");
  Show("MAP");
  Line("tap 1");  // the finished chapter's reward
  Line("wait 0.3");
  Show("REWARDED");
  Line("tap 1");  // open the next chapter
  Line("wait 0.5");
  Show("CURTAIN");
  Line("wait 3");
  Line("tap " + kGame + "_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene");
  Line("wait 0.5");
  Show("MAP2");
  Line("tap 1");  // go back to the first chapter
  Line("wait 3");
  Line("echo STORE");
  Line("store");
  Line("echo /STORE");

  const support::ScriptResult r =
      support::RunScriptSession(script, Data(), {"--settings", (root / "debug.json").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("could not run"), std::string::npos);

  const auto club = Window(Between(r.out, "CLUB", "/CLUB"), "UIChapterManager");
  EXPECT_TRUE(Has(club, "  [4] (on) CLUB"));
  EXPECT_TRUE(Has(club, "  [7] Lv.5 Unlock"));  // opened by the level, not yet unlocked
  const auto built = Window(Between(r.out, "CLUBDONE", "/CLUBDONE"), "UIChapterManager");
  for (int n = 5; n <= 9; ++n) EXPECT_TRUE(Has(built, "  [" + std::to_string(n) + "] MAX (disabled)")) << n;

  const auto students = Window(Between(r.out, "STUDENTS", "/STUDENTS"), "UIChapterManager");
  EXPECT_TRUE(Has(students, "  [5] 25"));
  EXPECT_TRUE(Has(students, "  Need to unlock:CBD"));
  const auto tutors = Window(Between(r.out, "TUTORS", "/TUTORS"), "UIChapterManager");
  EXPECT_TRUE(Has(tutors, "  Need to unlock:Tavik"));
  const auto tutorsAfter = Window(Between(r.out, "TUTORSDONE", "/TUTORSDONE"), "UIChapterManager");
  EXPECT_TRUE(Has(tutorsAfter, "  Lv 1"));
  EXPECT_TRUE(Has(tutorsAfter, "  Need to unlock:Afro"));  // the third is listed now

  const auto map = Window(Between(r.out, "MAP", "/MAP"), "UIWorldMap");
  EXPECT_TRUE(Has(map, "  244/244"));
  EXPECT_TRUE(Has(map, "  _Img_ProgressFli fill 100%"));
  EXPECT_TRUE(Has(map, "  Complete Chinatown upgrading to unlock."));
  EXPECT_TRUE(Has(map, "  Not available yet!"));
  const auto rewarded = Window(Between(r.out, "REWARDED", "/REWARDED"), "UIWorldMap");
  EXPECT_FALSE(Has(rewarded, "  200"));  // the reward area is gone
  EXPECT_TRUE(Has(rewarded, "  [1] Unlock"));
  const auto curtain = Between(r.out, "CURTAIN", "/CURTAIN");
  EXPECT_TRUE(Has(curtain, "window UILoading"));
  EXPECT_TRUE(Has(curtain, "window UIWorldMap (closing)"));
  const auto map2 = Window(Between(r.out, "MAP2", "/MAP2"), "UIWorldMap");
  EXPECT_TRUE(Has(map2, "  [1] Go to"));
  EXPECT_TRUE(Has(map2, "  Now here"));

  const auto store = Between(r.out, "STORE", "/STORE");
  for (const char* entry : {"ChapterAttribute:chapter:1:1\t20", "ChapterAttribute:chapter:1:2\t20",
                            "ChapterAttribute:chapter:1:3\t20", "ChapterAttribute:chapter:1:4\t20",
                            "ChapterAttribute:chapter:1:5\t20", "ChapterAttribute:chapter:1:101\t48",
                            "ChapterAttribute:chapter:1:103\t48", "ConsumerLevelactor:3\t1", "TutorLeveltutor:1\t1",
                            "GetDataKey_IsGetCompleteRewardchapter:1\tTrue", "ChapterUnlock;chapter:2\tTrue",
                            "ChapterCurCoinValuechapter:2\t1800", "CurrentChapterID\tchapter:1",
                            // the tutorial's level-up and thirteen from the panel
                            "ChapterCurLevelchapter:1\t15", "IsCompleteAllGuide\tTrue",
                            // 100 added, 25 and 50 spent, 200 of the reward
                            "TokenData\t225"})
    EXPECT_TRUE(Has(store, entry)) << entry;
}

}  // namespace
