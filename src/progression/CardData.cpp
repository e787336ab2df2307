/*
 * Builds a snapshot of a card from its table row, its stored piece count and the consumer or tutor
 * it targets, and spends newly drawn pieces on that target. The two-argument constructor first
 * runs the plain one, then saves the raised count, lets LevelUP work out the level reached, hands
 * that level to the target and calls ResetData to read everything back. Pieces are kept in
 * DataManager under a key for the card, while level and unlock state belong to the target, so the
 * fields here are copies that go stale when the target changes.
 */
#include "progression/CardData.h"

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigCard.h"

namespace Card {

namespace {
constexpr runtime::EnumNameTable<CardType, 2> kCardTypeNames{{{CardType::Consumer, "Consumer"}, {CardType::Tutor, "Tutor"}}};
}  // namespace

std::string EnumName(CardType type) { return runtime::NameIn(kCardTypeNames, type); }

CardData::CardData(std::string id) : cardID(std::move(id)) {
  configData = ConfigCard::Tem(cardID);
  if (!configData) engine::Log::Error("ConfigCard has no row <" + cardID + ">");
  ResetData();
}

CardData::CardData(std::string id, std::int32_t number) : CardData(std::move(id)) {
  if (!configData) return;
  oldNumber = Number();
  oldLevel = curLevel;
  getNumber = number;
  Number(oldNumber + static_cast<float>(number));
  // True also comes back for an unlocked card that gained no level, so Upgrade can be called with
  // the level it already has.
  if (!LevelUP(isUnlock)) return;
  if (consumerAttribute) {
    consumerAttribute->Upgrade(curLevel);
  } else if (tutorControl) {
    tutorControl->Upgrade(curLevel);
  }
  ResetData();
}

float CardData::Number() {
  // A missing or unreadable entry returns 0 without filling the cache, so the next call asks the
  // store again.
  if (curNumber != -1) return curNumber;
  const std::string key = GetDataKey_Number();
  if (!DataManager::inst().GetData(key)) return 0;
  std::string text;
  DataManager::inst().GetData(key, text);
  float value = 0;
  if (!runtime::TryParseFloat(text, value)) {
    engine::Log::Error("data key:<" + key + "> is <" + text + "> int.tryparse error !");
    return 0;
  }
  curNumber = value;
  return curNumber;
}

void CardData::Number(float value) {
  curNumber = value;
  DataManager::inst().SaveData(GetDataKey_Number(), runtime::GeneralText(value));
}

CardType CardData::GetCardType() const {
  return configData && configData->cardType == "Consumer" ? CardType::Consumer : CardType::Tutor;
}

std::int32_t CardData::GetLevelUPNeedValue(std::int32_t level) const {
  if (!configData) return 0;
  return configData->levelUpNeedBaseValue + level * configData->levelUpNeedIncrement;
}

float CardData::GetNextNeedValue() const {
  if (!configData) return 0;
  return static_cast<float>(isUnlock ? GetLevelUPNeedValue(curLevel) : configData->unlockNeedValue);
}

// Spends pieces step by step from oldLevel. Say the unlock needs 10, the base is 5 and the
// increment 5: a locked card at level 0 with 30 pieces pays 10 for the unlock, then 5 + 1 * 5 = 10
// for level 1, and stops at level 2, which asks 15. It ends at curLevel 2 with 10 pieces saved and
// needValueList holding 10, 10 and 15.
bool CardData::LevelUP(bool unlocked) {
  needValueList.clear();
  isNewGet = false;
  if (!configData) return false;
  float n = Number();
  std::int32_t k = 0;
  if (!unlocked) {
    needValueList[0] = static_cast<float>(configData->unlockNeedValue);
    n -= static_cast<float>(configData->unlockNeedValue);
    if (n >= 0) {
      isNewGet = true;
      k = 1;
    }
  }
  // Short of the unlock, nothing is written, so the full count saved by the constructor keeps
  // building up.
  if (n < 0) return false;
  for (;;) {
    const std::int32_t level = oldLevel + k;
    const float need = static_cast<float>(GetLevelUPNeedValue(level));
    needValueList[level] = need;
    // A step that costs nothing would never end the walk.
    if (n < need || need <= 0) break;
    n -= need;
    ++k;
  }
  Number(n);
  curLevel = oldLevel + k;
  return true;
}

void CardData::ResetData() {
  // Drops the cached count so that the next Number() reads the store.
  curNumber = -1;
  consumerAttribute = nullptr;
  tutorControl = nullptr;
  attribute_Tutor.clear();
  attribute_Consumer_1.clear();
  attribute_Consumer_2.clear();
  if (!configData) return;
  foundationName = configData->foundationName;
  const std::string& target = configData->targetObjectID;
  CommonControlBase* entry = nullptr;
  if (GetCardType() == CardType::Consumer) {
    if (ConsumerManager::inst()->GetControlAttributeItem(target, consumerAttribute)) entry = consumerAttribute;
  } else if (TutorManager::inst().GetControlItem(target, tutorControl)) {
    entry = tutorControl;
  }
  if (!entry) return;  // the roster has logged the miss
  curLevel = entry->GetLevel();
  name = entry->GetName();
  isUnlock = entry->GetIsUnlock();
  // A locked card keeps its name and level but shows no effect texts.
  if (!isUnlock) return;
  if (consumerAttribute) {
    attribute_Consumer_1 = "+" + consumerAttribute->GetEffectValue_UI(1, curLevel);
    attribute_Consumer_2 = "+" + consumerAttribute->GetEffectValue_UI(2, curLevel);
  } else if (tutorControl) {
    attribute_Tutor = tutorControl->GetDescription() + tutorControl->GetEffectValue_UI(1, curLevel);
  }
}

}  // namespace Card

template <>
std::optional<Card::CardType> ParseEnum<Card::CardType>(std::string_view text) {
  return runtime::ParseIn(Card::kCardTypeNames, text);
}
