/*
 * Expands a compact list of value names into one row per name and chapter. BuildRows runs through
 * the chapters and, inside each, through kNames, picking that chapter's cell from every array.
 * Sixteen names and five chapters give 80 rows, grouped by chapter.
 */
#include "tables/ConfigValueBase.h"

#include <array>

namespace {

// All, FirstAndRest and the lists in kNames spell out five cells by hand. A larger number here
// would still compile and leave the added chapters at zero; a smaller one would not compile.
constexpr int kChapters = 5;

// One value name with its cells; a cell given for chapter 1 and for the rest
// is written out for all five chapters.
struct ValueName {
  const char* name;
  std::int32_t intiLevel;
  std::array<std::int32_t, kChapters> maxLevel;
  std::array<float, kChapters> baseValue;
  std::array<float, kChapters> a;
  std::array<float, kChapters> needValue;
  std::int32_t unlockLevel;
};

template <class T>
constexpr std::array<T, kChapters> All(T v) {
  return {v, v, v, v, v};
}
// FirstAndRest(48, 72) gives 48, 72, 72, 72, 72.
template <class T>
constexpr std::array<T, kChapters> FirstAndRest(T first, T rest) {
  return {first, rest, rest, rest, rest};
}

// Each chapter's rows come in this name order.
const ValueName kNames[] = {
    {"item101", 1, FirstAndRest(48, 72), {1.0f, 2.0f, 5.0f, 15.0f, 50.0f}, All(1.2f), FirstAndRest(0.4f, 0.5f), 1},
    {"item102", 1, FirstAndRest(48, 72), All(20.0f), All(1.05f), FirstAndRest(0.25f, 0.2f), 1},
    {"item103", 1, FirstAndRest(48, 72), All(1.0f), All(0.0f), FirstAndRest(0.35f, 0.3f), 1},
    {"item1", 1, All(20), All(5.0f), All(1.0f), All(1.5f), 1},
    {"item2", 0, All(20), All(0.0f), All(0.0f), All(1.0f), 1},
    {"item3", 0, All(20), All(0.0f), {500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f}, All(2.0f), 5},
    {"item4", 0, All(20), All(0.0f), All(0.005f), All(5.0f), 10},
    {"item5", 0, All(20), All(0.0f), All(0.05f), All(50.0f), 15},
    {"mainNeed", 0, All(0), {500.0f, 1000.0f, 2500.0f, 7500.0f, 25000.0f}, All(0.0f), All(0.0f), 0},
    {"auxiliaryNeed", 0, All(0), {1000.0f, 2000.0f, 3000.0f, 15000.0f, 50000.0f}, All(0.0f), All(0.0f), 0},
    {"upgradeReward", 0, All(0), {500.0f, 1000.0f, 2500.0f, 7500.0f, 25000.0f}, All(0.0f), All(0.0f), 0},
    {"creatInterval", 0, All(0), All(2.0f), All(0.0f), All(0.0f), 0},
    {"item3_minOutput", 0, All(0), All(30.0f), All(0.0f), All(0.0f), 0},
    {"item3_maxOutput", 0, All(0), All(7200.0f), All(0.0f), All(0.0f), 0},
    {"item3_singleOutput", 0, All(0), All(10.0f), All(0.0f), All(0.0f), 0},
    {"outputExpValue", 0, All(0), All(10.0f), All(0.0f), All(0.0f), 0},
};

}  // namespace

std::vector<ConfigValueBase> ConfigValueBase::BuildRows() {
  std::vector<ConfigValueBase> rows;
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    // Chapters count from 1 in the key and from 0 in the arrays.
    const std::size_t c = static_cast<std::size_t>(chapter - 1);
    for (const ValueName& v : kNames) {
      // For item101 in chapter 2 this yields the key item101:chapter:2 with maxLevel 72, baseValue
      // 2, _a 1.2 and needValue 0.5; modelType and valueType stay empty.
      rows.push_back({std::string(v.name) + ":chapter:" + std::to_string(chapter), "", "", v.intiLevel, v.maxLevel[c],
                      v.baseValue[c], v.a[c], v.needValue[c], v.unlockLevel});
    }
  }
  return rows;
}
