#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>


namespace engine {
namespace {

constexpr std::array<std::string_view, 5> kPaired = {"b", "i", "color", "size", "material"};

// The length of a recognised tag at the start of s, or 0.
std::size_t TagLength(std::string_view s) {
  if (s.size() < 3 || s[0] != '<') return 0;
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view body = s.substr(1, close - 1);
  bool closing = false;
  if (!body.empty() && body[0] == '/') {
    closing = true;
    body.remove_prefix(1);
  }
  if (body.find('<') != std::string_view::npos) return 0;
  const std::string_view name = body.substr(0, body.find_first_of("= "));
  if (!closing && name == "quad") return close + 1;  // an inline picture with attributes
  if (std::find(kPaired.begin(), kPaired.end(), name) == kPaired.end()) return 0;
  if (closing) return name.size() == body.size() ? close + 1 : 0;
  const std::size_t eq = body.find('=');
  if (eq != std::string_view::npos && eq != name.size()) return 0;
  // b and i take no value; color, size and material need one.
  const bool valued = eq != std::string_view::npos;
  if ((name == "b" || name == "i") == valued) return 0;
  if (valued && eq + 1 >= body.size()) return 0;
  return close + 1;
}

}  // namespace

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (const std::size_t n = TagLength(text.substr(i))) {
        i += n;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

void Text::Load(const nlohmann::json& f) {
  Graphic::Load(f);
  uijson::Read(f, "text", text_);
  uijson::Read(f, "richText", richText);
  uijson::Read(f, "fontSize", fontSize);
  uijson::Read(f, "autoSize", autoSize);
}

float Text::PreferredWidth() const {
  // Half the font size for a narrow character, the whole for a wide one (three
  // bytes or more in UTF-8), per line.
  const std::string drawn = DrawnText();
  float widest = 0, line = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto c = static_cast<unsigned char>(drawn[i]);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else if (c < 0x80) {
      line += static_cast<float>(fontSize) * 0.5f;
    } else if (c >= 0xC0) {
      line += static_cast<float>(fontSize) * (c >= 0xE0 ? 1.0f : 0.5f);
    }
  }
  return std::max(widest, line);
}

float Text::PreferredHeight() const {
  const std::string drawn = DrawnText();
  const auto lines = 1 + std::count(drawn.begin(), drawn.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f;
}

}  // namespace engine
