/*
 * Plays the particle systems on the nodes named in the template data, and writes a fill value into
 * one sprite material; missing nodes or components are skipped.
 */
#include "club/EffectControl_Device.h"

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

void EffectControl_Device::Load(const nlohmann::json& fields) { ReadNodeRefList(effectParticle, fields, "effectParticle"); }

void EffectControl_Device::Show() {
  for (auto& ref : effectParticle)
    if (engine::Node* n = ref.get())
      if (auto* p = n->GetComponent<engine::ParticleSystem>()) p->Play();
}

void EffectControl_Device::Show(const std::string&) { Show(); }

engine::Material* EffectControl_Device::GetFillMaterial() {
  // Only a successful lookup is remembered; after a miss the next call searches for the node
  // again.
  if (fillMaterial) return fillMaterial;
  engine::Node* fill = node()->Find(fillMaterialPath);
  auto* renderer = fill ? fill->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer) fillMaterial = &renderer->material();
  return fillMaterial;
}

void EffectControl_Device::Show(float fill) {
  if (engine::Material* m = GetFillMaterial()) m->SetFloat("_Fill", fill);
}
