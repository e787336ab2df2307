/*
 * Tests the manager that owns the chapters: which one is current, how play starts and stops, how a
 * switch runs, and the tokens, prize pool, spin count and floor taps kept beside them. Results are
 * read from storage, from raised events and from the recorded Calls(), whose order matters when
 * one chapter is left and another entered. Many tests clear Calls() before the step they examine,
 * because start-up records entries too, and finish with a Restart() to prove that the state was
 * stored and not just held in memory.
 */
#include <gtest/gtest.h>

#include "club/ChapterManager.h"
#include "club/ConsumerManager.h"
#include "engine/Engine.h"
#include "foundation/CallRecord.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "ClubFixture.h"
#include "ui/UIManager.h"

using namespace club_testing;
using testing_support::CallIndex;
using testing_support::Calls;

namespace {

class Chapters : public ClubTest {
 protected:
  // A started chapter runs its looping arrival timer; a stopped one has none running.
  bool ArrivalsRun(const std::string& id) {
    // A timer that was never made and one that is paused both give false, so a negative check does
    // not tell the two apart.
    auto t = TimeHelper::inst()->Find(id + "InstantiateConsumer");
    return t && t->IsPlayTime;
  }
  // The model instance a chapter shows, when it was built and is visible.
  bool Shown(const std::string& chapterID, const std::string& modelID) {
    engine::Node* model = cm()->CachedModel(chapterID, modelID);
    // False covers both a model that was never built and one that is hidden. The KillAll test
    // therefore asks for the cached instance as well.
    return model && model->activeInHierarchy();
  }
};

TEST_F(Chapters, RegistryFollowsTheChapterTableAndStartsAtChapterOne) {
  std::vector<std::string> ids;
  for (const auto& c : cm()->GetChapterControlList()) ids.push_back(c->soleID);
  EXPECT_EQ(ids, (std::vector<std::string>{"chapter:1", "chapter:2", "chapter:3"}));
  EXPECT_EQ(cm()->GetChapterControlDic().size(), 3u);

  // The start-up's first read stored it.
  EXPECT_EQ(cm()->GetCurChapterID(), "chapter:1");
  EXPECT_EQ(Stored("CurrentChapterID"), "chapter:1");
  EXPECT_EQ(cm()->GetCurChapterControl(), chapter("chapter:1"));
}

TEST_F(Chapters, AStoredIdWithoutAChapterFallsBackWithoutBeingStored) {
  Store("CurrentChapterID", "chapter:9");
  Restart();
  EXPECT_EQ(cm()->GetCurChapterID(), "chapter:1");
  EXPECT_NE(cm()->GetCurChapterControl(), nullptr);
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "<chapter:9>"));
  EXPECT_EQ(Stored("CurrentChapterID"), "chapter:9");
}

TEST_F(Chapters, PlayGameShowsTheModelAndStartsOnlyTheCurrentChapter) {
  Calls().clear();
  cm()->PlayGame();
  EXPECT_EQ(Calls().front(), "ChapterManager.PlayGame");
  EXPECT_TRUE(Shown("chapter:1", "chapter:1.1"));
  EXPECT_TRUE(ArrivalsRun("chapter:1"));
  EXPECT_FALSE(ArrivalsRun("chapter:2"));
  EXPECT_FALSE(ArrivalsRun("chapter:3"));

  // A model without a layout record starts nothing.
  Store("GetLocalData_CurChapterModelIDchapter:1", "chapter:1.9");
  Restart();
  Calls().clear();
  cm()->PlayGame();
  // Comparing the whole list, not just its front, proves that nothing followed the entry of
  // PlayGame itself once the layout record was found missing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ChapterManager.PlayGame"}));
  EXPECT_EQ(cm()->CachedModel("chapter:1", "chapter:1.9"), nullptr);
  EXPECT_TRUE(Logged("not play game ！！！<chapter:1.9>"));
}

TEST_F(Chapters, KillAllHidesTheModelsAndStopsEveryChapter) {
  cm()->PlayGame();
  ASSERT_TRUE(Shown("chapter:1", "chapter:1.1"));
  cm()->KillAll();
  EXPECT_FALSE(Shown("chapter:1", "chapter:1.1"));
  EXPECT_NE(cm()->CachedModel("chapter:1", "chapter:1.1"), nullptr);  // hidden, kept
  for (const char* id : {"chapter:1", "chapter:2", "chapter:3"}) EXPECT_FALSE(ArrivalsRun(id));
}

TEST_F(Chapters, SwitchingRecordsTheStampOfTheChapterLeftAndSettlesTheOneEntered) {
  Store("IsCompleteAllGuide", "True");
  Store("OfflinEarningTimechapter:2", "03/14/2026 09:00:00");
  Restart();
  cm()->GetCurChapterID();
  Calls().clear();
  // Taken before the switch because both recorded calls and the stored stamp must carry this very
  // text. Running a frame in between could move the clock and break the comparison.
  const std::string now = GameManager::inst()->GetCurDateTime().ToString();
  cm()->SwitchScene(std::string("chapter:2"));
  EXPECT_TRUE(Shown("chapter:2", "chapter:2.1"));
  // The chapter left is stamped first, then the one entered is settled, both with the same time.
  // The pop-up follows from the settling, as chapter 2 had an old stamp to count from.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ChapterControl.StartOfflineEarnings(chapter:1," + now + ")",
                                               "ChapterControl.EndOfflineEarnings(chapter:2," + now + ")"}));
  // chapter 2 was away half an hour
  EXPECT_EQ(UIManager::inst()->lastOpenType, UIType::UIOfflineEarningsPopWindow);
  EXPECT_EQ(UIManager::inst()->lastOpenLayer, UILayer::Centre);
  EXPECT_EQ(UIManager::inst()->CurUIType(), UIType::UIOfflineEarningsPopWindow);
  EXPECT_FALSE(ArrivalsRun("chapter:1"));
  EXPECT_TRUE(ArrivalsRun("chapter:2"));
  EXPECT_EQ(cm()->GetCurChapterID(), "chapter:2");
  EXPECT_EQ(Stored("CurrentChapterID"), "chapter:2");
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), now);

  Restart();
  EXPECT_EQ(cm()->GetCurChapterID(), "chapter:2");
}

TEST_F(Chapters, SwitchRefusalsChangeNothing) {
  cm()->GetCurChapterID();
  struct Case {
    std::optional<std::string> id;
    std::string log;
  };
  Store("GetLocalData_CurChapterModelIDchapter:3", "chapter:3.9");  // a model the layout lacks
  Restart();
  cm()->GetCurChapterID();
  for (const Case& c : {Case{std::nullopt, "场景 id 不可以是 null !!!!"}, Case{std::string(), "场景 id 不可以是 null !!!!"},
                        Case{std::string("chapter:1"), "cur chapter id : chapter:1  -- >> chapter id : chapter:1"},
                        Case{std::string("chapter:7"), "<chapter:7> 没有这个章节，不能切换！"},
                        Case{std::string("chapter:3"), "<chapter:3> -- <chapter:3.9> 没有场景配置，不能切换！"}}) {
    // Both records are cleared in each round: the missing and the empty id share one message, so
    // the second could pass on the first one's line.
    engine::Log::ClearCapture();
    Calls().clear();
    cm()->SwitchScene(c.id);
    EXPECT_TRUE(Logged(c.log)) << c.log;
    EXPECT_TRUE(Calls().empty()) << c.log;
    // Each refusal happens before any work starts, so the current id, its stored copy and the call
    // record all stay as they were. A check placed after the stamp of the chapter left would show
    // up in Calls().
    EXPECT_EQ(cm()->GetCurChapterID(), "chapter:1");
    EXPECT_EQ(Stored("CurrentChapterID"), "chapter:1");
  }
}

TEST_F(Chapters, EnteringALockedChapterOpensItPaysItsRewardAndSwitches) {
  cm()->GetCurChapterID();
  ChapterControl* second = chapter("chapter:2");
  ASSERT_FALSE(second->isUnlock);
  EXPECT_EQ(Stored("ChapterUnlock;chapter:2"), "<none>");
  Calls().clear();
  second->OnEnter(runtime::Box());
  EXPECT_TRUE(second->isUnlock);
  EXPECT_EQ(Stored("ChapterUnlock;chapter:2"), "True");
  EXPECT_EQ(second->GetCoin(), "1800");
  ASSERT_EQ(Tracked("unlockMap").size(), 1u);
  EXPECT_NE(Tracked("unlockMap")[0].find(",chapter:2)"), std::string::npos);
  EXPECT_EQ(cm()->GetCurChapterID(), "chapter:2");
  const auto& queue = UIManager::inst()->GetUITypeQueue();
  ASSERT_GE(queue.size(), 2u);
  // The task window is queued before the game window, so the game ends up as the latest. The check
  // looks at the last two entries because start-up may have queued others.
  EXPECT_EQ(queue[queue.size() - 2], UIType::UITask);
  EXPECT_EQ(queue.back(), UIType::UIGame);

  // A second entry of an open chapter pays nothing.
  cm()->SwitchScene(std::string("chapter:1"));
  // The player has to be back in chapter 1 first. A request for the current chapter is refused by
  // the switch, so entering from elsewhere is what tests a full second visit.
  second->OnEnter(runtime::Box());
  EXPECT_EQ(second->GetCoin(), "1800");
  EXPECT_EQ(Tracked("unlockMap").size(), 1u);

  Restart();
  EXPECT_TRUE(chapter("chapter:2")->isUnlock);
  EXPECT_FALSE(chapter("chapter:3")->isUnlock);
}

// ---- tokens

TEST_F(Chapters, TokensAddAndSubtractNeverBelowZero) {
  EventLog events({"REFRESH_DATA_PLAYER_TOKEN"});
  EXPECT_EQ(cm()->GetToken(), "0");
  cm()->AddToken(std::string("30"), CommonEnum::GF_source_GetDiamond::Ads);
  // Having exactly the price is enough; a hundredth more is not.
  EXPECT_TRUE(cm()->IsUseToken(std::string("30")));
  EXPECT_FALSE(cm()->IsUseToken(std::string("30.01")));
  // 30 - 50 would be negative and becomes 0, so the next addition starts from nothing: 12.5 - 2 =
  // 10.5. A debt carried along would give a lower result. Callers that must not overspend ask
  // IsUseToken() beforehand, because the subtraction itself does not refuse.
  cm()->MinusToken(std::string("50"));
  EXPECT_EQ(cm()->GetToken(), "0");
  EXPECT_EQ(Stored("TokenData"), "0");
  cm()->AddToken(std::string("12.5"), CommonEnum::GF_source_GetDiamond::Gift, std::string("achievement:3"));
  cm()->MinusToken(std::string("2"));
  EXPECT_EQ(cm()->GetToken(), "10.5");
  EXPECT_EQ(events.lines, (std::vector<std::string>{"REFRESH_DATA_PLAYER_TOKEN:30", "REFRESH_DATA_PLAYER_TOKEN:0",
                                                    "REFRESH_DATA_PLAYER_TOKEN:12.5", "REFRESH_DATA_PLAYER_TOKEN:10.5"}));
  EXPECT_EQ(Tracked("getDiamond"), (std::vector<std::string>{"getDiamond(30,1,30,)", "getDiamond(12.5,3,12.5,achievement:3)"}));
  EXPECT_EQ(Tracked("useDiamond").size(), 0u);

  Restart();
  EXPECT_EQ(cm()->GetToken(), "10.5");
}

TEST_F(Chapters, BadTokenAmountsCountAsZeroButStillStoreAndAnnounce) {
  EventLog events({"REFRESH_DATA_PLAYER_TOKEN"});
  cm()->AddToken(std::string("7"), CommonEnum::GF_source_GetDiamond::Ads);
  cm()->AddToken(std::string(), CommonEnum::GF_source_GetDiamond::Ads);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "传入的数值不可为零！"));
  cm()->AddToken(std::string("lots"), CommonEnum::GF_source_GetDiamond::Ads);
  EXPECT_TRUE(Logged("<lots> 字符转化不成功！"));
  cm()->MinusToken(std::string("x"));
  EXPECT_EQ(cm()->GetToken(), "7");
  // One event for each call, the three unreadable ones included. The balance stays at 7 because
  // those amounts count as 0, not because the calls return early.
  EXPECT_EQ(events.lines.size(), 4u);
  EXPECT_EQ(Tracked("getDiamond").size(), 3u);  // the empty amount too
  EXPECT_FALSE(cm()->IsUseToken(std::string("many")));
  EXPECT_TRUE(Logged("<many> 转化失败"));

  cm()->AddToken(std::string("3"), CommonEnum::GF_source_GetDiamond::Ads, std::nullopt, /*isDebugAdd=*/true);
  EXPECT_EQ(cm()->GetToken(), "10");
  // The debug addition moves the balance, 7 + 3 = 10, but leaves the tracked count at 3, so
  // developer tokens do not enter the statistics.
  EXPECT_EQ(Tracked("getDiamond").size(), 3u);
}

TEST_F(Chapters, PrizeWheelPoolStartsAtTenAndEmptiesIntoTheTokens) {
  // The very first read finds no key, logs that as an error, and stores the starting 10. The log
  // line is thus expected on a fresh install.
  EXPECT_EQ(cm()->GetTokenPoolValue(), 10.0);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "DataName.TokenPoolValue 没有数据记录！"));
  EXPECT_EQ(Stored("tokenPoolValue"), "10");
  cm()->AddTokenPool(185.0);
  // The pool holds 10 + 185 = 195 here and may still be left alone; at 205 collecting it is
  // enforced, so the limit lies between the two.
  EXPECT_FALSE(cm()->IsEnforcementGetTokenPool());
  cm()->AddTokenPool(10.0);
  EXPECT_EQ(Stored("tokenPoolValue"), "205");
  EXPECT_TRUE(cm()->IsEnforcementGetTokenPool());
  cm()->GetRewardTokenPool();
  EXPECT_EQ(cm()->GetToken(), "205");
  EXPECT_EQ(Tracked("getDiamond").back(), "getDiamond(205,2,205,)");
  // The empty pool is stored as "0" instead of having its key removed. A missing key would bring
  // back the starting 10 at the next launch and give it away again.
  EXPECT_EQ(Stored("tokenPoolValue"), "0");
  EXPECT_EQ(cm()->GetTokenPoolValue(), 0.0);
  Restart();
  EXPECT_EQ(cm()->GetTokenPoolValue(), 0.0);  // stays empty until the wheel adds to it
  cm()->AddTokenPool(2.5);
  EXPECT_EQ(cm()->GetTokenPoolValue(), 2.5);

  Store("tokenPoolValue", "plenty");
  Restart();
  // Damaged text is read as 0 and not as the starting 10, which is reserved for a key that does
  // not exist.
  EXPECT_EQ(cm()->GetTokenPoolValue(), 0.0);
  EXPECT_TRUE(Logged(" <plenty> DataName.TokenPoolValue 数据转化失败！"));
}

TEST_F(Chapters, SpinsAreCountedStoredAndAnnounced) {
  EventLog events({"Flush_Red_Dot_UI"});
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 0);
  cm()->AddTurntableTotalNumber();
  cm()->AddTurntableTotalNumber();
  EXPECT_EQ(Stored("TurntableTotalNumber"), "2");
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Flush_Red_Dot_UI:Achievement", "Flush_Red_Dot_UI:Achievement"}));
  Restart();
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 2);
  Store("TurntableTotalNumber", "two");
  Restart();
  // An unreadable count starts again from 0 and is logged; the manager still starts.
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 0);
  EXPECT_TRUE(Logged(" <two>  int 转换失败"));
}

TEST_F(Chapters, QuickFloorTapsTriggerTheSpeedUpFromTheThird) {
  RunFrames(1, 1.0f);
  // A boosting tap (re)starts the students' half-second return to normal speed.
  int boosts = 0;
  std::shared_ptr<Timer> last;
  auto tap = [this, &boosts, &last] {
    cm()->TouchSpeedUp(runtime::Box());
    auto t = TimeHelper::inst()->Find(ConsumerManager::TouchSpeedUpTimeKey);
    // A boost is recognised by a new timer object under the key. last holds shared ownership of
    // the old one, so its address cannot be reused for the new timer and the pointer comparison
    // stays reliable.
    if (t && t != last) ++boosts;
    last = t;
  };
  tap();
  RunFrames(1, 0.2f);
  tap();
  EXPECT_EQ(boosts, 0);
  RunFrames(1, 0.15f);
  // Gaps of 0.2 and 0.15 seconds keep the run alive, so this third tap boosts, and so does each
  // quick one after it.
  tap();
  EXPECT_EQ(boosts, 1);
  RunFrames(1, 0.1f);
  tap();
  EXPECT_EQ(boosts, 2);
  RunFrames(1, 0.35f);
  tap();
  // The gap of 0.35 seconds ends the run. This tap counts as the first of a new one, so the player
  // needs two more quick taps before the next boost.
  EXPECT_EQ(cm()->touchCount, 1);
  EXPECT_EQ(boosts, 2);
}

}  // namespace
