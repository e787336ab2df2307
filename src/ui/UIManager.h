#pragma once
// The window manager: one canvas per game mode with seven layer nodes, the
// windows of each mode keyed by type (made on first opening from the UI
// template "_" + the type's name, never destroyed), and the open-window list
// whose last entry is the top window.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "foundation/GameManager.h"
#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"
#include "ui/UIType.h"

class UIBase;

// What the main game screen answers to the forwarded balance events.
class UIBalanceReceiver {
 public:
  virtual ~UIBalanceReceiver() = default;
  virtual void RefreshDataPlayerExp(const runtime::Box& payload) = 0;
  virtual void RefreshDataPlayerCoin(const runtime::Box& payload) = 0;
  virtual void RefreshDataPlayerLevel(const runtime::Box& payload) = 0;
  virtual void RefreshDataPlayerToken(const runtime::Box& payload) = 0;
};

class UIManager : public foundation::SingletonBehaviour<UIManager> {
 public:
  using WindowFactory = std::function<std::shared_ptr<UIBase>()>;

  void Init();
  void Play(const runtime::Box& parameter = runtime::Box());
  void OnOpen(UIType type, UILayer layer, const runtime::Box& parameter = runtime::Box());
  void OnClose(UIType type);
  void CloseAll();
  UIBase* GetUIBase(UIType type);
  // The window of a type in one game mode's canvas, whichever mode is current; none before its first opening.
  UIBase* GetUIBase(GameType mode, UIType type);

  UIType CurUIType() const;
  void CurUIType(UIType type);
  std::vector<UIType>& GetUITypeQueue() { return uiTypeQueue; }
  std::vector<UIType> GetUIType_AfterUIGame() const;
  engine::Node* GetTransform();
  static int GetUISortingOrder(UILayer layer) { return static_cast<int>(layer); }
  void SetTopObjHierarchy(UIType type, bool isActive);
  void SwitchScene(GameType type);

  // The window root's name: "_" + the type's name.
  static std::string WindowName(UIType type) { return "_" + EnumName(type); }
  // For the front end: the current mode's windows in the open-window list, top first.
  std::vector<UIBase*> OpenWindowsTopFirst();
  // The same with windows still shrinking closed, by layer then list order, top first.
  std::vector<UIBase*> ShownWindowsTopFirst();
  // Some window of the current mode is shrinking closed.
  bool AnyClosing();
  engine::Node* GetLayer(UILayer layer);

  // Window classes by type name. The game's own register at start-up; a type
  // with no class opens the stand-in window in its place.
  static void RegisterWindowClass(const std::string& className, WindowFactory factory);
  static bool HasWindowClass(const std::string& className);
  static constexpr const char* kStandInTemplate = "_UIStandIn";

  // What the last OnOpen was asked for and given (a toast's text, for one), opened or not.
  UIType lastOpenType = UIType::Default;
  UILayer lastOpenLayer = UILayer::Default;
  runtime::Box lastOpenParameter;

  void OnDestroy() override;

 private:
  UIBase* Create(UIType type, UILayer layer);
  void BuildCanvas(GameType type, const char* templateName, engine::Vector3 position, bool active);
  void Subscribe();
  void Unsubscribe();
  UIBalanceReceiver* MainScreen();
  void RefreshDataPlayerExp(const runtime::Box& payload);
  void RefreshDataPlayerCoin(const runtime::Box& payload);
  void RefreshDataPlayerLevel(const runtime::Box& payload);
  void RefreshDataPlayerToken(const runtime::Box& payload);
  std::map<UIType, engine::Ref<UIBase>>* CurrentMap();

  std::map<GameType, std::map<UIType, engine::Ref<UIBase>>> UIDict;
  std::map<GameType, std::map<UILayer, engine::Ref<engine::Node>>> UILayerDic;
  std::map<GameType, engine::Ref<engine::Node>> canvesDict;
  std::vector<UIType> uiTypeQueue;
  bool initialised = false;
};
