#pragma once
// The health bar over a fighter: a bar drawn to the share of health left and
// the health as text.
#include <vector>

#include "engine/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "minigame/MiniGameTypes.h"

namespace MiniGames {

class Hp_Component : public engine::Component {
 public:
  // Fields: "hpObj": [player bar path, enemy bar path], "hpValue": text path.
  void Load(const nlohmann::json& fields) override;

  void SetHpValue(PlayerType type, float value, float maxValue);
  void HIdeHp();
  void ShowHp();
  // The bar in use (chosen once, at the first SetHpValue).
  engine::SpriteRenderer* GetCurSpriteRenderer() const { return curSpriteRenderer.get(); }

  std::vector<engine::NodeRef> hpObj;
  engine::NodeRef hpValue;
  PlayerType curPlayerType = PlayerType::Enemy;

 private:
  engine::Ref<engine::SpriteRenderer> curSpriteRenderer;
};

}  // namespace MiniGames
