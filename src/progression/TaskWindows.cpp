/*
 * Registers two windows under their names and a factory by which the engine creates the row
 * component from its name.
 */
#include "progression/UIAchievement.h"
#include "progression/UIAchievementItem.h"
#include "progression/UITask.h"
#include "ui/UIRegistry.h"

void RegisterTaskWindows(engine::Engine& engine) {
  RegisterWindow<UITask>("UITask");
  RegisterWindow<UIAchievement>("UIAchievement");
  engine.RegisterComponent("UIAchievementItem", [] { return std::make_shared<UIAchievementItem>(); });
}
