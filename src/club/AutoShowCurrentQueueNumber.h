#pragma once
// The label over the queue: students standing at their place / usable places,
// red while nobody stands there.
#include "engine/Node.h"
#include "engine/render/WorldText.h"
#include "runtime/Box.h"

class AutoShowCurrentQueueNumber : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FlushCurQueueNumber(const runtime::Box& param = runtime::Box());

  static constexpr engine::Color red{1, 0, 0, 1};
  static constexpr engine::Color green{0, 1, 0, 1};

 private:
  engine::WorldText* Label();
  engine::Ref<engine::WorldText> queueLabel;
  bool subscribed_ = false;
};
