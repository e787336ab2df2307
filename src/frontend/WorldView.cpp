/*
 * Describes the game world as text and numbers what can be tapped in it. Show gathers the chapter,
 * the sights the game reports and a walk over the active nodes of both scenes, and stores the
 * targets in the order it prints them; TargetPoint later looks a number up in that stored list.
 * Both rely on AimAt, which projects a target to the screen and searches it for a point where
 * neither the UI nor another object would take the tap. Positions are never stored, so each call
 * aims at where the target is at that moment.
 */
#include "frontend/WorldView.h"

#include <algorithm>
#include <limits>
#include <cstdio>

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "foundation/WorldSights.h"
#include "foundation/ZuHelper.h"
#include "frontend/FightView.h"
#include "frontend/Screen.h"

namespace frontend {
namespace {

// Climbs from the node to the root, so a collider on a child counts as tappable when an enabled
// handler sits on any ancestor.
bool HasPointerHandler(const engine::Node* node) {
  for (; node; node = node->parent())
    for (const auto& c : node->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<engine::PointerHandler*>(c.get())) return true;
  return false;
}

template <class F>
void EachActive(engine::Node* node, F&& f) {
  // An inactive node ends the walk for its whole subtree. Parents come before their children,
  // which fixes the order of lists and target numbers.
  if (!node->activeInHierarchy()) return;
  f(node);
  for (std::size_t i = 0; i < node->childCount(); ++i) EachActive(node->GetChild(i), f);
}

std::string Amount(const std::string& number) { return ZuHelper::TryStringToString(number); }

std::string ScreenPoint(engine::Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

}  // namespace

// point holds a usable position only when the answer is Free; otherwise it stays zero. A missing
// camera or a null node answers OffScreen.
Aim AimAt(engine::Engine& eng, engine::Node* node, engine::Vector2& point) {
  point = {};
  engine::Camera* cam = engine::Camera::Main(eng);
  if (!cam || !node) return Aim::OffScreen;
  const engine::Vector2 size = eng.input().screenSize;
  // The target's screen area: its collider's corners as the camera sees them, within the screen.
  std::vector<engine::Vector3> corners;
  auto* box = node->GetComponent<engine::BoxCollider>();
  if (box) {
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the side on each axis, so 0 to 7 give all eight corners: i
      // = 5 (binary 101) is +x, -y, +z. Scale is applied before rotation, then the node's position
      // is added.
      const engine::Vector3 local{box->center.x + box->size.x * ((i & 1) ? 0.5f : -0.5f),
                                  box->center.y + box->size.y * ((i & 2) ? 0.5f : -0.5f),
                                  box->center.z + box->size.z * ((i & 4) ? 0.5f : -0.5f)};
      corners.push_back(node->position() + node->rotation().Rotate(engine::Vector3::Scale(node->lossyScale(), local)));
    }
  } else {
    // Without a collider the area shrinks to this one point, and every sample below falls on it.
    corners.push_back(node->position());
  }
  constexpr float kFar = std::numeric_limits<float>::infinity();
  float left = kFar, right = -kFar, bottom = kFar, top = -kFar;
  bool seen = false;
  for (const engine::Vector3& c : corners) {
    const engine::Vector3 s = cam->WorldToScreenPoint(c);
    // A corner at or behind the camera has no meaningful place on the screen and would distort the
    // rectangle; the corners in front still count.
    if (s.z <= 0) continue;
    seen = true;
    left = std::min(left, s.x);
    right = std::max(right, s.x);
    bottom = std::min(bottom, s.y);
    top = std::max(top, s.y);
  }
  // Clipping to the screen also exposes what lies outside it: on a screen 720 wide, x from -50 to
  // 30 becomes 0 to 30, but 800 to 900 becomes left 800 and right 720, which the next test answers
  // with OffScreen.
  left = std::max(left, 0.0f);
  bottom = std::max(bottom, 0.0f);
  right = std::min(right, size.x);
  top = std::min(top, size.y);
  if (!seen || left > right || bottom > top) return Aim::OffScreen;

  // The centre first, then a grid over the area, rows from the top of the screen down, each from the left.
  constexpr int kCells = 16;
  std::vector<engine::Vector2> points{{(left + right) / 2, (bottom + top) / 2}};
  // Adding 0.5 samples the middle of each cell, so no point lies on the border: with an area 160
  // wide the columns are 10 apart and the first is 5 in from the left. With the centre this makes
  // 257 points.
  for (int row = 0; row < kCells; ++row)
    for (int col = 0; col < kCells; ++col)
      points.push_back({left + (right - left) * (col + 0.5f) / kCells, top - (top - bottom) * (row + 0.5f) / kCells});
  // Asked once for the whole batch; the answers are matched to the points by index.
  const std::vector<bool> takenByUi = eng.ui().TakesTaps(points);
  bool anyOnTarget = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The point must be the target's in the world too: what the ray meets first gets the tap.
    if (box) {
      engine::RaycastHit hit;
      if (!eng.physics().Raycast(cam->ScreenPointToRay(points[i]), hit, cam->farClipPlane)) continue;
      bool onTarget = false;
      // The ray may meet a collider on a child of the target, so the search goes up from the hit
      // node; a hit on the target's own parent does not count.
      for (engine::Node* n = hit.node(); n && !onTarget; n = n->parent()) onTarget = n == node;
      if (!onTarget) continue;
    }
    // Set before the UI is considered, as it decides between Covered and Hidden at the end.
    anyOnTarget = true;
    if (takenByUi[i]) continue;
    point = points[i];
    return Aim::Free;
  }
  // Covered: some samples reached the target, but the UI takes all of those. Hidden: no sample
  // reached it. Both speak for the samples only, so a gap narrower than the grid can be missed.
  return anyOnTarget ? Aim::Covered : Aim::Hidden;
}

std::string WorldView::Show(engine::Engine& eng) {
  // Cleared before anything else, so during the mini-game no number from an earlier list can still
  // be used.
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
  // The game's own targets come first and keep their labels; those whose node is gone are left out
  // and take no number.
  for (auto& t : sight.targets)
    if (t.second) targets_.push_back(t);

  std::vector<std::string> texts, sprites, effects;
  std::vector<engine::Node*> tappable;
  // Sorts each live, enabled component into at most one list. A node can appear in several lists
  // through different components, and twice in tappable if it has two box colliders.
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

  // Compared against the growing list, so a node already named by the game, or added a moment ago
  // through another collider, gets only one number.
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
    // A target that cannot be tapped now is still listed with its number, and may become free by
    // the time `tapworld` aims again.
    const Aim aim = AimAt(eng, targets_[i].second.get(), p);
    out += "  [" + std::to_string(i + 1) + "] " + targets_[i].first +
           (aim == Aim::Free      ? " at " + ScreenPoint(p)
            : aim == Aim::Covered ? " (under the UI)"
            : aim == Aim::Hidden  ? " (hidden behind other things)"
                                  : " (off screen)") +
           "\n";
  }
  return out;
}

// Gives no value when the number leads to no node, with the reason in why; otherwise the answer is
// AimAt's, and why stays empty even if the target cannot be tapped.
std::optional<Aim> WorldView::TargetPoint(engine::Engine& eng, int n, engine::Vector2& point, std::string& why) const {
  why.clear();
  if (targets_.empty()) {
    why = "no numbered world target: run world first";
    return std::nullopt;
  }
  // With three targets, 0 and 4 are both refused here, which keeps the n - 1 index below in range.
  if (n < 1 || static_cast<std::size_t>(n) > targets_.size()) {
    why = "no world target " + std::to_string(n) + " (the last world numbered 1 to " +
          std::to_string(targets_.size()) + ")";
    return std::nullopt;
  }
  engine::Node* node = targets_[static_cast<std::size_t>(n - 1)].second.get();
  // The list holds references rather than plain pointers, so a node that has gone since the last
  // Show reads as null here.
  if (!node) {
    why = "world target " + std::to_string(n) + " is gone since the last world";
    return std::nullopt;
  }
  return AimAt(eng, node, point);
}

}  // namespace frontend
