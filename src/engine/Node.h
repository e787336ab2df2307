#pragma once
// The scene graph: nodes with a name, a parent, ordered children, an active
// flag and a transform, carrying components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/TypeName.h"
#include "runtime/Lifetime.h"

namespace engine {

class Component;
class Engine;
class Node;
struct Scene;

// A weak handle: compares as missing once the object was destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U>
  Ref(const Ref<U>& other) : p_(other.weak()) {}

  T* get() const {
    auto s = p_.lock();
    return s && s->IsAlive() ? s.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  const std::weak_ptr<T>& weak() const { return p_; }
  std::shared_ptr<T> lock() const {
    auto s = p_.lock();
    return s && s->IsAlive() ? s : nullptr;
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::weak_ptr<T> p_;
};

// A component field naming another node of its tree by "/" path from the
// tree's top ("." for the top itself). It is resolved once the tree is built,
// so the copy of a template points into the copy, never back at the template.
class NodeRef {
 public:
  Node* get() const { return target_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  const std::string& path() const { return path_; }
  void Set(Node* node);

 private:
  friend class Component;
  friend class Engine;
  std::string path_;
  Ref<Node> target_;
};

// A component is a runtime::Lifetime, so a handler built for one holds it
// weakly and calls nothing once it is destroyed.
class Component : public std::enable_shared_from_this<Component>, public runtime::Lifetime {
 public:
  Component();
  virtual ~Component();

  Node* node() const { return node_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsAlive() const override { return alive_; }
  std::weak_ptr<const void> LifetimeToken() const override { return weak_from_this(); }
  const std::string& typeName() const { return typeName_; }
  template <class T>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Lifecycle hooks, called by the engine on the main thread.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps mark the component as having none, and the frame stops
  // calling them: an override must not call these.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // A message addressed to this component's object by name; true when handled.
  virtual bool OnMessage(std::string_view /*method*/, const std::string& /*argument*/) { return false; }
  // Fields authored in content; called before Awake.
  virtual void Load(const nlohmann::json& /*fields*/) {}

 protected:
  // For Load: reads a node path from fields[key] into ref, resolved after the tree is built.
  void ReadNodeRef(NodeRef& ref, const nlohmann::json& fields, const char* key);
  // A list of node paths; the list must keep its size once read.
  void ReadNodeRefList(std::vector<NodeRef>& refs, const nlohmann::json& fields, const char* key);

 private:
  friend class Node;
  friend class Engine;
  std::vector<NodeRef*> nodeRefs_;
  Node* node_ = nullptr;
  std::string typeName_;
  std::shared_ptr<const nlohmann::json> fields_;  // kept so a template's component can be made again
  bool enabled_ = true;
  bool alive_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
  bool inTemplate_ = false;
  std::uint64_t order_ = 0;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node(Engine& engine, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Engine& engine() const { return *engine_; }
  bool IsAlive() const { return alive_; }
  Ref<Node> ref() { return Ref<Node>(shared_from_this()); }
  // Templates are never updated; their components stay dormant.
  bool IsTemplate() const { return template_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  Node* root();
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Node* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Moves this node below another (null: to the top of its scene).
  void SetParent(Node* parent, bool worldPositionStays = true);
  void SetSiblingIndex(std::size_t index);
  std::size_t GetSiblingIndex() const;
  // A "/"-separated path of child names below this node; null when missing.
  Node* Find(std::string_view path) const;
  // Depth-first search of this node's subtree (itself included) by name.
  Node* FindInChildren(std::string_view name, bool includeInactive = true);
  std::string Path() const;

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform.
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 world);
  void SetRotation(Quaternion world);
  void ResetTransform() {
    localPosition = {};
    localRotation = {};
    localScale = {1, 1, 1};
  }

  // Components.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), SimpleTypeName<T>());
    return raw;
  }
  // Adds a component made elsewhere (by the factory), with its authored fields.
  Component* Attach(std::shared_ptr<Component> component, std::string typeName, const nlohmann::json& fields);
  // The same without authored fields.
  Component* Attach(std::shared_ptr<Component> component, std::string typeName);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Survives scene loads (a root node only, like the engine it stands for).
  void DontDestroyOnLoad();
  bool persistent() const;
  Scene* scene() const { return scene_; }

 private:
  friend class Engine;
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* scene);

  Engine* engine_;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool alive_ = true;
  bool template_ = false;
  bool destroyRequested_ = false;
};

}  // namespace engine
