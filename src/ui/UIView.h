#pragma once
// View binding: a window's view finds each element by its path below the
// window's root, once at creation. The path's last segment names the field;
// its prefix says what the field keeps ("_Tsfm_"/"_GO_": the node, "_Btn_":
// the button, "_Text_": the text, ...). A missing node or component is a
// miss: logged, counted, and the window is left unusable.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"

class UIView {
 public:
  explicit UIView(engine::Node* root, std::string owner) : root_(root), owner_(std::move(owner)) {}
  virtual ~UIView() = default;

  // The node at the path (a "_Tsfm_" or "_GO_" field).
  engine::Node* Node(const std::string& path);
  // The component of that kind on the node at the path.
  template <class T>
  T* Get(const std::string& path) {
    engine::Node* n = Node(path);
    if (!n) return nullptr;
    T* c = n->GetComponent<T>();
    if (!c) Miss(path, "no " + engine::SimpleTypeName<T>());
    return c;
  }

  bool complete() const { return misses_.empty(); }
  const std::vector<std::string>& misses() const { return misses_; }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  void Miss(const std::string& path, const std::string& why);
  engine::Node* root_;
  std::string owner_;
  std::vector<std::string> misses_;
  std::vector<std::string> paths_;
};
