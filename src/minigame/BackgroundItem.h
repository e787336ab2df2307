#pragma once
// One tile of a street layer; its values are authored in the background template.
#include <cstdint>

#include "engine/Node.h"
#include "minigame/MiniGameTypes.h"

namespace MiniGames {

class BackgroundItem : public engine::Component {
 public:
  // Fields: "id", "itemWidth", "groupWidth", "backgroundType" ("Floor" or "City").
  void Load(const nlohmann::json& fields) override;
  // Puts this tile against the neighbour on that side, at ground height.
  void SetPosition(const BackgroundItem& neighbour, Orientation side);

  std::int32_t id = 0;
  float itemWidth = 0;
  float groupWidth = 0;
  BackgroundType backgroundType = BackgroundType::Default;
};

}  // namespace MiniGames
