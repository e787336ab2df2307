/*
 * Loads the settings graphics share; Image::Load calls this before its own.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

namespace engine {

void Graphic::Load(const nlohmann::json& f) {
  uijson::Read(f, "color", color);
  uijson::Read(f, "blocksTaps", blocksTaps);
}

}  // namespace engine
