#pragma once
// A button: a tap gives pointer down, pointer up and click, each to its
// listeners in the order they were added. A listener that throws is logged
// and the others still run.
#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  unsigned uiKinds() const override { return kUiSelectable | kUiButton; }
  Listeners<> onClick{"Button click"};
  Listeners<> onPointerDown{"Button pointer down"};
  Listeners<> onPointerUp{"Button pointer up"};

  ListenerId AddClickListener(std::function<void()> listener) { return onClick.Add(std::move(listener)); }
  bool RemoveClickListener(ListenerId id) { return onClick.Remove(id); }
  void RemoveAllClickListeners() { onClick.Clear(); }
  std::size_t ClickListenerCount() const { return onClick.Count(); }
  // Runs the click listeners as a tap's click does, without the hit rule.
  void Click() { onClick.Invoke(); }

  void OnPointerDown() override { onPointerDown.Invoke(); }
  void OnPointerUp() override { onPointerUp.Invoke(); }
  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
