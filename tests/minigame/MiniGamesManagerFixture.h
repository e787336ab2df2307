#pragma once
// A game playing in chapter 1, with the ways into and through the mini-game
// that a player has: the entry, the windows' buttons, taps on the fight screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "foundation/DataManager.h"
#include "minigame/MiniGamesManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "tables/ConfigManager.h"
#include "ui/UIManager.h"
#include "ui/WindowFixture.h"

namespace minigametest {

class MiniGameTest : public uitest::WindowTest {
 protected:
  MiniGames::MiniGamesManager* mgr() { return MiniGames::MiniGamesManager::inst(); }
  ChapterControl* Chapter(const std::string& id = "chapter:1") {
    const auto& dic = ChapterManager::inst()->GetChapterControlDic();
    auto it = dic.find(id);
    return it == dic.end() ? nullptr : it->second.get();
  }
  void ReachLevel(int level, const std::string& id = "chapter:1") {
    ChapterControl* c = Chapter(id);
    ASSERT_NE(c, nullptr);
    while (c->GetLevel() < level) c->Debug_UpgradeLevel();
  }
  std::string Stored(const std::string& key) {
    std::string v;
    return DataManager::inst().GetData(key, v) ? v : std::string("(none)");
  }
  // Level 1 open, the mini-game entered and its curtain run out.
  void Enter() {
    SettleStart();
    ReachLevel(3);
    mgr()->EnterGame();
    RunFrames(130);
  }
  // A tap where a finger would touch the node at the path below the current canvas.
  engine::TapOutcome Tap(const std::string& path) {
    engine::Node* n = At(path);
    EXPECT_NE(n, nullptr) << path;
    if (!n) return engine::TapOutcome::Gone;
    return toolkit().TapNode(n).outcome;
  }
  void StartFight() {
    ASSERT_EQ(Tap("Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame"), engine::TapOutcome::Reached);
    RunFrames(1);
  }
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
  static std::string Lang(const std::string& key);
};

inline std::string MiniGameTest::Lang(const std::string& key) {
  return ConfigManager::inst().GetLanguage(key).value_or(key);
}

}  // namespace minigametest
