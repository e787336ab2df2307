#pragma once
// The three street backgrounds, built once a run and shown by level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigame/BackgroundControl.h"

namespace MiniGames {

class BackgroundManager {
 public:
  static constexpr const char* modelNamePrefix = "MiniGames_BeckgroundItem_";

  // Shows the current level's background; the others keep their state.
  void Show();
  // Hides every background.
  void Kill();
  // The city step, then the floor step, of every background, shown or not.
  void OnUpdate();
  std::map<std::string, std::unique_ptr<BackgroundControl>>& GetControls();
  const std::vector<std::string>& GetBackGroundTemplateNames();

 private:
  std::map<std::string, std::unique_ptr<BackgroundControl>> controls;
  bool controlsBuilt = false;
  std::vector<std::string> backgroundTemplateNames;
};

}  // namespace MiniGames
