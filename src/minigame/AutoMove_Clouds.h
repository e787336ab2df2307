#pragma once
// Clouds of the current background drifting back and forth while shown.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"

namespace MiniGames {

class AutoMove_Clouds : public engine::Component {
 public:
  struct CloudItem {
    std::string name;  // a background template name
    bool isMove = false;
    engine::NodeRef item;
  };

  // Fields: "startValue", "endValue", "duration",
  // "cloudItems": [{"name": "...", "isMove": true, "item": "path"}].
  void Load(const nlohmann::json& fields) override;
  void OnEnable() override { Play(); }
  void Start() override { Play(); }
  void OnDisable() override { Kill(); }
  void OnDestroy() override { Kill(); }

  void Play();
  void Kill();

  float startValue = 0;
  float endValue = 0;
  float duration = 1;
  std::vector<CloudItem> cloudItems;
  engine::Tween moveAnimation;
};

}  // namespace MiniGames
