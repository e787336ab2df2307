#pragma once
// What the tutorial overlay shows and does on a tap anywhere.
#include <string>

#include "runtime/Handler.h"

struct UIGuideInfo {
  runtime::Handler callBack;
  std::string description;
  bool showMask = false;
};
