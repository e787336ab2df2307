#pragma once
// The headless engine: scenes, the frame loop, clocks, input, messages to
// named objects, resources, the preference store and the engine's services.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Http.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Service.h"
#include "runtime/DateTime.h"
#include "runtime/Random.h"

namespace engine {

class Animators;
class Input;
class Navigation;
class Physics;
class Resources;
class Tweens;
class Ui;

enum class SystemLanguage {
  Unknown, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese,
  Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
  Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional
};

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

enum class Key { Escape, Menu };

struct Scene {
  std::string name;
  std::vector<std::shared_ptr<Node>> roots;
  bool loaded = false;
};

// The device's local clock: follows engine time, and can be moved alone to
// stand for time spent away from the game.
class LocalClock {
 public:
  runtime::DateTime Now() const;
  void SetStart(runtime::DateTime start) { start_ = start; }
  void Advance(double seconds) { offset_ += seconds; }
  // Minutes east of universal time.
  int utcOffsetMinutes = 0;

 private:
  friend class Engine;
  runtime::DateTime start_ = runtime::DateTime::FromParts(2026, 1, 1, 12, 0, 0);
  double offset_ = 0;
  const double* engineSeconds_ = nullptr;
};

using ComponentFactory = std::function<std::shared_ptr<Component>()>;

class Engine {
 public:
  struct Options {
    std::string contentRoot;
    std::unique_ptr<PreferenceStore> prefs;  // memory store when empty
    std::uint64_t seed = 1;
    SystemLanguage language = SystemLanguage::English;
    Reachability reachability = Reachability::NotReachable;
  };

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; one at a time.
  static Engine& Current();
  static bool HasCurrent();

  // Component types that content can name.
  void RegisterComponent(const std::string& typeName, ComponentFactory factory);
  std::shared_ptr<Component> MakeComponent(const std::string& typeName) const;
  bool HasComponentType(const std::string& typeName) const;

  // Objects.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Deep copy of a template (or any node); the copy is active as the source is.
  Node* Instantiate(const Node& source, Node* parent = nullptr);
  // Removal happens at the end of the frame; the object compares as missing after.
  void Destroy(Node* node);
  // A top-level object of any loaded scene by name, active ones first.
  Node* FindRoot(std::string_view name) const;
  // A node by name anywhere (active only), or by "/" path from a root.
  Node* Find(std::string_view nameOrPath) const;
  // Builds a dormant template tree from content JSON (never updated).
  std::shared_ptr<Node> BuildTemplate(const nlohmann::json& nodeJson);

  // Scenes.
  void LoadFirstScene(const std::string& name);  // commits the store once it ran
  void LoadScene(const std::string& name);  // done at the end of the frame
  // An empty, unloaded scene until the first one is loaded.
  const Scene& activeScene() const { return active_ ? *active_ : noScene_; }
  const Scene& persistentScene() const { return persistent_; }
  std::uint64_t OnActiveSceneChanged(std::function<void(const Scene& previous, const Scene& next)> fn);

  // The frame: messages and completions; input; Start; Update; routines;
  // the services and hooks of each FrameStage in order (invocations, audio,
  // tweens, animators, navigation pre-update, navigation); LateUpdate; a
  // requested scene load; deferred destroys; the store's commit (one per frame).
  void Frame(float dt);
  std::uint64_t frameCount() const { return frame_; }
  float Time() const { return static_cast<float>(time_); }
  double TimeDouble() const { return time_; }
  float DeltaTime() const { return dt_; }
  // A hook run at a stage, after that stage's services.
  void AddStage(FrameStage stage, std::function<void(float dt)> fn);

  // Services (see engine/Service.h). The engine makes its own with it; a
  // layer above adds its own at start-up. Get makes a missing one: its place
  // in the frame is its stage, so when it was made changes nothing.
  template <class S>
  S& Get() {
    if (Service* s = FindService(typeid(S))) return static_cast<S&>(*s);
    return AddService<S>();
  }
  template <class S>
  S& AddService() {
    if (Service* s = FindService(typeid(S))) return static_cast<S&>(*s);
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    AdoptService(typeid(S), S::kStage, std::move(made));
    return ref;
  }

  // Input.
  void QueueKeyRelease(Key key);
  // The first frame reports focus gained, as the platform does when the game starts.
  void QueueFocus(bool hasFocus);
  bool GetKeyUp(Key key) const;
  // The component told of focus changes before every other.
  void SetFocusFirst(Component* component);

  // Messages from the native library and completions from other threads,
  // delivered at the start of a frame. Safe to call from any thread.
  void SendMessage(std::string objectName, std::string method, std::string argument);
  void Post(std::function<void()> fn);

  // Device and platform.
  LocalClock& Clock() { return clock_; }
  runtime::Random& Random() { return random_; }
  PreferenceStore& Prefs() { return *prefs_; }
  Resources& resources() { return *resources_; }
  // The UI toolkit: canvases, hit rule, layouts, render textures.
  Ui& ui();
  SystemLanguage Language() const { return language_; }
  void SetLanguage(SystemLanguage language) { language_ = language; }
  engine::Reachability Reachability() const { return reachability_; }
  void SetReachability(engine::Reachability r) { reachability_ = r; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int TargetFrameRate() const { return targetFrameRate_; }
  // HTTP through the engine's transport (none: every request fails at once).
  HttpClient& Http() { return *http_; }
  void SetHttpTransport(std::shared_ptr<HttpTransport> transport) { http_->SetTransport(std::move(transport)); }
  // Steps a routine once per frame, after Update, until it ends.
  void StartRoutine(std::shared_ptr<Routine> routine) { routines_.push_back(std::move(routine)); }

  // Shorthands for the engine services the frame drives.
  Input& input();
  Physics& physics();
  Tweens& tweens();
  Animators& animators();
  Navigation& navigation();

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Runs fn, logging and swallowing what it throws, as at every callback boundary.
  // A template, so the frame's many calls build no std::function.
  template <class F>
  static bool Guard(const char* where, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      GuardFailed(where, e.what());
    } catch (...) {
      GuardFailed(where, "unknown exception");
    }
    return false;
  }

 private:
  friend class Node;
  friend class Component;
  static void GuardFailed(const char* where, const char* what);
  void MakeServices();
  Service* FindService(std::type_index type) const;
  void AdoptService(std::type_index type, FrameStage stage, std::unique_ptr<Service> service);
  void Register(Component* component);
  void ComponentActivated(Component* c);
  void ComponentDeactivated(Component* c);
  void DestroyNow(Node* node);
  void DestroyTree(Node* node);
  void LoadSceneNow(const std::string& name);
  Node* BuildNode(const nlohmann::json& j, Node* parent, bool asTemplate, std::shared_ptr<Node>* templateRoot);
  Node* CopyNode(const Node& src, Node* parent);
  void DeliverMessages();
  void DeliverFocus(bool hasFocus);
  Scene* SceneForNewRoot() { return active_; }
  void ApplyQueuedInput();
  // Points the node references of a freshly built or copied tree into that tree.
  void ResolveNodeRefs(Node& top);
  void ResolveNodeRefs(Node& node, Node& top);

  Options options_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<HttpClient> http_;
  std::vector<std::shared_ptr<Routine>> routines_;
  std::map<std::string, ComponentFactory> factories_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene persistent_{"DontDestroyOnLoad", {}, true};
  Scene noScene_;
  // Creation order. The plain pointer is read only while the weak one has not
  // expired, so the frame can pass over a component with nothing to run
  // without taking a reference to it.
  struct Registered {
    std::weak_ptr<Component> weak;
    Component* raw;
  };
  std::vector<Registered> components_;
  // The frame's live components, gathered once per frame; kept to reuse its storage.
  std::vector<std::shared_ptr<Component>> frameComponents_;
  std::uint64_t nextOrder_ = 1;
  std::vector<std::weak_ptr<Node>> pendingDestroy_;
  std::optional<std::string> pendingScene_;
  std::vector<std::pair<std::uint64_t, std::function<void(const Scene&, const Scene&)>>> sceneListeners_;
  std::uint64_t nextListener_ = 1;
  std::multimap<FrameStage, std::function<void(float)>> stages_;

  double time_ = 0;
  float dt_ = 0;
  std::uint64_t frame_ = 0;
  LocalClock clock_;
  runtime::Random random_;
  SystemLanguage language_;
  engine::Reachability reachability_;
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;

  std::vector<Key> queuedKeys_;
  std::vector<Key> keysUp_;
  std::vector<bool> queuedFocus_;
  std::weak_ptr<Component> focusFirst_;

  struct Message {
    std::string object, method, argument;
  };
  std::mutex inboxMutex_;
  std::vector<Message> messages_;
  std::vector<std::function<void()>> posts_;

  // Last, so services go before the stores and resources they may use.
  struct ServiceSlot {
    std::type_index type;
    FrameStage stage;
    std::unique_ptr<Service> service;
  };
  std::vector<ServiceSlot> services_;  // by stage, then in the order made
};

}  // namespace engine
