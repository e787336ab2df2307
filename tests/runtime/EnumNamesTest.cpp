/*
 * Checks a small table of enum values and names both ways: NameIn gives a value's name, or its
 * decimal number if the table lacks it, and ParseIn accepts nothing but an exact name.
 */
#include "runtime/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

enum class Layer : std::int32_t { Down = 100, Top = 300, Negative = -2 };
constexpr runtime::EnumNameTable<Layer, 3> kLayers{
    {{Layer::Down, "Down"}, {Layer::Top, "Top"}, {Layer::Negative, "Negative"}}};

TEST(EnumNames, NamesRoundTripAndOtherValuesAreNamedByTheirNumber) {
  for (const auto& [value, name] : kLayers) {
    EXPECT_EQ(runtime::NameIn(kLayers, value), name);
    EXPECT_EQ(runtime::ParseIn(kLayers, name), value);
  }
  EXPECT_EQ(runtime::NameIn(kLayers, static_cast<Layer>(200)), "200");
  EXPECT_EQ(runtime::NameIn(kLayers, static_cast<Layer>(-7)), "-7");
}

TEST(EnumNames, ParsingTakesExactNamesOnly) {
  // "100" is Down's own number and still does not parse.
  for (const char* text : {"down", "DOWN", " Down", "Down ", "100", "", "Centre"})
    EXPECT_FALSE(runtime::ParseIn(kLayers, text).has_value()) << text;
}

}  // namespace
