#include "frontend/WorldView.h"

#include <algorithm>
#include <cstdio>

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "foundation/WorldSights.h"
#include "foundation/ZuHelper.h"
#include "frontend/FightView.h"
#include "frontend/Screen.h"

namespace frontend {
namespace {

bool HasPointerHandler(const engine::Node* node) {
  for (; node; node = node->parent())
    for (const auto& c : node->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<engine::PointerHandler*>(c.get())) return true;
  return false;
}

template <class F>
void EachActive(engine::Node* node, F&& f) {
  if (!node->activeInHierarchy()) return;
  f(node);
  for (std::size_t i = 0; i < node->childCount(); ++i) EachActive(node->GetChild(i), f);
}

std::string Amount(const std::string& number) { return ZuHelper::TryStringToString(number); }

}  // namespace

bool ScreenPointOf(engine::Engine& eng, engine::Node* node, engine::Vector2& point) {
  point = {};
  engine::Camera* cam = engine::Camera::Main(eng);
  if (!cam || !node) return false;
  engine::Vector3 world = node->position();
  if (auto* box = node->GetComponent<engine::BoxCollider>())
    world = world + node->rotation().Rotate(engine::Vector3::Scale(node->lossyScale(), box->center));
  const engine::Vector3 s = cam->WorldToScreenPoint(world);
  const engine::Vector2 size = eng.input().screenSize;
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) return false;
  point = {s.x, s.y};
  return true;
}

std::string WorldView::Show(engine::Engine& eng) {
  targets_.clear();
  // The club is torn down while the mini-game runs: the fight is what the player sees.
  if (FightView::Running()) return FightView::Show();
  std::string out;
  if (ChapterManager::Exists() && !ChapterManager::inst()->curChapterId.empty()) {
    ChapterManager& cm = *ChapterManager::inst();
    const auto& dic = cm.GetChapterControlDic();
    auto it = dic.find(cm.curChapterId);
    if (it != dic.end() && it->second) {
      ChapterControl& c = *it->second;
      out += "chapter " + cm.curChapterId + ": level " + std::to_string(c.GetLevel()) + ", coins " +
             Amount(c.GetCoin()) + "\n";
      const std::string model = c.CurChapterModelID();
      out += "model " + (model.empty() ? std::string("(none)") : model) + "\n";
    }
  } else {
    out += "no chapter open\n";
  }

  foundation::WorldSight sight;
  if (foundation::WorldSights::Exists()) sight = foundation::WorldSights::inst().Describe();
  for (const std::string& line : sight.lines) out += line + "\n";
  for (auto& t : sight.targets)
    if (t.second) targets_.push_back(t);

  std::vector<std::string> texts, sprites, effects;
  std::vector<engine::Node*> tappable;
  auto look = [&](engine::Node* n) {
    for (const auto& c : n->components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<engine::WorldText*>(c.get())) {
        if (!t->text.empty()) texts.push_back(n->name() + ": " + OneLine(engine::StripRichText(t->text)));
      } else if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c.get())) {
        sprites.push_back(n->name() + (s->spriteName().empty() ? "" : " (" + s->spriteName() + ")"));
      } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c.get())) {
        if (p->isPlaying()) effects.push_back(n->name());
      } else if (dynamic_cast<engine::BoxCollider*>(c.get()) && HasPointerHandler(n)) {
        tappable.push_back(n);
      }
    }
  };
  for (const auto& root : eng.activeScene().roots) EachActive(root.get(), look);
  for (const auto& root : eng.persistentScene().roots) EachActive(root.get(), look);

  auto list = [&](const char* what, const std::vector<std::string>& items) {
    if (items.empty()) return;
    out += std::string(what) + ":\n";
    for (const std::string& s : items) out += "  " + s + "\n";
  };
  list("texts", texts);
  list("sprites", sprites);
  list("effects playing", effects);

  for (engine::Node* n : tappable)
    if (std::none_of(targets_.begin(), targets_.end(), [&](const auto& t) { return t.second.get() == n; }))
      targets_.emplace_back(n->name(), n->ref());
  if (targets_.empty()) {
    out += "nothing to tap\n";
    return out;
  }
  out += "targets:\n";
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    engine::Vector2 p;
    const bool on = ScreenPointOf(eng, targets_[i].second.get(), p);
    out += "  [" + std::to_string(i + 1) + "] " + targets_[i].first + (on ? "" : " (off screen)") + "\n";
  }
  return out;
}

bool WorldView::TargetPoint(engine::Engine& eng, int n, engine::Vector2& point, std::string& why) const {
  why.clear();
  if (targets_.empty()) {
    why = "no numbered world target: run world first";
    return false;
  }
  if (n < 1 || static_cast<std::size_t>(n) > targets_.size()) {
    why = "no world target " + std::to_string(n) + " (the last world numbered 1 to " +
          std::to_string(targets_.size()) + ")";
    return false;
  }
  engine::Node* node = targets_[static_cast<std::size_t>(n - 1)].second.get();
  if (!node) {
    why = "world target " + std::to_string(n) + " is gone since the last world";
    return false;
  }
  if (!ScreenPointOf(eng, node, point)) {
    why = "world target " + std::to_string(n) + " is not on the screen";
    return false;
  }
  return true;
}

}  // namespace frontend
