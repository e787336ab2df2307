#pragma once
// Immediate-mode debug drawing as records: a headless engine draws nothing,
// so buttons, labels and guide lines asked for this frame are kept for a
// reader (a test, a front end) and a press is queued by whoever plays the user.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct DebugRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class DebugDraw {
 public:
  struct Item {
    enum class Kind { Button, Label, Line, WireBox } kind = Kind::Label;
    DebugRect rect;
    std::string text;
    Color color;
    Vector3 from, to;
  };

  // Records a button; answers true once when a press of that label was queued.
  bool Button(const DebugRect& rect, const std::string& label);
  void Label(const DebugRect& rect, const std::string& text, Color color = Color{});
  void Line(Vector3 from, Vector3 to, Color color);
  void WireBox(Vector3 center, Vector3 size, Color color);

  void QueuePress(const std::string& label) { presses_.push_back(label); }
  // Clears what was drawn (the frame's start).
  void BeginFrame() { items_.clear(); }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
  std::vector<std::string> presses_;
};

}  // namespace engine
