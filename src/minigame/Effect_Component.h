#pragma once
// A fighter's particle effects by state and blow (on its child "Effect").
#include <string>
#include <vector>

#include "engine/Node.h"
#include "minigame/MiniGameTypes.h"

namespace engine {
class ParticleSystem;
}

namespace MiniGames {

class Effect_Component : public engine::Component {
 public:
  static constexpr float minSize = 0.5f;
  static constexpr float maxSize = 1.5f;

  struct EffectItem {
    std::string name;
    PlayerState playerState = PlayerState::Default;
    AttackType attackType = AttackType::Default;
    AttackType takeABeatingType = AttackType::Default;
    engine::NodeRef particleSystem;
    engine::ParticleSystem* GetParticleSystem() const;
  };

  // Fields: "effects": [{"name", "playerState", "attackType", "takeABeatingType",
  // "particleSystem": a node path}].
  void Load(const nlohmann::json& fields) override;

  // A blow of the player's fighter.
  void ShowEffect(AttackType attackType);
  // A state's own effect (the player's hit and back-step).
  void ShowEffect(PlayerState playerState);
  // The effect of a blow taken, in the colour of the chosen tutor.
  void ShowEffect(PlayerState playerState, AttackType takeABeatingType);

  std::vector<EffectItem> effects;

 private:
  void Play(EffectItem& item, bool colour);
};

}  // namespace MiniGames
