/*
 * Runs the vending machine as a loop of filling and paying. OnPlayOutput_Vending attaches the
 * trigger to the machine's node and starts a timed fill; when the timer ends the trigger is given
 * the amount, and its callback leads to AddCoin, which pays and starts the next fill. The amount
 * is not stored but worked out from the chapter's fill time when needed.
 */
#include "club/Item3.h"

#include "club/ChapterManager.h"
#include "club/EffectInfo.h"
#include "club/TriggerCompent.h"
#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "foundation/ZuHelper.h"

using runtime::Box;
using runtime::Decimal;
using runtime::DecimalStatus;
using runtime::Handler;

namespace Chapter {

Item3::Item3(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_3) {
  Init(3, chapterID, "item3", onUpgrade);
}

void Item3::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item3::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  // The first level brings the machine into being; later upgrades leave the running fill alone.
  if (level == 1) OnPlayOutput_Vending();
  Report(GetOtherValue().value.value_or(""));
}

engine::Node* Item3::GetTransformVending() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  engine::Node* node = chapter ? chapter->GetTransformVending() : nullptr;
  // The reference is replaced on each call, also by an empty one, so it does not keep pointing at
  // the node of an earlier model.
  transformVending = node ? node->ref() : engine::Ref<engine::Node>();
  return node;
}

// Payout is fill time / time base x value: 30 seconds with a base of 10 and a value of 5 pay 15.
// Any input that is missing or fails to convert gives zero, as does a failed calculation.
Decimal Item3::GetOutput_Vending() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return Decimal();
  Decimal fill, t, v, perUnit, payout;
  // The fill time is never below 0 (a clock set back), so nothing negative is paid.
  double seconds = chapter->GetVendingOtherValueTime();
  if (seconds < 0) seconds = 0;
  if (Decimal::FromDouble(seconds, fill) != DecimalStatus::Ok) return Decimal();
  const std::optional<std::string> tText = chapter->VendingOutputTimeBase();
  const std::optional<std::string> vText = chapter->GetVendingOtherValue();
  // A missing or zero time base, or a missing value, pays nothing.
  if (!tText || !Decimal::TryParse(*tText, t) || t.IsZero()) return Decimal();
  if (!vText || !Decimal::TryParse(*vText, v)) return Decimal();
  if (Decimal::Divide(fill, t, perUnit) != DecimalStatus::Ok) return Decimal();
  if (Decimal::Multiply(perUnit, v, payout) != DecimalStatus::Ok) return Decimal();
  if (payout < Decimal()) return Decimal();
  return payout;
}

void Item3::StartFill() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return;
  // The chapter is remembered by ID and looked up again when the timer ends, since it may have
  // left the dictionary by then.
  const std::string chapterOfTimer = chapter->soleID;
  std::weak_ptr<int> alive = alive_;
  TimeHelper::inst()->PlayTime(
      GetTimerKey(), chapter->GetVendingOtherValueTime_ShowTime(), Handler::Lambda([this, alive, chapterOfTimer](const Box&) {
        // The lambda captures a bare this; alive_ expires with the object, so this check has to
        // come before any member is used.
        if (alive.expired()) return;
        auto& dic = ChapterManager::inst()->GetChapterControlDic();
        auto it = dic.find(chapterOfTimer);
        if (it == dic.end()) return;
        it->second->ActiveVendingDateTime();
        if (TriggerCompent* trigger = threed_Trigger.get()) trigger->ActiveEffect(GetOutput_Vending().ToString());
      }));
}

void Item3::OnPlayOutput_Vending() {
  // Below level 1 there is no machine to set up.
  if (level <= 0) return;
  engine::Node* node = GetTransformVending();
  if (!node) {
    engine::Log::Info(" GetTransformVending is null !!");
    return;
  }
  TriggerCompent* trigger = node->GetComponent<TriggerCompent>();
  // An existing trigger is reused, so setting up the same node again does not add a second one.
  if (!trigger) trigger = node->AddComponent<TriggerCompent>();
  threed_Trigger = trigger->ref<TriggerCompent>();
  trigger->ActiveEffect(std::nullopt);
  std::weak_ptr<int> alive = alive_;
  trigger->callBack = Handler::Lambda([this, alive](const Box& b) {
    if (!alive.expired()) AddCoin(b);
  });
  StartFill();
}

void Item3::AddCoin(const Box&) {
  // The amount is taken once, before the next fill starts, so the coins credited and the number in
  // the effect are the same.
  const std::string addCoin = GetOutput_Vending().ToString();
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) chapter->AddCoin(addCoin);
  TriggerCompent* trigger = threed_Trigger.get();
  if (trigger) trigger->ActiveEffect(std::nullopt);
  StartFill();
  auto info = std::make_shared<EffectInfo>();
  info->message = ZuHelper::TryStringToString(addCoin);
  info->showTime = 1;
  info->templateName = "effect_RewardCoin";
  // Without a trigger the effect falls back to x and z of a default vector; the height is fixed at
  // 1.9 either way.
  const engine::Vector3 p = trigger ? trigger->node()->position() : engine::Vector3{};
  info->targetPosition = {p.x, 1.9f, p.z};
  info->targetRotation = engine::Quaternion::Euler(0, -45, 0);
  EventManager::inst().Dispatch(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN, Box::Of(info));
}

}  // namespace Chapter
