#include "ui/UIRegistry.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/AutoMove_CardUIBg.h"
#include "ui/AutoRotate.h"
#include "ui/Button_Zu.h"
#include "ui/UICommonPopWindow.h"
#include "ui/UIExitPopWindow.h"
#include "ui/UILayoutComponent.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"
#include "ui/UIStandIn.h"
#include "ui/UITip.h"


void RegisterUiComponents(engine::Engine& engine) {
  engine.RegisterComponent("Button_Zu", [] { return std::make_shared<Button_Zu>(); });
  // The toolkit's text and scroll view under the game's own names.
  engine.RegisterComponent("Text_Zu", [] { return std::make_shared<engine::Text>(); });
  engine.RegisterComponent("ScrollRect_Zu", [] { return std::make_shared<engine::ScrollView>(); });
  engine.RegisterComponent("AutoMove_CardUIBg", [] { return std::make_shared<AutoMove_CardUIBg>(); });
  engine.RegisterComponent("AutoRotate", [] { return std::make_shared<AutoRotate>(); });
  engine.RegisterComponent("UILayoutComponent", [] { return std::make_shared<UILayoutComponent>(); });

  // Create falls back to this exact name, so without it a type that has no class could not open at
  // all.
  RegisterWindow<UIStandIn>("UIStandIn");
  RegisterWindow<UITip>("UITip");
  RegisterWindow<UIExitPopWindow>("UIExitPopWindow");
  RegisterWindow<UICommonPopWindow>("UICommonPopWindow");
  RegisterWindow<UILoading>("UILoading");

  // The remaining windows are registered by group; a new window belongs with its group.
  RegisterGameScreenWindows(engine);
  RegisterClubWindows(engine);
  RegisterRewardWindows(engine);
  RegisterCardWindows(engine);
  RegisterTaskWindows(engine);
  RegisterGuideWindows(engine);
  RegisterMiniGameWindows(engine);
}
