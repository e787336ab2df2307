/*
 * Turns the mini-game's present state into lines of text, and a left or right choice into a point
 * on the screen. Show reads everything from the MiniGamesManager singleton at the moment of the
 * call and keeps nothing between calls. It takes the instance without asking whether there is one,
 * so Running is the question to ask first.
 */
#include "frontend/FightView.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "minigame/MiniGamesManager.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"

namespace frontend {
namespace {

using MiniGames::MiniGamesManager;

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

std::string Health(float hp, float max) {
  char buf[64];
  // %g drops trailing zeros, so 75 of 100 reads "75/100" while 12.5 keeps its fraction.
  std::snprintf(buf, sizeof buf, "%g/%g", static_cast<double>(hp), static_cast<double>(max));
  return buf;
}

float X(engine::Node* n) { return n ? n->position().x : 0.0f; }

// A fighter that has only stood there has its Idle state current but never entered: it shows as Idle.
std::string StateOf(MiniGames::PlayerSystem& f) {
  MiniGames::PlayerState s = f.CurrentState();
  if (s == MiniGames::PlayerState::Default)
    if (MiniGames::StateBase* b = f.CurrentStateBase()) s = b->state();
  return MiniGames::EnumName(s);
}

}  // namespace

bool FightView::Running() {
  // Exists is asked first, so inst() is reached only once there is a manager.
  return MiniGamesManager::Exists() && MiniGamesManager::inst()->CurrentState() != MiniGames::MiniGamesState::Default;
}

std::string FightView::Show() {
  MiniGamesManager& m = *MiniGamesManager::inst();
  const std::int32_t batch = m.BatchEnemyCount();
  // Rounds up to whole batches: with a batch of 3, index 3 gives (3 + 2) / 3 = 1 and index 4 gives
  // 2. A batch of 0 shows wave 0 instead of dividing by it.
  const std::int32_t wave = batch > 0 ? (m.CurEnemyIndex() + batch - 1) / batch : 0;
  std::string out = "mini-game level " + std::to_string(m.CurrentLevelIndex()) + ": " +
                    MiniGames::EnumName(m.CurrentState()) + ", wave " + std::to_string(wave) + ", enemies left " +
                    std::to_string(m.MaxEnemyIndex() - m.KillEnemyIndex()) + "\n";
  if (MiniGames::PlayerControl_Main* p = m.GetCurrentPlayerControl_Mains()) {
    out += "fighter " + p->soleID + ": health " + Health(p->attributeHp, p->attributeMaxHp) + ", state " +
           StateOf(*p) + ", facing " + MiniGames::EnumName(p->GetRealOrientation()) +
           ", x " + Number(X(p->GetTransform())) + "\n";
  } else {
    out += "no fighter\n";
  }
  const auto& enemies = m.GetPlayerControl_Enemies();
  if (enemies.empty()) out += "no enemy\n";
  for (const auto& [id, e] : enemies) {
    if (!e) continue;
    out += "enemy " + id + ": health " + Health(e->attributeHp, e->attributeMaxHp) + ", state " +
           StateOf(*e) + ", x " + Number(X(e->GetTransform())) + "\n";
  }
  return out;
}

engine::Vector2 FightView::TapPoint(engine::Engine& eng, bool right) {
  const engine::Vector2 size = eng.ui().screenSize();
  // On a 1000 by 600 screen, left gives (250, 300) and right gives (750, 300).
  return {size.x * (right ? 0.75f : 0.25f), size.y * 0.5f};
}

}  // namespace frontend
