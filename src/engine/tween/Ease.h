#pragma once
// Easing curves: progress 0..1 in, shaped progress out (0 at 0, 1 at 1).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack };

float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
