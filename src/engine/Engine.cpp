/*
 * Builds node trees from JSON or from other nodes and drives their components through a fixed
 * frame order. A tree is built inactive, has its node references resolved, and only then is
 * activated, which leads to Awake and OnEnable. Messages, posts, keys and focus changes wait in
 * queues behind one mutex and are taken over early in the next Frame; LoadScene and Destroy
 * requests wait for its end. Scenes own their root nodes, nodes own their children, and the
 * component registry holds only weak references.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// All or nothing: anything but an array of exactly three numbers gives the whole fallback, so [1,
// "x", 3] does not keep its 1 and 3.
Vector3 ReadVector(const nlohmann::json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

// The clock follows engine time, not the machine's: a start of 12:00:00, 90 engine seconds and an
// offset of 3600 read 13:01:30. Before an engine is attached, its share is 0.
runtime::DateTime LocalClock::Now() const {
  return start_.AddSeconds((engineSeconds_ ? *engineSeconds_ : 0.0) + offset_);
}

Engine::Engine(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      language_(options_.language),
      reachability_(options_.reachability) {
  prefs_ = options_.prefs ? std::move(options_.prefs) : MakeMemoryPreferenceStore();
  resources_ = std::make_unique<Resources>(*this, options_.contentRoot);
  // The clock keeps a pointer to this member, so it reads each new time without being updated, and
  // the engine must stay at one address.
  clock_.engineSeconds_ = &time_;
  http_ = std::make_unique<HttpClient>(*this, nullptr);
  // As on a phone, the application gains focus as it starts: reported in the first frame.
  queuedFocus_.push_back(true);
  // Set before the services are made, so their constructors can already use Current(). The newest
  // engine takes over from an earlier one.
  g_current = this;
  MakeServices();
}

Engine::~Engine() {
  // Tear every scene down so components see OnDisable/OnDestroy while the engine exists.
  std::vector<std::shared_ptr<Node>> roots = persistent_.roots;
  for (auto& s : scenes_)
    for (auto& r : s->roots) roots.push_back(r);
  // g_current is still set here, so OnDisable and OnDestroy handlers can reach the engine through
  // Current().
  for (auto& r : roots) DestroyTree(r.get());
  persistent_.roots.clear();
  scenes_.clear();
  if (g_current == this) g_current = nullptr;
}

// Requires a living current engine; ask HasCurrent() first where that is uncertain.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::GuardFailed(const char* where, const char* what) { Log::Error(std::string(where) + ": " + what); }

void Engine::RegisterComponent(const std::string& typeName, ComponentFactory factory) {
  factories_[typeName] = std::move(factory);
}

std::shared_ptr<Component> Engine::MakeComponent(const std::string& typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

bool Engine::HasComponentType(const std::string& typeName) const { return factories_.count(typeName) != 0; }

// The raw pointer spares a lock when the registry is scanned, but may be read only after the weak
// reference is found unexpired.
void Engine::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back({c->weak_from_this(), c});
}

void Engine::ComponentActivated(Component* c) {
  if (!c->alive_ || c->inTemplate_) return;
  if (!c->awoken_) {
    // Marked before the call, so an activation triggered from inside Awake cannot run it a second
    // time. A disabled component still gets Awake, only not OnEnable.
    c->awoken_ = true;
    Guard("Awake", [c] { c->Awake(); });
  }
  // Everything is checked again because Awake may have destroyed or disabled the component or
  // deactivated its node.
  if (c->alive_ && c->enabled_ && !c->onEnabled_ && c->node_->activeInHierarchy()) {
    c->onEnabled_ = true;
    Guard("OnEnable", [c] { c->OnEnable(); });
  }
}

void Engine::ComponentDeactivated(Component* c) {
  // Keeps the calls paired: no OnDisable without an earlier OnEnable, and none twice in a row.
  if (!c->onEnabled_) return;
  c->onEnabled_ = false;
  Guard("OnDisable", [c] { c->OnDisable(); });
}

Node* Engine::CreateNode(std::string name, Node* parent) {
  auto node = std::make_shared<Node>(*this, std::move(name));
  Node* raw = node.get();
  if (parent) {
    node->parent_ = parent;
    node->template_ = parent->template_;
    node->scene_ = parent->scene_;
    parent->children_.push_back(node);
    // Nodes below a template stay inactive whatever their parent says, and they inherit its
    // template mark and scene.
    node->activeInHierarchy_ = !node->template_ && parent->activeInHierarchy_;
  } else {
    Scene* scene = SceneForNewRoot();
    if (!scene) scene = &persistent_;
    node->scene_ = scene;
    scene->roots.push_back(node);
    node->activeInHierarchy_ = true;
  }
  return raw;
}

Node* Engine::BuildNode(const nlohmann::json& j, Node* parent, bool asTemplate,
                        std::shared_ptr<Node>* templateRoot) {
  const std::string name = j.value("name", std::string("GameObject"));
  Node* node;
  // A template's root belongs to no scene or parent, so the caller's shared pointer is its only
  // owner; templateRoot must not be null in this case.
  if (asTemplate && !parent) {
    auto root = std::make_shared<Node>(*this, name);
    root->template_ = true;
    *templateRoot = root;
    node = root.get();
  } else {
    node = CreateNode(name, parent);
    node->template_ = asTemplate;
  }
  // Built inactive; the caller activates the finished tree so Awake sees it whole.
  node->activeInHierarchy_ = false;
  node->activeSelf_ = j.value("active", true);
  node->localPosition = ReadVector(j.value("position", nlohmann::json()), {});
  const Vector3 euler = ReadVector(j.value("rotation", nlohmann::json()), {});
  node->localRotation = Quaternion::Euler(euler.x, euler.y, euler.z);
  node->localScale = ReadVector(j.value("scale", nlohmann::json()), {1, 1, 1});
  if (auto it = j.find("components"); it != j.end() && it->is_array()) {
    for (const auto& cj : *it) {
      const std::string type = cj.value("type", std::string());
      auto comp = MakeComponent(type);
      if (!comp) {
        // An unknown component type costs only that component; the node and its other components
        // are still built.
        Log::Error("The referenced script (" + type + ") on this object is missing: " + name);
        continue;
      }
      node->Attach(std::move(comp), type, cj.value("fields", nlohmann::json::object()));
    }
  }
  if (auto it = j.find("children"); it != j.end() && it->is_array())
    for (const auto& cj : *it)
      if (cj.is_object()) BuildNode(cj, node, asTemplate, nullptr);
  return node;
}

std::shared_ptr<Node> Engine::BuildTemplate(const nlohmann::json& nodeJson) {
  if (!nodeJson.is_object()) return nullptr;
  std::shared_ptr<Node> root;
  BuildNode(nodeJson, nullptr, true, &root);
  if (root) ResolveNodeRefs(*root);
  return root;
}

// The template mark is not copied from src but comes from the new parent, which is how a template
// turns into a live node. Each component is made anew from its type name and receives the stored
// fields JSON and the enabled flag.
Node* Engine::CopyNode(const Node& src, Node* parent) {
  Node* node = CreateNode(src.name_, parent);
  node->activeInHierarchy_ = false;
  node->activeSelf_ = src.activeSelf_;
  node->localPosition = src.localPosition;
  node->localRotation = src.localRotation;
  node->localScale = src.localScale;
  for (const auto& c : src.components_) {
    if (!c->alive_) continue;
    auto copy = MakeComponent(c->typeName_);
    if (!copy) {
      Log::Error("Instantiate: component type " + c->typeName_ + " cannot be copied");
      continue;
    }
    copy->enabled_ = c->enabled_;
    node->Attach(std::move(copy), c->typeName_, c->fields_ ? *c->fields_ : nlohmann::json::object());
  }
  for (const auto& child : src.children_)
    if (child->alive_) CopyNode(*child, node);
  return node;
}

Node* Engine::Instantiate(const Node& source, Node* parent) {
  Node* copy = CopyNode(source, parent);
  // References are resolved on the finished copy and before activation, so Awake already finds its
  // targets inside the copy and not in the source.
  ResolveNodeRefs(*copy);
  copy->RefreshActive(parent ? parent->activeInHierarchy_ : true);
  return copy;
}

// Only queues the node: it stays alive and can be found until the end of the frame. The flag keeps
// a second request from queuing it again, and templates are ignored.
void Engine::Destroy(Node* node) {
  if (!node || !node->alive_ || node->destroyRequested_ || node->template_) return;
  node->destroyRequested_ = true;
  pendingDestroy_.push_back(node->weak_from_this());
}

void Engine::DestroyTree(Node* node) {
  // Keeps the node in memory while callbacks run, even if one of them removes it from its owner.
  auto keep = node->shared_from_this();
  if (node->activeInHierarchy_) node->RefreshActive(false);
  // Children go first, so a child's OnDestroy runs before its parent's. The loops walk copies
  // because callbacks may change the lists.
  for (auto& child : std::vector<std::shared_ptr<Node>>(node->children_)) DestroyTree(child.get());
  for (auto& c : std::vector<std::shared_ptr<Component>>(node->components_)) {
    if (!c->alive_) continue;
    // A component that never had Awake, such as one on a node that was never active, gets no
    // OnDestroy either.
    if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
    c->alive_ = false;
  }
  node->alive_ = false;
}

// Unlinks the node from its parent or scene after the callbacks have run, so they still see it in
// its place. Calling it on a node that is already dead does nothing.
void Engine::DestroyNow(Node* node) {
  if (!node->alive_) return;
  auto keep = node->shared_from_this();
  DestroyTree(node);
  auto drop = [&](std::vector<std::shared_ptr<Node>>& list) {
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  };
  if (node->parent_) {
    drop(node->parent_->children_);
    node->parent_ = nullptr;
  } else if (node->scene_) {
    drop(node->scene_->roots);
  }
}

// An active root wins over an inactive one of the same name, even when the inactive one comes
// first or lies in an earlier list. The first inactive match is returned only if no active one
// exists.
Node* Engine::FindRoot(std::string_view name) const {
  Node* inactive = nullptr;
  auto scan = [&](const Scene& s) -> Node* {
    for (const auto& r : s.roots)
      if (r->alive_ && r->name_ == name) {
        if (r->activeSelf_) return r.get();
        if (!inactive) inactive = r.get();
      }
    return nullptr;
  };
  for (const auto& s : scenes_)
    if (Node* n = scan(*s)) return n;
  if (Node* n = scan(persistent_)) return n;
  return inactive;
}

Node* Engine::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // For "A/B/C" the root is "A" and the rest, "B/C", is looked up below it. A name without a
    // slash is searched for in the whole tree of each root.
    Node* root = FindRoot(nameOrPath.substr(0, slash));
    return root ? root->Find(nameOrPath.substr(slash + 1)) : nullptr;
  }
  auto scan = [&](const Scene& s) -> Node* {
    for (const auto& r : s.roots)
      if (Node* n = r->FindInChildren(nameOrPath, false)) return n;
    return nullptr;
  };
  for (const auto& s : scenes_)
    if (Node* n = scan(*s)) return n;
  return scan(persistent_);
}

// The number returned is the one stored with the listener; the counter moves on only afterwards.
std::uint64_t Engine::OnActiveSceneChanged(std::function<void(const Scene&, const Scene&)> fn) {
  sceneListeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void Engine::LoadFirstScene(const std::string& name) {
  LoadSceneNow(name);
  // Start-up runs before the first frame: its writes commit together here.
  prefs_->Flush();
}

// A second request in the same frame replaces the first; only the last name is loaded.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::LoadSceneNow(const std::string& name) {
  const nlohmann::json* j = resources_->Load("Scenes/" + name, "Scene");
  // Checked before anything is torn down, so a failed load leaves the present scene running.
  if (!j) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content");
    return;
  }
  // The old scene is about to be freed, so listeners get a stand-alone record with its name and
  // loaded flag but no roots.
  Scene previous{active_ ? active_->name : std::string(), {}, active_ != nullptr};
  if (active_) {
    for (auto& r : std::vector<std::shared_ptr<Node>>(active_->roots)) DestroyNow(r.get());
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == active_; }),
                  scenes_.end());
    active_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>());
  active_ = scenes_.back().get();
  active_->name = name;
  std::vector<Node*> built;
  if (auto it = j->find("roots"); it != j->end() && it->is_array())
    for (const auto& rj : *it)
      if (rj.is_object()) built.push_back(BuildNode(rj, nullptr, false, nullptr));
  active_->loaded = true;
  // Separate passes over all roots: every reference is resolved before the first Awake, and that
  // Awake can already find the other roots of the scene.
  for (Node* n : built) ResolveNodeRefs(*n);
  for (Node* n : built) n->RefreshActive(true);
  // Walks a copy, so a listener that registers another one does not disturb the loop; the new one
  // is first called at the next change.
  const auto listeners = sceneListeners_;
  for (const auto& entry : listeners) Guard("activeSceneChanged", [&] { entry.second(previous, *active_); });
}

void Engine::AddStage(FrameStage stage, std::function<void(float)> fn) { stages_.emplace(stage, std::move(fn)); }

// Matches the exact type the service was adopted under; a base class is not matched to a derived
// service.
Service* Engine::FindService(std::type_index type) const {
  for (const auto& slot : services_)
    if (slot.type == type) return slot.service.get();
  return nullptr;
}

void Engine::AdoptService(std::type_index type, FrameStage stage, std::unique_ptr<Service> service) {
  // Inserts behind services of the same stage, so within a stage they step in the order in which
  // they were adopted.
  auto at = std::upper_bound(services_.begin(), services_.end(), stage,
                             [](FrameStage s, const ServiceSlot& slot) { return s < slot.stage; });
  services_.insert(at, ServiceSlot{type, stage, std::move(service)});
}

void Engine::QueueKeyRelease(Key key) {
  std::lock_guard<std::mutex> lock(inboxMutex_);
  queuedKeys_.push_back(key);
}

void Engine::QueueFocus(bool hasFocus) {
  std::lock_guard<std::mutex> lock(inboxMutex_);
  queuedFocus_.push_back(hasFocus);
}

bool Engine::GetKeyUp(Key key) const { return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end(); }

void Engine::SetFocusFirst(Component* component) {
  // Held weakly: the choice does not keep the component alive, and once it is gone focus goes out
  // in plain creation order.
  focusFirst_ = component ? component->weak_from_this() : std::weak_ptr<Component>();
}

void Engine::SendMessage(std::string objectName, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(inboxMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(inboxMutex_);
  posts_.push_back(std::move(fn));
}

void Engine::DeliverMessages() {
  std::vector<Message> messages;
  std::vector<std::function<void()>> posts;
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    // The queues are emptied under the lock but run outside it, since a callback that posts or
    // sends would otherwise block on the same mutex. What it adds waits a frame: a post nested in
    // one that runs in frame 5 runs in frame 6.
    messages.swap(messages_);
    posts.swap(posts_);
  }
  for (auto& p : posts) Guard("posted callback", p);
  for (auto& m : messages) {
    // Only root objects can receive messages, and an inactive one is reported as not found.
    Node* target = FindRoot(m.object);
    if (!target || !target->activeInHierarchy_) {
      Log::Warning("SendMessage: object " + m.object + " not found");
      continue;
    }
    bool handled = false;
    for (auto& c : std::vector<std::shared_ptr<Component>>(target->components_)) {
      if (!c->isActiveAndEnabled()) continue;
      // OnMessage stands left of the ||, so each active component gets the message even after
      // another has handled it.
      Guard("message", [&] { handled = c->OnMessage(m.method, m.argument) || handled; });
    }
    if (!handled) Log::Warning("SendMessage " + m.method + ": no receiver on " + m.object);
  }
}

void Engine::DeliverFocus(bool hasFocus) {
  auto first = focusFirst_.lock();
  if (first && first->isActiveAndEnabled()) Guard("OnApplicationFocus", [&] { first->OnApplicationFocus(hasFocus); });
  // The count is fixed and entries are reached by index because a handler may create components,
  // which can move the vector's storage. Those newcomers are not told of this change.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto c = components_[i].weak.lock();
    if (!c || c == first || !c->isActiveAndEnabled()) continue;
    Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
  }
}

void Engine::Frame(float dt) {
  ++frame_;
  dt_ = dt;
  // Advanced before any callback, so everything run in this frame reads the same new time.
  time_ += dt;

  // 1. Messages and completions.
  DeliverMessages();

  // 2. Input.
  std::vector<bool> focus;
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    // The keys of the last frame are swapped out and cleared, so a release reads as true for one
    // frame only.
    keysUp_.swap(queuedKeys_);
    queuedKeys_.clear();
    focus.swap(queuedFocus_);
  }
  ApplyQueuedInput();  // taps and touches
  for (bool f : focus) DeliverFocus(f);

  // 3-4. Start for newly active components, then Update, in creation order.
  // One lock per component per frame: the gathered references keep them alive
  // through LateUpdate; dead entries are dropped from the registry on the way.
  frameComponents_.clear();
  {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Registered& r = components_[i];
      if (r.weak.expired() || !r.raw->alive_) continue;
      Component* c = r.raw;
      // Closes gaps in place and keeps creation order: with A, a dead B and C, C moves to index 1
      // and the list shrinks to 2.
      if (kept != i) components_[kept] = std::move(r);
      ++kept;
      // Nothing to run: no step of its own, or not started and not active (it starts
      // in the first frame it begins active).
      if (c->started_ ? c->noUpdate_ && c->noLateUpdate_ : !c->isActiveAndEnabled()) continue;
      frameComponents_.push_back(components_[kept - 1].weak.lock());
    }
    components_.resize(kept);
  }
  for (const auto& c : frameComponents_) {
    // All Starts run before the first Update. A component created during them is not in the
    // gathered list and starts in the next frame.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guard("Start", [&] { c->Start(); });
  }
  for (const auto& c : frameComponents_) {
    if (!c->started_ || c->noUpdate_ || !c->isActiveAndEnabled()) continue;
    Guard("Update", [&] { c->Update(); });
  }

  // Routines resume after Update.
  if (!routines_.empty()) {
    // Runs from a copy, so a routine started by another one joins the new list and is first
    // resumed in the next frame.
    auto running = routines_;
    routines_.clear();
    for (auto& r : running) {
      bool more = false;
      if (r->Waiting()) {
        more = true;
      } else {
        Guard("routine", [&] { more = r->MoveNext(); });
      }
      if (more) routines_.push_back(r);
    }
  }

  // 5-8. Invocations, audio, tweens, animators, navigation: each stage's
  // services, then its hooks.
  for (FrameStage stage : {FrameStage::Invocations, FrameStage::Audio, FrameStage::Tweens, FrameStage::Animators,
                           FrameStage::NavigationPreUpdate, FrameStage::Navigation}) {
    // Gathered first because making a service inserts into services_, which would invalidate a
    // loop running over it.
    std::vector<Service*> due;  // a service made meanwhile steps from the next frame
    for (const auto& slot : services_)
      if (slot.stage == stage) due.push_back(slot.service.get());
    for (Service* service : due) Guard("frame stage", [&] { service->Step(dt); });
    auto [lo, hi] = stages_.equal_range(stage);
    for (auto it = lo; it != hi; ++it) Guard("frame stage", [&] { it->second(dt); });
  }

  // 9. LateUpdate.
  for (const auto& c : frameComponents_) {
    if (!c->started_ || c->noLateUpdate_ || !c->isActiveAndEnabled()) continue;
    Guard("LateUpdate", [&] { c->LateUpdate(); });
  }
  frameComponents_.clear();  // a component dropped this frame goes before the scene load and destroys

  // 10. Scene load, then deferred destroys.
  if (pendingScene_) {
    std::string name = *pendingScene_;
    // Cleared before loading, so a LoadScene call made while the new scene wakes up is kept for
    // the next frame.
    pendingScene_.reset();
    LoadSceneNow(name);
  }
  // Taken out first, so nodes that an OnDestroy handler asks to destroy wait for the next frame.
  // Nodes already removed by the scene load are skipped through the expired reference or the alive
  // check.
  auto doomed = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& w : doomed)
    if (auto node = w.lock()) DestroyNow(node.get());

  // 11. The store's commit, last: a payment and its record, written anywhere in
  // this frame, become durable together, and a kill loses at most this frame.
  prefs_->Flush();
}

void Engine::ResolveNodeRefs(Node& top) { ResolveNodeRefs(top, top); }

// Paths start at top, not at the node holding the reference: below a root "Panel", "Box/Icon"
// means the same from any depth, and "." means Panel itself. An empty path leaves the reference
// untouched; one that is not found clears it.
void Engine::ResolveNodeRefs(Node& node, Node& top) {
  for (const auto& c : node.components_)
    for (NodeRef* r : c->nodeRefs_) {
      if (r->path_.empty()) continue;
      Node* target = r->path_ == "." ? &top : top.Find(r->path_);
      r->target_ = target ? target->ref() : Ref<Node>();
      if (!target) Log::Warning("Node reference " + r->path_ + " not found below " + top.name());
    }
  for (const auto& child : node.children_) ResolveNodeRefs(*child, top);
}

}  // namespace engine
