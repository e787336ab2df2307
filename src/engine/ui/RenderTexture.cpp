/*
 * Reads a camera's settings and, on destruction, marks its shared texture released before dropping
 * the camera's own hold on it.
 */
#include "engine/ui/RenderTexture.h"

#include <nlohmann/json.hpp>

#include "engine/ui/UiTypes.h"

namespace engine {

void RenderCamera::Load(const nlohmann::json& f) { uijson::Read(f, "orthographicSize", orthographicSize); }

void RenderCamera::OnDestroy() {
  if (targetTexture) targetTexture->Release();
  targetTexture.reset();
}

}  // namespace engine
