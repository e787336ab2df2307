// What the ad slots pay and when they offer themselves again, where the shipped
// tables hide it: the token offer (never drawn with the shipped weights), its
// fresh draw, a slot started inside its cool-down, and the source every token
// grant is tracked with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AdsSlotTest.h"
#include "club/ChapterControl.h"
#include "platform/GlimmerfoldHelper.h"
#include "progression/AdsItem_DirectGetCoinOrToken.h"
#include "progression/UITurntable.h"
#include "runtime/Decimal.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "ui/WindowFixture.h"

using namespace ads_testing;

namespace {

// Test weights laid over rows of the built-in offer table, put back when the test ends
// (the table is built once per process and shared by every test).
class OfferWeights {
 public:
  OfferWeights(std::initializer_list<std::pair<const char*, float>> weights) {
    for (const auto& [key, weight] : weights) {
      auto* row = const_cast<ConfigDirectGetCoinOrToken*>(ConfigDirectGetCoinOrToken::Tem(key));
      EXPECT_NE(row, nullptr) << key;
      if (!row) continue;
      saved_.emplace_back(row, row->probabilityValue);
      row->probabilityValue = weight;
    }
  }
  ~OfferWeights() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->probabilityValue = it->second;
  }
  OfferWeights(const OfferWeights&) = delete;
  OfferWeights& operator=(const OfferWeights&) = delete;

 private:
  std::vector<std::pair<ConfigDirectGetCoinOrToken*, float>> saved_;
};

// The value at `index` of a tracked line "name(v0,v1,...)".
std::string TrackedValue(const std::string& line, std::size_t index) {
  std::size_t at = line.find('(') + 1;
  for (std::size_t i = 0; i < index; ++i) at = line.find(',', at) + 1;
  const std::size_t end = line.find_first_of(",)", at);
  return line.substr(at, end - at);
}

class AdsSlotRules : public AdsTest {
 protected:
  AdsItem_DirectGetCoinOrToken* offer() { return Slot<AdsItem_DirectGetCoinOrToken>(AdsType::DirectGetCoinOrToken); }
  long Tokens() { return std::stol(cm()->GetToken()); }
  runtime::Decimal Coins() {
    runtime::Decimal d;
    EXPECT_TRUE(runtime::Decimal::TryParse(chapter()->GetCoin(), d));
    return d;
  }
};

TEST_F(AdsSlotRules, TheTokenOfferPaysOneOfTheTokenRowsAsAnAdsGrant) {
  OfferWeights weights{{"ads:1", 0}, {"ads:2", 100}};
  Seconds(31);
  ASSERT_EQ(offer()->state, AdsState::Show);
  ASSERT_EQ(offer()->GetCurMoneyType(), CommonEnum::MoneyType::Token);
  EXPECT_EQ(offer()->GetCurRewardIconName(), std::optional<std::string>("icon_zuanshi2"));
  EXPECT_EQ(offer()->GetCurMoneyName(), std::optional<std::string>("Diamond"));
  const std::optional<std::string> amount = offer()->GetRewardValue();
  ASSERT_TRUE(amount);
  std::set<std::string> tokenRows;
  for (const ConfigDirectGetCoinOrToken* row : ConfigDirectGetCoinOrToken::Lis("diamond"))
    tokenRows.insert(std::to_string(static_cast<int>(row->targetValue)));
  EXPECT_TRUE(tokenRows.count(*amount)) << *amount;
  // The offer shown is the offer paid: asking again draws nothing new.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(offer()->GetRewardValue(), amount);

  const long tokens = Tokens();
  const std::string coins = chapter()->GetCoin();
  offer()->OnActive(-1);
  EXPECT_EQ(Tokens(), tokens + std::stol(*amount));
  EXPECT_EQ(chapter()->GetCoin(), coins);
  ASSERT_FALSE(Tracked("getDiamond").empty());
  EXPECT_EQ(Tracked("getDiamond").back(), "getDiamond(" + *amount + ",1," + cm()->GetToken() + ",)");
}

// Each paid or refused offer is forgotten: the next one is drawn anew, both its
// currency and its token amount, and pays what it showed.
TEST_F(AdsSlotRules, EveryPaymentOrRefusalDrawsTheNextOfferAnew) {
  OfferWeights weights{{"ads:1", 50}, {"ads:2", 50}};
  for (const bool pay : {true, false}) {
    SCOPED_TRACE(pay ? "paid" : "refused");
    std::set<std::string> offers;
    std::set<CommonEnum::MoneyType> kinds;
    for (int i = 0; i < 24; ++i) {
      const CommonEnum::MoneyType kind = offer()->GetCurMoneyType();
      const std::string amount = offer()->GetRewardValue().value_or("(none)");
      kinds.insert(kind);
      if (kind == CommonEnum::MoneyType::Token) offers.insert(amount);
      if (!pay) {
        offer()->OnClose();
        continue;
      }
      const long tokens = Tokens();
      const std::string coinText = chapter()->GetCoin();
      const runtime::Decimal coins = Coins();
      offer()->OnActive(-1);
      if (kind == CommonEnum::MoneyType::Token) {
        EXPECT_EQ(Tokens(), tokens + std::stol(amount));
        EXPECT_EQ(chapter()->GetCoin(), coinText);
      } else {
        runtime::Decimal paid;
        ASSERT_EQ(runtime::Decimal::Subtract(Coins(), coins, paid), runtime::DecimalStatus::Ok);
        EXPECT_EQ(Tokens(), tokens);
        EXPECT_EQ(paid.ToString(), amount);
      }
    }
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_GE(offers.size(), 3u);
  }
}

// A slot started again inside its cool-down (back from the mini-game, whose entry
// ended it) has nothing left to wait for: it offers itself at the next tick.
TEST_F(AdsSlotRules, InitInsideTheCoolDownShowsTheSlotAtTheNextTick) {
  struct Case {
    AdsType type;
    double elapsed;  // since the activation: past the active time, inside the cool-down
  } cases[] = {{AdsType::SpeedUp, 91}, {AdsType::SpeedUp, 179}, {AdsType::ExpUp, 120},
               {AdsType::DirectGetCoinOrToken, 1}, {AdsType::DirectGetCoinOrToken, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type) + " " + std::to_string(c.elapsed));
    AdsItemBase* s = Slot(c.type);
    s->OnActive(-1);
    s->Kill();
    Away(c.elapsed);
    s->Init();
    EXPECT_EQ(s->state, AdsState::CD);
    RunFrames(1);
    EXPECT_EQ(s->state, AdsState::Show);
    EXPECT_FALSE(chapter()->isUseDeviceSpeedUp);
    EXPECT_FALSE(chapter()->isAdsDoubleExp);
  }
}

// The prize wheel's token grants and the gift bag's claim, through the wheel window.
class TokenSources : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
    ui()->OnOpen(UIType::UITurntable, UILayer::Centre,
                 runtime::Box::Enum(CommonEnum::GF_source_Turntable::LeftTop, "LeftTop"));
    RunFrames(15);
  }
  engine::TapOutcome Tap(const std::string& path) {
    engine::Node* n = At("Centre/_UITurntable/_Tsfm_Window/" + path);
    EXPECT_NE(n, nullptr) << path;
    return n ? toolkit().TapNode(n).outcome : engine::TapOutcome::Gone;
  }
  // One paid spin that the draw lands on r, turned out to its pay-out.
  void Spin(std::int32_t r) {
    UITurntable::SetDrawSource([r](std::int32_t) { return r; });
    ASSERT_EQ(Tap("Down/_Btn_WatchAds"), engine::TapOutcome::Reached);
    RunFrames(3 * 60 + 63);
  }
  std::vector<std::string> Grants() {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind("getDiamond(", 0) == 0) out.push_back(t);
    return out;
  }
};

TEST_F(TokenSources, WheelTokensAreTurntableGrantsAndTheGiftBagClaimIsAGiftGrant) {
  struct Case {
    std::int32_t r;       // the draw
    const char* amount;   // tokens granted
  } spins[] = {{12, "20"}, {50, "50"}, {78, "100"}, {90, "40"}};  // the last one wins the pool of 40
  const std::size_t start = Grants().size();
  for (const Case& c : spins) {
    SCOPED_TRACE(c.r);
    const std::size_t before = Grants().size();
    Spin(c.r);
    ASSERT_EQ(Grants().size(), before + 1);
    const std::string grant = Grants().back();
    EXPECT_EQ(TrackedValue(grant, 0), c.amount) << grant;
    EXPECT_EQ(TrackedValue(grant, 1), "2") << grant;  // the wheel
  }
  Spin(0);  // a time sector: the fifth spin makes the gift claimable, and grants no tokens
  ASSERT_EQ(Grants().size(), start + 4);
  ASSERT_EQ(Tap("Down/DownBg/_Tsfm_DownType_Get/_Btn_GetGiftBag"), engine::TapOutcome::Reached);
  RunFrames(1);
  ASSERT_EQ(Grants().size(), start + 5);
  EXPECT_EQ(Grants().back(), "getDiamond(50,3," + ChapterManager::inst()->GetToken() + ",)");
}

}  // namespace
