#pragma once
// An image showing a texture, such as what a camera renders.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RenderTexture.h"

namespace engine {

class RawImage : public Graphic {
 public:
  unsigned uiKinds() const override { return kUiGraphic | kUiRawImage; }
  std::shared_ptr<RenderTexture> texture;
  // A material by name ("Material/UIGray"); empty: the default look.
  std::string material;
  // Sizes the node's rectangle to the texture's pixel size.
  void SetNativeSize();
  // Whether a live texture is shown (a released one shows nothing).
  bool ShowsTexture() const { return texture && !texture->released(); }
};

}  // namespace engine
