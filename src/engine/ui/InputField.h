#pragma once
// A text input. What a player types arrives whole (Submit): cut to the
// character limit, then the value-changed and end-edit listeners.
#include <string>

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public Selectable {
 public:
  unsigned uiKinds() const override { return kUiSelectable | kUiInput; }
  void Load(const nlohmann::json& fields) override;

  const std::string& text() const { return text_; }
  // Set by code: the value-changed listeners hear of a change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Typed by the player.
  void Submit(std::string text);

  std::string placeholder;
  // In characters (UTF-16 code units, as the game counts them); 0: no limit.
  int characterLimit = 0;

  Listeners<const std::string&> onValueChanged{"Input field value changed"};
  Listeners<const std::string&> onEndEdit{"Input field end edit"};

 private:
  std::string Limit(std::string text) const;
  std::string text_;
};

}  // namespace engine
