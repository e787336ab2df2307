#pragma once
// Number lists from texts, and the first and last entries of a map.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class MathHelper {
 public:
  // One entry per text, in order; 0 for a text that does not parse.
  static std::vector<std::int32_t> TryStringListToIntList(const std::vector<std::string>& stringList);
  static std::vector<float> TryStringListToFloatList(const std::vector<std::string>& stringList);
  static std::vector<double> TryStringListToDoubleList(const std::vector<std::string>& stringList);

  // The value of the first or last entry in the map's own order; the value
  // type's default for an empty map.
  template <class Map>
  static auto FirstDictionary(const Map& dictionary) {
    using Value = std::remove_cvref_t<decltype(dictionary.begin()->second)>;
    return dictionary.begin() == dictionary.end() ? Value{} : dictionary.begin()->second;
  }
  template <class Map>
  static auto LastDictionary(const Map& dictionary) {
    using Value = std::remove_cvref_t<decltype(dictionary.begin()->second)>;
    const Value* last = nullptr;
    for (const auto& entry : dictionary) last = &entry.second;
    return last ? *last : Value{};
  }
};
