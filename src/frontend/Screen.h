#pragma once
// The phone's screen as text, and the fingers on it: what `show` prints, the
// numbered targets it hands out, and why taps are refused right now. It reads
// only what is drawn (the UI toolkit's walk) and acts through the hit rule.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Ui.h"

namespace engine {
class Engine;
}

namespace frontend {

class Screen {
 public:
  // The game mode and the windows shown on the active canvas, top first, as
  // indented trees; tappable elements numbered from 1. Without a window
  // manager's canvas, every drawn canvas, top first.
  std::string Show(engine::Engine& eng);

  // The element numbered n by the latest Show; null (why says so) when there
  // is none or it is gone.
  engine::Node* Target(int n, std::string& why) const;
  // A node by its path below a root canvas ("System/_UIExitPopWindow/_Btn_Ok"),
  // the active canvas first; null when no drawn canvas has it.
  static engine::Node* FindPath(engine::Engine& eng, std::string_view path);
  // "N" or a path; null with the reason.
  engine::Node* Resolve(engine::Engine& eng, std::string_view what, std::string& why) const;

  // Why a finger cannot act now (a rewarded video covers the screen, a window
  // is shrinking closed); empty when it can.
  static std::string TapRefusal();

  std::size_t targetCount() const { return targets_.size(); }

 private:
  void ShowItems(const std::vector<const engine::UiItem*>& items, int baseIndent, std::string& out);
  std::vector<engine::Ref<engine::Node>> targets_;
};

// One line of a drawn text: line breaks as " / ", so a screen line stays one line.
std::string OneLine(std::string_view text);

}  // namespace frontend
