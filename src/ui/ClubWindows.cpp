/*
 * Hands three window types to the UI registry, each under its class name.
 */
#include "ui/UIRegistry.h"
#include "ui/UIChapterManager.h"
#include "ui/UISettings.h"
#include "ui/UIWorldMap.h"

void RegisterClubWindows(engine::Engine&) {
  RegisterWindow<UIChapterManager>("UIChapterManager");
  RegisterWindow<UIWorldMap>("UIWorldMap");
  RegisterWindow<UISettings>("UISettings");
}
