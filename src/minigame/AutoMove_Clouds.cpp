/*
 * Shows the cloud node that belongs to the current background and slides this component's own node
 * between two x values until stopped. Load fills the fields, enabling or starting leads to Play,
 * and disabling or destroying leads to Kill. The tween handle is the shared state: while it is
 * active, Play does nothing.
 */
#include "minigame/AutoMove_Clouds.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "minigame/FightHost.h"

namespace MiniGames {
namespace {

// What the manager falls back to when the level names no background.
constexpr const char* kDefaultSceneName = "MiniGames_BeckgroundItem_1";

std::string SceneName() {
  FightHost* host = FightHost::Current();
  return host ? host->GetCurrentSceneName() : kDefaultSceneName;
}

}  // namespace

// A key that is absent or of the wrong type leaves its field as it was, so duration stays 1 when
// not given.
void AutoMove_Clouds::Load(const nlohmann::json& f) {
  if (auto it = f.find("startValue"); it != f.end() && it->is_number()) startValue = it->get<float>();
  if (auto it = f.find("endValue"); it != f.end() && it->is_number()) endValue = it->get<float>();
  if (auto it = f.find("duration"); it != f.end() && it->is_number()) duration = it->get<float>();
  auto list = f.find("cloudItems");
  if (list == f.end() || !list->is_array()) return;
  // The node references are kept by address until the tree is built: size the list once.
  cloudItems.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    if (!entry.is_object()) continue;
    if (auto it = entry.find("name"); it != entry.end() && it->is_string()) cloudItems[i].name = it->get<std::string>();
    if (auto it = entry.find("isMove"); it != entry.end() && it->is_boolean()) cloudItems[i].isMove = it->get<bool>();
    ReadNodeRef(cloudItems[i].item, entry, "item");
  }
}

void AutoMove_Clouds::Play() {
  // OnEnable and Start both come here; the second call must not start another tween on the same
  // node.
  if (moveAnimation.IsActive()) return;
  const std::string scene = SceneName();
  for (CloudItem& cloud : cloudItems) {
    const bool matches = cloud.name == scene;
    if (engine::Node* n = cloud.item.get(); n && n->activeSelf() != matches) n->SetActive(matches);
    // A matching cloud that does not move ends the call before a tween is made.
    if (matches && !cloud.isMove) return;
  }
  engine::Node* self = node();
  if (!self) return;
  self->localPosition.x = startValue;
  // The setter asks a Ref for the node at each step; a raw pointer would dangle once the node is
  // destroyed.
  engine::Ref<engine::Node> target = self->ref();
  moveAnimation = engine()
                      .tweens()
                      .Float(startValue, endValue, duration,
                             [target](float x) {
                               if (engine::Node* n = target.get()) n->localPosition.x = x;
                             })
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(self);
}

void AutoMove_Clouds::Kill() {
  if (!moveAnimation.IsActive()) return;
  moveAnimation.Pause();
  moveAnimation.Kill();
  moveAnimation = {};
}

}  // namespace MiniGames
