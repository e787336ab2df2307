#include "ui/UIManager.h"

#include "foundation/CallRecord.h"

namespace {
constexpr runtime::EnumNameTable<UIType, 31> kUITypeNames{{
    {UIType::Default, "Default"}, {UIType::UIMain, "UIMain"}, {UIType::UIGame, "UIGame"},
    {UIType::UISettings, "UISettings"}, {UIType::UITip, "UITip"}, {UIType::UIGuide, "UIGuide"},
    {UIType::UIAdsTips, "UIAdsTips"}, {UIType::UILevelUpPopWindow, "UILevelUpPopWindow"},
    {UIType::UIChapterManager, "UIChapterManager"}, {UIType::UICommonPopWindow, "UICommonPopWindow"},
    {UIType::UIWorldMap, "UIWorldMap"}, {UIType::UIOfflineEarningsPopWindow, "UIOfflineEarningsPopWindow"},
    {UIType::UITurntable, "UITurntable"}, {UIType::UITask, "UITask"}, {UIType::UIAchievement, "UIAchievement"},
    {UIType::UINetworkNotReachable, "UINetworkNotReachable"}, {UIType::UILoading, "UILoading"},
    {UIType::UIExitPopWindow, "UIExitPopWindow"}, {UIType::UISwitchChapter, "UISwitchChapter"},
    {UIType::UISettingAbTest, "UISettingAbTest"}, {UIType::UIMiniGames, "UIMiniGames"},
    {UIType::UIMiniGamesExitWindow, "UIMiniGamesExitWindow"}, {UIType::UIMiniGamesGameOver, "UIMiniGamesGameOver"},
    {UIType::UIMiniGamesSetPlayer, "UIMiniGamesSetPlayer"}, {UIType::UIMiniGamesDialogue, "UIMiniGamesDialogue"},
    {UIType::UIDrawACard, "UIDrawACard"}, {UIType::UIShowACard, "UIShowACard"}, {UIType::UICardData, "UICardData"},
    {UIType::UIGetCardShow, "UIGetCardShow"}, {UIType::UIShowOfflineData, "UIShowOfflineData"},
    {UIType::UIOfflineEarningsPopWindowDrawCard, "UIOfflineEarningsPopWindowDrawCard"}}};
}  // namespace

std::string EnumName(UIType value) { return runtime::NameIn(kUITypeNames, value); }
template <> std::optional<UIType> ParseEnum(std::string_view text) { return runtime::ParseIn(kUITypeNames, text); }

namespace {
constexpr runtime::EnumNameTable<UILayer, 8> kUILayerNames{{
    {UILayer::Default, "Default"}, {UILayer::Down, "Down"}, {UILayer::Centre, "Centre"}, {UILayer::Top, "Top"},
    {UILayer::Guide, "Guide"}, {UILayer::NetworkNotReachable, "NetworkNotReachable"}, {UILayer::Loading, "Loading"},
    {UILayer::System, "System"}}};
}  // namespace

std::string EnumName(UILayer value) { return runtime::NameIn(kUILayerNames, value); }
template <> std::optional<UILayer> ParseEnum(std::string_view text) { return runtime::ParseIn(kUILayerNames, text); }

void UIManager::Init() { CallRecord::Add("UIManager.Init"); }

void UIManager::Play(const runtime::Box&) { CallRecord::Add("UIManager.Play"); }

void UIManager::OnOpen(UIType type, UILayer layer, const runtime::Box& parameter) {
  lastOpenParameter = parameter;
  if (layer == UILayer::Down || layer == UILayer::Centre) CurUIType = type;
  CallRecord::Add(std::string("UIManager.OnOpen(") + EnumName(type) + "," + EnumName(layer) + ")");
}
