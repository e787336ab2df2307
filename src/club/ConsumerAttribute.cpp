/*
 * Works out what a student type costs, how large its level bonuses are and what one visit pays.
 * The price and bonus getters keep their last result as text beside the level it was computed for,
 * so a level change is picked up at the next read without a reset. A visit's pay starts from the
 * chapter's figure with the output bonus, then adds the tutors' extra and the gift bag. Upgrades
 * and unlocks go through the base class first and send refresh events only when it succeeds.
 */
#include "club/ConsumerAttribute.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "club/ConsumerManager.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"
#include "foundation/EventManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigValueStudent.h"

namespace {

runtime::Decimal DecimalOfFloat(float v) {
  runtime::Decimal d;
  if (runtime::Decimal::FromFloat(v, d) != runtime::DecimalStatus::Ok) return runtime::Decimal(0);
  return d;
}

runtime::Decimal DecimalOfDouble(double v) {
  runtime::Decimal d;
  if (runtime::Decimal::FromDouble(v, d) != runtime::DecimalStatus::Ok) return runtime::Decimal(0);
  return d;
}

// A failed product counts as 0, so callers need no error path and a failure shows as no bonus or
// no pay.
runtime::Decimal Times(const runtime::Decimal& a, const runtime::Decimal& b) {
  runtime::Decimal out;
  if (runtime::Decimal::Multiply(a, b, out) != runtime::DecimalStatus::Ok) return runtime::Decimal(0);
  return out;
}

runtime::Decimal Plus(const runtime::Decimal& a, const runtime::Decimal& b) {
  runtime::Decimal out;
  if (runtime::Decimal::Add(a, b, out) != runtime::DecimalStatus::Ok) return runtime::Decimal(0);
  return out;
}

runtime::Decimal ReadDecimal(const std::string& text) {
  runtime::Decimal d;
  if (!runtime::Decimal::TryParse(text, d)) return runtime::Decimal(0);
  return d;
}

double ReadDouble(const std::string& text) {
  double v = 0;
  if (!runtime::TryParseDouble(text, v)) return 0;
  return v;
}

// The search resumes behind the inserted value, so a value that itself contains the mark is not
// expanded again. "+{0}%" with 25 gives "+25%"; a missing pattern gives empty text.
std::string FillTemplate(const std::optional<std::string>& pattern, const std::string& value) {
  std::string text = pattern.value_or("");
  const std::string mark = "{0}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

// The gift bag doubles every visit while it runs.
bool GiftBagActive() {
  std::shared_ptr<AdsItemBase> slot;
  return AdsManager::inst()->GetAdsControlItem(AdsType::GiftBag, slot) && slot->state == AdsState::Active;
}

}  // namespace

ConsumerAttribute::ConsumerAttribute(const ConfigConsumer* row, CommonType type) : CommonControlBase(row, type) {
  // A virtual OnUnlock called during base construction would not reach this class, so a type that
  // starts unlocked is entered here.
  if (isUnlock) JoinUnlockList();
}

const ConfigValueStudent* ConsumerAttribute::GetConfigValueStudent() {
  // The flag is separate from the pointer so that a missing row, which leaves it null, is not
  // looked up again.
  if (!studentRead_) {
    studentRead_ = true;
    configValueStudent_ = ConfigValueStudent::Tem(soleID);
  }
  return configValueStudent_;
}

std::optional<std::string> ConsumerAttribute::GetUpgradeNeedValue() {
  // The cached level starts at -1, so the first read at level 0 computes too. The price is growth
  // times the next level: growth 5 at level 2 gives 15. A missing row gives 0.
  if (upgradeNeed.level != level) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    const float growth = row ? row->diamondNeed_GrowthFactor : 0.0f;
    const float price = growth * static_cast<float>(level + 1);
    upgradeNeed.value = runtime::GeneralText(price);
    upgradeNeed.level = level;
  }
  return upgradeNeed.value;
}

std::optional<std::string> ConsumerAttribute::GetUnlockNeedValue() {
  if (!unlockNeedCache) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    unlockNeedCache = runtime::GeneralText(row ? row->unlockNeed : 0.0f);
  }
  return unlockNeedCache;
}

// Setting a level by cards is unbounded, so level can pass the maximum; bonuses stop there: level
// 12 of 10 counts as 10. The inner max keeps the bounds in order for a negative maxLevel, as
// std::clamp is undefined when low exceeds high.
std::int32_t ConsumerAttribute::ClampedLevel() const { return std::clamp(level, 0, std::max(maxLevel, 0)); }

double ConsumerAttribute::GetOutputValueUp() {
  const std::int32_t l = ClampedLevel();
  if (outputValueUp.level != l) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    const float growth = row ? row->upgradeCoin_GrowthFactor : 0.0f;
    // Growth 0.05 at level 4 gives 0.2. The product is formed in float and stored as text, and the
    // returned double is parsed from that text.
    const float fraction = growth * static_cast<float>(l);
    outputValueUp.value = runtime::GeneralText(fraction);
    outputValueUp.level = l;
  }
  return ReadDouble(outputValueUp.value);
}

double ConsumerAttribute::GetExpValueUp() {
  const std::int32_t l = ClampedLevel();
  if (expValueUp.level != l) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    expValueUp.value = Times(runtime::Decimal(l), DecimalOfFloat(row ? row->upgradeExp_GrowthFactor : 0.0f)).ToString();
    expValueUp.level = l;
  }
  return ReadDouble(expValueUp.value);
}

runtime::Decimal ConsumerAttribute::GetOutputValueUp_UI() {
  return Times(DecimalOfDouble(GetOutputValueUp()), runtime::Decimal(100));
}

runtime::Decimal ConsumerAttribute::GetExpValueUp_UI() {
  return Times(DecimalOfDouble(GetExpValueUp()), runtime::Decimal(100));
}

runtime::Decimal ConsumerAttribute::GetNextOutputValueUp_UI() {
  const std::int32_t next = ClampedLevel() + 1;
  // At the maximum there is no next level, so nothing is computed and the stored text is returned,
  // "0" if none was stored yet.
  if (next <= maxLevel && nextOutputValueUp_UI.level != next) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    const runtime::Decimal growth = DecimalOfFloat(row ? row->upgradeCoin_GrowthFactor : 0.0f);
    nextOutputValueUp_UI.value = Times(Times(runtime::Decimal(next), growth), runtime::Decimal(100)).ToString();
    nextOutputValueUp_UI.level = next;
  }
  return ReadDecimal(nextOutputValueUp_UI.value);
}

runtime::Decimal ConsumerAttribute::GetNextExpValueUp_UI() {
  const std::int32_t next = ClampedLevel() + 1;
  if (next <= maxLevel && nextExpValueUp_UI.level != next) {
    const ConfigValueStudent* row = GetConfigValueStudent();
    const runtime::Decimal growth = DecimalOfFloat(row ? row->upgradeExp_GrowthFactor : 0.0f);
    nextExpValueUp_UI.value = Times(Times(runtime::Decimal(next), growth), runtime::Decimal(100)).ToString();
    nextExpValueUp_UI.level = next;
  }
  return ReadDecimal(nextExpValueUp_UI.value);
}

std::string ConsumerAttribute::GetEffectValue_UI(std::int32_t index, std::int32_t shownLevel) {
  // The requested level only chooses between the current and the next figure. At level 3, asking
  // for 4 or 7 shows level 4; at a maximum of 10, asking for 11 is cut to 10 and shows the current
  // figure.
  shownLevel = std::min(shownLevel, maxLevel);
  runtime::Decimal figure;
  if (level < shownLevel) {
    figure = index == 1 ? GetNextOutputValueUp_UI() : GetNextExpValueUp_UI();
  } else {
    figure = index == 1 ? GetOutputValueUp_UI() : GetExpValueUp_UI();
  }
  const std::string shown = figure > runtime::Decimal(0) ? figure.ToString("#") : std::string("0");
  if (!getEffectValue_UI && configConsumer)
    getEffectValue_UI = ConfigManager::inst().GetLanguage(configConsumer->paramLanguageKey);
  return FillTemplate(getEffectValue_UI, shown);
}

runtime::Decimal ConsumerAttribute::GetCurOutputValue() {
  return GetSpecifiedCurOutputValue(ChapterManager::inst()->GetCurChapterID());
}

// A missing chapter or an unreadable figure is logged and pays 0, so a sum over several types can
// go on. With a chapter figure of 100, a tutor extra of 0.5 and the gift bag active, the result is
// 100 * 1.5 * 2 = 300.
runtime::Decimal ConsumerAttribute::GetSpecifiedCurOutputValue(const std::string& chapterID) {
  auto& dic = ChapterManager::inst()->GetChapterControlDic();
  auto it = dic.find(chapterID);
  if (it == dic.end()) {
    engine::Log::Error("GetChapterControlDic  is null  !! <chapterID:" + chapterID + ">");
    return runtime::Decimal(0);
  }
  if (!it->second) {
    engine::Log::Error("chapterControl  is null  !!");
    return runtime::Decimal(0);
  }
  ChapterControl& chapter = *it->second;
  std::string output;
  // The output bonus goes into the chapter's calculation as text, so it is not multiplied in again
  // below.
  if (!chapter.GetCurOutput(runtime::GeneralText(GetOutputValueUp()), output)) {
    engine::Log::Error("读取当前产出数值失败！");
    return runtime::Decimal(0);
  }
  runtime::Decimal o;
  if (!runtime::Decimal::TryParse(output, o)) {
    engine::Log::Error("<" + output + "> 这个值转化失败！");
    return runtime::Decimal(0);
  }
  const runtime::Decimal t = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::ConsumerOutput);
  const runtime::Decimal g(GiftBagActive() ? 2 : 1);
  return Times(Times(o, Plus(runtime::Decimal(1), t)), g);
}

// The condition is a key into the chapter dictionary; a key without a chapter is logged and counts
// as not met.
bool ConsumerAttribute::GetIsCanUnlockCondition() {
  auto& dic = ChapterManager::inst()->GetChapterControlDic();
  auto it = dic.find(unlockCondition);
  if (it == dic.end() || !it->second) {
    engine::Log::Error(" <" + unlockCondition + "> 这个场景控制器没有找到");
    return false;
  }
  return (*it->second).isUnlock;
}

namespace {
void AnnounceRosterChange() {
  EventManager::inst().Dispatch(
      EventName::FLUSH_RED_DOT_UI,
      runtime::Box::Enum(CommonEnum::RedDotSystemType::Achievement,
                         std::string(EnumName(CommonEnum::RedDotSystemType::Achievement))));
  EventManager::inst().Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
}
}  // namespace

bool ConsumerAttribute::Upgrade(std::int32_t newLevel) {
  if (!CommonControlBase::Upgrade(newLevel)) return false;
  AnnounceRosterChange();
  return true;
}

bool ConsumerAttribute::Upgrade() {
  if (!CommonControlBase::Upgrade()) return false;
  AnnounceRosterChange();
  return true;
}

bool ConsumerAttribute::Unlock() {
  if (!CommonControlBase::Unlock()) return false;
  EventManager::inst().Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
  return isUnlock;
}

void ConsumerAttribute::OnUnlock(std::int32_t newLevel) {
  CommonControlBase::OnUnlock(newLevel);
  JoinUnlockList();
}

// The list holds plain pointers to objects owned by the manager's roster. The search keeps each
// type in it once; a second entry would double its chance in the random draw and count its output
// twice.
void ConsumerAttribute::JoinUnlockList() {
  std::vector<ConsumerAttribute*>& list = ConsumerManager::inst()->UnlockConsumer();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
