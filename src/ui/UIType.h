/*
 * Gives windows and their layers fixed numbers and declares the conversions between those values
 * and their names.
 */
#pragma once
#include <cstdint>
#include <string>

#include "runtime/EnumNames.h"

/* The values are written out, and 5 is unused, so a new type should take a free number and not
   shift the others. */
enum class UIType : std::int32_t {
  Default = 0, UIMain = 1, UIGame = 2, UISettings = 3, UITip = 4, UIGuide = 6, UIAdsTips = 7,
  UILevelUpPopWindow = 8, UIChapterManager = 9, UICommonPopWindow = 10, UIWorldMap = 11,
  UIOfflineEarningsPopWindow = 12, UITurntable = 13, UITask = 14, UIAchievement = 15, UINetworkNotReachable = 16,
  UILoading = 17, UIExitPopWindow = 18, UISwitchChapter = 19, UISettingAbTest = 20, UIMiniGames = 21,
  UIMiniGamesExitWindow = 22, UIMiniGamesGameOver = 23, UIMiniGamesSetPlayer = 24, UIMiniGamesDialogue = 25,
  UIDrawACard = 26, UIShowACard = 27, UICardData = 28, UIGetCardShow = 29, UIShowOfflineData = 30,
  UIOfflineEarningsPopWindowDrawCard = 31
};

/* Layers are 100 apart, which leaves numbers free between two neighbours. */
enum class UILayer : std::int32_t {
  Default = 0, Down = 100, Centre = 200, Top = 300, Guide = 400, NetworkNotReachable = 500, Loading = 600, System = 700
};

std::string EnumName(UIType type);
std::string EnumName(UILayer layer);
/* These specialisations must be declared before any code uses ParseEnum for the two types. */
template <> std::optional<UIType> ParseEnum(std::string_view text);
template <> std::optional<UILayer> ParseEnum(std::string_view text);
