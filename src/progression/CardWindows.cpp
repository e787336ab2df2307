/*
 * Binds each card window class to the string name under which the UI registry knows it.
 */
#include "progression/UICardData.h"
#include "progression/UIDrawACard.h"
#include "progression/UIGetCardShow.h"
#include "progression/UIShowACard.h"
#include "ui/UIRegistry.h"

void RegisterCardWindows(engine::Engine&) {
  RegisterWindow<UIDrawACard>("UIDrawACard");
  RegisterWindow<UIShowACard>("UIShowACard");
  RegisterWindow<UICardData>("UICardData");
  RegisterWindow<UIGetCardShow>("UIGetCardShow");
}
