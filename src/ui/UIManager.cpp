#include "ui/UIManager.h"

#include "foundation/CallRecord.h"

const char* EnumName(UIType type) {
  switch (type) {
    case UIType::Default: return "Default";
    case UIType::UIMain: return "UIMain";
    case UIType::UIGame: return "UIGame";
    case UIType::UISettings: return "UISettings";
    case UIType::UITip: return "UITip";
    case UIType::UIGuide: return "UIGuide";
    case UIType::UIAdsTips: return "UIAdsTips";
    case UIType::UILevelUpPopWindow: return "UILevelUpPopWindow";
    case UIType::UIChapterManager: return "UIChapterManager";
    case UIType::UICommonPopWindow: return "UICommonPopWindow";
    case UIType::UIWorldMap: return "UIWorldMap";
    case UIType::UIOfflineEarningsPopWindow: return "UIOfflineEarningsPopWindow";
    case UIType::UITurntable: return "UITurntable";
    case UIType::UITask: return "UITask";
    case UIType::UIAchievement: return "UIAchievement";
    case UIType::UINetworkNotReachable: return "UINetworkNotReachable";
    case UIType::UILoading: return "UILoading";
    case UIType::UIExitPopWindow: return "UIExitPopWindow";
    case UIType::UISwitchChapter: return "UISwitchChapter";
    case UIType::UISettingAbTest: return "UISettingAbTest";
    case UIType::UIMiniGames: return "UIMiniGames";
    case UIType::UIMiniGamesExitWindow: return "UIMiniGamesExitWindow";
    case UIType::UIMiniGamesGameOver: return "UIMiniGamesGameOver";
    case UIType::UIMiniGamesSetPlayer: return "UIMiniGamesSetPlayer";
    case UIType::UIMiniGamesDialogue: return "UIMiniGamesDialogue";
    case UIType::UIDrawACard: return "UIDrawACard";
    case UIType::UIShowACard: return "UIShowACard";
    case UIType::UICardData: return "UICardData";
    case UIType::UIGetCardShow: return "UIGetCardShow";
    case UIType::UIShowOfflineData: return "UIShowOfflineData";
    case UIType::UIOfflineEarningsPopWindowDrawCard: return "UIOfflineEarningsPopWindowDrawCard";
  }
  return "";
}

const char* EnumName(UILayer layer) {
  switch (layer) {
    case UILayer::Default: return "Default";
    case UILayer::Down: return "Down";
    case UILayer::Centre: return "Centre";
    case UILayer::Top: return "Top";
    case UILayer::Guide: return "Guide";
    case UILayer::NetworkNotReachable: return "NetworkNotReachable";
    case UILayer::Loading: return "Loading";
    case UILayer::System: return "System";
  }
  return "";
}

void UIManager::Init() { CallRecord::Add("UIManager.Init"); }

void UIManager::Play(const runtime::Box&) { CallRecord::Add("UIManager.Play"); }

void UIManager::OnOpen(UIType type, UILayer layer, const runtime::Box& parameter) {
  lastOpenParameter = parameter;
  CallRecord::Add(std::string("UIManager.OnOpen(") + EnumName(type) + "," + EnumName(layer) + ")");
}
