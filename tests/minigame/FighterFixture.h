/*
 * Runs real fighters against a small host that answers their questions about level, scene and
 * opponents. `FightTest` makes the host current before a test creates fighters, and a component in
 * the scene calls the host's step from the engine's update. Each step moves the player first and
 * then the enemies, and does nothing unless the state is Playing. Kills come back through the
 * host, which notes the id and gives up its ownership, so tests can follow a fight through
 * `state`, `enemies` and `kills`.
 */
#pragma once
// Fighters on an empty street: a stand-in for the running mini-game that keeps
// the chosen fighter and the live enemies, and steps them in the frame's
// Update as the manager does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "foundation/LoadAssetManager.h"
#include "minigame/FightHost.h"
#include "minigame/MiniGamesManager.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"
#include "support/GameFixture.h"
#include "tables/ConfigMiniGamesCommon.h"

namespace minigame_testing {

using MiniGames::MiniGamesState;

class FakeHost : public MiniGames::FightHost {
 public:
  explicit FakeHost(engine::Engine& eng) {
    root = eng.CreateNode("MiniGames");
    players = eng.CreateNode("Player", root);
    players->localPosition = {0, -2.258f, 0};
    enemyParent = eng.CreateNode("ParentTransform EnemyPlayer");
  }
  MiniGamesState CurrentState() const override { return state; }
  void SetCurrentState(MiniGamesState s) override { state = s; }
  std::int32_t CurrentLevelIndex() override { return level; }
  std::string CurPlayerSoleID() override { return playerId; }
  std::string GetCurrentSceneName() override { return sceneName; }
  const ConfigMiniGamesCommon* GetConfigMiniGames() override {
    // The row is looked up by the current `level`, so level 2 reads "miniGames:2". Set `level`
    // before creating an enemy whose stats matter.
    return ConfigMiniGamesCommon::Dic().Find("miniGames:" + std::to_string(level));
  }
  engine::Node* GetTransform() override { return root; }
  engine::Node* GetParentTransformMainPlayer() override { return players; }
  engine::Vector3 GetPlayerPosition() override {
    engine::Node* n = player ? player->GetTransform() : nullptr;
    return n ? n->position() : engine::Vector3{};
  }
  MiniGames::PlayerControl_Main* GetCurrentPlayerControl_Mains() override { return player.get(); }
  MiniGames::PlayerControl_Enemy* FindPlayerControl_Enemy(const std::string& id) override {
    for (auto& [key, e] : enemies)
      if (key == id) return e.get();
    return nullptr;
  }
  bool KillEnemy(const std::string& id) override {
    auto it = std::find_if(enemies.begin(), enemies.end(), [&](const auto& p) { return p.first == id; });
    // A second report of the same death finds no entry and returns false, so `kills` lists each
    // fallen enemy once, in order of death.
    if (it == enemies.end()) return false;
    kills.push_back(id);
    enemies.erase(it);  // the registry held the only owner
    return true;
  }

  // The manager's fighter and enemy step.
  void Step() {
    if (state != MiniGamesState::Playing) return;
    if (player) player->OnUpdate();
    if (!stepEnemies) return;
    // The copy shares ownership, so an enemy erased in mid-step stays alive until the loop ends
    // and its own `OnUpdate` can return.
    auto live = enemies;  // a death during the walk must not disturb it
    for (auto& [key, e] : live) e->OnUpdate();
  }

  MiniGamesState state = MiniGamesState::Playing;
  // Set to false, enemies stand still as targets while the player is still stepped.
  bool stepEnemies = true;
  std::int32_t level = 1;
  std::string playerId = "tutor:1";
  std::string sceneName = "MiniGames_BeckgroundItem_1";
  engine::Node* root = nullptr;
  engine::Node* players = nullptr;
  engine::Node* enemyParent = nullptr;
  std::shared_ptr<MiniGames::PlayerControl_Main> player;
  std::vector<std::pair<std::string, std::shared_ptr<MiniGames::PlayerControl_Enemy>>> enemies;
  std::vector<std::string> kills;
};

class FightStepper : public engine::Component {
 public:
  void Update() override {
    if (host) host->Step();
  }
  FakeHost* host = nullptr;
};

class FightTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_unique<FakeHost>(eng());
    MiniGames::FightHost::SetCurrent(host.get());
    eng().CreateNode("FightStepper")->AddComponent<FightStepper>()->host = host.get();
  }
  void TearDown() override {
    MiniGames::FightHost::ClearCurrent(host.get());
    // The fighters are released while the host object still exists; the host itself goes only with
    // the fixture.
    host->enemies.clear();
    host->player.reset();
    EngineTest::TearDown();
  }

  // The chosen fighter, shown, standing at x.
  MiniGames::PlayerControl_Main& Player(const std::string& id = "tutor:1", float x = 0) {
    host->playerId = id;
    host->player = std::make_shared<MiniGames::PlayerControl_Main>(id, 1);
    host->player->Show();
    engine::Vector3 p = host->player->GetTransform()->position();
    // Only x is replaced; the height and depth come from where the fighter was placed.
    p.x = x;
    host->player->GetTransform()->SetPosition(p);
    return *host->player;
  }
  // An enemy of the current level standing at x, registered as the manager does.
  MiniGames::PlayerControl_Enemy& Enemy(float x) {
    auto source = LoadAssetManager::inst().LoadPrefab("MiniGames_enemy_1", LoadAssetManager::TemplateListType::Game);
    EXPECT_TRUE(source);
    engine::Node* n = eng().Instantiate(*source, host->enemyParent);
    n->SetPosition({x, -2.258f, 0});
    // Id and index share one number, starting with "enemy:0". The counter goes on after
    // `ClearStreet`, so ids never repeat within a test.
    const std::string id = "enemy:" + std::to_string(nextEnemy);
    auto e = std::make_shared<MiniGames::PlayerControl_Enemy>("enemy:1", id, nextEnemy++, n);
    host->enemies.emplace_back(id, e);
    // A new enemy already holds Idle as its state object, so this starts no animation and
    // `CurrentState()` still answers Default.
    e->TransState(MiniGames::PlayerState::Idle);
    return *e;
  }
  // Takes every fighter off the street, bodies included.
  void ClearStreet() {
    // Bodies are destroyed before the list is cleared, because the list is what leads to their
    // nodes.
    for (auto& [key, e] : host->enemies)
      if (engine::Node* n = e->GetTransform()) eng().Destroy(n);
    host->enemies.clear();
    if (host->player) host->player->OnKill();
    host->player.reset();
    Frames(1);
  }
  float X(const MiniGames::PlayerSystem& f) const { return f.GetTransform()->position().x; }
  void Frames(int n) { RunFrames(n); }
  // The added half turns the cut to an integer into rounding, so a product of 59.999 still gives
  // 60 frames.
  void Seconds(double s) { RunFrames(static_cast<int>(s * 60 + 0.5)); }

  std::unique_ptr<FakeHost> host;
  int nextEnemy = 0;
};

}  // namespace minigame_testing
