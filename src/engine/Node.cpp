/*
 * Maintains the node tree and tells the engine when components become active or inactive. Attach
 * and SetEnabled report a single component, while SetActive and SetParent go through
 * RefreshActive, which walks the subtree. Parents and scenes own nodes through shared pointers in
 * their lists, so a move takes a node out of one list and puts it in another. World transforms are
 * not stored but computed up the parent chain on each call.
 */
#include "engine/Node.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// The component must be attached first: node_ is null until Attach sets it.
Engine& Component::engine() const { return node_->engine(); }

void NodeRef::Set(Node* node) {
  path_.clear();
  target_ = node ? node->ref() : Ref<Node>();
}

// Stores only the path and remembers the address of ref for later, so ref has to stay in place as
// long as the component. A missing or non-string value leaves ref as it was.
void Component::ReadNodeRef(NodeRef& ref, const nlohmann::json& fields, const char* key) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_string()) return;
  ref.path_ = it->get<std::string>();
  ref.target_ = nullptr;
  if (std::find(nodeRefs_.begin(), nodeRefs_.end(), &ref) == nodeRefs_.end()) nodeRefs_.push_back(&ref);
}

void Component::ReadNodeRefList(std::vector<NodeRef>& refs, const nlohmann::json& fields, const char* key) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array()) return;
  // Forget pointers into the list before it is resized.
  std::erase_if(nodeRefs_, [&](NodeRef* r) { return r >= refs.data() && r < refs.data() + refs.size(); });
  // One slot per array element, so indexes match the JSON: ["a", 3, "b"] gives three refs with the
  // middle one empty.
  refs.assign(it->size(), NodeRef());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_string()) continue;
    refs[i].path_ = v.get<std::string>();
    nodeRefs_.push_back(&refs[i]);
  }
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (inTemplate_ || !node_ || !node_->activeInHierarchy()) return;
  if (on) {
    node_->engine().ComponentActivated(this);
  } else {
    node_->engine().ComponentDeactivated(this);
  }
}

bool Component::isActiveAndEnabled() const {
  return alive_ && enabled_ && !inTemplate_ && node_ && node_->activeInHierarchy();
}

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
  // Others may still hold a component's shared pointer; the cleared flag makes their Ref read as
  // missing.
  for (auto& c : components_) c->alive_ = false;
  alive_ = false;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (Node* p = parent; p; p = p->parent_)
    if (p == this) return;  // no cycles
  // Read before the parent changes, since the world pose is computed through the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  // Keeps the node alive while it is in neither list, as the erased entry may be the last owner.
  std::shared_ptr<Node> self = shared_from_this();
  auto take = [&](std::vector<std::shared_ptr<Node>>& from) {
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
  };
  if (parent_) {
    take(parent_->children_);
  } else if (scene_) {
    take(scene_->roots);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    SetSceneRecursive(parent->scene_);
    template_ = parent->template_;
  } else {
    Scene* s = scene_ ? scene_ : engine_->SceneForNewRoot();
    if (s) s->roots.push_back(self);
    SetSceneRecursive(s);
  }
  if (worldPositionStays) {
    // Scale is not compensated, so lossyScale can change with the new parent.
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // Comes last, so that whatever runs on activation finds the node in its final place.
  if (!template_) RefreshActive(parent ? parent->activeInHierarchy_ : scene_ != nullptr);
}

// index counts places after the node is taken out: in A, B, C, moving A to 1 gives B, A, C. Too
// large an index puts it last. A node without a parent must have a scene.
void Node::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots;
  auto self = shared_from_this();
  auto it = std::find(list.begin(), list.end(), self);
  if (it == list.end()) return;
  list.erase(it);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), self);
}

std::size_t Node::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// An empty path returns this node. Only the first live child of a given name is followed, with no
// return to a later namesake, and inactive children count too.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : cur->children_)
      if (c->alive_ && c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindInChildren(std::string_view name, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Node* n = c->FindInChildren(name, includeInactive)) return n;
  return nullptr;
}

std::string Node::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (template_) return;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void Node::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && alive_ && !template_;
  if (now == activeInHierarchy_) {
    // Children may still differ when this node was moved under another parent.
    for (auto& c : std::vector<std::shared_ptr<Node>>(children_)) c->RefreshActive(now);
    return;
  }
  // Set before the components are told: one attached meanwhile sees the new state in Attach and is
  // activated there, so the copy below need not hold it.
  activeInHierarchy_ = now;
  const auto comps = components_;  // hooks may add components
  for (auto& c : comps) {
    if (!c->alive_) continue;
    if (now) {
      engine_->ComponentActivated(c.get());
    } else {
      engine_->ComponentDeactivated(c.get());
    }
  }
  for (auto& c : std::vector<std::shared_ptr<Node>>(children_)) c->RefreshActive(now);
}

Vector3 Node::position() const {
  if (!parent_) return localPosition;
  // Scale, then rotate, then move: under an unrotated parent at x 10 with scale 2, local x 1 is
  // world x 12.
  return parent_->position() + parent_->rotation().Rotate(Vector3::Scale(parent_->lossyScale(), localPosition));
}

Quaternion Node::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

Vector3 Node::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Node::SetPosition(Vector3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  const Vector3 s = parent_->lossyScale();
  const Vector3 rel = parent_->rotation().Inverse().Rotate(world - parent_->position());
  // Undoes position(): world x 12 under that parent gives (12 - 10) / 2 = 1. Where the parent's
  // scale is 0, no local value can reach the target, and 0 avoids the division.
  localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Node::SetRotation(Quaternion world) {
  localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Component* Node::Attach(std::shared_ptr<Component> component, std::string typeName, const nlohmann::json& fields) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->node_ = this;
  raw->typeName_ = std::move(typeName);
  raw->fields_ = std::make_shared<const nlohmann::json>(fields);
  raw->inTemplate_ = template_;
  components_.push_back(std::move(component));
  // Load runs after node_ is set and before the engine learns of the component. Components of
  // templates load their fields too, but are not registered.
  if (!fields.empty()) Engine::Guard("Load", [&] { raw->Load(fields); });
  if (!template_) {
    engine_->Register(raw);
    if (activeInHierarchy_) engine_->ComponentActivated(raw);
  }
  return raw;
}

Component* Node::Attach(std::shared_ptr<Component> component, std::string typeName) {
  return Attach(std::move(component), std::move(typeName), nlohmann::json::object());
}

void Node::DontDestroyOnLoad() {
  Node* r = root();
  if (r != this) Log::Warning("DontDestroyOnLoad only works for root objects; applied to " + r->name_);
  if (r->template_ || r->scene_ == &engine_->persistent_) return;
  auto self = r->shared_from_this();
  if (r->scene_) {
    auto& roots = r->scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  // The tree moves by its root, and its active state is left as it is.
  engine_->persistent_.roots.push_back(self);
  r->SetSceneRecursive(&engine_->persistent_);
}

bool Node::persistent() const { return scene_ == &engine_->persistent_; }

}  // namespace engine
