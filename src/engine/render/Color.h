#pragma once
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case).
// False, and the colour untouched, for any other text.
bool TryParseHtmlColor(std::string_view text, Color& color);

}  // namespace engine
