#pragma once
// One step of the tutorial, built from its table row: when it may show, the
// overlay it opens, the element it lifts above the overlay and what
// completing it does.
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "runtime/Box.h"

struct ConfigGuide;
class GuideComponent;

namespace GuideControl {

class GuideBase : public std::enable_shared_from_this<GuideBase> {
 public:
  explicit GuideBase(const ConfigGuide& row);
  virtual ~GuideBase() = default;

  // Virtual operations, in slot order.
  virtual void OnMethod();
  virtual bool IsTrigger();

  void OnActive();
  // The overlay's tap handler.
  void CallBack(const runtime::Box& ignored);
  void OnKill();
  std::string GetDescription();

  CommonEnum::GuideType guideType = CommonEnum::GuideType::Default;
  const ConfigGuide* config = nullptr;
  int index = 0;
  CommonEnum::GuideMethodType guideMethodType = CommonEnum::GuideMethodType::Default;
  CommonEnum::GuideTriggerType guideTriggerType = CommonEnum::GuideTriggerType::Default;
  engine::Ref<engine::Node> targetObj;
  engine::Ref<GuideComponent> guideComponent;
  std::string triggerValue;
  bool active = false;
  std::optional<std::string> description;
};

}  // namespace GuideControl
