#pragma once
#include <optional>
#include <string_view>

// "True"/"False", case and surrounding blanks ignored, as flags are stored.
std::optional<bool> ParseFlag(std::string_view text);
