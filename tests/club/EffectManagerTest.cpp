/*
 * Follows reward pop-ups from event to disappearance: a payload dispatched through EventManager
 * makes EffectManager show an effect, and the tests read its effect list back by uid. Time moves
 * in frames of 1/60 s, so show times are checked a little before and a little after they end. Each
 * test runs one frame before its first dispatch.
 */
#include <gtest/gtest.h>

#include "club/EffectInfo.h"
#include "club/EffectManager.h"
#include "engine/Engine.h"
#include "engine/render/WorldText.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "ClubFixture.h"

using namespace club_testing;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Effects : public ClubTest {
 protected:
  void Coin(const std::string& message, float showTime = 1, const std::string& tmpl = "effect_RewardCoin") {
    auto info = std::make_shared<EffectInfo>();
    info->message = message;
    info->showTime = showTime;
    info->templateName = tmpl;
    info->targetPosition = {1, 2, 3};
    EventManager::inst().Dispatch(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN, runtime::Box::Of(info));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the uid, so effects of other kinds and
    // hidden ones are left out.
    for (const auto& e : EffectManager::inst().AllEffects())
      if (e->IsShown() && e->uid.rfind("ConsumerEffects:", 0) == 0) out.push_back(e->uid);
    return out;
  }
  std::shared_ptr<EffectControlBase> Named(const std::string& uid) {
    for (const auto& e : EffectManager::inst().AllEffects())
      if (e->uid == uid) return e;
    return nullptr;
  }
  // Adding 0.5 rounds to the nearest frame count, as a quotient just under a whole number would
  // otherwise lose a frame: 0.9 s gives 54 frames.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) RunFrames(1, kDt);
  }
};

TEST_F(Effects, PopUpsInOneFrameUseOneEffectEachAndAreReusedAfterHiding) {
  RunFrames(1);
  Coin("12");
  Coin("34");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsumerEffects:1", "ConsumerEffects:2"}));
  const auto first = Named("ConsumerEffects:1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->text, nullptr);
  EXPECT_EQ(first->text->text, "12");
  EXPECT_EQ(first->transform->position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(first->transform->parent(), EffectManager::inst().GetParent());
  Seconds(0.9f);
  EXPECT_EQ(Shown().size(), 2u);
  // 12 more frames make 66, or 1.1 s, past the default show time of 1 s.
  Seconds(0.2f);
  EXPECT_TRUE(Shown().empty());
  // The hidden effect 1 takes this message, so no third uid appears.
  Coin("56");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsumerEffects:1"}));
  EXPECT_EQ(Named("ConsumerEffects:3"), nullptr);
}

TEST_F(Effects, APopUpStaysWhileTheGameIsPaused) {
  RunFrames(1);
  Coin("1");
  GameManager::inst()->GamePause();
  Seconds(2);
  EXPECT_EQ(Shown().size(), 1u);
  GameManager::inst()->GamePlay();
  Seconds(1.1f);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Effects, AMissingTemplateOrAWrongPayloadShowsNothing) {
  RunFrames(1);
  Coin("1", 1, "effect_Nowhere");
  EXPECT_TRUE(Logged("<effect_Nowhere>配置表出错！"));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(EffectManager::inst().consumerEffects.empty());  // in no pool
  // The failed attempt used up number 1 although it left nothing in a pool.
  Coin("2");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ConsumerEffects:2"}));
  EventManager::inst().Dispatch(EventName::SHOW_DEVICE_EFFECT_UNLOCK);
  EXPECT_TRUE(Logged("param is null !!!"));
  EventManager::inst().Dispatch(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN, runtime::Box("text"));
  EXPECT_TRUE(Logged("consumerEffectInfo is null !!!"));
}

}  // namespace
