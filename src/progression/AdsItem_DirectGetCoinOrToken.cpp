/*
 * Draws a random offer from the table, prices it and pays it out. The first question about the
 * offer picks a row by weight, and that row is kept so that icon, name and amount describe the
 * same offer. The currency comes from the "ads" row; a token amount comes from a second draw in
 * the "diamond" list. OnActive pays, lets the base run the timed phase, then drops both rows so
 * that the next offer is drawn anew.
 */
#include "progression/AdsItem_DirectGetCoinOrToken.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigManager.h"

namespace {
// The fraction is cut off, so a weight of 0.9 counts as 0.
std::int32_t Weight(const ConfigDirectGetCoinOrToken* row) { return static_cast<std::int32_t>(row->probabilityValue); }
}  // namespace

const ConfigDirectGetCoinOrToken* AdsItem_DirectGetCoinOrToken::Draw(
    const std::vector<const ConfigDirectGetCoinOrToken*>& rows, std::int32_t r) {
  if (rows.empty()) return nullptr;
  std::int32_t total = 0;
  for (const ConfigDirectGetCoinOrToken* row : rows) {
    // With weights 50, 30 and 20, r from 0 to 49 takes the first row, 50 to 79 the second and 80
    // to 99 the third. A row of weight 0 adds nothing and is passed over.
    total += Weight(row);
    if (r < total) return row;
  }
  return rows.front();
}

const ConfigDirectGetCoinOrToken* AdsItem_DirectGetCoinOrToken::DrawFrom(
    const std::vector<const ConfigDirectGetCoinOrToken*>& rows) {
  std::int32_t sum = 0;
  // Must use the same integer weights as Draw, or r could fall outside the running totals.
  for (const ConfigDirectGetCoinOrToken* row : rows) sum += Weight(row);
  return Draw(rows, engine::Engine::Current().Random().Range(0, sum));
}

const ConfigDirectGetCoinOrToken* AdsItem_DirectGetCoinOrToken::GetConfigMoney() {
  // A separate flag, because an empty list is a valid result and should not be read again.
  if (!listsRead) {
    listsRead = true;
    configList_Money = ConfigDirectGetCoinOrToken::Lis("ads");
    configList_Diamond = ConfigDirectGetCoinOrToken::Lis("diamond");
  }
  if (!config_Money) config_Money = DrawFrom(configList_Money);
  return config_Money;
}

const ConfigDirectGetCoinOrToken* AdsItem_DirectGetCoinOrToken::GetConfigDiamond() {
  // Called for its side effect: it fills both lists.
  GetConfigMoney();
  if (!config_Diamond) config_Diamond = DrawFrom(configList_Diamond);
  return config_Diamond;
}

CommonEnum::MoneyType AdsItem_DirectGetCoinOrToken::GetCurMoneyType() {
  const ConfigDirectGetCoinOrToken* row = GetConfigMoney();
  if (!row) return CommonEnum::MoneyType::Default;
  if (auto parsed = ParseEnum<CommonEnum::MoneyType>(row->moneyType)) return *parsed;
  engine::Log::Error("<" + row->moneyType + "> 转化enum 失败！");
  // An unknown currency ends as Default, which has no icon and no amount, and OnActive then pays
  // nothing.
  return CommonEnum::MoneyType::Default;
}

std::optional<std::string> AdsItem_DirectGetCoinOrToken::GetCurRewardIconName() {
  switch (GetCurMoneyType()) {
    case CommonEnum::MoneyType::Token: return std::string("icon_zuanshi2");
    case CommonEnum::MoneyType::Coin: return std::string("icon_jinbi");
    default: return std::nullopt;
  }
}

std::optional<std::string> AdsItem_DirectGetCoinOrToken::GetCurMoneyName() {
  const ConfigDirectGetCoinOrToken* row = GetConfigMoney();
  if (!row) return std::nullopt;
  return ConfigManager::inst().GetLanguage(row->languageKey);
}

std::optional<std::string> AdsItem_DirectGetCoinOrToken::GetRewardValue() {
  switch (GetCurMoneyType()) {
    case CommonEnum::MoneyType::Token: {
      const ConfigDirectGetCoinOrToken* row = GetConfigDiamond();
      return row ? runtime::GeneralText(row->targetValue) : std::string("0");
    }
    case CommonEnum::MoneyType::Coin: {
      ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
      const std::string output = chapter ? chapter->GetOutput() : std::string();
      runtime::Decimal perSecond, seconds, amount;
      if (!runtime::Decimal::TryParse(output, perSecond)) {
        engine::Log::Error("<" + output + "> 转化失败！！！");
        return std::string("0");
      }
      // A missing row would have given Default, so for Coin a row is already drawn. An output of
      // 12 with an outputTimeValue of 60 pays 720.
      if (runtime::Decimal::FromFloat(GetConfigMoney()->outputTimeValue, seconds) != runtime::DecimalStatus::Ok ||
          runtime::Decimal::Multiply(perSecond, seconds, amount) != runtime::DecimalStatus::Ok) {
        engine::Log::Error("<" + output + "> 转化失败！！！");
        return std::string("0");
      }
      return amount.ToString();
    }
    default: return std::nullopt;
  }
}

void AdsItem_DirectGetCoinOrToken::OnActive(double seconds, const runtime::Handler& callBack) {
  // Currency and amount are taken before anything is paid, so the payout cannot alter its own
  // size.
  const CommonEnum::MoneyType money = GetCurMoneyType();
  const std::optional<std::string> amount = GetRewardValue();
  if (money == CommonEnum::MoneyType::Token) {
    ChapterManager::inst()->AddToken(amount, CommonEnum::GF_source_GetDiamond::Ads, std::nullopt, false);
  } else if (money == CommonEnum::MoneyType::Coin) {
    if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) chapter->AddCoin(amount);
    EventManager::inst().Dispatch(EventName::SHOW_REWARD_COIN_EFFECT);
  }
  AdsItemBase::OnActive(seconds, callBack);
  // Cleared only after the base call, so whatever asks during it still sees the offer just paid.
  config_Money = nullptr;
  config_Diamond = nullptr;
}

// An active phase that runs out goes through Close instead, which keeps the drawn rows.
void AdsItem_DirectGetCoinOrToken::OnClose() {
  AdsItemBase::OnClose();
  config_Money = nullptr;
  config_Diamond = nullptr;
}

void AdsItem_DirectGetCoinOrToken::Kill() { AdsItemBase::Kill(); }
