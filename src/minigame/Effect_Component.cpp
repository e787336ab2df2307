/*
 * Plays a fighter's particle effects from a list read from content. The three ShowEffect overloads
 * differ in what they match: the blow given, the state alone, or the state with the blow taken.
 * Each passes its first match to Play, so list order decides between equal entries, and without a
 * match nothing happens.
 */
#include "minigame/Effect_Component.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "minigame/FightHost.h"

namespace MiniGames {
namespace {

// The sparks take the colour of the tutor the player fights with.
std::string HitColourText() {
  // Only the last character of the id counts; without a host the last colour is used.
  FightHost* host = FightHost::Current();
  const std::string id = host ? host->CurPlayerSoleID() : std::string();
  if (id.ends_with("3")) return "#34FF00";
  if (id.ends_with("4")) return "#E60C0C";
  return "#FFEC00";
}

// Missing, non-text and unknown values all become Default, so E needs a Default value and a
// ParseEnum of its own.
template <class E>
E ReadEnum(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return E::Default;
  return ParseEnum<E>(it->get<std::string>()).value_or(E::Default);
}

}  // namespace

engine::ParticleSystem* Effect_Component::EffectItem::GetParticleSystem() const {
  engine::Node* n = particleSystem.get();
  return n ? n->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Effect_Component::Load(const nlohmann::json& f) {
  auto list = f.find("effects");
  if (list == f.end() || !list->is_array()) return;
  // The node references are kept by address until the tree is built: size the list once.
  effects.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    if (!entry.is_object()) continue;
    EffectItem& item = effects[i];
    if (auto it = entry.find("name"); it != entry.end() && it->is_string()) item.name = it->get<std::string>();
    item.playerState = ReadEnum<PlayerState>(entry, "playerState");
    item.attackType = ReadEnum<AttackType>(entry, "attackType");
    item.takeABeatingType = ReadEnum<AttackType>(entry, "takeABeatingType");
    ReadNodeRef(item.particleSystem, entry, "particleSystem");
  }
}

void Effect_Component::ShowEffect(AttackType attackType) {
  for (EffectItem& item : effects)
    if (item.playerState == PlayerState::Attack && item.attackType == attackType) return Play(item, false);
}

// Compares neither blow type, so a state with several entries plays the first one listed.
void Effect_Component::ShowEffect(PlayerState playerState) {
  for (EffectItem& item : effects)
    if (item.playerState == playerState) return Play(item, false);
}

void Effect_Component::ShowEffect(PlayerState playerState, AttackType takeABeatingType) {
  for (EffectItem& item : effects)
    if (item.playerState == playerState && item.takeABeatingType == takeABeatingType) return Play(item, true);
}

void Effect_Component::Play(EffectItem& item, bool colour) {
  engine::ParticleSystem* ps = item.GetParticleSystem();
  if (!ps) return;
  // An effect still running from an earlier blow is stopped so that it can start again.
  if (ps->isPlaying()) ps->Stop();
  if (item.playerState == PlayerState::Hit) {
    const float s = engine().Random().Range(minSize, maxSize);
    // The scale is replaced, not multiplied, so repeated hits do not add up and the size stays
    // between 0.5 and 1.5.
    ps->node()->localScale = {s, s, s};
  }
  if (colour) {
    engine::Color c;
    if (engine::TryParseHtmlColor(HitColourText(), c) && !(ps->startColor == c)) ps->startColor = c;
  }
  ps->Play();
}

}  // namespace MiniGames
