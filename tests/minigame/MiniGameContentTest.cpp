// Every template the fighters and the scenery load by name exists, and every
// node, component and animation parameter they look for is there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "foundation/LoadAssetManager.h"
#include "minigame/AutoMove_Clouds.h"
#include "minigame/BackgroundItem.h"
#include "minigame/BackgroundManager.h"
#include "minigame/Effect_Component.h"
#include "minigame/FollowPlayer_Camera.h"
#include "minigame/Hp_Component.h"
#include "minigame/PlayerControl_Main.h"
#include "minigame/PlayerSystem.h"
#include "support/GameFixture.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigValueTutor.h"

namespace {

using MiniGames::AttackType;
using MiniGames::PlayerState;

// The ASSERT macros inside these helpers leave only the helper they stand in, so a test goes on
// after a helper has failed. Anything a test dereferences itself therefore needs its own check.
class MiniGameContent : public testing_support::EngineTest {
 protected:
  // Gives null when the Game list has no such template, so that the caller's ASSERT can report
  // which name was missing.
  engine::Node* Make(const std::string& name) {
    auto source = LoadAssetManager::inst().LoadPrefab(name, LoadAssetManager::TemplateListType::Game);
    if (!source) return nullptr;
    return eng().Instantiate(*source);
  }

  // A controller that answers every trigger the fighter sets, and the blow float.
  static void ExpectController(engine::Node* root, const std::vector<std::string>& triggers) {
    auto* animator = root->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr) << root->name();
    const engine::AnimatorController* ctl = animator->controller();
    ASSERT_NE(ctl, nullptr) << root->name();
    const engine::AnimatorParameter* blend = ctl->FindParameter("Blend");
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->type, engine::AnimatorParameterType::Float);
    // A trigger has to exist under its name, be of the Trigger type and be used by a transition of
    // the first layer. An existing parameter that no transition listens to would be set without
    // moving the fighter to another state.
    for (const std::string& t : triggers) {
      const engine::AnimatorParameter* p = ctl->FindParameter(t);
      ASSERT_NE(p, nullptr) << root->name() << " " << t;
      EXPECT_EQ(p->type, engine::AnimatorParameterType::Trigger) << t;
      bool reached = false;
      // The parameter index must be non-negative too, so a transition that merely carries the
      // trigger's name does not count as an answer to it.
      for (const auto& tr : ctl->layers().at(0).transitions)
        reached = reached || (tr.trigger == t && tr.triggerParameter >= 0);
      EXPECT_TRUE(reached) << root->name() << " has no transition on " << t;
    }
  }

  // The body the rays meet: it holds the root (so a fighter's own ray passes
  // it) and spans the rays' line.
  static engine::BoxCollider* ExpectBody(engine::Node* root) {
    auto* body = root->GetComponentInChildren<engine::BoxCollider>(true);
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. The null goes back to the caller, which has to check it before using the body.
    EXPECT_NE(body, nullptr) << root->name();
    if (body) {
      EXPECT_TRUE(body->Contains(root->position())) << root->name();
    }
    return body;
  }

  // The flags choose which blow has to match: byAttack compares the blow dealt, byBlowTaken the
  // blow suffered. With both false one item for the state is enough whatever its blow, so callers
  // then pass a single AttackType::Default just to make the search run once.
  static void ExpectEffects(engine::Node* root, PlayerState state, bool byAttack, bool byBlowTaken,
                            const std::vector<AttackType>& blows) {
    engine::Node* effect = root->Find("Effect");
    ASSERT_NE(effect, nullptr) << root->name();
    auto* set = effect->GetComponent<MiniGames::Effect_Component>();
    ASSERT_NE(set, nullptr) << root->name();
    // Covers the whole set, including items for states that the caller does not ask about.
    for (const auto& item : set->effects) EXPECT_NE(item.GetParticleSystem(), nullptr) << root->name() << " " << item.name;
    for (AttackType blow : blows) {
      bool found = false;
      for (const auto& item : set->effects)
        found = found || (item.playerState == state && (!byAttack || item.attackType == blow) &&
                          (!byBlowTaken || item.takeABeatingType == blow));
      EXPECT_TRUE(found) << root->name() << " " << MiniGames::EnumName(state) << " " << MiniGames::EnumName(blow);
    }
  }
};

const std::vector<AttackType> kBlows{AttackType::Boxing, AttackType::GroupBoxing, AttackType::Kick};

TEST_F(MiniGameContent, EveryTutorHasAFighterWithItsPartsAndMoves) {
  int count = 0;
  for (const ConfigValueTutor* row : ConfigValueTutor::Dic()) {
    // The table also serves other keys, so only rows whose key begins with "tutor" are taken as
    // fighters.
    if (!row->key.starts_with("tutor")) continue;
    ++count;
    std::string bare = row->key;
    // Template names carry no colon: the key "tutor:1" becomes "tutor1" and is then put behind the
    // model prefix.
    std::erase(bare, ':');
    engine::Node* root = Make(MiniGames::PlayerControl_Main::modelNamePrefix + bare);
    ASSERT_NE(root, nullptr) << row->key;
    EXPECT_NE(root->Find("Model"), nullptr);
    ExpectController(root, {"Idle", "Attack", "Retreat", "Hit", "Die"});
    engine::BoxCollider* body = ExpectBody(root);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->node()->name(), "Player");
    // Attack needs an effect for each of the three blows, matched by the blow dealt. Hit and
    // Retreat need only one effect for the state.
    ExpectEffects(root, PlayerState::Attack, true, false, kBlows);
    ExpectEffects(root, PlayerState::Hit, false, false, {AttackType::Default});
    ExpectEffects(root, PlayerState::Retreat, false, false, {AttackType::Default});
  }
  // Without the count the test would pass on a table with no tutor rows, as the loop would check
  // nothing.
  EXPECT_EQ(count, 4);
}

TEST_F(MiniGameContent, TheEnemyOfTheTableHasItsPartsAndAWalkState) {
  const ConfigMiniGamesEnemy* row = ConfigMiniGamesEnemy::Dic().Find("enemy:1");
  ASSERT_NE(row, nullptr);
  engine::Node* root = Make(row->modelName);
  ASSERT_NE(root, nullptr) << row->modelName;
  EXPECT_NE(root->Find("Model"), nullptr);
  // The enemy's triggers are not the tutors' set: it has Walk where they have Retreat, and Dead
  // where they have Die.
  ExpectController(root, {"Idle", "Walk", "Attack", "Hit", "Dead"});
  ExpectBody(root);
  // The enemy's Hit effects are matched by the blow taken, so each kind of blow must have its own
  // item.
  ExpectEffects(root, PlayerState::Hit, false, true, kBlows);
  const auto* ctl = root->GetComponentInChildren<engine::Animator>(true)->controller();
  bool walkTag = false;
  // The walk state is looked for by its tag, so its name may change but the tag "Walk" may not.
  for (const auto& s : ctl->layers().at(0).states) walkTag = walkTag || s.tag == "Walk";
  EXPECT_TRUE(walkTag);
}

TEST_F(MiniGameContent, TheHealthBarHasBothBarsWithSizedSpritesAndItsText) {
  engine::Node* root = Make(MiniGames::PlayerSystem::hpComponentTemplateName);
  ASSERT_NE(root, nullptr);
  auto* hp = root->GetComponent<MiniGames::Hp_Component>();
  ASSERT_NE(hp, nullptr);
  ASSERT_EQ(hp->hpObj.size(), 2u);
  // Each reference must resolve to a node whose sprite can be loaded by name and has a width above
  // zero.
  for (const auto& ref : hp->hpObj) {
    ASSERT_TRUE(ref);
    auto* bar = ref.get()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bar, nullptr) << ref.path();
    auto sprite = LoadAssetManager::inst().LoadGameSprite(bar->spriteName());
    ASSERT_NE(sprite, nullptr) << bar->spriteName();
    EXPECT_GT(sprite->width, 0);
  }
  ASSERT_TRUE(hp->hpValue);
  EXPECT_NE(hp->hpValue.get()->GetComponent<engine::WorldText>(), nullptr);
}

TEST_F(MiniGameContent, EveryBackgroundHasThreeTilesPerLayerCloudsAndACamera) {
  // Names come from both the background manager and the level rows. The set drops repeats, so the
  // count of 3 also fails when either source brings in a name the other checks have not been
  // extended for.
  std::set<std::string> names;
  MiniGames::BackgroundManager backgrounds;
  for (const std::string& n : backgrounds.GetBackGroundTemplateNames()) names.insert(n);
  for (const ConfigMiniGamesCommon* row : ConfigMiniGamesCommon::Dic()) names.insert(row->sceneName);
  EXPECT_EQ(names.size(), 3u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    MiniGames::BackgroundControl street(name, nullptr);
    ASSERT_NE(street.GetTransform(), nullptr);
    for (const auto* layer : {&street.GetItems_Floor(), &street.GetItems_City()}) {
      ASSERT_EQ(layer->size(), 3u);
      for (int i = 0; i < 3; ++i) {
        // A tile's id has to equal its place in the layer, 0 to 2, and its width must be positive.
        EXPECT_EQ((*layer)[i]->id, i);
        EXPECT_GT((*layer)[i]->groupWidth, 0);
      }
    }
    engine::Node* city = street.GetMoveObj_City();
    ASSERT_NE(city, nullptr);
    // The city tiles hang directly below the moving node, so shifting that one node carries all
    // three.
    for (const auto& tile : street.GetItems_City()) EXPECT_EQ(tile->node()->parent(), city);
    auto* clouds = street.GetTransform()->GetComponentInChildren<MiniGames::AutoMove_Clouds>(true);
    ASSERT_NE(clouds, nullptr);
    bool own = false;
    for (const auto& c : clouds->cloudItems) {
      EXPECT_TRUE(c.item) << c.name;
      // At least one cloud item must bear the name of the background being checked.
      own = own || c.name == name;
    }
    EXPECT_TRUE(own);
    auto* follow = street.GetTransform()->GetComponentInChildren<MiniGames::FollowPlayer_Camera>(true);
    ASSERT_NE(follow, nullptr);
    // The follower and the camera share a node, so moving the follower's node moves the view.
    EXPECT_NE(follow->node()->GetComponent<engine::Camera>(), nullptr);
    EXPECT_GT(follow->moveSpeed, 0);
  }
}

}  // namespace
