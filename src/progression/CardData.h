#pragma once
// One collectible card: a view of its student type or tutor and of the pieces
// held, and, when built with a piece count, the act of adding those pieces.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/EnumNames.h"

struct ConfigCard;
class ConsumerAttribute;
class TutorControl;

namespace Card {

enum class CardType : std::int32_t { Consumer = 0, Tutor = 1 };
std::string EnumName(CardType type);

class CardData {
 public:
  // The card as it stands; nothing changes.
  explicit CardData(std::string cardID);
  // Adds the pieces, then unlocks and levels the target as far as they reach.
  CardData(std::string cardID, std::int32_t number);

  std::string cardID;
  std::int32_t curLevel = 0;
  const ConfigCard* configData = nullptr;
  float curNumber = -1;  // -1: not yet read from the store
  ConsumerAttribute* consumerAttribute = nullptr;
  TutorControl* tutorControl = nullptr;
  float oldNumber = 0;
  std::int32_t oldLevel = 0;
  std::int32_t getNumber = 0;
  // Pieces each step passed by this draw took (0 = the unlock), through the first step not covered.
  std::map<std::int32_t, float> needValueList;
  bool isUnlock = false;
  bool isNewGet = false;
  std::string name;
  std::string foundationName;
  std::string attribute_Tutor;
  std::string attribute_Consumer_1;
  std::string attribute_Consumer_2;

  float Number();
  void Number(float value);
  std::int32_t CurrentLevel() const { return curLevel; }
  std::string GetDataKey_Number() const { return "CardNumber" + cardID; }
  const ConfigCard* GetConfigData() const { return configData; }
  // Any type but "Consumer" names a tutor.
  CardType GetCardType() const;
  std::int32_t GetLevelUPNeedValue(std::int32_t level) const;
  // Pieces needed for the next step: the unlock while locked, else the next level.
  float GetNextNeedValue() const;
  bool LevelUP(bool unlocked);
  void ResetData();
};

using CardDataList = std::vector<std::shared_ptr<CardData>>;

}  // namespace Card

template <>
std::optional<Card::CardType> ParseEnum<Card::CardType>(std::string_view text);
