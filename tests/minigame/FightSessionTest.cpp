// The fight through the front end's own commands, as a player at the terminal
// meets it: `world` shows the fight, `fight left|right` taps a half of the screen.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FightSessionFixture.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "frontend/Session.h"
#include "frontend/StoreView.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"
#include "platform/QPUtils.h"

namespace {

using MiniGames::MiniGamesState;

// Drives whole fights through printed commands and reads the outcome both from the manager and
// from the text of `world` and `show`. Runs depend on a fixed order: settle, reach the level, tap
// the button, wait for the street, then tap start.
class FightSession : public minigametest::FightSessionTest {
 protected:
  // The side of the nearest live enemy, as the player sees it on the screen.
  const char* NearestSide() {
    MiniGames::PlayerControl_Main* p = mgr()->GetCurrentPlayerControl_Mains();
    const float px = p->GetTransform()->position().x;
    // The signed distance is kept beside its absolute value, so the winner still knows its side.
    // With the fighter at 1 and enemies at 4 and -1, the distances are 3 and -2; 2 is the smaller,
    // `side` ends at -2 and the answer is "fight left". With no enemies it stays at 1, which means
    // right.
    float best = 1e9f, side = 1;
    for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies()) {
      const float d = e->GetTransform()->position().x - px;
      if (std::abs(d) < best) best = std::abs(d), side = d;
    }
    return side < 0 ? "fight left" : "fight right";
  }
  // Taps toward the nearest enemy every 0.2 s until the fight stops; the frames of the kills.
  std::vector<long> FightToTheEnd(long maxFrames = 60 * 120) {
    std::vector<long> kills;
    long frame = 0;
    EventManager::inst().AddListener("Flush_MiniGamesEnemyValue",
                                     runtime::Handler::Lambda([&](const runtime::Box&) { kills.push_back(frame); }));
    // Needs the state to be Playing already: called earlier, it returns an empty list at once. The
    // frame cap, 7200 by default, ends a fight that nobody wins, so callers check the state or the
    // kill count afterwards.
    while (mgr()->CurrentState() == MiniGamesState::Playing && frame < maxFrames) {
      // Between waves there is no one to aim at, so no tap is sent. Twelve frames are 0.2 s, twice
      // the 0.1 s within which the fighter ignores a second tap.
      if (!mgr()->GetPlayerControl_Enemies().empty() && frame % 12 == 0) Run(NearestSide());
      session_->Frame();
      // Counted after the step, so a kill is stamped with the number of the frame it happened in,
      // starting from 0.
      ++frame;
    }
    return kills;
  }
  // The level must be reached before the tap, because the gate turns the player away below level
  // 3. The 130 frames, a little over 2 s, let the change of scene finish before a test looks for
  // the start button.
  void EnterThroughTheGate() {
    SettleStart();
    ReachLevel(3);
    TapMiniGames();
    RunFrames(130);
  }
  // Takes a snapshot of the saved data as key and value, leaving out keys that begin with one of
  // the prefixes, so that two moments can be compared without entries expected to differ.
  std::map<std::string, std::string> StoreWithout(std::initializer_list<const char*> prefixes) {
    std::map<std::string, std::string> kept;
    for (const std::string& line : Lines(frontend::ListStore(eng().Prefs()))) {
      const std::size_t tab = line.find('\t');
      // Without a tab, `tab` is npos and `substr` gives the whole line, so such a line is kept as
      // a key with an empty value.
      const std::string key = line.substr(0, tab);
      bool skip = false;
      // `rfind` from position 0 can match only at the start, so this is a prefix test: "GF" drops
      // "GF_x" but keeps "xGF".
      for (const char* p : prefixes) skip = skip || key.rfind(p, 0) == 0;
      if (!skip) kept[key] = tab == std::string::npos ? "" : line.substr(tab + 1);
    }
    return kept;
  }
};

TEST_F(FightSession, TheGateRefusesBelowItsLevelAndLetsThePlayerInAfterLevelUps) {
  SettleStart();
  TapMiniGames();
  Run("wait 0.1");
  EXPECT_NE(Run("show").find("Unlock by level 3"), std::string::npos);
  EXPECT_NE(Run("world").find("chapter chapter:1"), std::string::npos);  // still the club
  // The same running game crosses the threshold here, so the second tap shows that the gate reads
  // the level afresh instead of remembering its refusal.
  ReachLevel(3);
  RunFrames(120);
  TapMiniGames();
  Run("wait 2.5");
  const std::string world = Run("world");
  EXPECT_NE(world.find("mini-game level 1: Await, wave 0, enemies left 3"), std::string::npos) << world;
  // A tutor still locked in the club fights at level 0.
  EXPECT_NE(world.find("fighter tutor:1: health 50/50, state Idle"), std::string::npos) << world;
}

TEST_F(FightSession, WorldShowsTheFightAndATapHalfOfTheScreenMovesTheFighter) {
  EnterThroughTheGate();
  Run("tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame\nwait 1.05");
  std::string world = Run("world");
  EXPECT_NE(world.find("mini-game level 1: Playing, wave 1, enemies left 3"), std::string::npos) << world;
  EXPECT_NE(world.find("enemy enemy:0: health 100/100"), std::string::npos) << world;
  EXPECT_NE(world.find("enemy enemy:2: health 100/100"), std::string::npos) << world;
  const float x0 = mgr()->GetCurrentPlayerControl_Mains()->GetTransform()->position().x;
  const std::string said = Run("fight right");
  const engine::Vector2 screen = eng().ui().screenSize();
  char where[64];
  // The expected point is the middle of the right half: on a 1000 by 800 screen that is (750,
  // 400).
  std::snprintf(where, sizeof where, "fight right at (%.0f, %.0f): reached ", screen.x * 0.75, screen.y * 0.5);
  EXPECT_NE(said.find(where), std::string::npos) << said;
  Run("wait 0.5");
  MiniGames::PlayerControl_Main* p = mgr()->GetCurrentPlayerControl_Mains();
  // A tap toward an enemy that is still far off makes the fighter walk, and that walk already
  // counts as Attack. Hence the state and the grown x are checked together.
  EXPECT_EQ(p->CurrentState(), MiniGames::PlayerState::Attack);
  EXPECT_GT(p->GetTransform()->position().x, x0);
  world = Run("world");
  EXPECT_NE(world.find("facing Right"), std::string::npos) << world;
  Run("fight left\nwait 0.5");
  EXPECT_NE(Run("world").find("facing Left"), std::string::npos);
  // Goes to the session directly, since `Run` expects each line to be accepted and this one must
  // be refused.
  EXPECT_FALSE(session_->Execute("fight up", 1));
}

TEST_F(FightSession, ALevelIsWonByTapsPaidAndTheClubRebuilt) {
  EnterThroughTheGate();
  const std::string coins = Chapter()->GetCoin();
  const int tokens = std::stoi(ChapterManager::inst()->GetToken());
  Run("tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame");
  const std::vector<long> kills = FightToTheEnd();
  ASSERT_EQ(kills.size(), 3u);
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  EXPECT_EQ(std::stoll(Chapter()->GetCoin()), std::stoll(coins) + 3000);
  EXPECT_NE(Run("show").find(Lang("gameStopDialogue_miniGames:1").substr(0, 10)), std::string::npos);
  Run("wait 2.5");
  // Back in the club, the curtain's bar runs out and the main screen plays its diamond effect.
  Run("tap Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Win/_Btn_CommonGet\nwait 1.4");
  // The two leading spaces and the line break make the search match an entry line of the effects
  // list, not a mention of the name elsewhere.
  const std::string diamonds = "  _ParticleSystem_Effect_GetReward\n";
  std::string world = Run("world");
  // Brackets the start of the effect: absent 1.4 s after the reward tap, present 0.2 s later.
  EXPECT_EQ(world.find(diamonds), std::string::npos) << world;
  Run("wait 0.2");
  world = Run("world");
  EXPECT_NE(world.find("effects playing:\n" + diamonds), std::string::npos) << world;
  Run("wait 1.4");
  EXPECT_EQ(std::stoi(ChapterManager::inst()->GetToken()), tokens + 10);
  EXPECT_EQ(Stored("MiniGamesCurLevelIndex"), "2");
  EXPECT_EQ(Stored("MiniGamesGameWinTime"), "1");
  world = Run("world");
  EXPECT_NE(world.find("chapter chapter:1"), std::string::npos) << world;
  EXPECT_EQ(GameManager::inst()->curGameState(), GameState::Play);
}

TEST_F(FightSession, ALevelIsLostWithoutTapsBlowByBlowAndPaysNothing) {
  SettleStart();
  ReachLevel(5);
  mgr()->CurrentLevelIndex(2);  // no test group spares the fighter here
  TapMiniGames();
  RunFrames(130);
  const std::string coins = Chapter()->GetCoin();
  const std::string tokens = ChapterManager::inst()->GetToken();
  Run("tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame");
  MiniGames::PlayerControl_Main* p = mgr()->GetCurrentPlayerControl_Mains();
  // Starts with the full health and gains an entry only when the value changes, so 50, 30, 10, 0
  // would be three blows. The strict descent checked below then rules out healing as well as a
  // fight that ends without a blow.
  std::vector<float> health{p->attributeHp};
  for (int f = 0; f < 60 * 60 && mgr()->CurrentState() == MiniGamesState::Playing; ++f) {
    session_->Frame();
    if (p->attributeHp != health.back()) health.push_back(p->attributeHp);
  }
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  ASSERT_GE(health.size(), 3u);
  for (std::size_t i = 1; i < health.size(); ++i) EXPECT_LT(health[i], health[i - 1]);
  EXPECT_EQ(health.back(), 0);
  Run("wait 0.5");
  Run("tap Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Over/_Btn_ExitGame\nwait 1.6");
  const std::string world = Run("world");
  // Looked at 1.6 s after leaving, the same moment at which the won level shows the effect.
  EXPECT_EQ(world.find("_ParticleSystem_Effect_GetReward"), std::string::npos) << world;  // no win, no diamonds
  Run("wait 1.4");
  EXPECT_EQ(Chapter()->GetCoin(), coins);
  EXPECT_EQ(ChapterManager::inst()->GetToken(), tokens);
  EXPECT_EQ(Stored("MiniGamesCurLevelIndex"), "2");
}

TEST_F(FightSession, BackPausesAndTheDialogueLeavesTheGameThenEnteringAgainRestartsTheIds) {
  EnterThroughTheGate();
  Run("tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame\nwait 1.1");
  Run("tap Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Btn_Back\nwait 0.3");
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Pause);
  EXPECT_NE(Run("show").find(Lang("exitContent")), std::string::npos);
  Run("tap Top/_UIMiniGamesExitWindow/_Tsfm_Window/_Btn_OK\nwait 3");
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
  TapMiniGames();
  Run("wait 2.2\ntap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame\nwait 1.1");
  const std::string world = Run("world");
  EXPECT_NE(world.find("enemy enemy:0:"), std::string::npos) << world;
  // The level has three enemies, so ids that ran on from the abandoned fight would begin at
  // enemy:3. Finding enemy:0 without enemy:3 shows that the count began again.
  EXPECT_EQ(world.find("enemy enemy:3:"), std::string::npos) << world;
}

TEST_F(FightSession, OneSeedAndOneScriptGiveTheSameKillsAtTheSameFrames) {
  auto fight = [this] {
    EnterThroughTheGate();
    Run("tap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame");
    return FightToTheEnd();
  };
  const std::vector<long> first = fight();
  // Without this, two fights that killed nobody would compare equal and pass.
  ASSERT_EQ(first.size(), 3u);
  // Rebuilds the whole game inside one test. `TearDown` clears the stream, buffer and size, so
  // `SetUp` can open new ones, and the framework's own teardown later closes the second game.
  TearDown();
  SetUp();
  EXPECT_EQ(fight(), first);
}

TEST_F(FightSession, TheClubStandsStillDuringTheFightAndComesBackAsItWasPlusThePay) {
  SettleStart();
  ReachLevel(3);
  RunFrames(60);
  // A keyed timer of the club, due in 5 s: it must not move while the fight lasts.
  int fired = 0;
  TimeHelper::inst()->PlayTime("probe", 5.0, runtime::Handler::Lambda([&fired](const runtime::Box&) { ++fired; }));
  // Lets the timer run for a second first, so that the value noted next is one in mid-course, with
  // about 4 s left. The wait of 5 s in the fight would be enough to fire it if the club's time
  // still ran.
  RunFrames(60);
  const double probeAtEntry = TimeHelper::inst()->Find("probe")->CurTime;
  const auto before = StoreWithout({"MiniGames", "minigames", "LocalData_", "GF", "Glimmerfold", "Tracking"});
  const std::string coins = Chapter()->GetCoin();
  const std::string tokens = ChapterManager::inst()->GetToken();
  TapMiniGames();
  Run("wait 2.2\ntap Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame\nwait 5");
  FightToTheEnd();
  ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  EXPECT_EQ(TimeHelper::inst()->Find("probe")->CurTime, probeAtEntry);
  EXPECT_EQ(fired, 0);
  Run("wait 2.5\ntap Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Win/_Btn_CommonGet");
  auto after = StoreWithout({"MiniGames", "minigames", "LocalData_", "GF", "Glimmerfold", "Tracking"});
  EXPECT_EQ(std::stoll(Chapter()->GetCoin()), std::stoll(coins) + 3000);
  EXPECT_EQ(std::stoll(ChapterManager::inst()->GetToken()), std::stoll(tokens) + 10);
  // What the fight paid, taken out again, leaves the store as it was.
  for (auto& [key, value] : after)
    if (before.count(key) && before.at(key) != value) {
      // A changed value is accepted only if it equals the present coin or token text. Keys that
      // are new since the first snapshot are passed over, and the loop below checks that no old
      // key was lost.
      const bool paid = value == ChapterManager::inst()->GetToken() || value == Chapter()->GetCoin();
      EXPECT_TRUE(paid) << key << ": " << before.at(key) << " -> " << value;
    }
  for (const auto& [key, value] : before) EXPECT_TRUE(after.count(key)) << key;
  // Five seconds cover the 4 s or so that were left, and a count of exactly 1 also shows that the
  // timer does not repeat.
  RunFrames(5 * 60);
  EXPECT_EQ(fired, 1);  // the club's time runs again
}

}  // namespace
