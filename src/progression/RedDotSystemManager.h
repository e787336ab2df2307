#pragma once
// The red-dot badges of the main game screen, built once on the first start
// of play and re-evaluated by kind on "Flush_Red_Dot_UI".
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"

struct ConfigRedDotSystem;
class RedDotSystemComponent;

class RedDotSystemManager : public foundation::SingletonBehaviour<RedDotSystemManager> {
 public:
  void Init() {}
  void GamePlay();
  // The payload is the boxed kind; anything else is logged and ignored.
  void FlushRedDotUI(const runtime::Box& payload);
  void FlushRedDotUI(CommonEnum::RedDotSystemType type);
  const std::vector<const ConfigRedDotSystem*>& GetConfigs();
  std::vector<RedDotSystemComponent*> GetRedDotSystemComponents();

 private:
  void OnFlushRedDotUI(const runtime::Box& payload) { FlushRedDotUI(payload); }
  std::optional<std::vector<engine::Ref<RedDotSystemComponent>>> redDotSystemComponents;
  std::optional<std::vector<const ConfigRedDotSystem*>> configs;
};
