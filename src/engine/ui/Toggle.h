#pragma once
// A switch that a tap turns on or off, and the group that keeps at most one of
// its toggles on (exactly one unless switching off is allowed).
#include <string>
#include <vector>

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  unsigned uiKinds() const override { return kUiSelectable | kUiToggle; }
  void Load(const nlohmann::json& fields) override;
  void Awake() override;
  void OnDestroy() override;

  bool isOn() const { return isOn_; }
  // Tells the listeners when the state changes; a group may keep the toggle on.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  Listeners<bool> onValueChanged{"Toggle value changed"};

  void OnPointerClick() override { SetIsOn(!isOn_); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool isOn_ = false;
  std::string groupPath_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiToggleGroup; }
  void Load(const nlohmann::json& fields) override;

  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  std::vector<Toggle*> Toggles() const;

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void TurnOthersOff(Toggle* on, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
