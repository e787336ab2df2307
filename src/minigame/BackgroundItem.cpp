/*
 * Reads one tile's values from the template and places the tile edge to edge with a neighbour.
 */
#include "minigame/BackgroundItem.h"

#include <nlohmann/json.hpp>

namespace MiniGames {

void BackgroundItem::Load(const nlohmann::json& f) {
  if (auto it = f.find("id"); it != f.end() && it->is_number_integer()) id = it->get<std::int32_t>();
  if (auto it = f.find("itemWidth"); it != f.end() && it->is_number()) itemWidth = it->get<float>();
  if (auto it = f.find("groupWidth"); it != f.end() && it->is_number()) groupWidth = it->get<float>();
  // An unknown name gives Default, which BackgroundControl puts in neither layer.
  if (auto it = f.find("backgroundType"); it != f.end() && it->is_string())
    backgroundType = ParseEnum<BackgroundType>(it->get<std::string>()).value_or(BackgroundType::Default);
}

void BackgroundItem::SetPosition(const BackgroundItem& neighbour, Orientation side) {
  engine::Node* self = node();
  const engine::Node* other = neighbour.node();
  if (!self || !other) return;
  // Positions are centres, so half of each width lies between them: a neighbour at 30 with width
  // 20 and an own width of 10 give 45 on the right or 15 on the left.
  const float span = neighbour.groupWidth / 2 + groupWidth / 2;
  const float x = other->position().x + (side == Orientation::Right ? span : -span);
  self->SetPosition({x, 0, 0});
}

}  // namespace MiniGames
