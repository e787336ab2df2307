/*
 * Holds named sprites with their sizes, filled by FromJson and handed out as shared pointers, so a
 * sprite can outlive its atlas.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Sprite {
  std::string name;
  float width = 0, height = 0;
};

class SpriteAtlas {
 public:
  static std::shared_ptr<SpriteAtlas> FromJson(const nlohmann::json& j);
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  std::size_t spriteCount() const { return sprites_.size(); }

 private:
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
