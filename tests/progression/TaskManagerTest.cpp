// The task chain as the player meets it on the task bar, and the rules under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/ChapterControl.h"
#include "club/ClubFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "platform/AttributionEventHelper.h"
#include "progression/TaskManager.h"
#include "progression/UITask.h"
#include "tables/ConfigTask.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

namespace {

const std::string kBar = "Down/_UITask";
const std::string kClaim = "Down/_UITask/Down/_Btn_GetReward";

// Fixture for the task bar tests: it drives the chain through the real window tree and keeps the
// attribution event names sent while a test runs.
class TaskChain : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    // Set before the base set-up, so the run it starts already counts the tutorial as done.
    pastTutorial = true;
    ClubTest::SetUp();
    // Installed before the first frames are played, so events sent while the screen settles are
    // recorded too.
    AttributionEventHelper::SetObserver([this](const std::string& name, const AttributionEventHelper::Params&) {
      attribution.push_back(name);
    });
    Settle();
  }
  void TearDown() override {
    // The observer captures this fixture. Left in place, a later event would push into a destroyed
    // vector.
    AttributionEventHelper::SetObserver(nullptr);
    ClubTest::TearDown();
  }
  // A new run on the same store, played to its first frame.
  void Replay() {
    Restart();
    Settle();
  }
  // Plays to the first frame and lets the start curtain run out.
  void Settle() { RunFrames(131); }
  TaskManager* tasks() { return TaskManager::inst(); }
  // Null until the window has been made, and the cast also gives null for a window of another
  // type. Tests that dereference it rely on the bar having been opened in this run.
  UITask* bar() { return dynamic_cast<UITask*>(UIManager::inst()->GetUIBase(UIType::UITask)); }
  engine::Node* At(const std::string& path) { return UIManager::inst()->GetTransform()->Find(path); }
  // Looks at the manager's queue of windows, which is a separate question from whether the window
  // object exists or is shown.
  bool Listed(UIType t) {
    const auto& q = UIManager::inst()->GetUITypeQueue();
    return std::find(q.begin(), q.end(), t) != q.end();
  }
  std::string Describe() { return bar()->view->_Text_Describe->DrawnText(); }
  // Looks the row up afresh from the current chapter and index, so after a claim the same call
  // gives the next task. It is null when the index has no row, as with a stored "0".
  const ConfigTask* Current() {
    return ConfigTask::Tem(cm()->GetCurChapterID(), std::to_string(tasks()->GetCurTaskProgressIndex()));
  }
  // Brings what the current task counts to `level`, as upgrades would, without their events.
  void SetCountedLevel(std::int32_t level) {
    const ConfigTask* row = Current();
    // A fatal assertion in a helper only leaves the helper. The calling test carries on, so its
    // later checks can fail as a consequence.
    ASSERT_NE(row, nullptr);
    // Chapter-level tasks count the chapter's own level. The other kinds count the level of the
    // attribute named by the row's targetValue.
    if (row->type == "ChapterLevel") {
      cm()->GetCurChapterControl()->curLevel = level;
    } else {
      cm()->GetCurChapterControl()->GetAttribute(row->targetValue)->level = level;
    }
  }
  void MeetCurrentTask() {
    const ConfigTask* row = Current();
    ASSERT_NE(row, nullptr);
    SetCountedLevel(row->value);
  }
  // Parses the coin text as a whole number, so it suits the small balances of these tests. A value
  // beyond long long would throw.
  long long Coins() { return std::stoll(chapter()->GetCoin()); }
  // The first task of that kind in chapter 1's chain.
  std::string FirstOfKind(const std::string& kind) {
    // 61 is the length of chapter 1's chain, which the last-task test asserts. A kind that is not
    // found gives an empty string, and the caller must check for it.
    for (int n = 1; n <= 61; ++n)
      if (const ConfigTask* row = ConfigTask::Tem("chapter:1", std::to_string(n)); row && row->type == kind)
        return std::to_string(n);
    return "";
  }
  // Goes through the tap path by node, so a disabled button answers NotInteractable instead of
  // claiming.
  engine::TapResult TapClaim() { return eng().ui().TapNode(At(kClaim)); }

  std::vector<std::string> attribution;
};

TEST_F(TaskChain, TheFirstTaskIsClaimedOnceMetPaysItsCoinsAndTheBarMovesOn) {
  ASSERT_NE(bar(), nullptr);
  ASSERT_TRUE(bar()->view->complete()) << bar()->view->misses().front();
  EXPECT_TRUE(Listed(UIType::UITask));
  EXPECT_EQ(Describe(), "Upgrade  Price  to level (1/5).");
  EXPECT_EQ(bar()->view->_Text_RewardValue->DrawnText(), "724");
  EXPECT_EQ(bar()->view->_Text_RewardTypeName->DrawnText(), "Cash");
  EXPECT_EQ(bar()->view->_Text_BtnGetReward->DrawnText(), "Claim");
  EXPECT_EQ(bar()->view->_Img_BtnGetRewardBg->spriteName(), "btn_get2");
  EXPECT_EQ(TapClaim().outcome, engine::TapOutcome::NotInteractable);

  // This changes the level silently. The bar keeps showing 1/5 until the event below makes it
  // redraw.
  SetCountedLevel(5);
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);  // what an attribute upgrade announces
  EXPECT_EQ(Describe(), "Upgrade  Price  to level (5/5).");
  EXPECT_EQ(bar()->view->_Img_BtnGetRewardBg->spriteName(), "btn_get");
  // Read just before the tap, so the difference is the reward alone: 724, the amount the bar
  // displayed.
  const std::string before = chapter()->GetCoin();
  auto tap = TapClaim();
  ASSERT_TRUE(tap.reached()) << tap.Describe();

  EXPECT_EQ(Coins(), std::stoll(before) + 724);
  // The claim stores the next index under a key ending in the chapter id, while the tracked event
  // below still names task 1, the one just paid.
  EXPECT_EQ(Stored("CurTaskProgressIndexchapter:1"), "2");
  EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "task_completed"), 1);
  const auto sent = Tracked("task");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(",task:1,chapter:1)"), std::string::npos) << sent[0];
  EXPECT_EQ(Describe(), "Upgrade  Speed  to level (1/5).");
  EXPECT_FALSE(bar()->view->_Btn_GetReward->interactable());
  std::vector<engine::ParticleSystem*> effects;
  bar()->view->_Tsfm_RewardCoinEffect->GetComponentsInChildren(effects, true);
  ASSERT_FALSE(effects.empty());
  for (auto* p : effects) EXPECT_EQ(p->playCount(), 1);

  // Only the first task sends the attribution event.
  MeetCurrentTask();
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  ASSERT_TRUE(TapClaim().reached());
  EXPECT_EQ(Stored("CurTaskProgressIndexchapter:1"), "3");
  EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "task_completed"), 1);
  EXPECT_EQ(Tracked("task").size(), 2u);
}

// The button's state dates from the last redraw, so the claim has to check the level again when
// pressed. Here the bar was drawn at 5/5 and the level then dropped to 1: the tap reaches the
// button, pays nothing and redraws the bar as unmet.
TEST_F(TaskChain, APressOnABarDrawnBeforeTheTaskStoppedBeingMetRedrawsAndPaysNothing) {
  SetCountedLevel(5);
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  ASSERT_TRUE(bar()->view->_Btn_GetReward->interactable());
  SetCountedLevel(1);  // no event: the bar still offers the claim
  const std::string coins = chapter()->GetCoin();
  ASSERT_TRUE(TapClaim().reached());
  EXPECT_EQ(chapter()->GetCoin(), coins);
  // Nothing is written for the chapter until a claim succeeds, so the key is still absent, not
  // "1".
  EXPECT_EQ(Stored("CurTaskProgressIndexchapter:1"), "<none>");
  EXPECT_TRUE(Tracked("task").empty());
  EXPECT_FALSE(bar()->view->_Btn_GetReward->interactable());
  EXPECT_EQ(bar()->view->_Img_BtnGetRewardBg->spriteName(), "btn_get2");
  EXPECT_EQ(Describe(), "Upgrade  Price  to level (1/5).");
}

TEST_F(TaskChain, EachKindCountsItsOwnLevel) {
  for (const char* kind : {"Item101", "Item103", "ChapterLevel", "Item1", "Item5"}) {
    SCOPED_TRACE(kind);
    const std::string index = FirstOfKind(kind);
    ASSERT_FALSE(index.empty());
    // The index is stored first and a new run started after it, so the chain is loaded at the task
    // under test.
    Store("CurTaskProgressIndexchapter:1", index);
    Replay();
    const ConfigTask* row = Current();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->type, kind);
    // Every other counted level far above the goal fulfils nothing.
    chapter()->curLevel = row->type == "ChapterLevel" ? 1 : 60;
    // The counted attribute starts at 0 and the others at 60. A rule reading the wrong level would
    // therefore report the task as met.
    for (const auto& [id, attribute] : chapter()->GetAttributeInfoDic())
      attribute->level = id == row->targetValue ? 0 : 60;
    EXPECT_FALSE(tasks()->IsCanGet());
    // Both sides of the goal are tried. With a goal of 5, level 4 must refuse and level 5 must
    // pass, so the comparison includes the goal itself.
    SetCountedLevel(row->value - 1);
    EXPECT_FALSE(tasks()->IsCanGet());
    SetCountedLevel(row->value);
    EXPECT_TRUE(tasks()->IsCanGet());
  }
}

// No refresh is dispatched by hand here. The text can only move from 1/5 to 5/5 through what
// Upgrade itself announces.
TEST_F(TaskChain, ALevelUpRefreshesAChapterLevelTaskOnTheBar) {
  Store("CurTaskProgressIndexchapter:1", "4");
  Replay();
  EXPECT_EQ(Describe(), "Upgrade  Level to level (1/5).");
  chapter()->curLevel = 4;
  // Far more experience than a level needs, so the step from 4 to 5 cannot fail for lack of it.
  chapter()->curExp = "100000000";
  chapter()->Upgrade(false);  // level 5, and the chapter announces it to the bar
  ASSERT_EQ(chapter()->GetLevel(), 5);
  EXPECT_EQ(Describe(), "Upgrade  Level to level (5/5).");
  EXPECT_TRUE(bar()->view->_Btn_GetReward->interactable());
}

// Claiming task 61 moves the index to 62, one past the maximum, and stores a separate completion
// flag. That flag is checked again after a restart, where the bar must not be created at all.
TEST_F(TaskChain, ClaimingTheLastTaskFinishesTheChainAndTheBarCloses) {
  Store("CurTaskProgressIndexchapter:1", "61");
  Replay();
  ASSERT_EQ(tasks()->GetTaskMaxIndex(), 61);
  ASSERT_TRUE(Listed(UIType::UITask));
  MeetCurrentTask();
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  ASSERT_TRUE(TapClaim().reached());
  EXPECT_EQ(Stored("CurTaskProgressIndexchapter:1"), "62");
  EXPECT_EQ(Stored("chapter:1TaskManagerIsComplete"), "True");
  EXPECT_TRUE(tasks()->IsComplete());
  EXPECT_FALSE(Listed(UIType::UITask));
  // The window object still exists after closing, which is why it can be asked here. Only the
  // later run has no object.
  EXPECT_FALSE(bar()->IsShown());
  EXPECT_FALSE(tasks()->IsCanGet());  // rows past the chain's end are never offered

  // Later refreshes and chapter entries do not bring it back.
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  chapter()->OnEnter();
  EXPECT_FALSE(Listed(UIType::UITask));
  EXPECT_FALSE(bar()->IsShown());

  Replay();
  EXPECT_TRUE(tasks()->IsComplete());
  EXPECT_FALSE(Listed(UIType::UITask));
  EXPECT_EQ(UIManager::inst()->GetUIBase(UIType::UITask), nullptr);  // never even made this run
}

// Index and length both follow the current chapter. Chapter 1 is at 9 of 61, chapter 2 has nothing
// stored and starts at 1 of 81, and going back finds 9 again with the matching reward on the bar.
TEST_F(TaskChain, EachChapterKeepsItsOwnPlaceInItsChain) {
  Store("CurTaskProgressIndexchapter:1", "9");
  Replay();
  EXPECT_EQ(tasks()->GetCurTaskProgressIndex(), 9);
  chapter("chapter:2")->OnEnter();
  ASSERT_EQ(cm()->GetCurChapterID(), "chapter:2");
  EXPECT_EQ(tasks()->GetCurTaskProgressIndex(), 1);
  EXPECT_EQ(tasks()->GetTaskMaxIndex(), 81);
  EXPECT_TRUE(Listed(UIType::UITask));
  EXPECT_EQ(bar()->view->_Text_RewardValue->DrawnText(), "1.4k");
  chapter("chapter:1")->OnEnter();
  EXPECT_EQ(tasks()->GetCurTaskProgressIndex(), 9);
  EXPECT_EQ(tasks()->GetTaskMaxIndex(), 61);
  EXPECT_EQ(bar()->view->_Text_RewardValue->DrawnText(), "9.8k");  // task 9 of chapter 1
}

TEST_F(TaskChain, TheBarCoversNoButtonOfTheMainScreen) {
  engine::Node* game = At("Down/_UIGame");
  engine::Node* taskBar = At(kBar);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(bar()->IsShown());
  std::vector<engine::Selectable*> buttons;
  game->GetComponentsInChildren(buttons);
  ASSERT_FALSE(buttons.empty());
  for (engine::Selectable* b : buttons) {
    // Hit-tests the centre screen from each button's own node and reports what received the hit.
    const engine::TapResult r = eng().ui().HitNode(b->node());
    bool byBar = false;
    // The hit may land on a child of the bar, so the parents are walked up to the root in search
    // of the bar's node. A button blocked by something else does not fail this test.
    for (engine::Node* n = r.hit; n; n = n->parent()) byBar |= n == taskBar;
    EXPECT_FALSE(r.outcome == engine::TapOutcome::Blocked && byBar) << r.Describe();
  }
}

TEST_F(TaskChain, BadStoredNumbersAndFailedPaymentsLeaveTheChainWhereItWas) {
  Store("CurTaskProgressIndexchapter:1", "seven");
  Replay();
  // Text that is not a number falls back to the first task and is logged. The "0" below does
  // parse, so it is kept as it is and finds no row.
  EXPECT_EQ(tasks()->GetCurTaskProgressIndex(), 1);
  EXPECT_TRUE(Logged("int<seven> 转化失败！"));

  // A number with no row: nothing to show, fulfil or claim.
  Store("CurTaskProgressIndexchapter:1", "0");
  Replay();
  EXPECT_FALSE(tasks()->IsCanGet());
  EXPECT_EQ(tasks()->GetCurRewardValue(), "0");
  EXPECT_FALSE(tasks()->GetCurDescribe().has_value());
  EXPECT_EQ(tasks()->GetCurTaskType(), CommonEnum::TaskType::Default);
  // With no row the claim returns false before the index moves, so the stored value stays "0".
  EXPECT_FALSE(tasks()->GetReward());
  EXPECT_EQ(Stored("CurTaskProgressIndexchapter:1"), "0");
  EXPECT_TRUE(Logged(" ConfigTask  < configKey :0> is null !"));

  const std::string coins = chapter()->GetCoin();
  // The rule is used directly, without a bar or a chain, to reach the payments that fail: a money
  // type that is not payable, then an empty amount. Neither may touch the coins.
  TaskControl::TaskBase rule(CommonEnum::TaskType::Item101);
  EXPECT_FALSE(rule.GetReward(CommonEnum::MoneyType::Default, "724"));
  EXPECT_FALSE(rule.GetReward(CommonEnum::MoneyType::Coin, ""));
  EXPECT_EQ(chapter()->GetCoin(), coins);
  EXPECT_TRUE(Logged("<Type: Default>    <targetValue: 724>任务奖励领取失败"));
}

}  // namespace
