/*
 * Registers one component factory with the engine and two window types with the UI registry.
 */
#include "ui/UIRegistry.h"

#include "ui/UIAdsTips.h"
#include "ui/UIGame.h"
#include "ui/UIGameTopObjComponent.h"

void RegisterGameScreenWindows(engine::Engine& engine) {
  engine.RegisterComponent("UIGameTopObjComponent", [] { return std::make_shared<UIGameTopObjComponent>(); });
  RegisterWindow<UIGame>("UIGame");
  RegisterWindow<UIAdsTips>("UIAdsTips");
}
