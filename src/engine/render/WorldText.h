#pragma once
// Text drawn in the world at its node (a label over the queue, a coin pop-up).
#include <string>

#include "engine/Node.h"
#include "engine/render/Color.h"

namespace engine {

class WorldText : public Component {
 public:
  // Fields: "text", "fontSize", "color": [r, g, b, a].
  void Load(const nlohmann::json& fields) override;
  std::string text;
  int fontSize = 0;
  Color color;
};

}  // namespace engine
