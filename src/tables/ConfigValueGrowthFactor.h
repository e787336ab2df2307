/*
 * Declares a wide table in which the row is picked by key and the chapter by field name: after the
 * key come five groups of four columns, one group per chapter. A caller that has the chapter as a
 * number must choose the field itself, as Tem only selects the row.
 */
#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Growth by level (rows "0".."72", then ""): the experience each chapter
// needs for a level and the price and arrival-rate growth factors.
struct ConfigValueGrowthFactor {
  std::string key;
  // Text, unlike the other three cells of its group, so it must be converted before any
  // arithmetic; its default is empty rather than 0.
  std::string chapterUpgradeNeedExp_1;
  float mainNeed_Chapter1 = 0;
  float item2_Chapter1 = 0;
  float auxiliaryNeed_Chapter1 = 0;
  std::string chapterUpgradeNeedExp_2;
  float mainNeed_Chapter2 = 0;
  float item2_Chapter2 = 0;
  float auxiliaryNeed_Chapter2 = 0;
  std::string chapterUpgradeNeedExp_3;
  float mainNeed_Chapter3 = 0;
  float item2_Chapter3 = 0;
  float auxiliaryNeed_Chapter3 = 0;
  std::string chapterUpgradeNeedExp_4;
  float mainNeed_Chapter4 = 0;
  float item2_Chapter4 = 0;
  float auxiliaryNeed_Chapter4 = 0;
  std::string chapterUpgradeNeedExp_5;
  float mainNeed_Chapter5 = 0;
  float item2_Chapter5 = 0;
  float auxiliaryNeed_Chapter5 = 0;

  ASHGROVE_COLUMNS(ConfigValueGrowthFactor,
      key, chapterUpgradeNeedExp_1, mainNeed_Chapter1, item2_Chapter1, auxiliaryNeed_Chapter1,
      chapterUpgradeNeedExp_2, mainNeed_Chapter2, item2_Chapter2, auxiliaryNeed_Chapter2,
      chapterUpgradeNeedExp_3, mainNeed_Chapter3, item2_Chapter3, auxiliaryNeed_Chapter3,
      chapterUpgradeNeedExp_4, mainNeed_Chapter4, item2_Chapter4, auxiliaryNeed_Chapter4,
      chapterUpgradeNeedExp_5, mainNeed_Chapter5, item2_Chapter5, auxiliaryNeed_Chapter5)
  ASHGROVE_TABLE(ConfigValueGrowthFactor)
};
