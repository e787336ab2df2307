/*
 * Drives the training devices of chapter 1 in a booted game and checks how they are bought,
 * placed, picked, upgraded, hidden and decorated with tap and emoji effects. Each test runs a
 * first frame before it touches a device, acts through the ChargesManager singleton or on a
 * ChargesControl taken from it, then advances frames until the timed part of the result is due.
 * Model swaps, effects and bubbles finish over several frames, so the length of each wait is part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "club/ChargesManager.h"
#include "club/EffectManager.h"
#include "club/Item103.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "tables/ConfigManager.h"
#include "foundation/TimeHelper.h"
#include "foundation/LoadAssetManager.h"
#include "ClubFixture.h"

using namespace club_testing;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Devices : public ClubTest {
 protected:
  ChargesManager& charges() { return ChargesManager::inst(); }
  ChapterControl* c1() { return chapter("chapter:1"); }
  void Play() { RunFrames(1); }
  // The index counts from 1 and is looked up as text. The result of the lookup is ignored: the
  // pointer stays null unless the manager fills it in.
  ChargesControl* Device(int index, const std::string& id = "chapter:1") {
    ChargesControl* d = nullptr;
    charges().GetChargesControl(id, std::to_string(index), d);
    return d;
  }
  // A chapter without a device list counts as 0, the same as an empty list.
  std::size_t Count(const std::string& id = "chapter:1") {
    auto* list = charges().Devices(id);
    return list ? list->size() : 0;
  }
  // Rounds to the nearest whole frame, so 0.35 s runs 21 frames. Without the added half, a float
  // quotient just under 21 would be cut to 20.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) RunFrames(1, kDt);
  }
  // Buys attribute 103 once, expanding first when the club is due for it, as the main screen's button does.
  void BuyDevice() {
    if (c1()->IsNeedRefreshChapterModel()) c1()->UpgradeChapterModel();
    c1()->GetAttribute("103")->Upgrade();
  }
};

TEST_F(Devices, EveryDeviceUpToTheChaptersMaximumCanBeBoughtInOneSession) {
  Play();
  c1()->AddCoin(std::string("1000000000000000000000000000"));
  ASSERT_EQ(Count(), static_cast<std::size_t>(c1()->GetCurDeviceCount()));
  const std::int32_t max = c1()->GetDeviceMaxCount();
  // The guard ends the loop when a purchase fails to raise the count, so the test fails at the
  // check below instead of hanging.
  for (int guard = 0; c1()->GetCurDeviceCount() < max && guard < 100; ++guard) {
    BuyDevice();
    // Never fewer devices than bought, whatever model the club shows.
    EXPECT_EQ(Count(), static_cast<std::size_t>(c1()->GetCurDeviceCount())) << c1()->CurChapterModelID();
    // Three frames, far fewer than the half second allowed further down for the models to show.
    Seconds(0.05f);
  }
  EXPECT_EQ(c1()->GetCurDeviceCount(), max);
  EXPECT_EQ(Count(), static_cast<std::size_t>(max));
  // Keys 1..max in creation order, each at its own place of the shown model's layout.
  std::set<std::pair<int, int>> places;
  int expected = 1;
  // Keys are compared in iteration order, so the device container has to keep creation order:
  // sorted as text, "10" would come before "2".
  for (const auto& [key, device] : *charges().Devices("chapter:1")) {
    EXPECT_EQ(key, std::to_string(expected++));
    const engine::Vector3 p = device->GetPosition();
    // Positions are cut to tenths of a unit, so x = 1.27 becomes 12. Two devices on the same spot
    // merge into one entry and the set comes out smaller than the maximum.
    places.insert({static_cast<int>(p.x * 10), static_cast<int>(p.z * 10)});
  }
  EXPECT_EQ(places.size(), static_cast<std::size_t>(max));
  Seconds(0.5f);
  for (const auto& [key, device] : *charges().Devices("chapter:1")) {
    ASSERT_NE(device->CurModel(), nullptr) << key;
    EXPECT_TRUE(device->CurModel()->activeInHierarchy()) << key;
  }
}

TEST_F(Devices, AnExpansionMovesEveryDeviceToTheLargerModelsSlot) {
  Play();
  // Setting the level directly skips the price and the follow-ups of an upgrade; the next call
  // then brings the devices up to six.
  c1()->GetAttribute("103")->level = 6;
  charges().OnUnlockDevice("chapter:1", 6);
  std::vector<engine::Vector3> before;
  for (int i = 1; i <= 6; ++i) before.push_back(Device(i)->GetPosition());
  Device(2)->inUse = true;
  const std::int32_t level = Device(3)->GetLevel();
  c1()->UpgradeChapterModel();
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.2");
  const ChapterDate::ChapterInfo* info = nullptr;
  ASSERT_TRUE(ConfigManager::inst().GetChapterDateItem(std::string("chapter:1.2"), info));
  for (int i = 1; i <= 6; ++i) {
    const ChapterDate::ObjectData* slot = nullptr;
    ASSERT_TRUE(info->TryDeviceItemInfo(std::to_string(i), slot));
    EXPECT_LT(engine::Vector3::Distance(Device(i)->GetPosition(), slot->assetDates[0].position), 1e-4f) << i;
    // Proves that the two layouts differ for this device; otherwise the slot check above could
    // pass with a device that never moved.
    EXPECT_GT(engine::Vector3::Distance(Device(i)->GetPosition(), before[i - 1]), 0.1f) << i;
  }
  // Reservations and levels stay.
  EXPECT_TRUE(Device(2)->inUse);
  EXPECT_EQ(Device(3)->GetLevel(), level);
  // The larger model is the one shown.
  EXPECT_TRUE(cm()->CachedModel("chapter:1", "chapter:1.2")->activeInHierarchy());
  EXPECT_FALSE(cm()->CachedModel("chapter:1", "chapter:1.1")->activeInHierarchy());
}

TEST_F(Devices, TheIdlePickDrawsOnlyWhenThereIsAChoice) {
  Play();
  charges().OnUnlockDevice("chapter:1", 3);
  for (auto& [key, d] : *charges().Devices("chapter:1")) d->inUse = true;
  const std::uint64_t before = eng().Random().Next();
  // The stream after one draw: compare a copy stepped by hand.
  runtime::Random copy = eng().Random();
  EXPECT_EQ(charges().GetIdleControl(), nullptr);
  EXPECT_TRUE(Logged("设备忙碌中！！！"));
  Device(2)->inUse = false;
  EXPECT_EQ(charges().GetIdleControl(), Device(2));
  // Both streams step once in this comparison, so they agree only if the two picks above left the
  // engine's stream untouched.
  EXPECT_EQ(eng().Random().Next(), copy.Next());  // neither answer drew
  (void)before;
  Device(1)->inUse = false;
  runtime::Random copy2 = eng().Random();
  ChargesControl* pick = charges().GetIdleControl();
  EXPECT_TRUE(pick == Device(1) || pick == Device(2));
  // Stands for the single draw of the pick. With no draw, or with two, the streams would be out of
  // step in the comparison below.
  copy2.Next();
  EXPECT_EQ(eng().Random().Next(), copy2.Next());  // exactly one draw
}

TEST_F(Devices, UpgradingShowsTheUnlockEffectAtTheModelMarkerAndTheNewModelLater) {
  Play();
  ChargesControl* d = Device(1);
  ASSERT_NE(d, nullptr);
  Seconds(0.5f);
  const std::string oldModel = d->GetCurModelName();
  ASSERT_TRUE(charges().OnUpgradeDevice("chapter:1", 1));
  // The new level is stored at once, while the new model is already current but stays hidden until
  // the wait further down.
  EXPECT_EQ(Stored(d->GetDataKey()), std::to_string(d->GetLevel()));
  EXPECT_NE(d->GetCurModelName(), oldModel);
  EXPECT_FALSE(d->CurModel()->activeSelf());
  // The unlock burst stands on the ground under the model's "Model" marker.
  engine::Node* marker = d->CurModel()->Find("Model");
  ASSERT_NE(marker, nullptr);
  bool burst = false;
  // Effects that are not shown are skipped, and the uid is matched by its prefix only.
  for (const auto& e : EffectManager::inst().AllEffects())
    if (e->IsShown() && e->uid.rfind("DeviceUnlockEffects:", 0) == 0) {
      burst = true;
      EXPECT_LT(std::abs(e->transform->position().x - marker->position().x), 1e-4f);
      // The height is exactly 0 whatever the marker's own height is.
      EXPECT_EQ(e->transform->position().y, 0.0f);
    }
  EXPECT_TRUE(burst);
  Seconds(0.35f);
  EXPECT_TRUE(d->CurModel()->activeSelf());
  EXPECT_FALSE(charges().OnUpgradeDevice("chapter:1", 99));
  EXPECT_TRUE(Logged("not get duration time ! <chapterID:chapter:1> <deviceIndex: 99> "));
}

TEST_F(Devices, AModelWithoutItsMarkerPlacesTheEffectAtItsRoot) {
  Play();
  ChargesControl* d = Device(1);
  Seconds(0.5f);
  engine::Node* model = d->CurModel();
  engine::Node* marker = model->Find("Model");
  ASSERT_NE(marker, nullptr);
  marker->SetName("Other");
  charges().OnUpgradeDevice("chapter:1", 1);  // a new model: make it lack the marker too
  if (engine::Node* m = d->CurModel()->Find("Model")) m->SetName("Other");
  // Back to the level whose model lost its marker at the start, so the forced refresh works with a
  // model that has none.
  d->level -= 1;
  d->RefreshModel(true);
  bool placed = false;
  for (const auto& e : EffectManager::inst().AllEffects())
    if (e->IsShown() && e->uid.rfind("DeviceUnlockEffects:", 0) == 0 &&
        engine::Vector3::Distance(e->transform->position(),
                                  engine::Vector3{d->CurModel()->position().x, 0, d->CurModel()->position().z}) < 1e-4f)
      placed = true;
  EXPECT_TRUE(placed);
}

TEST_F(Devices, AStoredLevelThatIsNotANumberUsesTheDefaultModel) {
  // Written before the restart, because the restarted game reads its levels from the same store.
  Store("device_1.1a1", "high");
  Restart();
  Play();
  ChargesControl* d = Device(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetLevel(), 0);
  EXPECT_EQ(d->GetCurModelName(), "device_1.1a");
}

TEST_F(Devices, HidingAChapterFreesItsDevicesAndTheirModelsComeBackWithTraining) {
  Play();
  Seconds(0.5f);
  ChargesControl* d = Device(1);
  d->inUse = true;
  charges().KillAll();
  EXPECT_FALSE(d->inUse);
  EXPECT_FALSE(d->GetTransform()->activeSelf());
  EXPECT_TRUE(d->modelDic.empty());
  charges().SwitchScene("chapter:1", 1);
  EXPECT_TRUE(d->GetTransform()->activeSelf());
  // Showing the chapter again activates the device's root but builds no model; the call that
  // starts the training animation does that.
  EXPECT_TRUE(d->modelDic.empty());
  d->ControlAnimator(true, 2);
  ASSERT_NE(d->GetAnimator(), nullptr);
  EXPECT_TRUE(d->CurModel()->activeSelf());
  EXPECT_EQ(d->playBlend, "2");
  // The animator needs a frame to enter the state tagged "play".
  RunFrames(1);
  EXPECT_TRUE(d->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsTag("play"));
  EXPECT_FLOAT_EQ(d->GetAnimator()->GetFloat("playBlend"), 2.0f);
}

TEST_F(Devices, TheTapEffectHoldsHalfASecondAfterTheLastTapAndOnlyWhileTraining) {
  Play();
  charges().OnUnlockDevice("chapter:1", 2);
  Seconds(0.5f);
  ChargesControl* on = Device(1);
  ChargesControl* off = Device(2);
  on->inUse = true;
  on->ControlAnimator(true, 1);
  charges().TouchSpeedUp();
  EXPECT_TRUE(on->inTouchSpeedUp);
  EXPECT_FALSE(off->inTouchSpeedUp);
  EXPECT_EQ(off->touchSpeedUpEffectObj.get(), nullptr);
  Seconds(0.4f);
  charges().TouchSpeedUp();
  // The taps come at 0 s and 0.4 s, so the effect is due to end at 0.9 s: still on at 0.8 s, off
  // at 0.95 s.
  Seconds(0.4f);
  EXPECT_TRUE(on->inTouchSpeedUp);  // 0.8 s after the first tap, 0.4 s after the last
  EXPECT_TRUE(on->touchSpeedUpEffectObj->activeSelf());
  EXPECT_NEAR(on->startValue, 1.0f, 1e-4f);
  Seconds(0.15f);
  EXPECT_FALSE(on->inTouchSpeedUp);
  // The flag drops first; this extra time lets startValue run down to 0 and the effect object be
  // hidden.
  Seconds(0.3f);
  EXPECT_FALSE(on->touchSpeedUpEffectObj->activeSelf());
  EXPECT_NEAR(on->startValue, 0.0f, 1e-4f);
  // Ending the training switches it off at once.
  charges().TouchSpeedUp();
  on->StopUseDevice();
  EXPECT_FALSE(on->inTouchSpeedUp);
  EXPECT_FALSE(on->isPlayAnimation);
}

TEST_F(Devices, EmojiBubblesAreLimitedToOneInSixDevicesAndLastTheirTime) {
  struct Case {
    int devices;
    std::size_t limit;
  };
  // The second model has room for twelve.
  Store("GetLocalData_CurChapterModelIDchapter:1", "chapter:1.2");
  // The limit is the device count divided by six, rounded up: 7 devices give 2. Each case restarts
  // the game so that no device or bubble carries over, while the stored model choice survives.
  for (const Case& k : {Case{4, 1}, Case{6, 1}, Case{7, 2}, Case{12, 2}}) {
    SCOPED_TRACE(k.devices);
    Restart();
    Play();
    charges().OnUnlockDevice("chapter:1", k.devices);
    ASSERT_EQ(Count(), static_cast<std::size_t>(k.devices));
    for (auto& [key, d] : *charges().Devices("chapter:1")) d->ControlAnimator(true, 1);
    // Five requests exceed the highest limit of 2, so the size measured is the cap and not the
    // number of requests.
    for (int i = 0; i < 5; ++i) charges().ShowEmoji();
    EXPECT_EQ(charges().inShowEmoji.size(), k.limit);
    Seconds(1.9f);
    EXPECT_TRUE(charges().inShowEmoji.empty());
  }
}

TEST_F(Devices, ABubbleShowsTheVariantsTextThenItsIcon) {
  Play();
  Seconds(0.5f);
  ChargesControl* d = Device(1);
  d->ControlAnimator(true, 2);
  charges().ShowEmoji();
  ASSERT_NE(d->emojiEffectControl, nullptr);
  EffectControlBase& bubble = *d->emojiEffectControl;
  ASSERT_NE(bubble.emojiText, nullptr);
  EXPECT_FALSE(bubble.emojiText->text.empty());
  ASSERT_NE(bubble.emojiSprite, nullptr);
  EXPECT_EQ(bubble.emojiSprite->spriteName(), "emoji02");
  Seconds(0.2f);
  EXPECT_NEAR(bubble.emojiTextBg->localScale.x, 1.0f, 1e-3f);
  // Now 1.1 s after the bubble appeared: the text has had its turn and the icon has grown to its
  // full scale of 0.7.
  Seconds(0.5f + 0.2f + 0.2f);
  EXPECT_NEAR(bubble.emojiSpriteNode->localScale.x, 0.7f, 1e-3f);
  EXPECT_TRUE(bubble.inPlayEmojiAnimation);
  bubble.Show("ignored", nullptr);  // dropped while it plays
  EXPECT_NE(bubble.emojiText->text, "ignored");
  // Brings the total to 1.85 s, just past the bubble's end, which is why the test above waits 1.9
  // s.
  Seconds(0.75f);
  EXPECT_FALSE(bubble.inPlayEmojiAnimation);
  EXPECT_FALSE(bubble.transform->activeSelf());
}

}  // namespace
