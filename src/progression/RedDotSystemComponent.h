#pragma once
// A badge: added at run time to the node the red-dot table names, it shows
// the node exactly while its kind's condition holds, each time that kind is re-evaluated.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "progression/RedDotSystemBase.h"

struct ConfigRedDotSystem;

class RedDotSystemComponent : public engine::Component {
 public:
  RedDotSystemComponent* Init(const ConfigRedDotSystem* row);
  void FlushUI(CommonEnum::RedDotSystemType type);

  const ConfigRedDotSystem* config = nullptr;
  std::string soleID;
  CommonEnum::RedDotSystemType redDotSystemType = CommonEnum::RedDotSystemType::Default;
  std::unique_ptr<RedDotSystemControl::RedDotSystemBase> control;
};
