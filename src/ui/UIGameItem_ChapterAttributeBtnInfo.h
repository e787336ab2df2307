#pragma once
// What one attribute row of the main screen shows: the attribute of the
// chapter that was current when the row was last bound.
#include <cstdint>
#include <memory>
#include <string>

class ChapterControl;
namespace Chapter {
class AttributeBase;
}

class UIGameItem_ChapterAttributeBtnInfo {
 public:
  UIGameItem_ChapterAttributeBtnInfo(std::int32_t uid, ChapterControl* control);

  std::int32_t uid = 0;
  bool canUpgrade = false;
  ChapterControl* control = nullptr;
  Chapter::AttributeBase* attribute = nullptr;
  std::string icon;
};
