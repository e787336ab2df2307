// The pay-out of one visit: coins by the chapter's income, the type's bonus,
// the tutors, the gift bag and the device level; experience by the type.
#include <cmath>

#include "club/ChapterManager.h"
#include "club/ChargesControl.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerControl.h"
#include "club/EffectInfo.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"
#include "engine/Node.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "runtime/NumberText.h"

using runtime::Decimal;

namespace {
Decimal Times(const Decimal& a, const Decimal& b) {
  Decimal r;
  Decimal::Multiply(a, b, r);
  return r;
}
Decimal Plus(const Decimal& a, const Decimal& b) {
  Decimal r;
  Decimal::Add(a, b, r);
  return r;
}
}  // namespace

// Coins are the visit's value times the device level: 300 at level 4 pays 1200. Without a device
// the level is 0 and so is the coin amount, while experience does not depend on it.
bool ConsumerControl::Output(std::optional<std::string>& outputValue) {
  outputValue.reset();
  const std::int32_t level = deviceControl ? deviceControl->GetLevel() : 0;
  const Decimal v = Times(GetCurOutputValue(), Decimal(level));
  const std::string c = v.ToString();
  std::string shortForm;
  // The short form is only for the floating message. It is made before anything is credited, so a
  // false return means neither coins nor experience were added.
  if (!ZuHelper::TryStringToString(c, shortForm)) {
    engine::Log::Info("<GetCurOutputValue> 这个值转化失败！");
    return false;
  }
  auto info = std::make_shared<EffectInfo>();
  info->message = shortForm;
  info->showTime = 1;
  info->templateName = "effect_RewardCoin";
  engine::Vector3 at = transform ? transform->position() : engine::Vector3();
  at.y = 1.5f;
  info->targetPosition = at;
  info->targetRotation = engine::Quaternion::Euler(0, -45, 0);
  EventManager::inst().Dispatch(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN, runtime::Box::Of(info));
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return true;
  // Credits the full figure, not the shortened text shown in the effect.
  chapter->AddCoin(c);
  const double bonus = consumerAttribute ? consumerAttribute->GetExpValueUp() : 0.0;
  // A bonus of 0.2 gives (0.2 + 1) * 10 = 12 experience; device level and gift bag play no part.
  chapter->AddExp(runtime::GeneralText((bonus + 1) * expValueBase));
  return true;
}

// Follows the same formula as ConsumerAttribute::GetSpecifiedCurOutputValue, which the manager's
// totals use, so changing only one makes the totals differ from what visits pay. The device level
// is left to Output.
Decimal ConsumerControl::GetCurOutputValue() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) {
    engine::Log::Error("chapterControl  is null  !!");
    return Decimal(0);
  }
  const std::string b = runtime::GeneralText(consumerAttribute ? consumerAttribute->GetOutputValueUp() : 0.0);
  std::string text;
  if (!chapter->GetCurOutput(b, text)) {
    engine::Log::Error("读取当前产出数值失败！");
    return Decimal(0);
  }
  Decimal p;
  if (!Decimal::TryParse(text, p)) {
    engine::Log::Error("<" + text + "> 这个值转化失败！");
    return Decimal(0);
  }
  const Decimal t = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::ConsumerOutput);
  return Times(Times(p, Plus(Decimal(1), t)), Decimal(Ads2Multiplying()));
}

std::int32_t ConsumerControl::Ads2Multiplying() {
  std::shared_ptr<AdsItemBase> slot;
  // The slot is read only after the lookup succeeds; without one the factor is 1, which leaves the
  // pay unchanged.
  if (!AdsManager::inst()->GetAdsControlItem(AdsType::GiftBag, slot)) return 1;
  return slot->state == AdsState::Active ? 2 : 1;
}
