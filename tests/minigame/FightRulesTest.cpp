// The rules of a fight's way in, its course and its way out, played through the
// front end's own commands (`tap`, `fight`, `world`, `store`) where a player meets
// them: what the entry sets aside, where enemies stand, what a win pays on each
// level, and what the exit leaves behind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FightSessionFixture.h"
#include "club/ChapterControl.h"
#include "engine/Audio.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/Session.h"
#include "minigame/Hp_Component.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"
#include "platform/AdsManager.h"
#include "platform/QPSound2D.h"
#include "platform/Voice.h"
#include "progression/AdsItemBase.h"
#include "progression/UIGuideInfo.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "ui/UIGame.h"
#include "ui/UILoading.h"

namespace {

using MiniGames::MiniGamesState;

constexpr const char* kStart = "tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame";
constexpr const char* kPlain = "tap Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Win/_Btn_CommonGet";

class FightRules : public minigametest::FightSessionTest {
 protected:
  // A fresh game on a fresh store (what `beforeBoot` puts there aside).
  void Again() {
    TearDown();
    SetUp();
  }
  // The level made playable: the chapter it names unlocked at the level it asks for.
  void OpenLevel(int level) {
    const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem("miniGames:" + std::to_string(level));
    ASSERT_NE(row, nullptr);
    ChapterControl* c = Chapter(row->unlockChapterID);
    ASSERT_NE(c, nullptr);
    c->isUnlock = true;
    ReachLevel(row->unlockLevel, row->unlockChapterID);
    mgr()->CurrentLevelIndex(level);
    RunFrames(120);
  }
  // Through the gate and the fighter choice: the fight has started.
  void EnterAndStart(double choosing = 2.5) {
    TapMiniGames();
    Run("wait " + std::to_string(choosing));
    Run(kStart);
  }
  // Every enemy of the level beaten as its waves come, each by a blow that takes all its health.
  void BeatEveryEnemy() {
    for (int f = 0; f < 60 * 120 && mgr()->CurrentState() == MiniGamesState::Playing; ++f) {
      std::vector<MiniGames::PlayerControl_Enemy*> live;
      for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies()) live.push_back(e.get());
      for (MiniGames::PlayerControl_Enemy* e : live) e->TakeABeating(e->attributeHp, MiniGames::AttackType::Boxing);
      session_->Frame();
    }
    ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  }
  // A level won and its plain reward taken; back in the club.
  void WinLevel(int level) {
    OpenLevel(level);
    EnterAndStart();
    BeatEveryEnemy();
    Run("wait 2.5");
    Run(kPlain);
    Run("wait 3");
    ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
  }
  // The save as `store` prints it.
  std::map<std::string, std::string> Saved() {
    std::map<std::string, std::string> kv;
    for (const std::string& line : Lines(Run("store"))) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) kv[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return kv;
  }
  // The numbers of the lines "enemy ID: ..., x X" and "fighter ...: ..., x X" that `world` prints.
  struct Seen {
    float fighterX = 0;
    std::map<std::string, float> enemyX;
  };
  Seen World() {
    Seen seen;
    for (const std::string& line : Lines(Run("world"))) {
      const std::size_t x = line.rfind(", x ");
      if (x == std::string::npos) continue;
      const float value = std::stof(line.substr(x + 4));
      if (line.rfind("fighter ", 0) == 0) seen.fighterX = value;
      if (line.rfind("enemy ", 0) == 0) seen.enemyX[line.substr(6, line.find(':', 6 + 6) - 6)] = value;
    }
    return seen;
  }
  // The values of the last tracked event of a name, "name(v0,v1,...)".
  std::vector<std::string> LastTracked(const std::string& name) {
    const std::vector<std::string> all = Tracked(name);
    std::vector<std::string> values;
    if (all.empty()) return values;
    const std::string& line = all.back();
    std::size_t at = line.find('(') + 1;
    while (at <= line.size() - 1) {
      const std::size_t end = line.find_first_of(",)", at);
      values.push_back(line.substr(at, end - at));
      at = end + 1;
    }
    return values;
  }
  AdsItemBase* Slot(AdsType type) {
    std::shared_ptr<AdsItemBase> slot;
    AdsManager::inst()->GetAdsControlItem(type, slot);
    return slot.get();
  }
  MiniGames::Hp_Component* Bar() {
    MiniGames::PlayerControl_Main* p = mgr()->GetCurrentPlayerControl_Mains();
    return p ? p->GetHpComponent() : nullptr;
  }
  bool BarShown() {
    MiniGames::Hp_Component* bar = Bar();
    EXPECT_NE(bar, nullptr);
    return bar && bar->node()->activeSelf();
  }
  bool MusicPlays() {
    QPSound2D* sound = QPSound2D::s_instance();
    engine::AudioSource* music = sound ? sound->bgAudioSource() : nullptr;
    return music && music->isPlaying() && !music->isPaused() && !Voice::IsPauseBackMusic();
  }
  int DiamondEffects() {
    auto* game = dynamic_cast<UIGame*>(ui()->GetUIBase(UIType::UIGame));
    return game && game->view && game->view->_ParticleSystem_Effect_GetReward
               ? game->view->_ParticleSystem_Effect_GetReward->playCount()
               : -1;
  }
};

// ---- the way in ----

TEST_F(FightRules, EntryEndsTheTimedAdSlotsClosesTheGuideAndPausesTheMusicTillTheExit) {
  SettleStart();
  ReachLevel(3);
  RunFrames(120);
  Slot(AdsType::SpeedUp)->OnActive(-1);
  Slot(AdsType::ExpUp)->OnActive(-1);
  Slot(AdsType::DirectGetCoinOrToken)->OnClose();
  Slot(AdsType::GiftBag)->OnActive(600);
  ASSERT_TRUE(Chapter()->isUseDeviceSpeedUp);
  ASSERT_TRUE(Chapter()->isAdsDoubleExp);
  ui()->OnOpen(UIType::UIGuide, UILayer::Guide, runtime::Box::Of(std::make_shared<UIGuideInfo>()));
  ASSERT_TRUE(Listed(UIType::UIGuide));
  ASSERT_TRUE(MusicPlays());

  // The guide's overlay stands over the button: the entry as the button calls it.
  mgr()->EnterGame();
  ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Await);
  struct Case {
    AdsType type;
    AdsState state;
  } slots[] = {{AdsType::SpeedUp, AdsState::Start}, {AdsType::ExpUp, AdsState::Start},
               {AdsType::DirectGetCoinOrToken, AdsState::Start}, {AdsType::GiftBag, AdsState::Active}};
  for (const Case& c : slots) EXPECT_EQ(Slot(c.type)->state, c.state) << EnumName(c.type);
  EXPECT_FALSE(Chapter()->isUseDeviceSpeedUp);
  EXPECT_FALSE(Chapter()->isAdsDoubleExp);
  EXPECT_FALSE(Listed(UIType::UIGuide));
  EXPECT_FALSE(MusicPlays());

  Run("wait 2.5");
  Run(kStart);
  Run("wait 1");
  EXPECT_FALSE(MusicPlays());
  Run("tap Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Btn_Back\nwait 0.3");
  Run("tap Top/_UIMiniGamesExitWindow/_Tsfm_Window/_Btn_OK\nwait 3");
  ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
  EXPECT_TRUE(MusicPlays());
  EXPECT_FALSE(Listed(UIType::UIGuide));
}

// Level 2 lets the player step through the tutors: whichever stands chosen shows no
// health bar until the fight starts.
TEST_F(FightRules, TheHealthBarIsHiddenWhileTheFighterIsChosenAndShownAtTheStart) {
  SettleStart();
  OpenLevel(2);
  TapMiniGames();
  Run("wait 2.5");
  ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Await);
  EXPECT_EQ(mgr()->CurPlayerSoleID(), "tutor:1");
  EXPECT_FALSE(BarShown());
  const std::string choice = "tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/";
  const struct {
    const char* button;
    const char* chosen;
  } steps[] = {{"_Btn_Control_Right", "tutor:2"}, {"_Btn_Control_Right", "tutor:3"}, {"_Btn_Control_Left", "tutor:2"},
               {"_Btn_Control_Left", "tutor:1"}};
  for (const auto& s : steps) {
    Run(choice + s.button + "\nwait 0.2");
    ASSERT_EQ(mgr()->CurPlayerSoleID(), s.chosen);
    EXPECT_FALSE(BarShown()) << s.chosen;
  }
  Run(kStart);
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Playing);
  EXPECT_TRUE(BarShown());
}

// ---- the fight ----

// The fighter walks before the wave comes: each side fills outward from 7 units
// off where it then stands, not off the street's origin.
TEST_F(FightRules, EnemiesArePlacedFromWhereTheFighterStands) {
  SettleStart();
  ReachLevel(3);
  RunFrames(120);
  EnterAndStart();
  for (int i = 0; i < 4; ++i) Run("fight right\nwait 0.15");
  const Seen before = World();
  ASSERT_TRUE(before.enemyX.empty());
  ASSERT_GT(before.fighterX, 3.0f);
  int frames = 0;
  while (mgr()->GetPlayerControl_Enemies().empty() && frames++ < 120) Run("wait 0.0167");
  const Seen at = World();
  ASSERT_EQ(at.enemyX.size(), 3u);
  // Each side, counted from the fighter: 7, 8, 9, ... as far as it holds enemies.
  std::vector<float> right, left;
  for (const auto& [id, x] : at.enemyX) (x > at.fighterX ? right : left).push_back(std::abs(x - at.fighterX));
  for (std::vector<float>* side : {&right, &left}) {
    std::sort(side->begin(), side->end());
    for (std::size_t i = 0; i < side->size(); ++i) EXPECT_NEAR((*side)[i], 7.0f + static_cast<float>(i), 0.02f);
  }
}

// The result window pays what the level being played offers; the 3000 coins of the
// last kill belong to level 1 alone.
TEST_F(FightRules, AWinPaysTheRewardOfItsOwnLevelAndCoinsOnLevelOneOnly) {
  struct Case {
    int level;
    long coins;          // paid at the last kill
    const char* tokens;  // the plain reward; the video pays three times as many
    const char* video;
  } cases[] = {{1, 3000, "10", "30"}, {2, 0, "10", "30"}, {7, 0, "30", "90"}, {12, 0, "50", "150"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Again();
    SettleStart();
    OpenLevel(c.level);
    EnterAndStart();
    const long coins = std::stol(Chapter()->GetCoin());
    BeatEveryEnemy();
    EXPECT_EQ(std::stol(Chapter()->GetCoin()), coins + c.coins);
    Run("wait 2.5");
    const std::string shown = Run("show");
    // The two buttons, plain and video, labelled with what they pay.
    EXPECT_NE(shown.find(std::string("] ") + c.tokens + "\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(std::string("] ") + c.video + "\n"), std::string::npos) << shown;
    const long tokens = std::stol(ChapterManager::inst()->GetToken());
    Run(kPlain);
    Run("wait 3");
    EXPECT_EQ(std::stol(ChapterManager::inst()->GetToken()), tokens + std::stol(c.tokens));
    const std::vector<std::string> end = LastTracked("minigameEnd");
    ASSERT_EQ(end.size(), 4u);
    EXPECT_EQ(end[1], "1");
    EXPECT_EQ(end[2], c.tokens);
    EXPECT_EQ(end[3], std::to_string(c.level));
    EXPECT_EQ(Saved()["MiniGamesCurLevelIndex"], std::to_string(c.level + 1));
    EXPECT_EQ(std::stol(Chapter()->GetCoin()), coins + c.coins);  // the reward itself pays no coins
  }
}

TEST_F(FightRules, EveryWinAddsOneToTheWinsStoredAndAStartReadsThemBack) {
  WinLevel(1);
  EXPECT_EQ(Saved()["MiniGamesGameWinTime"], "1");
  WinLevel(2);
  EXPECT_EQ(Saved()["MiniGamesGameWinTime"], "2");
  EXPECT_EQ(mgr()->GetGameWinTime(), 2);

  beforeBoot = [] { DataManager::inst().SaveData("MiniGamesGameWinTime", "4"); };
  Again();
  SettleStart();
  WinLevel(1);
  EXPECT_EQ(Saved()["MiniGamesGameWinTime"], "5");
}

// ---- the way out ----

// However the game ends: the exit's date-time stored, the seconds since the entry
// (not since the start of the fight) tracked, and the curtain opened with the
// result, which after a win ends in the main screen's diamond effect.
TEST_F(FightRules, TheExitStampsTheDateTracksTheTimeSinceEntryAndShowsTheResultBehindTheCurtain) {
  struct Case {
    MiniGames::GameOverType type;
    const char* name;
  } cases[] = {{MiniGames::GameOverType::Exit, "Exit"},
               {MiniGames::GameOverType::Over, "Over"},
               {MiniGames::GameOverType::Win, "Win"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Again();
    SettleStart();
    OpenLevel(2);  // no test group spares the fighter here
    Run("wait 5");
    const double entry = eng().TimeDouble();
    EnterAndStart(3.5);
    std::string last;
    switch (c.type) {
      case MiniGames::GameOverType::Exit:
        Run("wait 1\ntap Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Btn_Back\nwait 0.3");
        last = "tap Top/_UIMiniGamesExitWindow/_Tsfm_Window/_Btn_OK";
        break;
      case MiniGames::GameOverType::Over:
        for (int f = 0; f < 60 * 60 && mgr()->CurrentState() == MiniGamesState::Playing; ++f) session_->Frame();
        ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
        Run("wait 0.5");
        last = "tap Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Over/_Btn_ExitGame";
        break;
      case MiniGames::GameOverType::Win:
        BeatEveryEnemy();
        Run("wait 2.5");
        last = kPlain;
        break;
    }
    ASSERT_EQ(Stored("minigamesactivedate"), "(none)");
    Run("clock 90");  // the device clock moves on alone: the date is the clock's, not the engine's
    const double exit = eng().TimeDouble();
    Run(last);
    ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
    const int effects = DiamondEffects();  // the main screen is back; the effect comes at the end of the bar
    ASSERT_GE(effects, 0);
    EXPECT_EQ(Saved()["minigamesactivedate"], GameManager::inst()->GetCurDateTime().ToString());

    const std::vector<std::string> end = LastTracked("minigameEnd");
    ASSERT_EQ(end.size(), 4u);
    EXPECT_NEAR(std::stod(end[0]), exit - entry, 1e-3);
    EXPECT_EQ(end[1], std::to_string(static_cast<int>(c.type)));

    EXPECT_EQ(ui()->lastOpenType, UIType::UILoading);
    EXPECT_EQ(ui()->lastOpenParameter.ToString(), c.name);
    auto* curtain = dynamic_cast<UILoading*>(ui()->GetUIBase(UIType::UILoading));
    ASSERT_NE(curtain, nullptr);
    EXPECT_FLOAT_EQ(curtain->alpha(), 1);  // opened with a result: opaque at once
    Run("wait 2.2");
    EXPECT_EQ(DiamondEffects(), effects + (c.type == MiniGames::GameOverType::Win ? 1 : 0));
  }
}

}  // namespace
