// The running club as `world` tells it, and a finger on the vending machine
// through `tapworld`: what the player reads and what the tap pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "club/Item3.h"
#include "foundation/DataManager.h"
#include "frontend/Session.h"
#include "support/GameFixture.h"
#include "support/ScriptSession.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ClubWorld : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A player past the tutorial, whose overlay would take the taps on the world.
    eng().Prefs().SetString("FirstIn_Destroy", "False");
    DataManager::inst().SaveData("IsCompleteAllGuide", "True");
    Boot();
    out = open_memstream(&buf, &len);
    session = std::make_unique<frontend::Session>(eng(), out, frontend::SessionHooks{});
  }
  void TearDown() override {
    session.reset();
    std::fclose(out);
    std::free(buf);
    GameTest::TearDown();
  }
  std::string Run(const std::string& line) {
    std::fflush(out);
    const std::size_t from = len;
    EXPECT_TRUE(session->Execute(line, 1)) << line;
    std::fflush(out);
    return std::string(buf + from, len - from);
  }
  ChapterControl* c1() {
    auto& dic = ChapterManager::inst()->GetChapterControlDic();
    auto it = dic.find("chapter:1");
    return it == dic.end() ? nullptr : it->second.get();
  }
  // The line of a listing that starts with head, or empty.
  static std::string Starting(const std::string& text, const std::string& head) {
    for (const std::string& l : Lines(text))
      if (l.rfind(head, 0) == 0) return l;
    return {};
  }
  // The number `world` gave the target of that name (whether a finger can reach it or not), or 0.
  static int TargetNumber(const std::string& world, const std::string& name) {
    for (const std::string& l : Lines(world)) {
      const auto close = l.find("] ");
      if (l.rfind("  [", 0) != 0 || close == std::string::npos) continue;
      const std::string rest = l.substr(close + 2);
      if (rest == name || rest.rfind(name + " ", 0) == 0) return std::atoi(l.c_str() + 3);
    }
    return 0;
  }

  std::FILE* out = nullptr;
  char* buf = nullptr;
  std::size_t len = 0;
  std::unique_ptr<frontend::Session> session;
};

TEST_F(ClubWorld, TheVendingMachineFillsShowsItsAmountAndATapOnItPays) {
  Run("wait 1");
  ASSERT_NE(c1(), nullptr);
  auto* machine = c1()->GetAttributeInfoDic().Get<Chapter::Item3>("3");
  ASSERT_NE(machine, nullptr);
  // A fresh club has no machine yet: it is told, and there is nothing of it to tap.
  std::string world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: not built") << world;
  EXPECT_EQ(TargetNumber(world, "vending machine"), 0) << world;
  EXPECT_GT(TargetNumber(world, "floor"), 0) << world;

  c1()->AddCoin(std::string("100000"));
  machine->Unlock();
  machine->Upgrade();
  world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: filling") << world;
  EXPECT_GT(TargetNumber(world, "vending machine"), 0) << world;

  Run("wait " + std::to_string(static_cast<int>(c1()->GetVendingOtherValueTime_ShowTime()) + 1));
  world = Run("world");
  const std::string full = Starting(world, "vending machine: full, ");
  ASSERT_FALSE(full.empty()) << world;
  EXPECT_NE(full.find(" coins"), std::string::npos) << full;
  const int n = TargetNumber(world, "vending machine");
  ASSERT_GT(n, 0) << world;

  const std::string before = Starting(Run("store"), "ChapterCurCoinValuechapter:1\t");
  ASSERT_FALSE(before.empty());
  Run("tapworld " + std::to_string(n));
  Run("wait 1");
  const std::string after = Starting(Run("store"), "ChapterCurCoinValuechapter:1\t");
  EXPECT_NE(after, before) << "the tap paid nothing";
  // It fills again, and what it paid pops up over it.
  world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: filling") << world;
  EXPECT_EQ(Starting(world, "effect coin: "), "effect coin: " + full.substr(23, full.size() - 23 - 6)) << world;
}

using ClubWorldSession = support::SessionTest;

// A tutor bought in the club management window stands in the club, at its place.
TEST_F(ClubWorldSession, ATutorBoughtInTheManagementWindowStandsInTheClub) {
  std::ofstream(root / "debug.json") << R"({"debug": true})";
  const std::string debug = "Centre/_UISettings/_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug/Viewport/Content/";
  const std::string dialog = "Top/_UICommonPopWindow/_Tsfm_Bg/";
  const std::string manage = "Centre/_UIChapterManager/";
  std::string script = support::TutorialWalkthrough();
  // Tokens from the developer panel stand in for days of play.
  script += "tap Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting\nwait 0.5\n";
  script += "tap " + debug + "_Tsfm_Item_AddToken/_Btn_Item_AddToken\nwait 0.3\n";
  script += "type " + dialog + "_GO_Input/_InputField_Content 800\ntap " + dialog + "_Btn_Ok\nwait 2\n";
  script += "tap Centre/_UISettings/_Tsfm_Window/_Img_Bg/Top/_Btn_Back\nwait 0.5\n";
  script += "echo == before\nworld\necho == end\n";
  script += "tap Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop\nwait 0.5\n";
  // The tutors' tab, then the first tutor's unlock for its 50 tokens.
  script += "show\ntap 2\nwait 0.5\nshow\ntap 5\nwait 0.5\nshow\ntap 1\nwait 0.5\n";
  script += "echo == after\nworld\necho == end\nstore\n";
  const support::ScriptResult r =
      support::RunScriptSession(script, Data(), {"--settings", (root / "debug.json").string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const auto tutors = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind("tutor ", 0) == 0) out.push_back(l);
    return out;
  };
  EXPECT_EQ(tutors(support::Between(r.out, "== before", "== end")), std::vector<std::string>{}) << r.out;
  EXPECT_EQ(tutors(support::Between(r.out, "== after", "== end")),
            std::vector<std::string>{"tutor tutor:1: level 1, at Parent/Tutors/especial_1"})
      << r.out;
  EXPECT_EQ(support::StoreBetween(r.out, "== end").count("TutorLeveltutor:1"), 1u) << r.out;
}

}  // namespace
