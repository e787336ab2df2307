/*
 * Turns lists of texts into lists of numbers through one shared loop, to which each public method
 * passes the parser for its type.
 */
#include "foundation/MathHelper.h"

#include "runtime/NumberText.h"

namespace {

template <class T, class Parse>
std::vector<T> ParseEach(const std::vector<std::string>& texts, Parse parse) {
  std::vector<T> out;
  out.reserve(texts.size());
  for (const std::string& text : texts) {
    T v{};
    // The parser writes into v directly, so v is cleared again on failure. Every text still yields
    // an entry, which keeps indexes aligned: "7", "x", "9" gives 7, 0, 9.
    if (!parse(text, v)) v = T{};
    out.push_back(v);
  }
  return out;
}

}  // namespace

std::vector<std::int32_t> MathHelper::TryStringListToIntList(const std::vector<std::string>& stringList) {
  return ParseEach<std::int32_t>(stringList, [](const std::string& t, std::int32_t& v) { return runtime::TryParseInt32(t, v); });
}

std::vector<float> MathHelper::TryStringListToFloatList(const std::vector<std::string>& stringList) {
  return ParseEach<float>(stringList, [](const std::string& t, float& v) { return runtime::TryParseFloat(t, v); });
}

std::vector<double> MathHelper::TryStringListToDoubleList(const std::vector<std::string>& stringList) {
  return ParseEach<double>(stringList, [](const std::string& t, double& v) { return runtime::TryParseDouble(t, v); });
}
