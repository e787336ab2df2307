/*
 * Builds a map of sprites by name from a JSON atlas and looks them up in it. A missing sprites
 * array gives an empty atlas, and an entry without a string name is skipped.
 */
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const nlohmann::json& j) {
  auto atlas = std::make_shared<SpriteAtlas>();
  auto it = j.find("sprites");
  if (it == j.end() || !it->is_array()) return atlas;
  for (const auto& s : *it) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = s["name"].get<std::string>();
    // Anything but two numbers leaves the sprite at 0 by 0.
    if (auto size = s.find("size"); size != s.end() && size->is_array() && size->size() == 2 &&
                                    (*size)[0].is_number() && (*size)[1].is_number()) {
      sprite->width = (*size)[0].get<float>();
      sprite->height = (*size)[1].get<float>();
    }
    // With duplicate names the first sprite stays, as emplace does not overwrite.
    atlas->sprites_.emplace(sprite->name, sprite);
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
