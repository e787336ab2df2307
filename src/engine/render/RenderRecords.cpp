// Content loading of the small render records.
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

// Leaves the colour alone unless the key holds an array of three or four numbers. All entries are
// checked before the first is converted, so a bad one cannot leave half a colour. With three
// numbers alpha becomes 1, whatever it was before.
void ReadColor(const nlohmann::json& f, const char* key, Color& out) {
  auto it = f.find(key);
  if (it == f.end() || !it->is_array() || (it->size() != 3 && it->size() != 4)) return;
  for (const auto& v : *it)
    if (!v.is_number()) return;
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
         it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

}  // namespace

void WorldText::Load(const nlohmann::json& f) {
  if (auto it = f.find("text"); it != f.end() && it->is_string()) text = it->get<std::string>();
  if (auto it = f.find("fontSize"); it != f.end() && it->is_number_integer()) fontSize = it->get<int>();
  ReadColor(f, "color", color);
}

void SpriteRenderer::Load(const nlohmann::json& f) {
  // Only the name is stored here; spriteName() answers with it until a sprite object is set.
  if (auto it = f.find("sprite"); it != f.end() && it->is_string()) authoredSprite_ = it->get<std::string>();
  if (auto it = f.find("sortingOrder"); it != f.end() && it->is_number_integer()) sortingOrder = it->get<int>();
  if (auto it = f.find("flipX"); it != f.end() && it->is_boolean()) flipX = it->get<bool>();
  ReadColor(f, "color", color);
  if (auto it = f.find("size"); it != f.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                (*it)[1].is_number())
    size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (auto it = f.find("material"); it != f.end()) material_.Load(*it);
}

void ParticleSystem::Load(const nlohmann::json& f) {
  if (auto it = f.find("duration"); it != f.end() && it->is_number()) duration = it->get<float>();
  if (auto it = f.find("loop"); it != f.end() && it->is_boolean()) loop = it->get<bool>();
  if (auto it = f.find("playOnAwake"); it != f.end() && it->is_boolean()) playOnAwake = it->get<bool>();
  ReadColor(f, "startColor", startColor);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Calling this while already playing restarts the clock and counts as another start.
void ParticleSystem::Play() {
  playing_ = true;
  startedAt_ = engine().TimeDouble();
  ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

// Subtracts in double and narrows only the difference, so a large engine time does not cost
// precision. A stopped system answers 0.
float ParticleSystem::time() const {
  return playing_ ? static_cast<float>(engine().TimeDouble() - startedAt_) : 0.0f;
}

// The 1e-5 of slack absorbs rounding in summed frame times: at 0.999995 s a system of 1 s counts
// as finished. A looping system never stops here, and its time() keeps growing past the duration.
void ParticleSystem::Update() {
  if (playing_ && !loop && engine().TimeDouble() - startedAt_ + 1e-5 >= duration) Stop();
}

}  // namespace engine
