/*
 * Parses an HTML hex colour into floats in 0..1, taking one or two digits per channel depending on
 * the text's length.
 */
#include "engine/render/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& color) {
  if (text.size() < 2 || text[0] != '#') return false;
  const std::string_view hex = text.substr(1);
  const bool shortForm = hex.size() == 3 || hex.size() == 4;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return false;
  // Alpha keeps this 1 when the text gives only three channels.
  float channels[4] = {1, 1, 1, 1};
  const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(hex[i]);
      if (d < 0) return false;
      // Times 17 doubles the digit, so "#F80" equals "#FF8800": 8 becomes 136, which is 0x88, and
      // F becomes 255.
      value = d * 17;
    } else {
      const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      value = hi * 16 + lo;
    }
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace engine
