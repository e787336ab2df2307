#pragma once
// One street background: three tiles per layer that leapfrog to stay under
// the player's fighter, and a far city layer that drifts with it.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "minigame/MiniGameTypes.h"

namespace MiniGames {

class BackgroundItem;

class BackgroundControl {
 public:
  static constexpr float cityMoveOffset = 0.2f;

  BackgroundControl(std::string templateName, engine::Node* parent);
  BackgroundControl(const BackgroundControl&) = delete;
  BackgroundControl& operator=(const BackgroundControl&) = delete;

  void Show(bool show);
  void Kill() { Show(false); }
  // One step of a layer toward the player's fighter.
  void Update(BackgroundType type);
  void Sort(BackgroundItem* middle, Orientation side);

  const std::vector<engine::Ref<BackgroundItem>>& GetItems_Floor();
  const std::vector<engine::Ref<BackgroundItem>>& GetItems_City();
  engine::Node* GetMoveObj_City();
  engine::Node* GetTransform() const { return transform.get(); }
  BackgroundItem* GetMiddle(BackgroundType type) const;

  std::string name;
  std::string id;
  std::string templateName;
  engine::Vector3 lastPlayerPosition;

 private:
  void CollectItems();
  const std::vector<engine::Ref<BackgroundItem>>& Items(BackgroundType type);

  engine::Ref<engine::Node> transform;
  engine::Ref<BackgroundItem> middleBackgroundItem_Floor, middleBackgroundItem_City;
  std::vector<engine::Ref<BackgroundItem>> items_Floor, items_City;
  bool itemsCollected = false;
  engine::Ref<engine::Node> moveObj_City;
  bool moveObjLookedUp = false;
};

}  // namespace MiniGames
