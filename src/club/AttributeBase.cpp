/*
 * Works out what each level of a chapter attribute costs and yields, and moves the attribute
 * through its states: locked, unlocked, upgraded, at the top. Init restores level and unlock state
 * from the save store, where the mere presence of the attribute's key means unlocked; Unlock and
 * UpgradeCommon write the level back under that key. Callers check GetCanUpgrade before upgrading,
 * and it compares the coins with the price from GetUpgradeNeed. Prices and effect values are
 * cached with the level they belong to, so a level change is enough to make them stale.
 * AttributeInfoDic builds and owns the eight attributes, and is where an upgrade that reaches the
 * top looks up the levels it reports.
 */
#include "club/AttributeBase.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "club/ChapterManager.h"
#include "club/Item1.h"
#include "club/Item101.h"
#include "club/Item102.h"
#include "club/Item103.h"
#include "club/Item2.h"
#include "club/Item3.h"
#include "club/Item4.h"
#include "club/Item5.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"

namespace Chapter {

namespace {

// An amount string of a price: every digit, never an exponent; only the
// unrounded first price can carry a fraction, kept to 15 significant digits.
std::string PriceText(double c) {
  // The largest double has 309 digits before the point, so 400 bytes hold any value with sign and
  // terminator.
  if (c == std::nearbyint(c) || std::fabs(c) >= 1e15) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", c);
    return buf;
  }
  runtime::Decimal d;
  if (runtime::Decimal::FromDouble(c, d) == runtime::DecimalStatus::Ok) return d.ToString();
  return runtime::GeneralText(c);
}

// A missing growth row counts as 0, so the factor becomes 1 and the price stays level for that
// step.
float MainGrowth(std::int32_t key) {
  const ConfigValueGrowthFactor* row = ConfigValueGrowthFactor::Tem(key);
  return row ? row->mainNeed_Chapter1 : 0.0f;
}

float AuxiliaryGrowth(std::int32_t key) {
  const ConfigValueGrowthFactor* row = ConfigValueGrowthFactor::Tem(key);
  return row ? row->auxiliaryNeed_Chapter1 : 0.0f;
}

}  // namespace

// Every level below 2 sets the first price, and each later level multiplies the rounded result of
// the one before. With a first price of 10 and a growth of 0.5 at levels 2 and 3, level 3 costs
// 10, then 15, then 22.5 rounded to 22, since nearbyint takes ties to the even number in the
// default rounding mode. The range must include a level below 2, or the price is 0.
std::string MainNeedPrice(float needValue, float base, std::int32_t i0, std::int32_t level) {
  double c = 0;
  for (std::int32_t l = i0; l <= level; ++l) {
    const float m = MainGrowth(l);
    if (l < 2) {
      const float first = needValue * base;
      c = static_cast<double>(first);
    } else {
      // The sum is made in float and only then widened; adding in double could change the digits
      // of the price.
      const float f = 1.0f + m;
      c = std::nearbyint(c * static_cast<double>(f));
    }
  }
  return PriceText(c);
}

// Growth rows are picked by the number of steps since i0, not by the level as in MainNeedPrice:
// from i0 = 3 to level 5 the factors come from rows 1 and 2. Only step 0 sets the first price, and
// a level below i0 gives 0.
std::string AuxiliaryNeedPrice(float needValue, float base, std::int32_t i0, std::int32_t level) {
  double c = 0;
  for (std::int32_t s = 0; s <= level - i0; ++s) {
    const float g = AuxiliaryGrowth(s);
    if (s == 0) {
      const float first = needValue * base;
      c = static_cast<double>(first);
    } else {
      const float f = 1.0f + g;
      c = std::nearbyint(c * static_cast<double>(f));
    }
  }
  return PriceText(c);
}

void AttributeBase::Init(std::int32_t uid_, const std::string& chapterID_, const std::string& configID_,
                         const runtime::Handler& onUpgrade) {
  if (uid_ <= 0) engine::Log::Error("uid 必须从1 开始 !");
  uid = uid_;
  chapterID = chapterID_;
  configID = configID_;
  OnUpgrade = onUpgrade;
  unlockNeedLevel = -1;
  // Must follow the assignments of configID and chapterID, because GetConfig looks the row up once
  // and keeps the answer.
  const ConfigValueBase* row = GetConfig();

  const std::string key = GetDataKey();
  if (DataManager::inst().GetData(key)) {
    isUnlock = true;
    std::string text;
    DataManager::inst().GetData(key, text);
    std::int32_t stored = 0;
    if (runtime::TryParseInt32(text, stored)) {
      level = stored;
    } else {
      // Unreadable text still leaves the attribute unlocked, but at level 0.
      level = 0;
      engine::Log::Error("存档的数据 转化格式失败！");
    }
    if (row) unlockNeedLevel = row->unlockLevel;
  } else {
    // Without a table row unlockNeedLevel stays -1, so any chapter level from -1 up passes the
    // unlock check.
    isUnlock = false;
    if (row) {
      level = row->intiLevel;
      unlockNeedLevel = row->unlockLevel;
    }
  }

  std::optional<std::string> icons;
  // An icon name that is already set wins over the table. The entry is looked up by uid and colon,
  // such as "101:".
  if (ConfigManager::inst().GetChapterAttributeIconName(chapterID, uid, icons) && icons && iconName.empty()) {
    std::optional<std::string> icon;
    if (ZuHelper::GetValue(icons, std::to_string(uid) + ":", icon) && icon) {
      iconName = *icon;
    } else {
      engine::Log::Error(" <" + chapterID + " -- " + std::to_string(uid) + "> 配置表内容出错 ！");
    }
  }
}

// The flag is kept apart from the pointer so that a missing row is remembered too and not searched
// for again. Changing configID or chapterID after the first call has no effect on the row.
const ConfigValueBase* AttributeBase::GetConfig() {
  if (!configRead_) {
    configRead_ = true;
    configValueBase_ = ConfigValueBase::Tem(configID, chapterID);
  }
  return configValueBase_;
}

const ConfigValueBase* AttributeBase::GetMainNeed() {
  if (!mainRead_) {
    mainRead_ = true;
    mainNeedConfig_ = ConfigValueBase::Tem("mainNeed", chapterID);
  }
  return mainNeedConfig_;
}

const ConfigValueBase* AttributeBase::GetAuxiliaryNeed() {
  if (!auxiliaryRead_) {
    auxiliaryRead_ = true;
    auxiliaryNeedConfig_ = ConfigValueBase::Tem("auxiliaryNeed", chapterID);
  }
  return auxiliaryNeedConfig_;
}

const ConfigValueBase* AttributeBase::GetUpgradeReward() {
  if (!rewardRead_) {
    rewardRead_ = true;
    upgradeRewardConfig_ = ConfigValueBase::Tem("upgradeReward", chapterID);
  }
  return upgradeRewardConfig_;
}

std::string AttributeBase::GetDataKey() const { return "ChapterAttribute:" + chapterID + ":" + std::to_string(uid); }

// The -1 for a missing row puts level 0 and up at the top, which blocks upgrades.
std::int32_t AttributeBase::GetLevelMax() {
  const ConfigValueBase* row = GetConfig();
  return row ? row->maxLevel : -1;
}

// Goes through the virtual Unlock, so an override takes part; no callback is passed.
void AttributeBase::AutoUnlock(std::int32_t curLevel) {
  if (!isUnlock && curLevel >= unlockNeedLevel) Unlock();
}

bool AttributeBase::GetCanUpgrade(const std::optional<std::string>& curCoin, std::optional<std::string>& targetValue) {
  // The "MAX" label is only shown at the top; below it the short price replaces it.
  if (level >= GetLevelMax()) {
    targetValue = ConfigManager::inst().GetLanguage(std::string("20"));
    return false;
  }
  const std::optional<std::string>& price = GetUpgradeNeed().value;
  std::string shown;
  const bool converted = ZuHelper::TryStringToString(price, shown);
  targetValue = shown;
  if (!converted) {
    engine::Log::Error("转换错误！<" + price.value_or("") + ">--<targetValue>");
    return false;
  }
  // The comparison takes the full price, since the short form is meant for display.
  return GetCanUpgrade(curCoin, *price);
}

// Having exactly the price is enough. Empty or unparsable amounts on either side are logged and
// refused.
bool AttributeBase::GetCanUpgrade(const std::optional<std::string>& curCoin, const std::string& needCoin) {
  if (level >= GetLevelMax()) return false;
  if (!curCoin || curCoin->empty()) {
    engine::Log::Error("传入的字节是空的！检查传入的操作是否合法！");
    return false;
  }
  runtime::Decimal cur, need;
  if (!runtime::Decimal::TryParse(*curCoin, cur)) {
    engine::Log::Error("转换错误！<" + *curCoin + ">--<targetValue>");
    return false;
  }
  if (!runtime::Decimal::TryParse(needCoin, need)) {
    engine::Log::Error("转换错误！<" + needCoin + ">--<targetValue>");
    return false;
  }
  return cur >= need;
}

bool AttributeBase::GetCanUpgrade(const std::optional<std::string>& curCoin) {
  if (level >= GetLevelMax()) return false;
  return GetCanUpgrade(curCoin, GetUpgradeNeed().value.value_or(""));
}

// Recomputed only when the level has moved or no price is held. The reference points at the cached
// member, so its text changes once a later call reprices; copy it to keep it.
const Value& AttributeBase::GetUpgradeNeed() {
  if (upgradeNeed.level != level || !upgradeNeed.value) {
    const ConfigValueBase* row = GetConfig();
    const ConfigValueBase* aux = GetAuxiliaryNeed();
    upgradeNeed.value = AuxiliaryNeedPrice(row ? row->needValue : 0.0f, aux ? aux->baseValue : 0.0f,
                                           row ? row->intiLevel : 0, level);
    upgradeNeed.level = level;
  }
  return upgradeNeed;
}

// Leaves the cache alone, so it can price a level other than the current one.
std::string AttributeBase::MainNeedText(std::int32_t upTo) {
  const ConfigValueBase* row = GetConfig();
  const ConfigValueBase* main = GetMainNeed();
  return MainNeedPrice(row ? row->needValue : 0.0f, main ? main->baseValue : 0.0f, row ? row->intiLevel : 0, upTo);
}

// Shares upgradeNeed with the base GetUpgradeNeed. An attribute must stick to one of the two
// rules, because whichever fills the cache first at a level answers for both.
const Value& AttributeBase::MainUpgradeNeed() {
  if (upgradeNeed.level != level || !upgradeNeed.value) {
    upgradeNeed.value = MainNeedText(level);
    upgradeNeed.level = level;
  }
  return upgradeNeed;
}

// Saving the level creates the key that Init later takes as proof of unlocking. The callback gets
// the price of the next level, not a cost of unlocking.
void AttributeBase::Unlock(const runtime::Handler& callBack) {
  isUnlock = true;
  DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  if (callBack) callBack(runtime::Box(GetUpgradeNeed().value.value_or("")));
}

bool AttributeBase::UpgradeCommon(const runtime::Handler& callBack) {
  const std::int32_t levelMax = GetLevelMax();
  // Every caller asks GetCanUpgrade first; a stray call at the top must not pay or announce anything.
  if (level >= levelMax) return false;
  // Copied before the level rises; afterwards GetUpgradeNeed would give the price of the following
  // level. Going from 4 to 5, the callback must receive the price held for level 4.
  const std::string price = GetUpgradeNeed().value.value_or("0");
  level = std::min(level + 1, levelMax);
  DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  if (callBack) callBack(runtime::Box(price));
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  // Later calls return early at the top, so the record is sent only by the upgrade that arrives
  // there.
  if (level >= levelMax && gF_StatusRecordType != CommonEnum::GF_StatusRecordType::Default) {
    std::vector<runtime::Box> values;
    values.emplace_back(ZuHelper::GetCurAccumulativeTime());
    values.emplace_back(static_cast<std::int32_t>(gF_StatusRecordType));
    std::string curChapterID;
    // The three levels come from the current chapter, which need not be this attribute's own; a
    // missing chapter or attribute counts as 0.
    ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl();
    for (const char* key : {"101", "102", "103"}) {
      AttributeBase* a = cur ? cur->GetAttributeInfoDic().Find(key) : nullptr;
      values.emplace_back(a ? a->GetLevel() : 0);
    }
    values.emplace_back(ChapterManager::inst()->GetCurChapterID());
    ZuHelper::GfTack(FileName::GF_EVENT_STATUS_RECORD, values);
  }
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI,
                                runtime::Box::Enum(CommonEnum::RedDotSystemType::ChapterUnlock,
                                                   std::string(EnumName(CommonEnum::RedDotSystemType::ChapterUnlock))));
  return true;
}

void AttributeBase::Upgrade(const runtime::Handler& callBack) { UpgradeCommon(callBack); }

// For uid 101 and text "5" the handler receives "101,5".
void AttributeBase::Report(const std::string& text) {
  if (OnUpgrade) OnUpgrade(runtime::Box(std::to_string(uid) + "," + text));
}

// The value is baseValue plus _a for each level above intiLevel: 1.5 with _a 0.25, four levels up,
// makes 2.5. Decimal arithmetic keeps binary fractions out of the sum.
const Value& AttributeBase::GetOtherValue() {
  if (otherValue.level == level && otherValue.value) return otherValue;
  const ConfigValueBase* row = GetConfig();
  if (!row) {
    engine::Log::Error("id:[" + std::to_string(uid) + "] chapterID:[" + chapterID + "]  config is nul !!");
    // With no value held the cache test fails, so each call without a row logs again.
    otherValue.value.reset();
    otherValue.level = level;
    return otherValue;
  }
  runtime::Decimal base, a, product, sum;
  runtime::Decimal::FromFloat(row->baseValue, base);
  runtime::Decimal::FromFloat(row->_a, a);
  runtime::Decimal::Multiply(a, runtime::Decimal(level - row->intiLevel), product);
  runtime::Decimal::Add(base, product, sum);
  otherValue.value = sum.ToString();
  otherValue.level = level;
  return otherValue;
}

std::string AttributeBase::GetOtherValue_UI() { return GetOtherValue().value.value_or(""); }

AttributeInfoDic AttributeInfoDic::Create(const std::string& chapterID, const runtime::Handler& onUpgrade) {
  AttributeInfoDic dic;
  dic.Add("101", std::make_shared<Item101>(chapterID, onUpgrade));
  dic.Add("102", std::make_shared<Item102>(chapterID, onUpgrade));
  dic.Add("103", std::make_shared<Item103>(chapterID, onUpgrade));
  dic.Add("1", std::make_shared<Item1>(chapterID, onUpgrade));
  dic.Add("2", std::make_shared<Item2>(chapterID, onUpgrade));
  dic.Add("3", std::make_shared<Item3>(chapterID, onUpgrade));
  dic.Add("4", std::make_shared<Item4>(chapterID, onUpgrade));
  dic.Add("5", std::make_shared<Item5>(chapterID, onUpgrade));
  return dic;
}

// A known key keeps its position and only its attribute is replaced, so iteration order holds.
void AttributeInfoDic::Add(std::string key, std::shared_ptr<AttributeBase> attribute) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(attribute);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(attribute));
}

// The returned pointer is not owning; it lasts while some copy of the dictionary or another
// shared_ptr holds the attribute.
AttributeBase* AttributeInfoDic::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return e.second.get();
  return nullptr;
}

bool AttributeInfoDic::TryGetValue(std::string_view key, AttributeBase*& attribute) const {
  attribute = Find(key);
  return attribute != nullptr;
}

}  // namespace Chapter
