/*
 * Holds one table of names per enumeration. EnumName turns a value into text for all of them, and
 * ParseEnum turns text into a value for those that content names. Both directions read the same
 * table, so renaming a row changes the text written out and the text content must use.
 */
#include "minigame/MiniGameTypes.h"

namespace MiniGames {
namespace {

// The number in the type is the count of rows, so a new enumerator needs both a row and a higher
// number.
constexpr runtime::EnumNameTable<Orientation, 2> kOrientation{{{Orientation::Left, "Left"}, {Orientation::Right, "Right"}}};
// Dead and Die are two separate states, 3 and 4, not two spellings of one.
constexpr runtime::EnumNameTable<PlayerState, 8> kPlayerState{{{PlayerState::Default, "Default"},
                                                                {PlayerState::Idle, "Idle"},
                                                                {PlayerState::Walk, "Walk"},
                                                                {PlayerState::Dead, "Dead"},
                                                                {PlayerState::Die, "Die"},
                                                                {PlayerState::Retreat, "Retreat"},
                                                                {PlayerState::Attack, "Attack"},
                                                                {PlayerState::Hit, "Hit"}}};
constexpr runtime::EnumNameTable<AttackType, 5> kAttackType{{{AttackType::Default, "Default"},
                                                              {AttackType::Boxing, "Boxing"},
                                                              {AttackType::GroupBoxing, "GroupBoxing"},
                                                              {AttackType::Kick, "Kick"},
                                                              {AttackType::Kick_2, "Kick_2"}}};
// This enumeration starts at 1 and has no Default, so a reader that falls back to Default cannot
// serve it.
constexpr runtime::EnumNameTable<PlayerType, 2> kPlayerType{{{PlayerType::Enemy, "Enemy"}, {PlayerType::MainPlayer, "MainPlayer"}}};
constexpr runtime::EnumNameTable<BackgroundType, 3> kBackgroundType{
    {{BackgroundType::Default, "Default"}, {BackgroundType::Floor, "Floor"}, {BackgroundType::City, "City"}}};

}  // namespace

std::string EnumName(Orientation value) { return runtime::NameIn(kOrientation, value); }
std::string EnumName(PlayerState value) { return runtime::NameIn(kPlayerState, value); }
std::string EnumName(AttackType value) { return runtime::NameIn(kAttackType, value); }
std::string EnumName(PlayerType value) { return runtime::NameIn(kPlayerType, value); }
std::string EnumName(BackgroundType value) { return runtime::NameIn(kBackgroundType, value); }

}  // namespace MiniGames

// The specialisations stand outside MiniGames because ParseEnum is a global template. The text
// "City" gives BackgroundType::City; a text without a row gives no value, which the Load methods
// turn into Default.
template <>
std::optional<MiniGames::PlayerState> ParseEnum<MiniGames::PlayerState>(std::string_view text) {
  return runtime::ParseIn(MiniGames::kPlayerState, text);
}
template <>
std::optional<MiniGames::AttackType> ParseEnum<MiniGames::AttackType>(std::string_view text) {
  return runtime::ParseIn(MiniGames::kAttackType, text);
}
template <>
std::optional<MiniGames::BackgroundType> ParseEnum<MiniGames::BackgroundType>(std::string_view text) {
  return runtime::ParseIn(MiniGames::kBackgroundType, text);
}
