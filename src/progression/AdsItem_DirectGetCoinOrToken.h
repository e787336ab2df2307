#pragma once
// The offer that pays coins or tokens at once.
#include <vector>

#include "foundation/CommonEnum.h"
#include "progression/AdsItemBase.h"

struct ConfigDirectGetCoinOrToken;

class AdsItem_DirectGetCoinOrToken : public AdsItemBase {
 public:
  AdsItem_DirectGetCoinOrToken() : AdsItemBase(AdsType::DirectGetCoinOrToken) {}
  // The currency of the current offer (drawn on first need).
  CommonEnum::MoneyType GetCurMoneyType();

  std::optional<std::string> GetCurRewardIconName() override;
  std::optional<std::string> GetCurMoneyName() override;
  // Worked out afresh at every call: the chapter's output moves.
  std::optional<std::string> GetRewardValue() override;
  void Kill() override;
  void OnClose() override;
  void OnActive(double seconds, const runtime::Handler& callBack = nullptr) override;

  // Weighted pick: r uniform in [0, sum of the integer weights); the first row whose
  // running total exceeds r; row 0 when none does. Null for an empty list.
  static const ConfigDirectGetCoinOrToken* Draw(const std::vector<const ConfigDirectGetCoinOrToken*>& rows,
                                                std::int32_t r);

 private:
  const ConfigDirectGetCoinOrToken* GetConfigMoney();
  const ConfigDirectGetCoinOrToken* GetConfigDiamond();
  const ConfigDirectGetCoinOrToken* DrawFrom(const std::vector<const ConfigDirectGetCoinOrToken*>& rows);

  std::vector<const ConfigDirectGetCoinOrToken*> configList_Money;
  const ConfigDirectGetCoinOrToken* config_Money = nullptr;
  const ConfigDirectGetCoinOrToken* config_Diamond = nullptr;
  std::vector<const ConfigDirectGetCoinOrToken*> configList_Diamond;
  bool listsRead = false;
};
