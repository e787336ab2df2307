/*
 * Lets content create the platform components by name, and hands a button click to the haptic call
 * and a share request to the native library.
 */
#include "platform/SmallComponents.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/PBase.h"
#include "platform/QPUtils.h"
#include "engine/ui/Button.h"

void ButtonHaptic::Load(const nlohmann::json& fields) {
  if (auto it = fields.find("hapticType"); it != fields.end() && it->is_number_integer())
    hapticType = it->get<std::int32_t>();
}

void ButtonHaptic::Start() {
  Btn = node()->GetComponent<engine::Button>();
  if (!Btn) return;
  engine::Ref<ButtonHaptic> self = ref<ButtonHaptic>();
  // The listener captures a Ref instead of this and looks the component up at each click; a null
  // result skips the call.
  Btn->AddClickListener([self] {
    if (ButtonHaptic* h = self.get()) h->PlayHaptic();
  });
}

void NCUtils::ShareMore(const std::string& text, const std::string&, const std::string& imagePath) {
  QPUtils::SharePhoto(imagePath, text, "");
}

void RegisterPlatformComponents(engine::Engine& engine) {
  engine.RegisterComponent("PBase", [] { return std::make_shared<PBase>(); });
  engine.RegisterComponent("ButtonHaptic", [] { return std::make_shared<ButtonHaptic>(); });
  engine.RegisterComponent("NCUtils", [] { return std::make_shared<NCUtils>(); });
}
