#pragma once
// The registry of the four rewarded-ad slots, built on first use.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "runtime/EnumNames.h"

enum class AdsType : std::int32_t { Default = 0, GiftBag = 1, DirectGetCoinOrToken = 2, SpeedUp = 3, ExpUp = 4 };

// The enumerator name; the number for any other value.
std::string EnumName(AdsType type);
template <> std::optional<AdsType> ParseEnum(std::string_view text);

class AdsItemBase;

class AdsManager : public foundation::SingletonBehaviour<AdsManager> {
 public:
  using AdsControlDic = std::map<AdsType, std::shared_ptr<AdsItemBase>>;
  // Makes the slot of a type; the slot kinds supply the default.
  using SlotFactory = std::function<std::shared_ptr<AdsItemBase>(AdsType)>;

  // Replaces the slot maker for this run (before the registry is first built).
  static void SetSlotFactory(SlotFactory factory);

  const AdsControlDic& GetAdsControlDic();
  // False (logged) with the out value cleared when the registry has no slot of the type.
  bool GetAdsControlItem(AdsType type, std::shared_ptr<AdsItemBase>& item);
  // Lets every slot work out its state, in the registry's order.
  void Init();

  std::vector<std::shared_ptr<AdsItemBase>> adsShowObjs;

 private:
  std::unique_ptr<AdsControlDic> adsControlDic;
};
