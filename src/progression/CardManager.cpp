/*
 * Sells card draws for tokens. Both draw methods charge through Pay, then let
 * RandomCardTargetObjectID pick ids by weight, and build a CardData with a piece count for each
 * distinct id; that constructor is what adds the pieces and raises levels. The picked values and
 * ids stay in the two public lists until the next pick clears them.
 */
#include "progression/CardManager.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "foundation/CommonEnum.h"
#include "foundation/ZuHelper.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigManager.h"

namespace Card {

std::vector<const ConfigCard*> CardManager::GetConfigList() { return ConfigCard::Lis("card"); }

std::int32_t CardManager::GetRandomIndexMax(const std::vector<const ConfigCard*>& rows) {
  std::int32_t sum = 0;
  for (const ConfigCard* row : rows) sum += row->weight;
  return sum;
}

// Sorting the values lets a single pass over the table resolve them all. With weights 3, 5 and 2
// the running sums are 3, 8 and 10, so sorted values 3, 4 and 9 pick the first, second and third
// card.
std::vector<std::string> CardManager::RandomCardTargetObjectID(std::int32_t n) {
  const std::vector<const ConfigCard*> rows = GetConfigList();
  const std::int32_t max = GetRandomIndexMax(rows);
  curRandomList.clear();
  targetObjectIDList.clear();
  for (std::int32_t i = 0; i < n; ++i)
    curRandomList.push_back(drawSource ? drawSource(max) : engine::Engine::Current().Random().Range(0, max));
  std::sort(curRandomList.begin(), curRandomList.end());
  std::size_t next = 0;
  std::int32_t sum = 0;
  for (const ConfigCard* row : rows) {
    sum += row->weight;
    // At most the running sum, not below it: the first card wins one value more.
    while (next < curRandomList.size() && curRandomList[next] <= sum) {
      targetObjectIDList.push_back(row->soleID);
      ++next;
    }
  }
  return targetObjectIDList;
}

bool CardManager::Pay(const std::string& price, std::int32_t source, std::string& error) {
  ChapterManager* chapters = ChapterManager::inst();
  if (!chapters->IsUseToken(price)) {
    // Without a translation the key itself becomes the message.
    error = ConfigManager::inst().GetLanguage(std::string(notTokenKey)).value_or(notTokenKey);
    return false;
  }
  chapters->MinusToken(price);
  ZuHelper::GfTack(FileName::GF_EVENT_USE_DIAMOND,
                   {runtime::Box(price), runtime::Box(source), runtime::Box(std::string()),
                    runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(std::string())});
  return true;
}

bool CardManager::DrawACard_One(std::shared_ptr<CardData>& data, std::string& error) {
  data = nullptr;
  error.clear();
  if (!Pay(drawACard_One_Need, static_cast<std::int32_t>(CommonEnum::GF_source_UseDiamondType::DrawACard_1), error))
    return false;
  const std::vector<std::string> ids = RandomCardTargetObjectID(1);
  if (ids.empty()) return false;
  data = std::make_shared<CardData>(ids.front(), 1);
  return true;
}

bool CardManager::DrawACard_More(CardDataList& datas, std::string& error) {
  datas.clear();
  error.clear();
  if (!Pay(drawACard_More_Need, static_cast<std::int32_t>(CommonEnum::GF_source_UseDiamondType::DrawACard_10), error))
    return false;
  const std::vector<std::string> ids = RandomCardTargetObjectID(GetDrawACardMoreNumber());
  // Relies on repeats being adjacent: ids A, A, B give A with 2 pieces and B with 1. Adding a
  // card's pieces together keeps it to one entry, whose needValueList covers the whole gain.
  for (std::size_t i = 0; i < ids.size();) {
    std::size_t j = i;
    while (j < ids.size() && ids[j] == ids[i]) ++j;
    datas.push_back(std::make_shared<CardData>(ids[i], static_cast<std::int32_t>(j - i)));
    i = j;
  }
  return true;
}

}  // namespace Card
