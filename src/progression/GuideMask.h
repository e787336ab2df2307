#pragma once
// An overlay graphic covering its rectangle except a see-through hole over a
// target element; with IsRaycast on, taps over the hole pass to what lies below.
#include <array>

#include "engine/ui/Graphic.h"

class GuideMask : public engine::Graphic {
 public:
  void Load(const nlohmann::json& fields) override;
  void Update() override;
  bool TakesTapAt(engine::Vector2 point, const engine::ScreenRect& rect) const override;

  // Four outer corners, then the hole's four, in the mask's local space; eight triangles make the bands around the hole.
  std::array<engine::Vector2, 8> Vertices() const;
  static const std::array<int, 24>& Triangles();
  int meshVersion() const { return meshVersion_; }

  engine::NodeRef TargetItem;
  bool IsRaycast = false;
  engine::Vector2 targetMin;
  engine::Vector2 targetMax;

 private:
  bool TargetShown() const;
  int meshVersion_ = 0;
};
