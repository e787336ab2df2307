#pragma once
// An image showing a sprite by name, optionally filled only in part (a bar).
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  unsigned uiKinds() const override { return kUiGraphic | kUiImage; }
  enum class Kind { Simple, Filled };

  void Load(const nlohmann::json& fields) override;

  // The sprite; looked up by name through the UI's sprite source on first use.
  std::shared_ptr<Sprite> sprite() const;
  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Looks the sprite up by name; an unknown name keeps the name and shows no sprite.
  void SetSpriteName(const std::string& name);
  // Sizes the node's rectangle to the sprite's pixel size.
  void SetNativeSize();

  Kind kind = Kind::Simple;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // A material by name ("Material/UIGray"); empty: the default look.
  std::string material;

 private:
  std::string spriteName_;
  mutable std::shared_ptr<Sprite> sprite_;
  mutable bool looked_ = false;
  float fillAmount_ = 1;
};

}  // namespace engine
