/*
 * Copies the texture's pixel size into the node's rectangle, adding a UiRect when the node has
 * none.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiRect.h"

namespace engine {

void RawImage::SetNativeSize() {
  if (!texture) return;
  UiRect* rect = node()->GetComponent<UiRect>();
  if (!rect) rect = node()->AddComponent<UiRect>();
  rect->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace engine
