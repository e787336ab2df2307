#pragma once
// A sprite drawn in the world at its node, with its own material.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  // Fields: "sprite" (a name), "color": [r, g, b, a], "sortingOrder", "size": [w, h], "material": {...}.
  void Load(const nlohmann::json& fields) override;
  std::shared_ptr<Sprite> sprite;
  // The sprite's name as authored, or as set with the sprite.
  std::string spriteName() const { return sprite ? sprite->name : authoredSprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) {
    sprite = std::move(s);
    authoredSprite_.clear();
  }
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  // Drawn width and height in world units (a bar drawn to a length).
  Vector2 size{1, 1};
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  std::string authoredSprite_;
  Material material_;
};

}  // namespace engine
