/*
 * Runs one chapter's economy: coins and experience are held as decimal text, parsed for
 * arithmetic, then saved and announced by events. Experience fills towards a need taken from the
 * growth table. Upgrade, at once or after a rewarded ad, pays coins, resets the experience and
 * raises the level, which is then offered to the attributes. The attributes' levels decide whether
 * construction is complete, and that opens the chapter whose condition names this one. OnEnter
 * unlocks the chapter if needed and switches the scene to it.
 */
#include "club/ChapterControl.h"

#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/EventManager.h"
#include "foundation/TextParse.h"
#include "foundation/ZuHelper.h"
#include "platform/AdsManager.h"
#include "platform/Common.h"
#include "platform/ZuAdsManager.h"
#include "progression/AdsItemBase.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"
#include "ui/UIManager.h"

using runtime::Box;
using runtime::Decimal;
using runtime::DecimalStatus;

namespace {

// Boxes the enum value together with its name.
Box RedDot(CommonEnum::RedDotSystemType type) {
  return Box::Enum(type, std::string(EnumName(type)));
}

}  // namespace

ChapterControl::ChapterControl(std::string chapterID) {
  // Set before anything else, because the store keys and table lookups below are built from it.
  soleID = chapterID;
  const std::string unlockKey = DataName::ChapterUnlock + DataName::intervalChars + soleID;
  isUnlock = DataManager::inst().GetData(unlockKey);
  // The first chapter is open without any condition, and saving the flag lets later runs read it
  // back.
  if (!isUnlock && soleID == "chapter:1") {
    isUnlock = true;
    DataManager::inst().SaveData(unlockKey, "true");
  }
  // "chapter:2" gives "2". The empty test keeps size() - 1 from wrapping around.
  chapterIndex = soleID.empty() ? std::string() : soleID.substr(soleID.size() - 1);
  configID = soleID;
  RefreshInfo();
  if (soleID == "chapter:2") MakeCarDecoration();
}

void ChapterControl::RefreshInfo() {
  DataManager& data = DataManager::inst();
  // Keys not stored yet mean a fresh chapter: no experience, no coins, level 1.
  if (!data.GetData(DataName::ChapterCurExpValue + soleID, curExp)) curExp = "0";
  if (!data.GetData(DataName::ChapterCurCoinValue + soleID, curCoin)) curCoin = "0";
  std::string levelText;
  if (!data.GetData(DataName::ChapterCurLevel + soleID, levelText)) levelText = "1";
  if (!runtime::TryParseInt32(levelText, curLevel)) {
    // Zero marks the level as not loaded. GetLevel then tries the store again and answers 1 if
    // that fails too.
    curLevel = 0;
    engine::Log::Warning("场景数据转换失败！！cacheLevel：" + levelText + " -->> curLevel");
  }
  // Called for its side effect of filling the cached need; the result is dropped.
  GetNextUpgradeNeedValue();
}

std::string ChapterControl::GetCoin() {
  // Empty text means not loaded, since an empty balance is stored as "0".
  if (curCoin.empty()) {
    engine::Log::Error("<" + soleID + "> 当前场景的 curCoin 还没有初始化！");
    if (!DataManager::inst().GetData(DataName::ChapterCurCoinValue + soleID, curCoin)) curCoin = "0";
  }
  return curCoin;
}

// Every check comes before curCoin is touched, so null, empty, unreadable or overflowing input
// leaves the balance, the store and the listeners alone.
void ChapterControl::AddCoin(const std::optional<std::string>& value) {
  Decimal coins;
  if (!Decimal::TryParse(GetCoin(), coins)) {
    engine::Log::Info("字符转化大数字失败！<" + curCoin + ">");
    return;
  }
  if (!value || value->empty()) {
    engine::Log::Info("字符转化大数字失败！");
    return;
  }
  Decimal add;
  if (!Decimal::TryParse(*value, add)) {
    engine::Log::Info("字符转化大数字失败！<" + *value + ">");
    return;
  }
  Decimal sum;
  if (Decimal::Add(coins, add, sum) != DecimalStatus::Ok) {
    engine::Log::Error("<" + curCoin + "> + <" + *value + "> 超出范围！");
    return;
  }
  curCoin = sum.ToString();
  // Coins gained behind another screen stay silent. Exists is asked first, so inst is not called
  // when there is no UI manager.
  if (UIManager::Exists() && UIManager::inst()->CurUIType() == UIType::UIGame) Common::PlaySoundEffect(kGetCoinSound);
  // Saved before the events go out, so a listener that reads the store finds the new balance.
  DataManager::inst().SaveData(DataName::ChapterCurCoinValue + soleID, curCoin);
  EventManager& events = EventManager::inst();
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_COIN, Box(curCoin));
  events.Dispatch(EventName::FLUSH_RED_DOT_UI, RedDot(CommonEnum::RedDotSystemType::ChapterItemLevelUp));
  events.Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
}

void ChapterControl::MinusCoin(const std::optional<std::string>& value) {
  Decimal coins;
  if (!Decimal::TryParse(GetCoin(), coins)) {
    engine::Log::Info("<" + curCoin + ">字符转化大数字失败！");
    return;
  }
  if (!value || value->empty()) {
    engine::Log::Info("字符null！");
    return;
  }
  Decimal minus;
  if (!Decimal::TryParse(*value, minus)) {
    engine::Log::Info("<" + *value + ">字符转化大数字失败！");
    return;
  }
  Decimal diff;
  // An overdraft is not refused: 30 minus 50 stores 0. A caller that must refuse has to compare
  // with GetCoin first.
  if (Decimal::Subtract(coins, minus, diff) != DecimalStatus::Ok || diff < Decimal(0)) diff = Decimal(0);
  curCoin = diff.ToString();
  DataManager::inst().SaveData(DataName::ChapterCurCoinValue + soleID, curCoin);
  EventManager& events = EventManager::inst();
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_COIN, Box(curCoin));
  events.Dispatch(EventName::FLUSH_RED_DOT_UI, RedDot(CommonEnum::RedDotSystemType::ChapterItemLevelUp));
}

std::string ChapterControl::GetExp() {
  if (curExp.empty()) {
    engine::Log::Error("<" + soleID + "> 当前场景的 curExp 还没有初始化！");
    if (!DataManager::inst().GetData(DataName::ChapterCurExpValue + soleID, curExp)) curExp = "0";
  }
  return curExp;
}

void ChapterControl::AddExp(const std::optional<std::string>& value) {
  // At the top level experience is ignored. A maximum that still reads 0 stops it as well.
  if (GetLevel() >= GetLevelMax()) return;
  Decimal exp;
  if (!Decimal::TryParse(GetExp(), exp) || !value || value->empty()) {
    engine::Log::Info("字符转化大数字失败！");
    return;
  }
  Decimal add;
  if (!Decimal::TryParse(*value, add)) {
    engine::Log::Info("字符转化大数字失败！<" + *value + ">");
    return;
  }
  Decimal sum;
  DecimalStatus st = Decimal::Add(exp, add, sum);
  // The bonus adds the same amount a second time: 100 plus 20 becomes 140. An overflow in either
  // addition drops the whole gain.
  if (st == DecimalStatus::Ok && isAdsDoubleExp) st = Decimal::Add(sum, add, sum);
  if (st != DecimalStatus::Ok) {
    engine::Log::Error("<" + curExp + "> + <" + *value + "> 超出范围！");
    return;
  }
  curExp = sum.ToString();
  DataManager::inst().SaveData(DataName::ChapterCurExpValue + soleID, curExp);
  EventManager& events = EventManager::inst();
  // Reaching the need does not raise the level here. The event carries the present level, and the
  // raise waits for Upgrade.
  if (IsCanLevelUp()) {
    events.Dispatch(EventName::REFRESH_DATA_PLAYER_LEVEL, Box(GetLevel()));
    events.Dispatch(EventName::ACTIVE_GUIDE);
  } else {
    events.Dispatch(EventName::REFRESH_DATA_PLAYER_EXP, Box(GetExpFillAmount()));
  }
}

std::int32_t ChapterControl::GetLevel() {
  if (curLevel == 0) {
    engine::Log::Error("<" + soleID + "> 当前场景的 curLevel 还没有初始化！");
    std::string text;
    std::int32_t parsed = 0;
    if (DataManager::inst().GetData(DataName::ChapterCurLevel + soleID, text) && runtime::TryParseInt32(text, parsed) &&
        parsed != 0)
      curLevel = parsed;
    else
      return 1;
  }
  return curLevel;
}

std::int32_t ChapterControl::GetLevelMax() {
  // Cached once it is not 0; until then each call asks the config again.
  if (levelMax == 0) ConfigManager::inst().GetChapterLevelMax(soleID, levelMax);
  return levelMax;
}

std::string ChapterControl::GetNextUpgradeNeedValue() {
  const std::int32_t level = GetLevel();
  // The cache is keyed by level, so a level change makes it stale without any reset.
  if (nextUpgradeNeedValue && nextUpgradeNeedValue->level == level) return nextUpgradeNeedValue->need;
  std::string need = "0";
  if (level < GetLevelMax()) {
    // The row is that of the level to be reached: at level 4 it is row "5". A missing row or a
    // chapter not listed here leaves the need at "0".
    if (const ConfigValueGrowthFactor* row = ConfigValueGrowthFactor::Tem(std::to_string(level + 1))) {
      if (soleID == "chapter:1") need = row->chapterUpgradeNeedExp_1;
      else if (soleID == "chapter:2") need = row->chapterUpgradeNeedExp_2;
      else if (soleID == "chapter:3") need = row->chapterUpgradeNeedExp_3;
      else if (soleID == "chapter:4") need = row->chapterUpgradeNeedExp_4;
    }
  }
  if (!nextUpgradeNeedValue) nextUpgradeNeedValue = ValueInfo{};
  // Holds the level of the previous cache entry, or 0 on the first fill.
  nextUpgradeNeedValue->lastLevel = nextUpgradeNeedValue->level;
  nextUpgradeNeedValue->level = level;
  nextUpgradeNeedValue->need = need;
  return need;
}

bool ChapterControl::IsCanLevelUp() {
  Decimal exp, need;
  if (!Decimal::TryParse(GetExp(), exp) || !Decimal::TryParse(GetNextUpgradeNeedValue(), need)) {
    engine::Log::Info("转化失败！");
    return false;
  }
  // A need of "0" counts as reached, so a true result alone does not mean a higher level exists.
  return exp >= need;
}

std::string ChapterControl::GetExpFillAmount() {
  Decimal exp, need;
  if (!Decimal::TryParse(GetExp(), exp) || !Decimal::TryParse(GetNextUpgradeNeedValue(), need)) {
    engine::Log::Info("字符转化大数字失败！");
    return "0";
  }
  // The zero test comes first: it keeps the division below from a zero need and shows an empty bar
  // where the next line would show a full one.
  if (need.IsZero() || exp.IsZero()) return "0";
  if (need <= exp) return "1";
  // Experience 30 of 120 gives 0.25.
  const float fill = exp.ToFloat() / need.ToFloat();
  return runtime::GeneralText(fill);
}

// Experience is not tested here; a caller that needs the bar to be full asks IsCanLevelUp first.
// The callback receives true once the level has been raised and false if it was not.
void ChapterControl::Upgrade(bool isAds, const runtime::Handler& upgradeCallBack) {
  // At the top level the need reads "0"; a level-up there would pass the table's end.
  if (GetLevel() >= GetLevelMax()) {
    engine::Log::Info(soleID + " 等级已经达到上限！levelMax：" + std::to_string(GetLevelMax()));
    if (upgradeCallBack) upgradeCallBack(Box(false));
    return;
  }
  const auto source = [](CommonEnum::GF_source_LevelUp s) {
    return std::vector<Box>{Box(ZuHelper::GetCurAccumulativeTime()), Box(static_cast<std::int32_t>(s))};
  };
  if (!isAds) {
    ZuHelper::GfTack(FileName::GF_EVENT_LEVEL_UP, source(CommonEnum::GF_source_LevelUp::Default));
    UpgradeStep(1, upgradeCallBack);
    return;
  }
  ZuHelper::GfTack(FileName::GF_EVENT_LEVEL_UP, source(CommonEnum::GF_source_LevelUp::OnClickAdsBtn));
  // The ad ends later, so the closure holds the chapter weakly and pays nothing if it has gone.
  // This needs the chapter to be owned by a shared_ptr.
  std::weak_ptr<ChapterControl> self = weak_from_this();
  runtime::Handler complete = runtime::Handler::Lambda([self, upgradeCallBack, source](const Box&) {
    auto chapter = self.lock();
    if (!chapter) return;
    // Calling source again reads the time at completion, not at the click.
    ZuHelper::GfTack(FileName::GF_EVENT_LEVEL_UP, source(CommonEnum::GF_source_LevelUp::WatchAdsComplete));
    // The 3 multiplies the coin reward, against 1 for a plain level-up.
    chapter->UpgradeStep(3, upgradeCallBack);
  });
  ZuAdsManager::inst().PlayAdsRewardVideo(ZuAdsManager::EnumName(ZuAdsManager::AdsType::LevelUp),
                                          ZuAdsManager::AdsType::LevelUp, complete, {}, {});
}

void ChapterControl::UpgradeStep(std::int32_t rewardType, const runtime::Handler& upgradeCallBack) {
  const bool done = LevelUpStep(rewardType);
  if (upgradeCallBack) upgradeCallBack(Box(done));
}

bool ChapterControl::LevelUpStep(std::int32_t rewardType) {
  Decimal exp;
  // The parsed value is not used further; unreadable experience text stops the level-up before
  // anything changes.
  if (!Decimal::TryParse(GetExp(), exp)) {
    engine::Log::Info("转化失败 ！！！ -->> " + curExp);
    return false;
  }
  // Surplus experience is lost: 130 towards a need of 100 starts the next level at 0, not 30.
  curExp = "0";
  // Must come before the level is raised, because the reward is worked out from the present level:
  // going from 4 to 5 pays the reward of level 4.
  AddCoin(GetUpgradeRewardValue(rewardType));
  curLevel = GetLevel() + 1;
  DataManager& data = DataManager::inst();
  data.SaveData(DataName::ChapterCurLevel + soleID, std::to_string(curLevel));
  data.SaveData(DataName::ChapterCurExpValue + soleID, curExp);
  EventManager& events = EventManager::inst();
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_EXP, Box(std::string("0")));
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_LEVEL, Box(curLevel));
  events.Dispatch(EventName::REFRESH_TASK_UI);
  events.Dispatch(EventName::ACTIVE_GUIDE);
  // Comes after the save and the events, and hands each attribute the new level.
  for (const auto& [key, attribute] : GetAttributeInfoDic()) attribute->AutoUnlock(curLevel);
  return true;
}

std::string ChapterControl::GetUpgradeRewardValue(std::int32_t rewardType) {
  Decimal base;
  if (const ConfigValueBase* row = ConfigValueBase::Tem("upgradeReward:" + soleID)) {
    // A missing row or a failed conversion leaves a default Decimal as the base and does not stop
    // the level-up.
    if (Decimal::FromFloat(row->baseValue, base) != DecimalStatus::Ok) base = Decimal();
  }
  std::int64_t m = 1;
  const std::int32_t level = GetLevel();
  // Each step adds i / 2 in whole numbers, plus 1, so levels 1 to 4 give 1, 3, 5 and 8. With a
  // base of 10 and a rewardType of 3, level 4 pays 240.
  for (std::int32_t i = 2; i <= level; ++i) m = m + i / 2 + 1;
  Decimal out;
  if (Decimal::Multiply(base, Decimal::FromInt64(m), out) != DecimalStatus::Ok ||
      Decimal::Multiply(out, Decimal(rewardType), out) != DecimalStatus::Ok)
    out = Decimal();
  return out.ToString();
}

void ChapterControl::OnActiveAds_DoubleExp(bool isOn) {
  // Kept in memory and read by AddExp; it is not saved, so a new instance starts with it off.
  isAdsDoubleExp = isOn;
  EventManager::inst().Dispatch(EventName::FLUSH_UI_ADS_DOUBLE_EXP, Box(isOn));
}

void ChapterControl::OnActiveAds_UseDeviceSpeedUp(bool isOn) {
  isUseDeviceSpeedUp = isOn;
  EventManager::inst().Dispatch(EventName::ACTIVE_UI_ADS_USE_DEVICE_SPEED_UP, Box(isOn));
}

void ChapterControl::Debug_UpgradeLevel() {
  if (GetLevel() >= GetLevelMax()) {
    engine::Log::Info(soleID + " 等级已经达到上限！levelMax：" + std::to_string(GetLevelMax()));
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, Box(ConfigManager::inst().GetLanguage("28").value_or("")));
    return;
  }
  // Unlike LevelUpStep, this pays no coins and does not call AutoUnlock on the attributes.
  curLevel = GetLevel() + 1;
  curExp = "0";
  DataManager& data = DataManager::inst();
  data.SaveData(DataName::ChapterCurLevel + soleID, std::to_string(curLevel));
  data.SaveData(DataName::ChapterCurExpValue + soleID, curExp);
  EventManager& events = EventManager::inst();
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_EXP, Box(std::string("0")));
  events.Dispatch(EventName::REFRESH_DATA_PLAYER_LEVEL, Box(curLevel));
  events.Dispatch(EventName::REFRESH_TASK_UI);
  const std::string name = ConfigManager::inst().GetLanguage("UpgradeLevelName").value_or("");
  UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, Box(name + "  -->>  " + std::to_string(curLevel) + ".Lv"));
}

// ---- attributes, completion, unlocking

const Chapter::AttributeInfoDic& ChapterControl::GetAttributeInfoDic() {
  // Built on first use and owned here, with OnAttributeUpgrade of this object handed over as the
  // callback.
  if (!attributeInfoDic)
    attributeInfoDic = std::make_unique<Chapter::AttributeInfoDic>(
        Chapter::AttributeInfoDic::Create(soleID, runtime::Handler(this, &ChapterControl::OnAttributeUpgrade)));
  return *attributeInfoDic;
}

Chapter::AttributeBase* ChapterControl::GetAttribute(const std::string& uid) { return GetAttributeInfoDic().Find(uid); }

std::string ChapterControl::GetUnlockCondition() {
  if (unlockCondition.empty()) {
    if (const ConfigChapter* row = ConfigChapter::Tem(soleID)) unlockCondition = row->unlock;
  }
  return unlockCondition;
}

bool ChapterControl::IsCanUnlock() {
  const auto& dic = ChapterManager::inst()->GetChapterControlDic();
  // The condition is the id of another chapter, whose construction must be complete. An id that is
  // not in the dictionary gives false.
  auto it = dic.find(GetUnlockCondition());
  return it != dic.end() && it->second->GetIsCompleteConstruction();
}

std::array<std::int32_t, 2> ChapterControl::GetSteroidsValues() {
  std::array<std::int32_t, 2> sums{0, 0};
  for (const auto& [key, attribute] : GetAttributeInfoDic()) {
    // The first sum takes in locked attributes too, while the second counts the levels of unlocked
    // ones, so a locked attribute holds completion back.
    sums[0] += attribute->GetLevelMax();
    if (attribute->isUnlock) sums[1] += attribute->level;
  }
  return sums;
}

bool ChapterControl::GetIsCompleteConstruction() {
  const auto sums = GetSteroidsValues();
  // Whole-number division acts as the threshold: 39 of 40 gives 0, 40 of 40 gives 1. The zero test
  // guards the division and keeps a chapter without attributes incomplete.
  return sums[0] != 0 && sums[1] / sums[0] > 0;
}

std::string ChapterControl::GetUnlockChapterRewardValue() {
  if (unlockChapterRewardValue.empty()) {
    if (const ConfigChapter* row = ConfigChapter::Tem(soleID))
      unlockChapterRewardValue = std::to_string(row->completeRewardValue);
  }
  return unlockChapterRewardValue;
}

bool ChapterControl::IsGetCompleteReward() {
  // The text doubles as the mark that the store has been read. A flag that cannot be parsed counts
  // as not yet received.
  if (isGetCompleteReward_String.empty()) {
    if (!DataManager::inst().GetData(GetDataKey_IsGetCompleteReward + soleID, isGetCompleteReward_String))
      isGetCompleteReward_String = "false";
    isGetCompleteReward = ParseFlag(isGetCompleteReward_String).value_or(false);
  }
  return isGetCompleteReward;
}

void ChapterControl::GetCompleteReward(const Box&) {
  // Paid once: a second tap (or a stale world-map row) must not pay again.
  if (IsGetCompleteReward()) {
    engine::Log::Info("<" + soleID + "> 已经领取过通关奖励！");
    return;
  }
  ChapterManager::inst()->AddToken(GetUnlockChapterRewardValue(), CommonEnum::GF_source_GetDiamond::ChapterComplete,
                                   std::nullopt, false);
  // The flag and its text change together, since non-empty text keeps IsGetCompleteReward from
  // reading the store again.
  isGetCompleteReward = true;
  isGetCompleteReward_String = "True";
  DataManager::inst().SaveData(GetDataKey_IsGetCompleteReward + soleID, "True");
  EventManager& events = EventManager::inst();
  events.Dispatch(EventName::FLUSH_UI_WORD_MAP);
  events.Dispatch(EventName::FLUSH_RED_DOT_UI, RedDot(CommonEnum::RedDotSystemType::ChapterUnlock));
}

void ChapterControl::OnEnter(const Box&) {
  const AdsManager::AdsControlDic& slots = AdsManager::inst()->GetAdsControlDic();
  // These three ad slots are killed before the scene changes; one that is absent or null is
  // skipped.
  for (AdsType type : {AdsType::SpeedUp, AdsType::ExpUp, AdsType::DirectGetCoinOrToken})
    if (auto it = slots.find(type); it != slots.end() && it->second) it->second->Kill();
  // Entering does not check IsCanUnlock, so the caller must. The flag is saved before the reward
  // is paid, and later entries skip this block.
  if (!isUnlock) {
    isUnlock = true;
    DataManager::inst().SaveData(DataName::ChapterUnlock + DataName::intervalChars + soleID, "True");
    ZuHelper::GfTack(FileName::GF_EVENT_UNLOCK_MAP, {Box(ZuHelper::GetCurAccumulativeTime()), Box(soleID)});
    const ConfigChapter* row = ConfigChapter::Tem(soleID);
    // Without a row AddCoin gets no value, which it logs and ignores.
    AddCoin(row ? std::optional<std::string>(row->unlockReward) : std::nullopt);
  }
  // Comes before the screens open, so they start with this chapter as the current one.
  ChapterManager::inst()->SwitchScene(soleID);
  UIManager::inst()->OnOpen(UIType::UITask, UILayer::Down);
  UIManager::inst()->OnOpen(UIType::UIGame, UILayer::Down);
}
