/*
 * Creates, opens, lists and sorts the windows of two game modes. Init builds both canvases and
 * must come first, since Create needs a layer node as parent. OnOpen then finds or creates the
 * window, moves its type to the end of uiTypeQueue and opens it. Most lookups ask GameManager for
 * the current mode on each call, while uiTypeQueue is one list shared by both modes, so a listed
 * type may have no window in the current one. Balance events from the event bus are passed on to
 * the main screen between Subscribe and Unsubscribe.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "progression/GuideManager.h"
#include "progression/RedDotSystemManager.h"
#include "progression/TaskManager.h"
#include "ui/UIBase.h"
#include "ui/UILayoutComponent.h"

namespace {
// These names are also keys: Create looks up the window class by the plain name and the template
// by "_" plus the name, so UITask needs class "UITask" and template "_UITask". A new type needs a
// row here and a higher count.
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
// BuildCanvas searches the canvas templates for child nodes with these names, so a name changed
// here must change in the templates too.
constexpr runtime::EnumNameTable<UILayer, 8> kUILayerNames{{
    {UILayer::Default, "Default"}, {UILayer::Down, "Down"}, {UILayer::Centre, "Centre"}, {UILayer::Top, "Top"},
    {UILayer::Guide, "Guide"}, {UILayer::NetworkNotReachable, "NetworkNotReachable"}, {UILayer::Loading, "Loading"},
    {UILayer::System, "System"}}};
}  // namespace

std::string EnumName(UILayer value) { return runtime::NameIn(kUILayerNames, value); }
template <> std::optional<UILayer> ParseEnum(std::string_view text) { return runtime::ParseIn(kUILayerNames, text); }

namespace {
// A static inside the function is built on first use, so classes can be registered before any
// manager exists.
std::map<std::string, UIManager::WindowFactory>& Classes() {
  static std::map<std::string, UIManager::WindowFactory> classes;
  return classes;
}

// Default is left out and gets no node. The order here only decides the order of the search and
// its error lines; sorting comes from the enum values through GetUISortingOrder.
constexpr UILayer kLayerOrder[] = {UILayer::Top,   UILayer::Centre,  UILayer::Down,  UILayer::Guide,
                                   UILayer::NetworkNotReachable, UILayer::Loading, UILayer::System};

GameType CurrentMode() { return GameManager::inst()->GetCurrentGameType(); }
}  // namespace

void UIManager::RegisterWindowClass(const std::string& className, WindowFactory factory) {
  if (factory) {
    Classes()[className] = std::move(factory);
  } else {
    Classes().erase(className);
  }
}

bool UIManager::HasWindowClass(const std::string& className) { return Classes().count(className) != 0; }

void UIManager::Init() {
  UIDict.clear();
  // The bare index creates an empty map. CurrentMap returns null for a mode without one, and
  // Create would then make nothing.
  UIDict[GameType::MainGames];
  UIDict[GameType::MiniGames];
  UILayerDic.clear();
  canvesDict.clear();
  BuildCanvas(GameType::MainGames, LoadAssetManager::UICanvas, {40, 0, 0}, true);
  BuildCanvas(GameType::MiniGames, LoadAssetManager::UICanvas_MiniGames, {0, 0, -10}, false);
  // A layer node that already has the component keeps its setting. On the inactive mini-game
  // canvas SetLayout only stores the layer, and the sort order is applied when the node is first
  // enabled.
  for (auto& [mode, layers] : UILayerDic)
    for (auto& [layer, node] : layers)
      if (engine::Node* n = node.get(); n && !n->GetComponent<UILayoutComponent>())
        n->AddComponent<UILayoutComponent>()->SetLayout(layer);
  // These are built ahead but stay hidden and unlisted until OnOpen. They go to the mode that is
  // current now, so its canvas must already exist.
  Create(UIType::UIGame, UILayer::Down);
  Create(UIType::UIAdsTips, UILayer::Centre);
  Create(UIType::UIChapterManager, UILayer::Centre);
  Create(UIType::UITurntable, UILayer::Centre);
  Create(UIType::UILevelUpPopWindow, UILayer::Centre);
  Subscribe();
  initialised = true;
}

void UIManager::BuildCanvas(GameType type, const char* templateName, engine::Vector3 position, bool active) {
  auto tpl = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::UI);
  // Without a template the mode gets neither canvas nor layers, so GetLayer returns null and each
  // Create in that mode fails with an error.
  if (!tpl) return;
  engine::Node* canvas = engine().Instantiate(*tpl);
  // Keeps the canvas, and the windows under it, alive across scene loads.
  canvas->DontDestroyOnLoad();
  canvas->SetPosition(position);
  canvas->SetName(templateName);
  canvas->SetActive(active);
  if (!canvesDict.count(type)) canvesDict[type] = canvas->ref();
  if (!UILayerDic.count(type)) {
    auto& layers = UILayerDic[type];
    for (UILayer layer : kLayerOrder) {
      engine::Node* n = canvas->Find(EnumName(layer));
      if (n) {
        layers[layer] = n->ref();
      } else {
        // The layer is left out of the map and the build goes on; only windows meant for this
        // layer fail later, in Create.
        engine::Log::Error(std::string(templateName) + " has no layer node " + EnumName(layer));
      }
    }
  }
}

std::map<UIType, engine::Ref<UIBase>>* UIManager::CurrentMap() {
  auto it = UIDict.find(CurrentMode());
  return it == UIDict.end() ? nullptr : &it->second;
}

// Null when the current mode has no canvas, the layer was not found in it, or its node is gone.
engine::Node* UIManager::GetLayer(UILayer layer) {
  auto it = UILayerDic.find(CurrentMode());
  if (it == UILayerDic.end()) return nullptr;
  auto l = it->second.find(layer);
  return l == it->second.end() ? nullptr : l->second.get();
}

// A failed creation registers nothing, so the type is never listed for a window that is not there.
UIBase* UIManager::Create(UIType type, UILayer layer) {
  auto* windows = CurrentMap();
  if (!windows) return nullptr;
  const std::string className = EnumName(type);
  const std::string name = WindowName(type);
  auto& loader = LoadAssetManager::inst();
  std::shared_ptr<engine::Node> tpl;
  WindowFactory factory;
  if (auto c = Classes().find(className); c != Classes().end()) {
    factory = c->second;
    tpl = loader.LoadPrefab(name, LoadAssetManager::TemplateListType::UI);
  } else {
    engine::Log::Warning("<" + className + "> has no window class yet: the stand-in window opens in its place");
    factory = Classes().count("UIStandIn") ? Classes()["UIStandIn"] : WindowFactory();
    tpl = factory ? loader.LoadPrefab(kStandInTemplate, LoadAssetManager::TemplateListType::UI) : nullptr;
  }
  engine::Node* parent = GetLayer(layer);
  // Checked before Instantiate, so a failed creation leaves no stray node under the layer.
  if (!tpl || !factory || !parent) {
    engine::Log::Error("<" + className + "> window could not be created");
    return nullptr;
  }
  engine::Node* root = engine().Instantiate(*tpl, parent);
  root->SetPosition({0, 0, 0});
  root->SetName(name);
  root->SetActive(false);
  std::shared_ptr<UIBase> made = factory();
  // The pointer is read before the move below empties made. From then on the node holds the
  // window, and the map keeps just a Ref to it.
  UIBase* window = made.get();
  root->Attach(std::move(made), className);
  (*windows)[type] = window->ref<UIBase>();
  // Init comes after the map entry, so a lookup of this type from within Init already finds the
  // window.
  window->Init(root, type);
  return window;
}

void UIManager::OnOpen(UIType type, UILayer layer, const runtime::Box& parameter) {
  // Recorded before the early returns, so these fields show the last request even when nothing
  // opened.
  lastOpenType = type;
  lastOpenLayer = layer;
  lastOpenParameter = parameter;
  auto* windows = CurrentMap();
  if (!windows) return;
  UIBase* window = nullptr;
  // A Ref whose window is gone gives null here, so the window is created again and its entry
  // overwritten.
  if (auto it = windows->find(type); it != windows->end()) window = it->second.get();
  if (!window) window = Create(type, layer);
  if (!window) return;
  // Listed before Open, so code run by Open already sees this type as the top window.
  CurUIType(type);
  window->Open(parameter);
  // A window that did not show itself must not stay on top, hidden.
  if (!(window->Obj() && window->Obj()->activeSelf())) {
    auto& q = uiTypeQueue;
    // Searched for afresh because Open may have opened or closed other windows, so the type need
    // not be last any more.
    if (auto it = std::find(q.begin(), q.end(), type); it != q.end()) q.erase(it);
    engine::Log::Warning("<" + EnumName(type) + "> did not show on opening and is not listed");
  }
}

// Does nothing for a type with no window in the current mode.
void UIManager::OnClose(UIType type) {
  if (UIBase* w = GetUIBase(type)) w->Close();
}

void UIManager::CloseAll() {
  auto* windows = CurrentMap();
  if (!windows) return;
  // Works on a copy, so a Close that leads to a new window cannot disturb the loop. Hidden windows
  // get the call too.
  std::vector<engine::Ref<UIBase>> all;
  for (auto& [type, w] : *windows) all.push_back(w);
  for (auto& w : all)
    if (UIBase* b = w.get()) b->Close();
}

UIBase* UIManager::GetUIBase(UIType type) {
  auto* windows = CurrentMap();
  if (!windows) return nullptr;
  auto it = windows->find(type);
  return it == windows->end() ? nullptr : it->second.get();
}

// Uses find rather than indexing, so asking about a mode or type adds no empty entry.
UIBase* UIManager::GetUIBase(GameType mode, UIType type) {
  auto windows = UIDict.find(mode);
  if (windows == UIDict.end()) return nullptr;
  auto it = windows->second.find(type);
  return it == windows->second.end() ? nullptr : it->second.get();
}

UIType UIManager::CurUIType() const { return uiTypeQueue.empty() ? UIType::Default : uiTypeQueue.back(); }

// Moves a listed type to the end instead of adding it twice: UITask on [UIGame, UITask, UITip]
// gives [UIGame, UITip, UITask].
void UIManager::CurUIType(UIType type) {
  if (auto it = std::find(uiTypeQueue.begin(), uiTypeQueue.end(), type); it != uiTypeQueue.end())
    uiTypeQueue.erase(it);
  uiTypeQueue.push_back(type);
}

// Returns a copy of what was opened later than the main screen: [UITask, UIGame, UITip] gives
// [UITip]. The result is empty when UIGame is last or not listed.
std::vector<UIType> UIManager::GetUIType_AfterUIGame() const {
  auto it = std::find(uiTypeQueue.begin(), uiTypeQueue.end(), UIType::UIGame);
  if (it == uiTypeQueue.end()) return {};
  return std::vector<UIType>(it + 1, uiTypeQueue.end());
}

engine::Node* UIManager::GetTransform() {
  auto it = canvesDict.find(CurrentMode());
  return it == canvesDict.end() ? nullptr : it->second.get();
}

// Both arguments are ignored and the top of the list decides, so call this after the list has
// changed. UIWorldMap on top sends true; a UITip opened over it sends false.
void UIManager::SetTopObjHierarchy(UIType, bool) {
  static constexpr UIType kLifted[] = {UIType::UIChapterManager, UIType::UIWorldMap,   UIType::UITurntable,
                                       UIType::UIAchievement,    UIType::UIDrawACard,  UIType::UIShowACard,
                                       UIType::UICardData,       UIType::UIShowOfflineData};
  const UIType top = CurUIType();
  const bool lifted = std::find(std::begin(kLifted), std::end(kLifted), top) != std::end(kLifted);
  EventManager::inst().Dispatch("Set_UI_Game_Top_Obj_Hierarchy", runtime::Box(lifted));
}

// Shows the canvas of the given mode and hides the other, touching only nodes whose state differs.
// It does not change the mode that GameManager reports.
void UIManager::SwitchScene(GameType type) {
  for (auto& [mode, canvas] : canvesDict)
    if (engine::Node* n = canvas.get(); n && n->activeSelf() != (mode == type)) n->SetActive(mode == type);
  if (type == GameType::MainGames) {
    Subscribe();
  } else if (type == GameType::MiniGames && CurUIType() != UIType::UIMiniGames) {
    // Lists the type without creating or opening a window. Once it is on top, a repeated switch
    // skips this branch and does not close UIGame again.
    CurUIType(UIType::UIMiniGames);
    Unsubscribe();
    OnClose(UIType::UIGame);
  }
}

void UIManager::Play(const runtime::Box&) {
  // A finished chain has no bar; the badges are found on the main screen, so they come after it.
  if (!TaskManager::inst()->IsComplete()) OnOpen(UIType::UITask, UILayer::Down);
  // The parameter is not null, so the curtain is opaque at once and the main screen opens behind
  // it. UIGame is opened after it and so ends up later in the list.
  OnOpen(UIType::UILoading, UILayer::Loading, runtime::Box(1));
  OnOpen(UIType::UIGame, UILayer::Down);
  GuideManager::inst()->GamePlay();
  RedDotSystemManager::inst()->GamePlay();
}

// Types whose window does not exist in the current mode are skipped, so the result can be shorter
// than the list.
std::vector<UIBase*> UIManager::OpenWindowsTopFirst() {
  std::vector<UIBase*> out;
  for (auto it = uiTypeQueue.rbegin(); it != uiTypeQueue.rend(); ++it)
    if (UIBase* w = GetUIBase(*it)) out.push_back(w);
  return out;
}

std::vector<UIBase*> UIManager::ShownWindowsTopFirst() {
  std::vector<UIBase*> out;
  auto* windows = CurrentMap();
  if (!windows) return out;
  // A window still closing may have left the list; -1 puts it below the listed windows of its
  // layer.
  auto listedAt = [this](UIType t) {
    auto it = std::find(uiTypeQueue.begin(), uiTypeQueue.end(), t);
    return it == uiTypeQueue.end() ? -1 : static_cast<int>(it - uiTypeQueue.begin());
  };
  // The layer is read from the parent node; a window without a layer parent counts as 0.
  auto layerOf = [](UIBase* w) {
    engine::Node* p = w->Obj() ? w->Obj()->parent() : nullptr;
    auto* c = p ? p->GetComponent<UILayoutComponent>() : nullptr;
    return c ? static_cast<int>(c->uiLayout) : 0;
  };
  for (auto& [type, w] : *windows)
    if (UIBase* b = w.get(); b && b->IsShown()) out.push_back(b);
  // Layer decides first, and list position only between windows of one layer. Ties, such as two
  // unlisted windows, keep the map's UIType order.
  std::stable_sort(out.begin(), out.end(), [&](UIBase* a, UIBase* b) {
    if (layerOf(a) != layerOf(b)) return layerOf(a) > layerOf(b);
    return listedAt(a->uiType) > listedAt(b->uiType);
  });
  return out;
}

bool UIManager::AnyClosing() {
  auto* windows = CurrentMap();
  if (!windows) return false;
  for (auto& [type, w] : *windows)
    if (UIBase* b = w.get(); b && b->IsClosing()) return true;
  return false;
}

// Null both when the window does not exist and when it lacks the receiver interface.
UIBalanceReceiver* UIManager::MainScreen() { return dynamic_cast<UIBalanceReceiver*>(GetUIBase(UIType::UIGame)); }

// The stand-in of the main screen answers none of these: the events are dropped until it lands.
void UIManager::RefreshDataPlayerExp(const runtime::Box& p) {
  if (auto* s = MainScreen()) s->RefreshDataPlayerExp(p);
}
void UIManager::RefreshDataPlayerCoin(const runtime::Box& p) {
  if (auto* s = MainScreen()) s->RefreshDataPlayerCoin(p);
}
void UIManager::RefreshDataPlayerLevel(const runtime::Box& p) {
  if (auto* s = MainScreen()) s->RefreshDataPlayerLevel(p);
}
void UIManager::RefreshDataPlayerToken(const runtime::Box& p) {
  if (auto* s = MainScreen()) s->RefreshDataPlayerToken(p);
}

// Each pair needs its match in Unsubscribe, or the bus would still hold a handler bound to this
// manager after OnDestroy.
void UIManager::Subscribe() {
  auto& bus = EventManager::inst();
  bus.AddListener("FLUSH_DATA_PLAYER_EXP", Handler(this, &UIManager::RefreshDataPlayerExp));
  bus.AddListener("FLUSH_DATA_PLAYER_COIN", Handler(this, &UIManager::RefreshDataPlayerCoin));
  bus.AddListener("FLUSH_DATA_PLAYER_LEVEL", Handler(this, &UIManager::RefreshDataPlayerLevel));
  bus.AddListener("REFRESH_DATA_PLAYER_TOKEN", Handler(this, &UIManager::RefreshDataPlayerToken));
}

// The handlers are built anew from the same object and method, so names and methods must mirror
// Subscribe exactly.
void UIManager::Unsubscribe() {
  auto& bus = EventManager::inst();
  bus.RemoveListener("FLUSH_DATA_PLAYER_EXP", Handler(this, &UIManager::RefreshDataPlayerExp));
  bus.RemoveListener("FLUSH_DATA_PLAYER_COIN", Handler(this, &UIManager::RefreshDataPlayerCoin));
  bus.RemoveListener("FLUSH_DATA_PLAYER_LEVEL", Handler(this, &UIManager::RefreshDataPlayerLevel));
  bus.RemoveListener("REFRESH_DATA_PLAYER_TOKEN", Handler(this, &UIManager::RefreshDataPlayerToken));
}

void UIManager::OnDestroy() { Unsubscribe(); }
