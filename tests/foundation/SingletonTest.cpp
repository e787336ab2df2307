/*
 * Checks how the singletons are made on first access and made anew once they are gone. Component
 * managers get a node each below the persistent ManagerDic root, so destroying that root ends
 * them, while plain ones last until the registry is reset. The last test runs the network time
 * request against a fake transport and covers a few small helpers.
 */
#include <gtest/gtest.h>

#include "foundation/GameManager.h"
#include "foundation/GameManagerIntTime.h"
#include "foundation/TimeHelper.h"
#include "support/GameFixture.h"

using namespace testing_support;
using runtime::Box;
using runtime::Handler;

namespace {

namespace Card {
// Sits in a namespace of its own, which shows that the node is named after the class alone.
class CardManager : public foundation::SingletonBehaviour<CardManager> {};
}  // namespace Card

struct Counted : foundation::SingletonTemplate<Counted> {
  Counted() { ++made; }
  inline static int made = 0;
};

class Singletons : public EngineTest {};

TEST_F(Singletons, ComponentManagersLiveBelowTheManagerRoot) {
  EXPECT_EQ(eng().FindRoot("GameManager"), nullptr);
  Card::CardManager* cards = Card::CardManager::inst();
  EXPECT_EQ(cards, Card::CardManager::inst());
  EXPECT_EQ(cards->node()->name(), "CardManager");
  EXPECT_NE(eng().FindRoot("GameManager"), nullptr);
  engine::Node* root = eng().FindRoot("ManagerDic");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(cards->node()->parent(), root);
  EXPECT_TRUE(root->persistent());
  TimeHelper::inst();
  EXPECT_EQ(root->GetChild(1)->name(), "TimeHelper");  // in order of first access
}

TEST_F(Singletons, ADestroyedRootIsMadeAgainWithFreshManagers) {
  Card::CardManager* before = Card::CardManager::inst();
  (void)before;
  // The destroy is carried out during a frame, so one has to pass before inst() can find the root
  // gone.
  eng().Destroy(eng().FindRoot("ManagerDic"));
  RunFrames(1);
  Card::CardManager* after = Card::CardManager::inst();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->node()->parent(), eng().FindRoot("ManagerDic"));
}

TEST_F(Singletons, PlainManagersAreMadeOncePerRun) {
  // The counter is static and outlasts a test, so it is set to 0 before counting.
  Counted::made = 0;
  Counted::inst();
  Counted::inst();
  EXPECT_EQ(Counted::made, 1);
  foundation::SingletonRegistry::Reset();
  Counted::inst();
  EXPECT_EQ(Counted::made, 2);
}

TEST_F(Singletons, DormantNetworkTimeFacilities) {
  auto fake = std::make_shared<engine::FakeHttpTransport>(
      [](const engine::HttpRequest&) { return engine::HttpResult{200, "t=1000", ""}; });
  eng().SetHttpTransport(fake);
  // The answer t=1000 is in milliseconds since 1970: 1 second, plus this offset of 120 minutes,
  // gives 02:00:01 below.
  eng().Clock().utcOffsetMinutes = 120;
  std::vector<std::string> got;
  auto* it = GameManager::inst()->GetIntTime();
  EXPECT_EQ(it, GameManager::inst()->GetIntTime());
  EXPECT_EQ(it->timeURL, "http://time.example.invalid/cgi-bin/gts/time5a.pr?a=1");
  eng().StartRoutine(it->GetDateTime_IEnumerator(Handler::Lambda([&](const Box& b) {
    got.push_back(b.As<runtime::DateTime>()->ToString());
  })));
  RunFrames(4);
  EXPECT_EQ(got, std::vector<std::string>{"01/01/1970 02:00:01"});
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->requests()[0].method, "GET");

  fake->SetScript([](const engine::HttpRequest&) { return engine::HttpResult{0, "", "Cannot resolve destination host"}; });
  eng().StartRoutine(it->GetDateTime_IEnumerator(Handler::Lambda([&](const Box&) { got.push_back("called"); })));
  RunFrames(4);
  // Still the one entry from before: on a failed request the handler is not called and the error
  // is logged instead.
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(LogHas(engine::LogLevel::Error, "<Cannot resolve destination host>"));
  EXPECT_FALSE(GameManager::IntTime::ParseAnswer("t=12x", 0));

  it->GetDateTime(nullptr);  // no handler: nothing
  GameAdsInfo info;
  info.Init(ZuAdsManager::AdsType::SpeedUp, ZuAdsManager::AdsState::AdsIn, {}, Handler::Lambda([&] { got.push_back("cb"); }), 1, 2);
  // A null handler does not replace the callback of the first Init, so callBack() below still adds
  // "cb".
  info.Init(ZuAdsManager::AdsType::ExpUp, ZuAdsManager::AdsState::AdsCd, {}, nullptr, 3, 4);
  info.callBack();
  EXPECT_EQ(got.back(), "cb");
  EXPECT_EQ(DebugHelper::DebugLog_Yellow("abc"), "<color=yellow>abc</color>");
}

}  // namespace
