/*
 * Keeps an image's sprite and its name in step, finding the sprite only when it is first asked
 * for, and bounds the fill amount.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Image::Load(const nlohmann::json& f) {
  Graphic::Load(f);
  uijson::Read(f, "sprite", spriteName_);
  std::string k;
  uijson::Read(f, "kind", k);
  if (k == "Filled") kind = Kind::Filled;
  float fill = fillAmount_;
  uijson::Read(f, "fillAmount", fill);
  // Goes through the setter so authored amounts are clamped as well.
  SetFillAmount(fill);
  uijson::Read(f, "material", material);
}

std::shared_ptr<Sprite> Image::sprite() const {
  // The flag records the attempt, not its success, so an unknown name is not searched for on every
  // call. Without a node the flag stays clear and a later call can still look.
  if (!looked_ && !spriteName_.empty() && node()) {
    looked_ = true;
    sprite_ = engine().ui().FindSprite(spriteName_);
  }
  return sprite_;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  spriteName_ = sprite_ ? sprite_->name : std::string();
  // Marks the lookup as done, since the caller's choice, even null, is final.
  looked_ = true;
}

void Image::SetSpriteName(const std::string& name) {
  spriteName_ = name;
  sprite_ = nullptr;
  looked_ = false;
}

void Image::SetNativeSize() {
  auto s = sprite();
  if (!s) return;
  UiRect* rect = node()->GetComponent<UiRect>();
  if (!rect) rect = node()->AddComponent<UiRect>();
  rect->size = {s->width, s->height};
}

void Image::SetFillAmount(float amount) {
  // A bar past its ends draws full or empty; a value that is no number draws empty.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
