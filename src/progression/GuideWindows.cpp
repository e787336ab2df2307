/*
 * Makes the tutorial's components and this group of windows creatable by name. The two components
 * are registered with the given engine through factories that return a new object per call, while
 * the windows go through the window registry. A new window of this group needs its own line here.
 */
#include "progression/GuideComponent.h"
#include "progression/GuideMask.h"
#include "progression/UIGuide.h"
#include "progression/UILevelUpPopWindow.h"
#include "progression/UIOfflineEarningsPopWindow.h"
#include "progression/UIOfflineEarningsPopWindowDrawCard.h"
#include "progression/UISettingAbTest.h"
#include "progression/UIShowOfflineData.h"
#include "ui/UIRegistry.h"

void RegisterGuideWindows(engine::Engine& engine) {
  engine.RegisterComponent("GuideMask", [] { return std::make_shared<GuideMask>(); });
  engine.RegisterComponent("GuideComponent", [] { return std::make_shared<GuideComponent>(); });
  RegisterWindow<UIGuide>("UIGuide");
  RegisterWindow<UILevelUpPopWindow>("UILevelUpPopWindow");
  RegisterWindow<UIOfflineEarningsPopWindow>("UIOfflineEarningsPopWindow");
  RegisterWindow<UIOfflineEarningsPopWindowDrawCard>("UIOfflineEarningsPopWindowDrawCard");
  RegisterWindow<UIShowOfflineData>("UIShowOfflineData");
  RegisterWindow<UISettingAbTest>("UISettingAbTest");
}
