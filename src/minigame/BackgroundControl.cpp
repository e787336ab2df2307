/*
 * Builds one background from its template and keeps its floor and city layers under the player.
 * The constructor leaves it hidden; Update picks a layer's middle tile on first need, then calls
 * Sort once the player has left that tile. The tiles and the moving city node are looked up on
 * first use and kept as Refs for later calls.
 */
#include "minigame/BackgroundControl.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LoadAssetManager.h"
#include "minigame/BackgroundItem.h"
#include "minigame/FightHost.h"

namespace MiniGames {
namespace {

// Keeps a tile index within 0 to 2 for moves of one: -1 becomes 2 and 3 becomes 0.
int Wrap(int i) { return i < 0 ? 2 : (i > 2 ? 0 : i); }

}  // namespace

// Members initialise in the order of their declaration, so templateName must stay the last of the
// three: it moves the argument that the other two copy.
BackgroundControl::BackgroundControl(std::string template_, engine::Node* parent)
    : name(template_), id(template_), templateName(std::move(template_)) {
  if (auto source = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::Game)) {
    engine::Node* made = engine::Engine::Current().Instantiate(*source, parent);
    transform = made->ref();
  } else {
    engine::Log::Error("<" + templateName + "> template is missing");
  }
  Show(false);
}

void BackgroundControl::Show(bool show) {
  engine::Node* t = transform.get();
  if (!t) {
    engine::Log::Error("show error ！！ name:<" + name + ">  [ transform is null ! ]");
    return;
  }
  if (t->activeSelf() != show) t->SetActive(show);
}

void BackgroundControl::CollectItems() {
  if (itemsCollected) return;
  engine::Node* t = transform.get();
  if (!t) return;
  // Set only once the root is there, so a call made without it tries again.
  itemsCollected = true;
  std::vector<BackgroundItem*> all;
  t->GetComponentsInChildren<BackgroundItem>(all, true);
  for (BackgroundItem* item : all) {
    if (item->backgroundType == BackgroundType::Floor) items_Floor.push_back(item->ref<BackgroundItem>());
    if (item->backgroundType == BackgroundType::City) items_City.push_back(item->ref<BackgroundItem>());
  }
}

const std::vector<engine::Ref<BackgroundItem>>& BackgroundControl::GetItems_Floor() {
  CollectItems();
  return items_Floor;
}

const std::vector<engine::Ref<BackgroundItem>>& BackgroundControl::GetItems_City() {
  CollectItems();
  return items_City;
}

const std::vector<engine::Ref<BackgroundItem>>& BackgroundControl::Items(BackgroundType type) {
  return type == BackgroundType::City ? GetItems_City() : GetItems_Floor();
}

engine::Node* BackgroundControl::GetMoveObj_City() {
  if (!moveObjLookedUp) {
    engine::Node* t = transform.get();
    if (!t) return nullptr;
    moveObjLookedUp = true;
    if (engine::Node* m = t->Find("Move/City")) moveObj_City = m->ref();
  }
  return moveObj_City.get();
}

BackgroundItem* BackgroundControl::GetMiddle(BackgroundType type) const {
  return type == BackgroundType::City ? middleBackgroundItem_City.get() : middleBackgroundItem_Floor.get();
}

void BackgroundControl::Update(BackgroundType type) {
  FightHost* host = FightHost::Current();
  const engine::Vector3 p = host ? host->GetPlayerPosition() : engine::Vector3{};
  if (type == BackgroundType::City) {
    if (engine::Node* city = GetMoveObj_City()) {
      // A player going from x 10 to 15 with y and z unchanged shifts the city by 0.2 * 5 = 1. A
      // distance has no sign, so the direction comes from x below.
      float step = cityMoveOffset * engine::Vector3::Distance(p, lastPlayerPosition);
      if (p.x < lastPlayerPosition.x) step = -step;
      city->localPosition.x += step;
    }
    lastPlayerPosition = p;
  }
  engine::Ref<BackgroundItem>& middle = type == BackgroundType::City ? middleBackgroundItem_City : middleBackgroundItem_Floor;
  if (!middle) {
    for (const auto& ref : Items(type)) {
      BackgroundItem* item = ref.get();
      // There is no break: when the player stands exactly on the edge two tiles share, the later
      // one wins.
      if (item && std::fabs(item->node()->position().x - p.x) <= item->groupWidth / 2) middle = ref;
    }
    if (!middle) {
      engine::Log::Error("<" + EnumName(type) + "> curData is null !");
      return;
    }
  }
  BackgroundItem* m = middle.get();
  const float half = m->groupWidth / 2;
  const float dx = p.x - m->node()->position().x;
  if (dx > half)
    Sort(m, Orientation::Right);
  else if (dx < -half)
    Sort(m, Orientation::Left);
}

void BackgroundControl::Sort(BackgroundItem* middle, Orientation side) {
  const auto& items = Items(middle->backgroundType);
  if (items.size() < 3) return;
  const int step = side == Orientation::Right ? 1 : -1;
  // The id serves as the index in the layer's list, so the tiles must be collected in id order.
  // Going right from id 1, i is 2 and j wraps to 0: tile 2 becomes the middle and tile 0 leaps to
  // its right.
  const int i = Wrap(middle->id + step);
  engine::Ref<BackgroundItem>& slot =
      middle->backgroundType == BackgroundType::City ? middleBackgroundItem_City : middleBackgroundItem_Floor;
  slot = items[i];
  const int j = Wrap(i + step);
  BackgroundItem* next = slot.get();
  if (BackgroundItem* far = items[j].get(); far && next) far->SetPosition(*next, side);
}

}  // namespace MiniGames
