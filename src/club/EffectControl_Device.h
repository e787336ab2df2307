#pragma once
// On device effect templates: plays their particles and sets a progress fill.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

class EffectControl_Device : public engine::Component {
 public:
  inline static const std::string fillMaterialPath = "Parent/Bg/Fill";
  // Fields: "effectParticle": [node path, ...] (each carries a ParticleSystem).
  void Load(const nlohmann::json& fields) override;
  void Show();
  void Show(const std::string& type);
  void Show(float fill);
  engine::Material* GetFillMaterial();

  std::vector<engine::NodeRef> effectParticle;
  engine::Material* fillMaterial = nullptr;
};
