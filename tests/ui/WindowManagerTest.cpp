/*
 * Tests the window manager as a whole: the two canvases and their layers, creating windows by
 * type, the list of open windows, and switching between the main game and the mini-game. OnOpen
 * creates a window on first use, puts its type at the end of the list and shows it; OnClose takes
 * it off the list at once and lets it finish its closing animation. Many checks therefore compare
 * the list, which follows the order of opening, with the windows shown, which follow the drawing
 * order. After SettleStart the list holds just the task window and the main screen.
 */
#include <algorithm>
#include <memory>

#include "WindowFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIAdsTipsInfo.h"
#include "ui/UICommonPopWindow.h"
#include "ui/UIStandIn.h"
#include "ui/UIType.h"

using engine::LogLevel;

namespace {

using Windows = uitest::WindowTest;

// Kept by hand, so a new window type has to be added here to be covered. The last entry matters:
// the opening test expects it on top at the end.
constexpr UIType kAllTypes[] = {
    UIType::UIMain, UIType::UIGame, UIType::UISettings, UIType::UITip, UIType::UIGuide, UIType::UIAdsTips,
    UIType::UILevelUpPopWindow, UIType::UIChapterManager, UIType::UICommonPopWindow, UIType::UIWorldMap,
    UIType::UIOfflineEarningsPopWindow, UIType::UITurntable, UIType::UITask, UIType::UIAchievement,
    UIType::UINetworkNotReachable, UIType::UILoading, UIType::UIExitPopWindow, UIType::UISwitchChapter,
    UIType::UISettingAbTest, UIType::UIMiniGames, UIType::UIMiniGamesExitWindow, UIType::UIMiniGamesGameOver,
    UIType::UIMiniGamesSetPlayer, UIType::UIMiniGamesDialogue, UIType::UIDrawACard, UIType::UIShowACard,
    UIType::UICardData, UIType::UIGetCardShow, UIType::UIShowOfflineData, UIType::UIOfflineEarningsPopWindowDrawCard};

TEST_F(Windows, BothCanvasesHaveTheSevenLayersAtTheirSortOrders) {
  const char* layers[] = {"Top", "Centre", "Down", "Guide", "NetworkNotReachable", "Loading", "System"};
  ASSERT_NE(eng().FindRoot("UICanvas_MiniGames"), nullptr);
  EXPECT_FALSE(eng().FindRoot("UICanvas_MiniGames")->activeSelf());
  ui()->SwitchScene(GameType::MiniGames);  // a layer applies its sort order once it is first shown
  ui()->SwitchScene(GameType::MainGames);
  for (const char* name : {"UICanvas", "UICanvas_MiniGames"}) {
    engine::Node* canvas = eng().FindRoot(name);
    ASSERT_NE(canvas, nullptr) << name;
    EXPECT_TRUE(canvas->persistent());
    for (const char* l : layers) {
      engine::Node* layer = canvas->Find(l);
      ASSERT_NE(layer, nullptr) << name << "/" << l;
      auto* c = layer->GetComponent<engine::Canvas>();
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->overrideSorting);
      // The expected value is looked up from the layer's own name. This proves that each layer is
      // given the order belonging to it, not what the numbers are.
      EXPECT_EQ(c->sortingOrder, UIManager::GetUISortingOrder(*ParseEnum<UILayer>(l))) << l;
      // Each layer needs its own hit tester for taps on its windows to be found.
      EXPECT_NE(layer->GetComponent<engine::HitTester>(), nullptr);
    }
  }
  EXPECT_TRUE(eng().FindRoot("UICanvas")->activeSelf());
  EXPECT_FALSE(eng().FindRoot("UICanvas_MiniGames")->activeSelf());
  EXPECT_EQ(eng().FindRoot("UICanvas")->position(), (engine::Vector3{40, 0, 0}));
  EXPECT_EQ(eng().FindRoot("UICanvas_MiniGames")->position(), (engine::Vector3{0, 0, -10}));
}

// Every window of the game can be opened: built classes bind their views without a miss, the rest
// open the stand-in, and each is listed under "<Layer>/_<Window>".
TEST_F(Windows, EveryWindowTypeOpensWithItsViewBound) {
  // The error checks at the end search the whole log, so lines from the start of the game are
  // dropped first.
  engine::Log::ClearCapture();
  for (UIType t : kAllTypes) {
    const UILayer layer = t == UIType::UIExitPopWindow ? UILayer::System : UILayer::Centre;
    runtime::Box param;
    // These two windows take a parameter record, so each gets an empty one. The generic dialog
    // refuses to show without it and would then fail the listing check.
    if (t == UIType::UICommonPopWindow) param = runtime::Box::Of(std::make_shared<UICommonPopWindowInfo>());
    if (t == UIType::UIAdsTips) param = runtime::Box::Of(std::make_shared<UIAdsTipsInfo>());
    ui()->OnOpen(t, layer, param);
    UIBase* w = ui()->GetUIBase(t);
    ASSERT_NE(w, nullptr) << EnumName(t);
    EXPECT_TRUE(w->IsInitialised()) << EnumName(t);
    EXPECT_EQ(w->IsStandIn(), !UIManager::HasWindowClass(EnumName(t))) << EnumName(t);
    EXPECT_EQ(w->Obj()->name(), "_" + EnumName(t));
    EXPECT_TRUE(Listed(t)) << EnumName(t);
    EXPECT_EQ(engine::Ui::CanvasPath(w->Obj()), w->Obj()->parent()->name() + "/_" + EnumName(t));
  }
  EXPECT_FALSE(Logged(LogLevel::Error, "view:"));
  EXPECT_FALSE(Logged(LogLevel::Error, "could not be created"));
  EXPECT_EQ(ui()->CurUIType(), UIType::UIOfflineEarningsPopWindowDrawCard);
}

TEST_F(Windows, EveryUiTemplateInstantiates) {
  for (const char* name : {"UICanvas", "UICanvas_MiniGames", "_UITip", "_UIExitPopWindow", "_UICommonPopWindow",
                           "_UILoading", "_UIStandIn", "IconCamera", "IconCameraCard"}) {
    auto tpl = LoadAssetManager::inst().LoadPrefab(name, LoadAssetManager::TemplateListType::UI);
    ASSERT_NE(tpl, nullptr) << name;
    EXPECT_NE(eng().Instantiate(*tpl), nullptr) << name;
  }
}

TEST_F(Windows, TheListKeepsEachTypeOnceAndItsLastOpeningOnTop) {
  SettleStart();
  EXPECT_EQ(Queue(), (std::vector<UIType>{UIType::UITask, UIType::UIGame}));
  // The task window lies below the main screen in the list, so it does not count as opened after
  // it.
  EXPECT_TRUE(ui()->GetUIType_AfterUIGame().empty());
  ui()->OnOpen(UIType::UISettings, UILayer::Centre);
  ui()->OnOpen(UIType::UIWorldMap, UILayer::Centre);
  EXPECT_EQ(ui()->GetUIType_AfterUIGame(), (std::vector<UIType>{UIType::UISettings, UIType::UIWorldMap}));
  ui()->OnOpen(UIType::UISettings, UILayer::Top);  // a later layer changes nothing
  // Reopening moves the entry instead of adding a second: task, game, settings, map becomes task,
  // game, map, settings.
  EXPECT_EQ(Queue(), (std::vector<UIType>{UIType::UITask, UIType::UIGame, UIType::UIWorldMap, UIType::UISettings}));
  // The window is created once, on the layer of its first opening. The Top passed later is
  // ignored.
  EXPECT_EQ(ui()->GetUIBase(UIType::UISettings)->Obj()->parent()->name(), "Centre");
  EXPECT_EQ(ui()->CurUIType(), UIType::UISettings);

  ui()->OnClose(UIType::UISettings);
  EXPECT_EQ(ui()->CurUIType(), UIType::UIWorldMap);
  ui()->CloseAll();
  EXPECT_TRUE(Queue().empty());
  // An empty list reports Default as the current type.
  EXPECT_EQ(ui()->CurUIType(), UIType::Default);
  EXPECT_TRUE(ui()->GetUIType_AfterUIGame().empty());
  // Windows created but not open were each logged as not listed.
  EXPECT_TRUE(Logged(LogLevel::Info, "GetUITypeQueue 移除 <UIAdsTips> 失败！"));
  // Windows with a body shrink for 12 frames after CloseAll, so they are still shown until then.
  RunFrames(12);
  EXPECT_TRUE(ui()->ShownWindowsTopFirst().empty());
}

TEST_F(Windows, TheFrontEndSeesOpenWindowsTopFirstAndThoseStillClosing) {
  SettleStart();
  ui()->OnOpen(UIType::UIExitPopWindow, UILayer::System);
  ui()->OnOpen(UIType::UISettings, UILayer::Centre);
  auto open = ui()->OpenWindowsTopFirst();
  // The task window, the main screen and the two opened above.
  ASSERT_EQ(open.size(), 4u);
  EXPECT_EQ(open[0]->uiType, UIType::UISettings);
  EXPECT_EQ(open[1]->uiType, UIType::UIExitPopWindow);
  auto shown = ui()->ShownWindowsTopFirst();
  EXPECT_EQ(shown[0]->uiType, UIType::UIExitPopWindow);  // System draws above Centre
  ui()->OnClose(UIType::UIExitPopWindow);
  EXPECT_TRUE(ui()->AnyClosing());
  // The closing dialog has left the open windows but still heads the shown ones until its 12
  // frames are over. Code that draws or takes input has to use the list that fits.
  EXPECT_EQ(ui()->OpenWindowsTopFirst().size(), 3u);
  EXPECT_EQ(ui()->ShownWindowsTopFirst()[0]->uiType, UIType::UIExitPopWindow);
  RunFrames(12);
  EXPECT_FALSE(ui()->AnyClosing());
  EXPECT_EQ(ui()->ShownWindowsTopFirst()[0]->uiType, UIType::UISettings);
}

// A window class with no template: the creation fails and nothing is listed for it.
class NoTemplateWindow : public UIBase {};

TEST_F(Windows, AWindowWhoseCreationFailsIsNotListed) {
  SettleStart();
  UIManager::RegisterWindowClass("UISwitchChapter", [] { return std::make_shared<NoTemplateWindow>(); });
  ui()->OnOpen(UIType::UISwitchChapter, UILayer::Centre);
  // Withdrawn right after the opening: registration goes through a static function, so the class
  // would otherwise stay in place for later tests.
  UIManager::RegisterWindowClass("UISwitchChapter", nullptr);
  EXPECT_EQ(ui()->GetUIBase(UIType::UISwitchChapter), nullptr);
  EXPECT_FALSE(Listed(UIType::UISwitchChapter));
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGame);
  EXPECT_TRUE(Logged(LogLevel::Error, "未找到名为（_UISwitchChapter）的预制体！"));
}

TEST_F(Windows, AWindowThatDoesNotShowOnOpeningIsUnlistedAgain) {
  SettleStart();
  ui()->OnOpen(UIType::UICommonPopWindow, UILayer::Top);  // without its parameter record
  EXPECT_TRUE(Logged(LogLevel::Error, "UICommonPopWindow opened without its UICommonPopWindowInfo"));
  // The window object is created and kept; it is only the showing that failed. The manager has to
  // take the type back off the list, or an invisible window would count as the current one.
  ASSERT_NE(ui()->GetUIBase(UIType::UICommonPopWindow), nullptr);
  EXPECT_FALSE(ui()->GetUIBase(UIType::UICommonPopWindow)->IsShown());
  EXPECT_FALSE(Listed(UIType::UICommonPopWindow));
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGame);
}

TEST_F(Windows, AWindowNotBuiltYetOpensTheStandInWhichCloses) {
  SettleStart();
  ui()->OnOpen(UIType::UILevelUpPopWindow, UILayer::Centre, runtime::Box(3));
  auto* w = dynamic_cast<UIStandIn*>(ui()->GetUIBase(UIType::UILevelUpPopWindow));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "<UILevelUpPopWindow> has no window class yet"));
  EXPECT_EQ(w->view->_Text_Title->DrawnText(), "UILevelUpPopWindow");
  EXPECT_EQ(ui()->CurUIType(), UIType::UILevelUpPopWindow);
  RunFrames(12);
  auto tap = toolkit().TapNode(At("Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_Close"));
  EXPECT_TRUE(tap.reached()) << tap.Describe();
  EXPECT_FALSE(Listed(UIType::UILevelUpPopWindow));
  RunFrames(12);
  EXPECT_FALSE(w->IsShown());
}

TEST_F(Windows, NothingHappensWhereAWindowOrTheModeIsAbsent) {
  SettleStart();
  ui()->OnClose(UIType::UIWorldMap);  // never created
  EXPECT_EQ(ui()->GetUIBase(UIType::UIWorldMap), nullptr);
  // Default has no canvas and no windows, so the calls that follow find nothing to work on. The
  // list must come out exactly as it was, even after CloseAll.
  GameManager::inst()->SwitchCurrentGameType(GameType::Default);
  ui()->OnOpen(UIType::UISettings, UILayer::Centre);
  ui()->CloseAll();
  EXPECT_EQ(ui()->GetUIBase(UIType::UIGame), nullptr);
  EXPECT_EQ(ui()->GetTransform(), nullptr);
  EXPECT_TRUE(ui()->OpenWindowsTopFirst().empty());
  EXPECT_EQ(Queue(), (std::vector<UIType>{UIType::UITask, UIType::UIGame}));
}

TEST_F(Windows, TheTopWindowTellsTheMainScreenWhetherToLiftItsCounters) {
  SettleStart();
  std::vector<std::string> seen;
  auto h = runtime::Handler::Lambda([&seen](const runtime::Box& b) { seen.push_back(b.ToString()); });
  EventManager::inst().AddListener("Set_UI_Game_Top_Obj_Hierarchy", h);
  ui()->OnOpen(UIType::UIWorldMap, UILayer::Centre);
  ui()->OnClose(UIType::UIWorldMap);
  RunFrames(12);
  // The handler writes to a local vector, so it has to be removed before the test ends; later
  // events would reach a dead object.
  EventManager::inst().RemoveListener("Set_UI_Game_Top_Obj_Hierarchy", h);
  // Opening the map sends true and closing it sends false, once each. Running out the closing
  // animation must not add a third event.
  EXPECT_EQ(seen, (std::vector<std::string>{runtime::Box(true).ToString(), runtime::Box(false).ToString()}));
}

TEST_F(Windows, EnteringTheMiniGameHidesTheMainCanvasAndClosesTheMainScreenOnce) {
  SettleStart();
  ui()->SwitchScene(GameType::MiniGames);
  // The repeated switch is the point of the test. Closing the main screen again would log that it
  // was not in the list, and that message is counted as zero below.
  ui()->SwitchScene(GameType::MiniGames);
  EXPECT_FALSE(eng().FindRoot("UICanvas")->activeSelf());
  EXPECT_TRUE(eng().FindRoot("UICanvas_MiniGames")->activeSelf());
  EXPECT_EQ(ui()->CurUIType(), UIType::UIMiniGames);
  EXPECT_FALSE(Listed(UIType::UIGame));
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "GetUITypeQueue 移除 <UIGame> 失败！"), 0u);
  // Back in the mini-game mode opens the exit dialog of that mode's canvas.
  GameManager::inst()->SwitchCurrentGameType(GameType::MiniGames);
  eng().QueueKeyRelease(engine::Key::Escape);
  RunFrames(1);
  UIBase* exit = ui()->GetUIBase(UIType::UIExitPopWindow);
  ASSERT_NE(exit, nullptr);
  // Both modes can have an exit dialog, so the root node is checked to see which canvas this one
  // belongs to.
  EXPECT_EQ(exit->Obj()->root()->name(), "UICanvas_MiniGames");
  // Done while the mini-game mode is still current, since CloseAll works on the windows of the
  // current mode.
  ui()->CloseAll();
  GameManager::inst()->SwitchCurrentGameType(GameType::MainGames);
  ui()->SwitchScene(GameType::MainGames);
  EXPECT_TRUE(eng().FindRoot("UICanvas")->activeSelf());
  EXPECT_FALSE(eng().FindRoot("UICanvas_MiniGames")->activeSelf());
}

}  // namespace
