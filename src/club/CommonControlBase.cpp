/*
 * Holds what students and tutors have in common: reading their table rows, restoring and saving
 * the level, paying for unlocks and upgrades, and placing a tutor's model. Construction copies the
 * row, then lets the stored level override the default unlock. Later changes of level update the
 * effect values and the saved text too, so the three stay in step. Purchases check the balance,
 * take the tokens and only then raise the level.
 */
#include "club/CommonControlBase.h"

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueStudent.h"
#include "tables/ConfigValueTutor.h"

// The row must be copied first: soleID selects the value row and forms the storage key.
// ReadStoredLevel comes last, since it may replace isUnlock.
CommonControlBase::CommonControlBase(const ConfigConsumer* row, CommonType type) : curCommonType(type) {
  configConsumer = row;
  if (row) {
    soleID = row->soleID;
    configID = row->configID;
    modelName = row->modelName;
    isUnlock = row->defaultUnlock;
    unlockCondition = row->unlockCondition;
  }
  if (const ConfigValueStudent* value = ConfigValueStudent::Tem(soleID)) {
    maxLevel = value->maxLevel;
    unlockNeed = runtime::GeneralText(value->unlockNeed);
  }
  ReadStoredLevel();
}

// Works as for students, but also takes the place in the club where the model stands.
CommonControlBase::CommonControlBase(const ConfigTutor* row, CommonType type) : curCommonType(type) {
  configTutor = row;
  if (row) {
    soleID = row->soleID;
    configID = row->configID;
    modelName = row->modelName;
    isUnlock = row->defaultUnlock;
    positionPath = row->positionPath;
  }
  if (const ConfigValueTutor* value = ConfigValueTutor::Tem(soleID)) {
    maxLevel = value->maxLevel;
    unlockNeed = runtime::GeneralText(value->unlockNeed);
  }
  ReadStoredLevel();
}

// A stored level wins over the table's default unlock: "3" means unlocked at level 3, "0" means
// locked. Text that is not a number is logged and treated as level 0, hence locked.
void CommonControlBase::ReadStoredLevel() {
  const std::string key = GetDataKey();
  if (!key.empty() && DataManager::inst().GetData(key)) {
    std::string text;
    DataManager::inst().GetData(key, text);
    std::int32_t stored = 0;
    if (runtime::TryParseInt32(text, stored)) {
      level = stored;
    } else {
      level = 0;
      engine::Log::Error("<" + text + ">  转化 int 失败！");
    }
    isUnlock = level > 0;
  } else if (AbTest::GetTestType() == ABTestType::B && soleID == "tutor:1") {
    // In test group B this tutor is granted at level 1 when nothing is stored. Saving it at once
    // means the next start takes the stored branch.
    isUnlock = true;
    level = 1;
    DataManager::inst().SaveData(key, "1");
  }
  RefreshEffectItems();
}

// Reads both effects for the present level and the one after it, so at level 3 it fetches 3 and 4.
// It must run after every change of level, or the values shown belong to the old one.
void CommonControlBase::RefreshEffectItems() {
  const std::string* item1 = nullptr;
  const std::string* item2 = nullptr;
  if (configConsumer) {
    item1 = &configConsumer->effectItem1;
    item2 = &configConsumer->effectItem2;
  } else if (configTutor) {
    item1 = &configTutor->effectItem1;
    item2 = &configTutor->effectItem2;
  }
  // Both pointers are set together, so testing one is enough; without a row the values stay
  // untouched.
  if (!item1) return;
  ConfigManager& config = ConfigManager::inst();
  config.GetLevelConfigValue(level, *item1, effectItem1);
  config.GetLevelConfigValue(level, *item2, effectItem2);
  config.GetLevelConfigValue(level + 1, *item1, nextEffectItem1);
  config.GetLevelConfigValue(level + 1, *item2, nextEffectItem2);
}

namespace {

// Whether the token balance covers the price; unreadable texts are logged and answer false.
bool TokensCover(const std::optional<std::string>& price) {
  runtime::Decimal need, balance;
  if (!price || !runtime::Decimal::TryParse(*price, need)) {
    engine::Log::Error("数值转化失败 <" + price.value_or("") + ">");
    return false;
  }
  const std::string token = ChapterManager::inst()->GetToken();
  if (!runtime::Decimal::TryParse(token, balance)) {
    engine::Log::Error("数值转化失败 <" + token + ">");
    return false;
  }
  // A balance equal to the price is enough.
  return balance >= need;
}

}  // namespace

bool CommonControlBase::GetIsCanUpgrade() {
  if (GetIsLevelMax()) return false;
  return TokensCover(GetUpgradeNeedValue());
}

bool CommonControlBase::GetIsCanUnlock() { return TokensCover(GetUnlockNeedValue()); }

// The prefix keeps the two kinds apart, for example "TutorLeveltutor:1". Saved levels are found by
// this text, so changing it would orphan them. Other kinds get an empty key, which ReadStoredLevel
// takes as nothing stored.
std::string CommonControlBase::GetDataKey() const {
  switch (curCommonType) {
    case CommonType::Consumer: return "ConsumerLevel" + soleID;
    case CommonType::Tutor: return "TutorLevel" + soleID;
    default: return std::string();
  }
}

const std::string& CommonControlBase::GetName() {
  if (!cacheName) {
    cacheName = ConfigManager::inst().GetLanguage(soleID + "Name");
    // A missing text is cached as an empty one, so the lookup is not repeated on each call.
    if (!cacheName) cacheName = std::string();
  }
  return *cacheName;
}

const std::string& CommonControlBase::GetDescription() {
  if (!description) {
    description = ConfigManager::inst().GetLanguage(soleID + "Description");
    if (!description) description = std::string();
  }
  return *description;
}

std::int32_t CommonControlBase::UseDiamondSource() const {
  return static_cast<std::int32_t>(curCommonType == CommonType::Tutor ? CommonEnum::GF_source_UseDiamondType::UpgradeTutor
                                                                      : CommonEnum::GF_source_UseDiamondType::UpgradeConsumer);
}

// Sets the level directly without price or maximum check, so the caller must have settled both. A
// locked character goes through OnUnlock instead, which saves the level itself and sends the
// events.
bool CommonControlBase::Upgrade(std::int32_t newLevel) {
  level = newLevel;
  if (isUnlock) {
    DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  } else {
    OnUnlock(level);
  }
  RefreshEffectItems();
  ZuHelper::GfTack(FileName::GF_EVENT_CHARACTER_LEVEL_UP,
                   {runtime::Box(soleID), runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(level)});
  return true;
}

bool CommonControlBase::Upgrade() {
  if (!isUnlock) {
    engine::Log::Error("先解锁再升级！");
    return false;
  }
  // MinusToken floors at 0, so a purchase the balance does not cover would sell the level cheap.
  if (GetIsLevelMax()) return false;
  // The price is fetched once, before the level changes, so the amount checked, taken and reported
  // is the same.
  const std::optional<std::string> price = GetUpgradeNeedValue();
  if (!price || !ChapterManager::inst()->IsUseToken(*price)) return false;
  ChapterManager::inst()->MinusToken(*price);
  level += 1;
  RefreshEffectItems();
  // The event carries the price paid and the level already reached: going from 4 to 5 reports 5.
  ZuHelper::GfTack(FileName::GF_EVENT_USE_DIAMOND,
                   {runtime::Box(*price), runtime::Box(UseDiamondSource()), runtime::Box(soleID),
                    runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(level)});
  DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  return true;
}

// Returns false without taking anything when the character is already unlocked, has no price or
// the tokens do not suffice.
bool CommonControlBase::Unlock() {
  // A second purchase would take the tokens again and set the level back to 1.
  if (isUnlock) return false;
  const std::optional<std::string> price = GetUnlockNeedValue();
  if (!price || !ChapterManager::inst()->IsUseToken(*price)) return false;
  ChapterManager::inst()->MinusToken(*price);
  OnUnlock(1);
  ZuHelper::GfTack(FileName::GF_EVENT_USE_DIAMOND,
                   {runtime::Box(unlockNeed), runtime::Box(UseDiamondSource()), runtime::Box(soleID),
                    runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(level)});
  return true;
}

// Level, flag, stored text and effect values are all updated before the events go out, so
// listeners that redraw see the finished unlock.
void CommonControlBase::OnUnlock(std::int32_t newLevel) {
  level = newLevel;
  isUnlock = true;
  DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  RefreshEffectItems();
  if (curCommonType == CommonType::Tutor) ShowModel();
  EventManager::inst().Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
  EventManager::inst().Dispatch(
      EventName::FLUSH_RED_DOT_UI,
      runtime::Box::Enum(CommonEnum::RedDotSystemType::Achievement,
                         std::string(EnumName(CommonEnum::RedDotSystemType::Achievement))));
}

// Creates the tutor's model on the first call and reuses it afterwards, so it can be called again
// to move the model to its place.
void CommonControlBase::ShowModel() {
  if (curCommonType != CommonType::Tutor) return;
  engine::Node* model = transform.get();
  if (!model) {
    std::shared_ptr<engine::Node> source =
        LoadAssetManager::inst().LoadPrefab(modelName, LoadAssetManager::TemplateListType::Game);
    if (!source) return;
    model = engine::Engine::Current().Instantiate(*source, nullptr);
    // Hidden until it stands at its place.
    model->SetActive(false);
    model->SetRotation(engine::Quaternion::Identity());
    model->localScale = {1, 1, 1};
    // Stored before the place is looked up, so a failed attempt leaves a hidden model for the next
    // call to reuse and not a second copy.
    transform = model->ref();
  }
  engine::Node* place = nullptr;
  // Before the club is built there is no shown model to stand in.
  if (!ChapterManager::Exists() || !ChapterManager::inst()->GetTargetPosition(positionPath, place)) {
    engine::Log::Info("没能成功显示导师模型！");
    return;
  }
  model->SetPosition(place->position());
  model->SetRotation(place->rotation());
  // Shown only after position and rotation are set, so it never appears at the wrong spot.
  if (!model->activeSelf()) model->SetActive(true);
}

// Does nothing without a model or when the state already matches.
void CommonControlBase::Active(bool active) {
  engine::Node* node = transform.get();
  if (node && node->activeSelf() != active) node->SetActive(active);
}
