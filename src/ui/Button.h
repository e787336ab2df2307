#pragma once
// A clickable UI element: its click listeners run in the order they were added.
#include <functional>
#include <vector>

#include "engine/Node.h"

class Button : public engine::Component {
 public:
  void AddClickListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  std::size_t ClickListenerCount() const { return listeners_.size(); }
  // A click of the player.
  void Click() {
    const auto copy = listeners_;
    for (const auto& l : copy) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};
