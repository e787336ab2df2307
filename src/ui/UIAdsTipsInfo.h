#pragma once
// What the ad confirmation window describes, made at each tap of an ad button.
#include <string>

#include "platform/AdsManager.h"
#include "runtime/Handler.h"

class UIAdsTipsInfo {
 public:
  AdsType type = AdsType::Default;
  runtime::Handler CallBackSucceedBtn;
  runtime::Handler CallBackCloseBtn;
  std::string rewardIcon;
  std::string moneyName;
  std::string moneyValue;
  std::string time;
  std::string icon;
  std::string titleContent;
  std::string centreContent;
  std::string adsTypeName;
};
