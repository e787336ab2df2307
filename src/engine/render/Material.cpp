/*
 * Fills a material from JSON, skipping fields of the wrong type and adding to the floats already
 * held.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace engine {

void Material::Load(const nlohmann::json& j) {
  if (!j.is_object()) return;
  if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
  if (auto it = j.find("floats"); it != j.end() && it->is_object())
    for (const auto& [k, v] : it->items())
      if (v.is_number()) floats_[k] = v.get<float>();
}

// Uses find, not operator[], so a read never adds the property and HasProperty stays false.
float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
