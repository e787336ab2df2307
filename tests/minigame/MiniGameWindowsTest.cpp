/*
 * Drives the mini-game's windows as a player does and compares what they show with the state of
 * the manager. Taps go to nodes found by path, and RunFrames moves time on at 60 frames to the
 * second, so every wait is a frame count. Most tests pass through Enter and StartFight first;
 * those about the reward use WinToTheResult, which kills the wave through the manager. Tokens,
 * level index and the tracked minigameEnd entries then tell how the game was closed and what it
 * paid.
 */
#include <string>
#include <vector>

#include "MiniGamesManagerFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "minigame/PlayerControl_Main.h"
#include "minigame/UIMiniGames.h"
#include "minigame/UIMiniGamesDialogue.h"
#include "minigame/UIMiniGamesExitWindow.h"
#include "minigame/UIMiniGamesGameOver.h"
#include "minigame/UIMiniGamesSetPlayer.h"
#include "platform/QPUtils.h"

namespace {

using minigametest::MiniGameTest;
using MiniGames::MiniGamesState;

class MiniGameWindows : public MiniGameTest {
 protected:
  template <class W>
  W* Window(UIType t) {
    // Null both when no window is held for the type and when the one held is of another class.
    return dynamic_cast<W*>(ui()->GetUIBase(t));
  }
  // A missing node or text gives a marker with the path in it, so a failed comparison shows where
  // the lookup went wrong.
  std::string TextAt(const std::string& path) {
    engine::Node* n = At(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->DrawnText() : "(no text at " + path + ")";
  }
  // A path that leads nowhere reads as inactive, just like a hidden node.
  bool ActiveAt(const std::string& path) {
    engine::Node* n = At(path);
    return n && n->activeInHierarchy();
  }
  void Native(const std::string& script) {
    std::string error;
    ASSERT_TRUE(PlatformFacts::inst().library.ApplyScript(script, error)) << error;
  }
  std::string Tokens() { return ChapterManager::inst()->GetToken(); }
  // Fights to the win without fighting: the last kill is what wins.
  void WinToTheResult() {
    Enter();
    StartFight();
    // The first wave of level 1 comes 1 s after the start, which is 60 frames; the two extra make
    // sure it is there.
    RunFrames(62);
    // The ids are copied first because KillEnemy may change the list that is being walked.
    std::vector<std::string> ids;
    for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies()) ids.push_back(id);
    for (const auto& id : ids) mgr()->KillEnemy(id);
    RunFrames(2 * 60 + 20);  // the closing dialogue's 2 s and the result's pop-up
    ASSERT_TRUE(Listed(UIType::UIMiniGamesGameOver));
  }
  static constexpr const char* kPlain = "Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Win/_Btn_CommonGet";
  static constexpr const char* kVideo = "Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Win/_Btn_ADsGet";
};

TEST_F(MiniGameWindows, EveryWindowBindsItsWholeView) {
  Enter();
  for (UIType t : {UIType::UIMiniGamesSetPlayer, UIType::UIMiniGames, UIType::UIMiniGamesExitWindow,
                   UIType::UIMiniGamesDialogue, UIType::UIMiniGamesGameOver}) {
    SCOPED_TRACE(EnumName(t));
    // Windows that entering has not opened are opened here, so that each of the five is checked as
    // a live instance.
    if (!ui()->GetUIBase(t)) ui()->OnOpen(t, UILayer::Top, runtime::Box(true));
    UIBase* w = ui()->GetUIBase(t);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsStandIn());
    EXPECT_TRUE(w->IsInitialised());
  }
}

TEST_F(MiniGameWindows, LevelOneOffersOnlyTheFirstTutorAndStartsTheFight) {
  Enter();
  const std::string base = "Down/_UIMiniGamesSetPlayer/_Tsfm_Common/";
  EXPECT_FALSE(ActiveAt(base + "_Btn_Control_Left"));
  EXPECT_FALSE(ActiveAt(base + "_Btn_Control_Right"));
  // A prefix test: rfind with position 0 matches only at the start. The space after the 1 keeps
  // "Lv.10" from passing.
  EXPECT_EQ(TextAt(base + "_Text_PlayerData").rfind("Lv.1 ", 0), 0u) << TextAt(base + "_Text_PlayerData");
  EXPECT_EQ(TextAt(base + "_Img_DialogueContentBg/_Text_DialogueContent"), Lang("gameStartDialogue_miniGames:1"));
  StartFight();
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Playing);
  EXPECT_FALSE(Listed(UIType::UIMiniGamesSetPlayer));
  EXPECT_TRUE(Listed(UIType::UIMiniGames));
  // The counter shows the level's full 3 although only one frame has run and no enemy has come
  // yet.
  EXPECT_EQ(TextAt("Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Img_RightShowValue/_Text_RightShowValue"),
            Lang("miniGamesSurplus") + "3");
}

TEST_F(MiniGameWindows, ALockedTutorCanBeLookedAtButNotStarted) {
  SettleStart();
  // Enter cannot be used here: it raises the chapter to level 3 only, while level 2 of the
  // mini-game asks for level 5. The chapter must be raised before EnterGame or the entry is
  // refused.
  ReachLevel(5);
  mgr()->CurrentLevelIndex(2);
  mgr()->EnterGame();
  RunFrames(130);
  const std::string base = "Down/_UIMiniGamesSetPlayer/_Tsfm_Common/";
  ASSERT_TRUE(ActiveAt(base + "_Btn_Control_Right"));
  ASSERT_EQ(Tap(base + "_Btn_Control_Right"), engine::TapOutcome::Reached);
  // Stepping selects the locked tutor for real; what the lock takes away is the start button.
  EXPECT_EQ(mgr()->CurPlayerSoleID(), "tutor:2");
  EXPECT_EQ(TextAt(base + "_Text_PlayerData"), Lang("notUnlock"));
  EXPECT_FALSE(ActiveAt(base + "_Btn_StartGame"));
  ASSERT_EQ(Tap(base + "_Btn_Control_Left"), engine::TapOutcome::Reached);
  EXPECT_EQ(mgr()->CurPlayerSoleID(), "tutor:1");
  EXPECT_TRUE(ActiveAt(base + "_Btn_StartGame"));
}

TEST_F(MiniGameWindows, PauseResumesOrLeavesAsAQuitThatKeepsTheLevel) {
  Enter();
  StartFight();
  const std::string back = "Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Btn_Back";
  const std::string window = "Top/_UIMiniGamesExitWindow/_Tsfm_Window/";
  // Both buttons must resume the fight, so the loop pauses anew for each.
  for (const char* resume : {"_Btn_NO", "_Btn_Close"}) {
    SCOPED_TRACE(resume);
    ASSERT_EQ(Tap(back), engine::TapOutcome::Reached);
    EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Pause);
    RunFrames(15);
    EXPECT_EQ(TextAt(window + "_Text_Content"), Lang("exitContent"));
    ASSERT_EQ(Tap(window + resume), engine::TapOutcome::Reached);
    EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Playing);
    RunFrames(15);
  }
  const std::string coins = Chapter()->GetCoin();
  ASSERT_EQ(Tap(back), engine::TapOutcome::Reached);
  RunFrames(15);
  ASSERT_EQ(Tap(window + "_Btn_OK"), engine::TapOutcome::Reached);
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Default);
  EXPECT_EQ(GameManager::inst()->GetCurrentGameType(), GameType::MainGames);
  EXPECT_EQ(GameManager::inst()->curGameState(), GameState::Play);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 1);
  EXPECT_EQ(Chapter()->GetCoin(), coins);
  ASSERT_EQ(Tracked("minigameEnd").size(), 1u);
  // The end of the entry holds 2 for a quit and 0 for the reward. A win with the tripled reward
  // ends in ",1,30,1)" and a defeat in ",0,0,1)".
  EXPECT_NE(Tracked("minigameEnd")[0].find(",2,0,1)"), std::string::npos) << Tracked("minigameEnd")[0];
  EXPECT_TRUE(Listed(UIType::UIGame));
}

TEST_F(MiniGameWindows, AfterTheLastKillTheFightScreenTakesNoTaps) {
  WinToTheResult();
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  auto* hud = Window<UIMiniGames>(UIType::UIMiniGames);
  ASSERT_NE(hud, nullptr);
  // The handlers are called directly, so the check holds even for a tap that gets as far as the
  // fight screen.
  hud->Control_Close();
  hud->Control_Left();
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  EXPECT_FALSE(Listed(UIType::UIMiniGamesExitWindow));
  EXPECT_EQ(TextAt("Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Img_RightShowValue/_Text_RightShowValue"),
            Lang("miniGamesSurplus") + "0");
}

TEST_F(MiniGameWindows, TheClosingDialogueHoldsTwoSecondsThenOpensTheWin) {
  Enter();
  StartFight();
  RunFrames(62);
  std::vector<std::string> ids;
  for (const auto& [id, e] : mgr()->GetPlayerControl_Enemies()) ids.push_back(id);
  for (const auto& id : ids) mgr()->KillEnemy(id);
  // No frame runs between the last kill and this line: the dialogue opens within KillEnemy itself.
  EXPECT_EQ(TextAt("Centre/_UIMiniGamesDialogue/_Tsfm_Common/_Img_TextBg/_Text_DialogueContent"),
            Lang("gameStopDialogue_miniGames:1"));
  // The 2 s are 120 frames counted from the last kill, so after 119 the result must still be
  // closed and the next frame opens it.
  RunFrames(119);
  EXPECT_FALSE(Listed(UIType::UIMiniGamesGameOver));
  RunFrames(1);
  EXPECT_TRUE(Listed(UIType::UIMiniGamesGameOver));
  EXPECT_FALSE(Listed(UIType::UIMiniGamesDialogue));
  RunFrames(15);
  EXPECT_EQ(TextAt("Top/_UIMiniGamesGameOver/_Tsfm_Window/_Text_Title"), Lang("gameWin"));
  EXPECT_EQ(TextAt(std::string(kPlain) + "/_Img_BtnCommonGetBg/_Text_CommonGet"), "10");
  EXPECT_EQ(TextAt(std::string(kVideo) + "/_Tsfm_ADsGetContent/_Text_ADsGet"), "30");
  EXPECT_FALSE(ActiveAt("Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Over"));
}

TEST_F(MiniGameWindows, APlainRewardIsPaidOnceHoweverOftenItIsTapped) {
  WinToTheResult();
  const std::string before = Tokens();
  auto* result = Window<UIMiniGamesGameOver>(UIType::UIMiniGamesGameOver);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(Tap(kPlain), engine::TapOutcome::Reached);
  result->GetReward(result->CurToken);  // a second tap that reached the button before it shrank
  // The tap and the direct call together add 10 and not 20, and the lines below show that the
  // level and the win count also move only one step.
  EXPECT_EQ(std::stoi(Tokens()), std::stoi(before) + 10);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 2);
  EXPECT_EQ(mgr()->GetGameWinTime(), 1);
  EXPECT_EQ(Stored("MiniGamesGameWinTime"), "1");
  EXPECT_EQ(Tracked("minigameEnd").size(), 1u);
}

TEST_F(MiniGameWindows, AVideoTriplesTheRewardAndALateCompletionPaysNothing) {
  WinToTheResult();
  const int before = std::stoi(Tokens());
  // The script has to be applied before the tap, since the tap is what asks for the video.
  Native("video=reward");
  ASSERT_EQ(Tap(kVideo), engine::TapOutcome::Reached);
  // Ten seconds, long enough for anything arriving after the video to show up as a wrong sum: the
  // gain must be exactly 30.
  RunFrames(600);
  EXPECT_EQ(std::stoi(Tokens()), before + 30);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 2);
  ASSERT_EQ(Tracked("minigameEnd").size(), 1u);
  EXPECT_NE(Tracked("minigameEnd")[0].find(",1,30,1)"), std::string::npos) << Tracked("minigameEnd")[0];
}

TEST_F(MiniGameWindows, AVideoThatCompletesAfterThePlainRewardPaysNothing) {
  WinToTheResult();
  const int before = std::stoi(Tokens());
  // The video lasts 5 s, or 300 frames, so the 600 frames below run well past its end and its
  // completion meets a game already closed.
  Native("video=reward,videoSeconds=5");
  ASSERT_EQ(Tap(kVideo), engine::TapOutcome::Reached);
  auto* result = Window<UIMiniGamesGameOver>(UIType::UIMiniGamesGameOver);
  result->GetReward(result->CurToken);  // taken plainly while the video still plays
  RunFrames(600);
  EXPECT_EQ(std::stoi(Tokens()), before + 10);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 2);
  EXPECT_EQ(mgr()->GetGameWinTime(), 1);
}

TEST_F(MiniGameWindows, ADefeatPaysNothingAndKeepsTheLevel) {
  Enter();
  StartFight();
  const int tokens = std::stoi(Tokens());
  // The result is opened by hand with no enemy killed, which the window shows as a defeat.
  mgr()->SetCurrentState(MiniGamesState::Stop);
  ui()->OnOpen(UIType::UIMiniGamesGameOver, UILayer::Top, runtime::Box(true));
  RunFrames(15);
  EXPECT_EQ(TextAt("Top/_UIMiniGamesGameOver/_Tsfm_Window/_Text_Title"), Lang("gameOver"));
  EXPECT_FALSE(ActiveAt(kPlain));
  auto* result = Window<UIMiniGamesGameOver>(UIType::UIMiniGamesGameOver);
  result->GetReward(10);  // nothing to reward in a defeat
  // Still Stop, so the refused reward has not closed the game either; only the exit button below
  // does that.
  EXPECT_EQ(mgr()->CurrentState(), MiniGamesState::Stop);
  ASSERT_EQ(Tap("Top/_UIMiniGamesGameOver/_Tsfm_Window/_GO_Over/_Btn_ExitGame"), engine::TapOutcome::Reached);
  EXPECT_EQ(std::stoi(Tokens()), tokens);
  EXPECT_EQ(mgr()->CurrentLevelIndex(), 1);
  ASSERT_EQ(Tracked("minigameEnd").size(), 1u);
  EXPECT_NE(Tracked("minigameEnd")[0].find(",0,0,1)"), std::string::npos) << Tracked("minigameEnd")[0];
}

TEST_F(MiniGameWindows, AToastDuringTheFightStaysButLetsTapsThrough) {
  Enter();
  StartFight();
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(std::string("a toast")));
  RunFrames(180);
  EXPECT_TRUE(Listed(UIType::UITip));  // the club's timers, which close it, stand still
  engine::Node* toast = At("Top/_UITip/Pop/bg");
  ASSERT_NE(toast, nullptr);
  // Taps the middle of the toast. The receiver must be one of the fight's control buttons beneath
  // it, recognised by the start of its name.
  const engine::TapResult r = toolkit().TapAt(toolkit().RectOf(toast).Center());
  EXPECT_EQ(r.outcome, engine::TapOutcome::Reached) << r.Describe();
  ASSERT_NE(r.receiver, nullptr);
  EXPECT_EQ(r.receiver->node()->name().rfind("_Btn_Control_", 0), 0u) << r.receiver->node()->name();
}

}  // namespace
