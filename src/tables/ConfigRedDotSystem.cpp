/*
 * Supplies the three badge rows, filled by position. The last value is a slash-separated object
 * path, so renaming an object along it means changing the row too.
 */
#include "tables/ConfigRedDotSystem.h"

std::vector<ConfigRedDotSystem> ConfigRedDotSystem::BuildRows() {
  return {
      {"system:1", "system:1", "ChapterUnlock", "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene/_Img_Red_WitchScene"},
      {"system:2", "system:2", "Achievement", "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Achievement/_Img_Red_Achievement"},
      {"system:3", "system:3", "ChapterItemLevelUp", "Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop/_Img_Red_OtherLevelUpPop"},
  };
}
