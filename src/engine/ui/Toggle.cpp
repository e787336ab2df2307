/*
 * Holds each toggle's state and applies its group's rule to it. A toggle joins through SetGroup,
 * called by Awake for a loaded path or by other code, and Set then settles every requested change
 * against the group. The group switches the others off by writing their state directly, so one
 * change doesn't run the rule again for each of them.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void Toggle::Load(const nlohmann::json& f) {
  Selectable::Load(f);
  uijson::Read(f, "isOn", isOn_);
  uijson::Read(f, "group", groupPath_);
}

void Toggle::Awake() {
  // A group set before Awake wins over the loaded path.
  if (groupPath_.empty() || group_) return;
  // The group is named by a path from the nearest ancestor that holds it.
  for (Node* a = node()->parent(); a; a = a->parent()) {
    // The ancestor itself may bear the name; a match without a ToggleGroup doesn't end the search.
    Node* n = a->name() == groupPath_ ? a : a->Find(groupPath_);
    if (n)
      if (auto* g = n->GetComponent<ToggleGroup>()) {
        SetGroup(g);
        return;
      }
  }
  Log::Warning("Toggle " + node()->Path() + ": no toggle group at " + groupPath_);
}

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->Remove(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = group_.get()) old->Remove(this);
  group_ = group ? group->ref<ToggleGroup>() : Ref<ToggleGroup>();
  if (!group) return;
  group->Add(this);
  // A toggle that joins while on becomes the group's choice, and the others' listeners are told.
  if (isOn_) group->TurnOthersOff(this, true);
}

void Toggle::Set(bool on, bool notify) {
  const bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // If the only toggle that is on is tapped and switching off isn't allowed, isOn_ went false
    // above, no other is on, and it returns to true. It then equals was, so no listener is called.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->TurnOthersOff(this, notify);
    }
  }
  if (notify && was != isOn_) onValueChanged.Invoke(isOn_);
}

void ToggleGroup::Load(const nlohmann::json& f) { uijson::Read(f, "allowSwitchOff", allowSwitchOff); }

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& t : toggles_)
    if (t && t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Switching off is allowed for the length of the loop, or the last toggle would turn itself back
  // on.
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  allowSwitchOff = allowed;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (Toggle* p = t.get()) out.push_back(p);
  return out;
}

void ToggleGroup::Add(Toggle* t) {
  for (const auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.push_back(t->ref<Toggle>());
}

// Entries whose toggle is gone are swept out as well.
void ToggleGroup::Remove(Toggle* t) {
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
      toggles_.end());
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
  // Toggles() returns a copy, so a listener may change the membership during the loop.
  for (Toggle* t : Toggles()) {
    if (t == on || !t->isOn_) continue;
    t->isOn_ = false;
    if (notify) t->onValueChanged.Invoke(false);
  }
}

}  // namespace engine
