/*
 * Declares one tutorial step as a flat row, with its place in a sequence, its display flags and
 * the texts that describe it.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Tutorial steps: four sequences, each numbered from 1 without gaps.
struct ConfigGuide {
  std::string key;
  std::int32_t index = 0;
  std::int32_t startIndex = 0;
  std::string guideType;
  // Target, trigger and method each come as a pair of texts, a type and a value.
  std::string targetUIType;
  std::string targetValue;
  bool isHideButton = false;
  bool isCloseAllWindow = false;
  bool isShowMask = false;
  std::string triggerType;
  std::string triggerValue;
  std::string methodType;
  std::string methodValue;
  std::string cofigLanguageKey;

  ASHGROVE_COLUMNS(ConfigGuide,
      key, index, startIndex, guideType, targetUIType, targetValue, isHideButton, isCloseAllWindow,
      isShowMask, triggerType, triggerValue, methodType, methodValue, cofigLanguageKey)
  ASHGROVE_TABLE(ConfigGuide)
};
