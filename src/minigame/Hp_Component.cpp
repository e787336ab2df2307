/*
 * Draws a fighter's health as text and as a sprite bar whose width follows the share left. Load
 * records the node references, SetHpValue refreshes text and bar, and ShowHp and HIdeHp switch the
 * component's own node.
 */
#include "minigame/Hp_Component.h"

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "foundation/LoadAssetManager.h"
#include "runtime/NumberText.h"

namespace MiniGames {
namespace {

// Sprites are drawn at 100 pixels per world unit.
constexpr float kUnitsPerPixel = 0.01f;

}  // namespace

void Hp_Component::Load(const nlohmann::json& f) {
  ReadNodeRefList(hpObj, f, "hpObj");
  ReadNodeRef(hpValue, f, "hpValue");
}

void Hp_Component::SetHpValue(PlayerType type, float value, float maxValue) {
  curPlayerType = type;
  if (engine::Node* t = hpValue.get())
    if (auto* text = t->GetComponent<engine::WorldText>()) {
      const std::string shown = runtime::GeneralText(value);
      if (text->text != shown) text->text = shown;
    }
  if (!curSpriteRenderer) {
    // The list holds the player's bar first, then the enemy's. The choice sticks: a later call
    // with another type keeps the bar already found.
    const std::size_t entry = type == PlayerType::Enemy ? 1 : 0;
    if (entry < hpObj.size())
      if (engine::Node* n = hpObj[entry].get())
        if (auto* r = n->GetComponent<engine::SpriteRenderer>()) curSpriteRenderer = r->ref<engine::SpriteRenderer>();
  }
  engine::SpriteRenderer* bar = curSpriteRenderer.get();
  if (!bar) return;
  if (!bar->node()->activeSelf()) bar->node()->SetActive(true);
  if (!bar->sprite) bar->sprite = LoadAssetManager::inst().LoadGameSprite(bar->spriteName());
  const float pixels = bar->sprite ? bar->sprite->width : 0;
  // An empty maximum draws nothing rather than a bar of no defined length.
  const float share = maxValue > 0 ? value / maxValue : 0;
  // For a sprite 200 pixels wide and 30 of 120 health, the width is 0.25 * 200 * 0.01 = 0.5 units;
  // the height is kept. Without a sprite the width is 0.
  const engine::Vector2 size{share * pixels * kUnitsPerPixel, bar->size.y};
  if (!(bar->size == size)) bar->size = size;
}

void Hp_Component::HIdeHp() {
  if (engine::Node* n = node(); n && n->activeSelf()) n->SetActive(false);
}

void Hp_Component::ShowHp() {
  if (engine::Node* n = node(); n && !n->activeSelf()) n->SetActive(true);
}

}  // namespace MiniGames
