#pragma once
// Something a UI node draws: a colour, and whether it takes (and so blocks) taps.
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Graphic : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiGraphic; }
  void Load(const nlohmann::json& fields) override;

  Color color;
  // Taps on this graphic stop here, whatever its alpha: a see-through image still blocks.
  bool blocksTaps = true;

  void SetAlpha(float a) { color.a = a; }
  // Whether a tap at the point, inside this graphic's rectangle, stops here.
  // A graphic with a hole in it answers false over the hole.
  virtual bool TakesTapAt(Vector2 /*point*/, const ScreenRect& /*rect*/) const { return true; }
};

}  // namespace engine
