/*
 * Builds the three backgrounds on first use and passes showing, hiding and the steps of each
 * update on to them. Show, Kill and OnUpdate reach them through GetControls, which does the
 * building once.
 */
#include "minigame/BackgroundManager.h"

#include "minigame/FightHost.h"

namespace MiniGames {

const std::vector<std::string>& BackgroundManager::GetBackGroundTemplateNames() {
  if (backgroundTemplateNames.empty())
    for (int i = 1; i <= 3; ++i) backgroundTemplateNames.push_back(modelNamePrefix + std::to_string(i));
  return backgroundTemplateNames;
}

std::map<std::string, std::unique_ptr<BackgroundControl>>& BackgroundManager::GetControls() {
  if (!controlsBuilt) {
    controlsBuilt = true;
    // The first call fixes the parent: made before a host is set, it builds with a null parent,
    // and later calls do not rebuild.
    FightHost* host = FightHost::Current();
    engine::Node* parent = host ? host->GetTransform() : nullptr;
    for (const std::string& name : GetBackGroundTemplateNames())
      controls[name] = std::make_unique<BackgroundControl>(name, parent);
  }
  return controls;
}

void BackgroundManager::Show() {
  FightHost* host = FightHost::Current();
  if (!host) return;
  auto& all = GetControls();
  // Nothing is hidden here, so Kill has to come first when the level's background changes.
  if (auto it = all.find(host->GetCurrentSceneName()); it != all.end()) it->second->Show(true);
}

void BackgroundManager::Kill() {
  for (auto& [name, control] : GetControls()) control->Kill();
}

void BackgroundManager::OnUpdate() {
  for (auto& [name, control] : GetControls()) {
    control->Update(BackgroundType::City);
    control->Update(BackgroundType::Floor);
  }
}

}  // namespace MiniGames
