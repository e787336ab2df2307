/*
 * Checks the rules of the mini-game manager: which level and fighter are restored from storage,
 * when the game may be entered, and how waves, kills and the end of a level are counted. Tests
 * that depend on stored values tear the fixture down and set it up again, because a value read
 * once a run cannot be changed afterwards. Fights advance by frames, 60 to the second, and enemies
 * are killed by id; the last kill stops the game and opens the closing dialogue. The fixture near
 * the end can boot from a content folder that lacks the enemy's template.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MiniGamesManagerFixture.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"

namespace {

using minigametest::MiniGameTest;
using MiniGames::GameOverType;
using MiniGames::MiniGamesManager;
using MiniGames::MiniGamesState;
using MiniGames::Orientation;

using MiniGamesManagerRules = MiniGameTest;

TEST_F(MiniGamesManagerRules, StoredLevelIndexReadsAsAPlayableLevel) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    int reads;
    const char* storedAfter;
    bool logged;
  };
  // Unusable values read as level 1 but stay in storage as they were, with an error logged; only a
  // missing value is written back, as "1". 17 is accepted as it stands although no level row
  // exists for it.
  const Case cases[] = {
      {nullptr, 1, "1", false}, {"5", 5, "5", false},     {"abc", 1, "abc", true},
      {"0", 1, "0", true},      {"-3", 1, "-3", true},   {"17", 17, "17", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // The index is read once a run, and the main screen asks for it at the start.
    beforeBoot = [&c] {
      // The lambda refers to this round's case, so it is replaced in each round before SetUp runs
      // it.
      if (c.stored) DataManager::inst().SaveData("MiniGamesCurLevelIndex", c.stored);
    };
    // The fixture has already booted once for this test, so it is closed and booted again by hand
    // for each case.
    TearDown();
    SetUp();
    EXPECT_EQ(mgr()->CurrentLevelIndex(), c.reads);
    EXPECT_EQ(Stored("MiniGamesCurLevelIndex"), c.storedAfter);
    EXPECT_EQ(Logged(engine::LogLevel::Error, "MiniGamesCurLevelIndex"), c.logged);
  }
}

// A stored fighter that names no tutor steps as from none (Right to the first, Left to the last);
// until the first step the first fighter is the one shown, so a level can still be fought.
TEST_F(MiniGamesManagerRules, StoredFighterThatIsNoTutorShowsTheFirstAndStepsAsFromNone) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* shown;   // before any step
    const char* right;   // one step Right from there
    const char* left;    // one step Left from there
    bool logged;
  };
  // The first and third rows show the same fighter but step differently. With nothing stored,
  // Right goes from tutor:1 to tutor:2; with "tutor:9" stored, tutor:1 is only shown, and Right
  // goes to tutor:1 itself.
  const Case cases[] = {
      {nullptr, "tutor:1", "tutor:2", "tutor:4", false},
      {"tutor:3", "tutor:3", "tutor:4", "tutor:2", false},
      {"tutor:9", "tutor:1", "tutor:1", "tutor:4", true},
      {"tutor:x", "tutor:1", "tutor:1", "tutor:4", true},
      {"coach", "tutor:1", "tutor:1", "tutor:4", true},
  };
  for (const Case& c : cases) {
    // A step writes the new fighter to storage, so each direction needs its own fresh start.
    for (const Orientation side : {Orientation::Right, Orientation::Left}) {
      SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + (side == Orientation::Right ? " Right" : " Left"));
      TearDown();
      SetUp();
      // Unlike the level index, this value can be stored after the boot: it is read when the
      // fighter is first asked for.
      if (c.stored) DataManager::inst().SaveData("MiniGamesCurPlayerMainSoleID", c.stored);
      EXPECT_EQ(mgr()->CurPlayerSoleID(), c.shown);
      ASSERT_NE(mgr()->GetCurrentPlayerControl_Mains(), nullptr);
      EXPECT_EQ(mgr()->GetCurrentPlayerControl_Mains()->soleID, c.shown);
      EXPECT_EQ(Stored("MiniGamesCurPlayerMainSoleID"), c.stored ? c.stored : "(none)");  // reading stores nothing
      EXPECT_EQ(Logged(engine::LogLevel::Error, "MiniGamesCurPlayerMainSoleID"), c.logged);
      const char* want = side == Orientation::Right ? c.right : c.left;
      EXPECT_EQ(mgr()->SwitchPlayerControlMain(side), want);
      EXPECT_EQ(Stored("MiniGamesCurPlayerMainSoleID"), want);
      EXPECT_EQ(mgr()->GetCurrentPlayerControl_Mains()->soleID, want);
    }
  }
}

TEST_F(MiniGamesManagerRules, SteppingWrapsAroundTheFourTutorsAndShowsOnlyTheChosenOne) {
  // The start is tutor:1, so Left wraps to the last and the following Right wraps back to the
  // first.
  EXPECT_EQ(mgr()->SwitchPlayerControlMain(Orientation::Left), "tutor:4");
  EXPECT_EQ(mgr()->SwitchPlayerControlMain(Orientation::Right), "tutor:1");
  EXPECT_EQ(mgr()->SwitchPlayerControlMain(Orientation::Right), "tutor:2");
  int shown = 0;
  // All fighters stay in the list; stepping only changes which one is active.
  for (const auto& [id, fighter] : mgr()->GetPlayerControl_Mains())
    if (fighter->GetTransform()->activeSelf()) {
      ++shown;
      EXPECT_EQ(id, "tutor:2");
    }
  EXPECT_EQ(shown, 1);
}

TEST_F(MiniGamesManagerRules, TheGateNamesWhatIsMissing) {
  SettleStart();
  struct Case {
    int level;
    int chapterLevel;
    bool passes;
    std::string error;
    bool button;
  };
  const std::string chapter2 = Lang("chapter:2");
  // The order matters, because ReachLevel can raise a chapter but not lower it. The chapter goes
  // 1, 3, 4 and stays at 4 in the last two rows, where the 3 asks for nothing more.
  const std::vector<Case> cases = {
      {1, 1, false, "Unlock by level 3", true},
      {1, 3, true, "", true},
      {2, 4, false, "Unlock by level 5", true},
      {7, 3, false, "Unlock by\n" + chapter2, true},  // a locked chapter still shows the button
      {17, 3, false, Lang("miniGamesAllLevelsHaveBeenCompleted"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    mgr()->CurrentLevelIndex(c.level);
    ReachLevel(c.chapterLevel);
    std::optional<std::string> error;
    EXPECT_EQ(mgr()->IsCanGameCurLevel(error), c.passes);
    // An absent error and an empty one compare alike, so a passing case may leave the optional
    // unset.
    EXPECT_EQ(error.value_or(""), c.passes ? "" : c.error);
    EXPECT_EQ(mgr()->IsShowUIBtnParent(), c.button);
  }
}

TEST_F(MiniGamesManagerRules, ARefusedEntryShowsTheReasonAndLeavesTheClubAsItWas) {
  SettleStart();
  // The club has not been raised to level 3, which the first mini-game level asks for, so this
  // entry is refused.
  mgr()->EnterGame();
  EXPECT_EQ(ui()->lastOpenType, UIType::UITip);
  EXPECT_EQ(ui()->lastOpenParameter.ToString(), "Unlock by level 3");
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
  EXPECT_EQ(GameManager::inst()->curGameState(), GameState::Play);
  EXPECT_EQ(GameManager::inst()->GetCurrentGameType(), GameType::MainGames);
  EXPECT_TRUE(Tracked("minigameStart").empty());
}

TEST_F(MiniGamesManagerRules, EntryHandsTheGameOverOnceAndOnlyFromAPlayingClub) {
  SettleStart();
  ReachLevel(3);
  GameManager::inst()->GamePause();
  mgr()->EnterGame();
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Default);  // the club was not playing
  // The club has to be playing again before the next entry, or that one would be turned down as
  // well.
  GameManager::inst()->GamePlay();
  RunFrames(130);

  mgr()->EnterGame();
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Await);
  EXPECT_EQ(GameManager::inst()->curGameState(), GameState::Pause);
  EXPECT_EQ(GameManager::inst()->GetCurrentGameType(), GameType::MiniGames);
  EXPECT_TRUE(Listed(UIType::UIMiniGamesSetPlayer));
  EXPECT_EQ(Tracked("minigameStart"), std::vector<std::string>{"minigameStart(1)"});
  ASSERT_NE(mgr()->GetCurrentPlayerControl_Mains(), nullptr);
  EXPECT_TRUE(mgr()->GetCurrentPlayerControl_Mains()->GetTransform()->activeSelf());

  // Starts the fight without the window's button, so the second EnterGame meets the Playing state.
  mgr()->PlayGame();
  mgr()->EnterGame();  // a second tap that reached the entry while a game runs
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Playing);
  EXPECT_EQ(Tracked("minigameStart").size(), 1u);
}

TEST_F(MiniGamesManagerRules, ExitWithoutAGameChangesNothing) {
  SettleStart();
  // The state is still Default, so even a Win with a reward of 10 must not move the level, count a
  // win, store a date or track an end.
  mgr()->ExitGame(GameOverType::Win, 10);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 1);
  EXPECT_EQ(mgr()->GetGameWinTime(), 0);
  EXPECT_EQ(Stored("MiniGamesGameWinTime"), "(none)");
  EXPECT_EQ(Stored("minigamesactivedate"), "(none)");
  EXPECT_TRUE(Tracked("minigameEnd").empty());
}

TEST_F(MiniGamesManagerRules, AWaitIsOverAtItsLengthAtAnyTimeOfPlay) {
  struct Case {
    double since, now, interval;
    bool over;
  };
  // Differences of doubles far from zero miss the interval by a rounding step.
  const Case cases[] = {
      {0.0, 0.1, 0.1, true},           {12345.7, 12345.7 + 0.1, 0.1, true}, {86399.9, 86400.0, 0.1, true},
      {1000.0, 1000.05, 0.1, false},   {5.0, 6.0, 1.0, true},               {5.0, 5.999, 1.0, false},
      {3.3, 3.3 + 2.0, 2.0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MiniGames::IsTimeReached(c.now, c.since, c.interval), c.over) << c.since << " " << c.now;
}

TEST_F(MiniGamesManagerRules, AKillOfAnUnknownEnemyCountsNothing) {
  Enter();
  StartFight();
  // enemy:0 is the id the first enemy will get, but only one frame has run and the wave is not
  // there yet.
  EXPECT_FALSE(mgr()->KillEnemy("enemy:0"));
  EXPECT_EQ(mgr()->KillEnemyIndex(), 0);
}

// Level 1: 3 enemies in one wave, 1 s after the start.
TEST_F(MiniGamesManagerRules, TheFirstWaveComesAfterItsIntervalAndEveryKillIsCountedOnce) {
  Enter();
  StartFight();
  // StartFight has already run one frame, so this stands at frame 59, just before the 1 s is up;
  // the two frames below pass it.
  RunFrames(58);
  EXPECT_TRUE(mgr()->GetPlayerControl_Enemies().empty());
  RunFrames(2);
  const auto& enemies = mgr()->GetPlayerControl_Enemies();
  ASSERT_EQ(enemies.size(), 3u);
  std::vector<int> left;
  EventManager::inst().AddListener("Flush_MiniGamesEnemyValue",
                                   runtime::Handler::Lambda([&left](const runtime::Box& b) { left.push_back(b.AsInt()); }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(enemies[static_cast<std::size_t>(i)].first, "enemy:" + std::to_string(i));
  // Each side fills outward from 7 units, one unit apart.
  std::vector<float> offsets = mgr()->GetEnemyInitPositionListRight();
  // Left positions are negated to turn both sides into distances. A split of 2 and 1 gives 7, 7,
  // 8, and all three on one side give 7, 8, 9; these are the two patterns accepted below.
  for (float x : mgr()->GetEnemyInitPositionListLeft()) offsets.push_back(-x);
  std::sort(offsets.begin(), offsets.end());
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(offsets[0], 7.0f);
  EXPECT_TRUE((offsets[1] == 7.0f && offsets[2] == 8.0f) || (offsets[1] == 8.0f && offsets[2] == 9.0f));
  // Copied, because the entry it comes from may be gone after the first kill.
  const std::string first = enemies[0].first;
  EXPECT_TRUE(mgr()->KillEnemy(first));
  // The second kill of the same enemy is refused and sends no event, which is why the listener
  // sees just 2, 1, 0.
  EXPECT_FALSE(mgr()->KillEnemy(first));
  EXPECT_TRUE(mgr()->KillEnemy("enemy:1"));
  // Read after two kills, so that the 3000 can only have come from the third.
  const int coins = std::stoi(Chapter()->GetCoin());
  EXPECT_TRUE(mgr()->KillEnemy("enemy:2"));
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  EXPECT_EQ(std::stoi(Chapter()->GetCoin()), coins + 3000);  // level 1 pays its coins at the last kill
  EXPECT_TRUE(Listed(UIType::UIMiniGamesDialogue));
}

TEST_F(MiniGamesManagerRules, EnemiesStayInTheOrderTheyCameWithTwoDigitIds) {
  // Level 7 has waves of 5 and is open from chapter 2 at level 7; the index is read once a run.
  beforeBoot = [] { DataManager::inst().SaveData("MiniGamesCurLevelIndex", "7"); };
  TearDown();
  SetUp();
  SettleStart();
  ReachLevel(3);
  ChapterControl* c2 = Chapter("chapter:2");
  ASSERT_NE(c2, nullptr);
  // The gate refuses level 7 while chapter 2 is locked, so the chapter is opened directly before
  // its level is raised.
  c2->isUnlock = true;
  ReachLevel(7, "chapter:2");
  mgr()->EnterGame();
  ASSERT_EQ(mgr()->CurrentState(), MiniGamesState::Await);
  RunFrames(130);
  StartFight();
  RunFrames(3 * 60 + 2);
  // Returns a copy of the ids, so the loops below can kill enemies while they walk it.
  auto ids = [this] {
    std::vector<std::string> out;
    for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies()) out.push_back(id);
    return out;
  };
  ASSERT_EQ(ids().size(), 5u);
  for (const std::string& id : ids()) mgr()->KillEnemy(id);
  RunFrames(2 * 60 + 2);
  ASSERT_EQ(ids(), (std::vector<std::string>{"enemy:5", "enemy:6", "enemy:7", "enemy:8", "enemy:9"}));
  // enemy:9 is left alive on purpose, to meet the next wave. Sorted as text, "enemy:10" would come
  // before "enemy:9"; the expected list keeps the order of arrival.
  for (const char* id : {"enemy:5", "enemy:6", "enemy:7", "enemy:8"}) mgr()->KillEnemy(id);
  RunFrames(2 * 60 + 2);
  EXPECT_EQ(ids(), (std::vector<std::string>{"enemy:9", "enemy:10", "enemy:11", "enemy:12", "enemy:13", "enemy:14"}));
}

TEST_F(MiniGamesManagerRules, WavesKeepComingDuringThePauseAndWaitForPlay) {
  Enter();
  StartFight();
  // Paused one frame after the start, so the whole wait for the wave passes during the pause.
  mgr()->CurrentState(MiniGamesState::Pause);
  RunFrames(62);
  EXPECT_EQ(mgr()->GetPlayerControl_Enemies().size(), 3u);
  for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies())
    EXPECT_EQ(e->CurrentState(), MiniGames::PlayerState::Default);  // not entered: nothing steps them
}

TEST_F(MiniGamesManagerRules, EnteringAgainRestartsTheEnemyIdsAndRebuildsTheFighters) {
  Enter();
  StartFight();
  RunFrames(62);
  ASSERT_EQ(mgr()->GetPlayerControl_Enemies().size(), 3u);
  // Kept only to compare addresses after the second entry; the fighter behind it is not to be used
  // once the game has been left.
  MiniGames::PlayerControl_Main* before = mgr()->GetCurrentPlayerControl_Mains();
  mgr()->CurrentState(MiniGamesState::Pause);
  mgr()->ExitGame(GameOverType::Exit, 0);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 1);
  EXPECT_EQ(Tracked("minigameEnd").size(), 1u);
  EXPECT_NE(Tracked("minigameEnd")[0].find(",2,0,1)"), std::string::npos) << Tracked("minigameEnd")[0];
  RunFrames(200);
  mgr()->EnterGame();
  RunFrames(130);
  EXPECT_NE(mgr()->GetCurrentPlayerControl_Mains(), before);
  StartFight();
  RunFrames(62);
  ASSERT_EQ(mgr()->GetPlayerControl_Enemies().size(), 3u);
  // Ids begin at enemy:0 again instead of going on from enemy:3.
  EXPECT_EQ(mgr()->GetPlayerControl_Enemies()[0].first, "enemy:0");
}

// The game's own content, or a copy whose template list leaves the enemy out.
class MiniGameWithMissingEnemyParts : public MiniGameTest {
 protected:
  void SetUp() override {
    // The first SetUp of a test finds the flag false and takes the ordinary way. The test sets the
    // flag between TearDown and a second SetUp.
    if (!withoutEnemyTemplate) return MiniGameTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path content = ASHGROVE_CONTENT_DIR;
    // The process id keeps test processes that run at the same time out of each other's folder; a
    // leftover under the same name is removed first.
    root_ = fs::temp_directory_path() / ("ashgrove-noenemy-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Config");
    // Everything is linked instead of copied, except Config. That has to be a real directory,
    // because one file in it gets different contents and writing through a link would change the
    // original.
    for (const auto& e : fs::directory_iterator(content))
      if (e.path().filename() != "Config") fs::create_symlink(e.path(), root_ / e.path().filename());
    for (const auto& e : fs::directory_iterator(content / "Config"))
      if (e.path().filename() != "TemplateListData.json") fs::create_symlink(e.path(), root_ / "Config" / e.path().filename());
    nlohmann::json list = nlohmann::json::parse(std::ifstream(content / "Config" / "TemplateListData.json"));
    auto& assets = list["assetData"];
    // Drops the enemy's entry from the list only, so its template can no longer be found by name
    // while the other assets stay available.
    assets.erase(std::remove_if(assets.begin(), assets.end(),
                                [](const nlohmann::json& a) { return a["name"] == "MiniGames_enemy_1"; }),
                 assets.end());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the engine boots.
    std::ofstream(root_ / "Config" / "TemplateListData.json") << list.dump(1);
    // Goes to the base set-up directly, so that the engine can be made below with its content root
    // pointing at the new folder.
    testing_support::GameTest::SetUp();
    pastTutorial = true;
    BootOptions o;
    o.contentRoot = root_.string();
    MakeEngine(std::move(o));
    Boot();
    RunFrames(1);
  }
  void TearDown() override {
    // The engine goes first, as it was running on the folder that is deleted next. remove_all
    // deletes the links themselves and does not follow them into the real content.
    MiniGameTest::TearDown();
    if (!root_.empty()) std::filesystem::remove_all(root_);
    // Cleared so that a later TearDown, after a round on the ordinary content, has no folder to
    // delete.
    root_.clear();
  }
  bool withoutEnemyTemplate = false;
  std::filesystem::path root_;
};

// An enemy that could never be beaten (no body to strike, or no health to take) is still made and
// counts as beaten at once, so the level reaches its end.
TEST_F(MiniGameWithMissingEnemyParts, AnEnemyWithoutItsTemplateOrRowStillCountsTowardTheLevelsEnd) {
  struct Case {
    const char* name;
    bool withoutTemplate;
    int levelDuringTheFight;  // 17 has no row
    const char* logged;
  };
  const Case cases[] = {
      {"no template", true, 1, "> has no body to fight: counted as beaten"},
      {"no level row", false, 17, "enemy sole id :<enemy:0> configKey:<enemy:1> , config null !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    withoutEnemyTemplate = c.withoutTemplate;
    SetUp();
    Enter();
    StartFight();
    // Set only after the fight has begun, because the gate refuses entry at level 17. The enemies
    // then look for a row of that level and find none.
    mgr()->CurrentLevelIndex(c.levelDuringTheFight);
    std::vector<int> left;
    // The listener must be in place before the wave comes, since these enemies are counted as
    // beaten the moment they are made.
    EventManager::inst().AddListener("Flush_MiniGamesEnemyValue", runtime::Handler::Lambda([&left](const runtime::Box& b) {
                                       left.push_back(b.AsInt());
                                     }));
    RunFrames(62);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged));
    EXPECT_EQ(mgr()->CurEnemyIndex(), 3);
    // The test never calls KillEnemy: all three kills come from the making of the enemies, and
    // they end the level just as real ones do.
    EXPECT_EQ(mgr()->KillEnemyIndex(), 3);
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
    EXPECT_TRUE(Listed(UIType::UIMiniGamesDialogue));
    EXPECT_TRUE(mgr()->GetPlayerControl_Enemies().empty());
  }
}

}  // namespace
