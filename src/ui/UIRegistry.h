#pragma once
// The game's UI component types that content names, and the window classes.
#include <memory>

#include "engine/Engine.h"
#include "ui/UIManager.h"

void RegisterUiComponents(engine::Engine& engine);

// Each family of windows registers its classes and components in its own file.
void RegisterGameScreenWindows(engine::Engine& engine);  // ui/GameScreenWindows.cpp
void RegisterClubWindows(engine::Engine& engine);        // ui/ClubWindows.cpp
void RegisterRewardWindows(engine::Engine& engine);      // progression/RewardWindows.cpp
void RegisterCardWindows(engine::Engine& engine);        // progression/CardWindows.cpp
void RegisterTaskWindows(engine::Engine& engine);        // progression/TaskWindows.cpp
void RegisterGuideWindows(engine::Engine& engine);       // progression/GuideWindows.cpp
void RegisterMiniGameWindows(engine::Engine& engine);    // minigame/MiniGameWindows.cpp

// Registers a window class under its name.
template <class W>
void RegisterWindow(const char* name) {
  UIManager::RegisterWindowClass(name, [] { return std::make_shared<W>(); });
}
