/*
 * Shapes tween progress with one formula per curve, and converts curves to and from their names
 * through a single table.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

struct EaseNameEntry {
  Ease ease;
  const char* name;
};
// A new curve needs a row here as well as a case in Evaluate; without the row EaseName answers
// "Linear" and ParseEase does not find it.
constexpr EaseNameEntry kNames[] = {
    {Ease::Linear, "Linear"},     {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},   {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Both ends are returned exactly, free of rounding in the formulas, and progress outside 0..1 is
  // clamped.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      // Out curves are the In curve run on the remaining progress and subtracted from 1.
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    // Dips below 0 before rising: at t = 0.5 it gives about -0.088. OutBack mirrors this and
    // passes 1, giving about 1.088 there, so setters must accept values outside 0..1.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
  }
  return t;
}

const char* EaseName(Ease ease) {
  for (const auto& e : kNames)
    if (e.ease == ease) return e.name;
  return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& e : kNames)
    if (name == e.name) return e.ease;
  return std::nullopt;
}

}  // namespace engine
