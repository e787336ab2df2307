#pragma once
// The enumerations the fighters, their states and the scenery share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/EnumNames.h"

namespace MiniGames {

// A side of the screen, a tap side and a facing.
enum class Orientation : std::int32_t { Left = 0, Right = 1 };
// A value's name is also the animation trigger of that state.
enum class PlayerState : std::int32_t { Default = 0, Idle = 1, Walk = 2, Dead = 3, Die = 4, Retreat = 5, Attack = 6, Hit = 7 };
// A value is also the animation float "Blend" of a blow.
enum class AttackType : std::int32_t { Default = 0, Boxing = 1, GroupBoxing = 2, Kick = 3, Kick_2 = 4 };
enum class PlayerType : std::int32_t { Enemy = 1, MainPlayer = 2 };
enum class BackgroundType : std::int32_t { Default = 0, Floor = 1, City = 2 };

std::string EnumName(Orientation value);
std::string EnumName(PlayerState value);
std::string EnumName(AttackType value);
std::string EnumName(PlayerType value);
std::string EnumName(BackgroundType value);

// Mini-game times are engine seconds as doubles; "at least seconds since"
// allows for the rounding of summed frame times, so a step of exactly the
// interval is always reached.
inline bool IsTimeReached(double now, double since, double seconds) { return now - since >= seconds - 1e-6; }

}  // namespace MiniGames

template <>
std::optional<MiniGames::PlayerState> ParseEnum<MiniGames::PlayerState>(std::string_view text);
template <>
std::optional<MiniGames::AttackType> ParseEnum<MiniGames::AttackType>(std::string_view text);
template <>
std::optional<MiniGames::BackgroundType> ParseEnum<MiniGames::BackgroundType>(std::string_view text);
