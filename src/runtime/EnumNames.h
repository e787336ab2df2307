#pragma once
// The one way to name and parse enumerators: one table of enumerator and
// name per enumeration, kept beside the enumeration's operations, and
//
//   std::string EnumName(E value);                              // in E's namespace
//   template <> std::optional<E> ParseEnum<E>(std::string_view);
//
// built on the two helpers below. A value outside the table is named by its
// number, as the original language names it; parsing takes names only and is
// case-sensitive.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace runtime {

template <class E, std::size_t N>
using EnumNameTable = std::array<std::pair<E, std::string_view>, N>;

template <class E, std::size_t N>
std::string NameIn(const EnumNameTable<E, N>& table, E value) {
  for (const auto& [e, name] : table)
    if (e == value) return std::string(name);
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <class E, std::size_t N>
std::optional<E> ParseIn(const EnumNameTable<E, N>& table, std::string_view text) {
  for (const auto& [e, name] : table)
    if (name == text) return e;
  return std::nullopt;
}

}  // namespace runtime

// Specialised for each enumeration that is parsed from text.
template <class E>
std::optional<E> ParseEnum(std::string_view text);
