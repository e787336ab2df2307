#pragma once
// Small components that object templates and scenes may carry.
#include <cstdint>
#include <string>

#include "engine/Node.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

// Asks for a haptic on every click of the button on its object.
class ButtonHaptic : public engine::Component {
 public:
  void Start() override;
  void Load(const nlohmann::json& fields) override;
  // No haptics on this platform.
  void PlayHaptic() {}

  std::int32_t hapticType = 0;
  engine::Button* Btn = nullptr;
};

// Sharing through the native library.
class NCUtils : public engine::Component {
 public:
  // The address is not shared; the library takes the picture and the text.
  void ShareMore(const std::string& text, const std::string& url, const std::string& imagePath);
};

// Registers the platform components that content can name (PBase, ButtonHaptic, NCUtils).
void RegisterPlatformComponents(engine::Engine& engine);
