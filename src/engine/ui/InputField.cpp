/*
 * Cuts incoming text to the limit before storing it, then tells the listeners.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/ui/UiTypes.h"
#include "runtime/Utf8.h"

namespace engine {

void InputField::Load(const nlohmann::json& f) {
  Selectable::Load(f);
  uijson::Read(f, "text", text_);
  uijson::Read(f, "placeholder", placeholder);
  uijson::Read(f, "characterLimit", characterLimit);
}

std::string InputField::Limit(std::string text) const {
  text = runtime::Utf8Decode(text);
  if (characterLimit <= 0) return text;
  std::string cut;
  if (runtime::Utf16Prefix(text, static_cast<std::size_t>(characterLimit), cut)) return cut;
  return text;
}

void InputField::SetText(std::string text) {
  text = Limit(std::move(text));
  // Compares after the cut: with a limit of 3 and "abc" held, setting "abcd" notifies nobody.
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { text_ = Limit(std::move(text)); }

// End-edit listeners run even when the text did not change, and after the value-changed ones,
// receiving the stored text rather than what was typed.
void InputField::Submit(std::string text) {
  SetText(std::move(text));
  onEndEdit.Invoke(text_);
}

}  // namespace engine
