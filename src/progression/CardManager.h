#pragma once
// Paid card draws: each draw picks a card by weight from the engine's seeded
// stream and adds one piece to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "progression/CardData.h"

struct ConfigCard;

namespace Card {

class CardManager : public foundation::SingletonBehaviour<CardManager> {
 public:
  inline static const std::string drawACard_One_Need = "80";
  inline static const std::string drawACard_More_Need = "720";
  static constexpr const char* notTokenKey = "not token!";

  static std::int32_t GetDrawACardMoreNumber() { return 10; }
  static std::vector<const ConfigCard*> GetConfigList();
  static std::int32_t GetRandomIndexMax(const std::vector<const ConfigCard*>& rows);

  // n weighted draws: card ids in table order, repeats adjacent.
  std::vector<std::string> RandomCardTargetObjectID(std::int32_t n);
  bool DrawACard_One(std::shared_ptr<CardData>& data, std::string& error);
  // One entry per distinct card drawn, in table order, with its count.
  bool DrawACard_More(CardDataList& datas, std::string& error);

  std::vector<std::int32_t> curRandomList;
  std::vector<std::string> targetObjectIDList;
  // Answers a draw in [0, max); unset, the engine's seeded stream does.
  std::function<std::int32_t(std::int32_t max)> drawSource;

 private:
  // Takes the price and sends the tracking event; false, taking nothing, when the tokens do not cover it.
  bool Pay(const std::string& price, std::int32_t source, std::string& error);
};

}  // namespace Card
