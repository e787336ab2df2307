/*
 * Brings the application up and passes foreground changes on to its services. SuperOnAwake
 * prepares the preferences, the manager and logging, runs the base class's start, starts the
 * platform services through Initialize and loads the game scene last. OnApplicationFocus later
 * tells the manager and the helper, and renews the reminder notifications.
 */
#include "foundation/ApplicationScene.h"

#include <string>

#include "device/PlayerSignIn.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/GameManager.h"
#include "foundation/Settings.h"
#include "platform/ActiveReporterCompent.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/IapManager.h"
#include "platform/PelkoAdTracker.h"
#include "platform/QPUtils.h"
#include "tables/MessageTemplate.h"

void ApplicationScene::SuperOnAwake() {
  auto& prefs = engine().Prefs();
  // A missing mark reads as "True" and counts as a first start, which clears all preferences. The
  // mark is written after DeleteAll, which would otherwise erase it and make the next start clear
  // everything again.
  if (prefs.GetString("FirstIn_Destroy", "True") == "True") {
    prefs.DeleteAll();
    prefs.SetString("FirstIn_Destroy", "False");
  }
  GameManager::inst();  // the persistent "GameManager" is made before the platform starts
  if (engine::Log::Enabled() != GameManager::GetIsDebug()) engine::Log::SetEnabled(GameManager::GetIsDebug());
  QPApplication::SuperOnAwake();
  engine().SetFocusFirst(this);
  // Registered before LoadScene below, so that the change to the game scene can reach the manager
  // as well.
  engine().OnActiveSceneChanged([](const engine::Scene& previous, const engine::Scene& next) {
    GameManager::inst()->ActiveSceneChanged(previous, next);
  });
  Initialize();
  engine().LoadScene(GameManager::gameSceneName);
}

void ApplicationScene::Initialize() {
  QPUtils::Start();
  // The outcome is only logged; none of the steps below looks at it.
  device::PlayerSignIn::Of(engine()).Authenticate([](bool success) {
    engine::Log::Info(std::string("*** Authenticate: success = ") + (success ? "True" : "False"));
  });
  const Settings& settings = Settings::inst();
  GlimmerfoldHelper::inst()->Init(settings.appId, settings.appKey);
  IapManager::Init();
  QPUtils::SetVarnikNativeAndroidVersion(2);
  PelkoAdTracker::Init();
  GameManager::inst()->Init();
  ActiveReporterCompent::inst();
}

void ApplicationScene::OnApplicationFocus(bool hasFocus) {
  GameManager* gm = GameManager::inst();
  gm->Zu_OnApplicationFocus(hasFocus);
  GlimmerfoldHelper::inst()->GF_OnApplicationPause(!hasFocus);
  // Reminders are cleared on both focus changes and added only on leaving, so repeated leaving
  // does not pile them up and a returning player has none pending.
  QPUtils::ClearAllLocalNotifications();
  if (!hasFocus) {
    const MessageTemplate* next = MessageTemplate::Tem("notify:nextday");
    const MessageTemplate* third = MessageTemplate::Tem("notify:thirdday");
    const MessageTemplate* fourth = MessageTemplate::Tem("notify:fourthday");
    // One missing text means that none of the three is scheduled, and the earlier ones have
    // already been cleared by then.
    if (next && third && fourth) {
      QPUtils::AddCommonLocalNotifications(next->Text, third->Text, fourth->Text);
    } else {
      engine::Log::Error("MessageTemplate: a reminder text is missing; no reminders scheduled");
    }
  }
  const std::string now = gm->GetCurDateTime().ToString();
  engine::Log::Info(hasFocus ? "ApplicationScene--------进入前台 " + now : "ApplicationScene--------进入后台 " + now);
}

