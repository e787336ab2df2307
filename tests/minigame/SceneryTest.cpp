// The street under the fighters: leapfrogging tiles, the drifting city layer,
// clouds, the follow camera, health bars and hit effects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "minigame/AutoMove_Clouds.h"
#include "minigame/BackgroundItem.h"
#include "minigame/BackgroundManager.h"
#include "minigame/Effect_Component.h"
#include "minigame/FighterFixture.h"
#include "minigame/Hp_Component.h"

namespace {

using MiniGames::AttackType;
using MiniGames::BackgroundType;
using MiniGames::PlayerState;
using MiniGames::PlayerType;
using minigame_testing::MiniGamesState;

class Scenery : public minigame_testing::FightTest {
 protected:
  // Changes x alone and keeps height and depth, so the next Update sees purely horizontal travel.
  void StandAt(float x) {
    engine::Node* n = host->player->GetTransform();
    engine::Vector3 p = n->position();
    p.x = x;
    n->SetPosition(p);
  }
  static float TileX(MiniGames::BackgroundControl& c, int i) { return c.GetItems_Floor()[i]->node()->position().x; }
  // Builds a bar from its prefab with no fighter attached, so a test can hand SetHpValue its own
  // values.
  MiniGames::Hp_Component* Bar() {
    auto source = LoadAssetManager::inst().LoadPrefab("MiniGames_HP", LoadAssetManager::TemplateListType::Game);
    return eng().Instantiate(*source)->GetComponent<MiniGames::Hp_Component>();
  }
};

// The three tiles start at -w, 0 and w. When the fighter passes the edge of the middle tile, the
// tile furthest behind him jumps 3w to the other side: past w/2, tile 0 goes from -w to 2w and
// tile 2 becomes the middle. The middle moves on by one tile per Update, so a distant fighter
// takes several steps to reach.
TEST_F(Scenery, FloorTilesLeapfrogUnderTheFighterBothWays) {
  Player();
  MiniGames::BackgroundControl street("MiniGames_BeckgroundItem_1", host->root);
  ASSERT_EQ(street.GetItems_Floor().size(), 3u);
  const float w = street.GetItems_Floor()[0]->groupWidth;
  struct Step {
    float fighterX;
    int middle;
    // Indexed by tile and not from left to right: after a jump tile 0 can be the rightmost.
    float tileX[3];
  };
  // One shift per layer and step; the hidden background moves like a shown one.
  const Step steps[] = {
      {0, 1, {-w, 0, w}},
      {w / 2 + 0.1f, 2, {2 * w, 0, w}},
      {w / 2 - 0.1f, 1, {-w, 0, w}},
      {-w / 2 - 0.1f, 0, {-w, 0, -2 * w}},
      {2.5f * w + 1, 1, {-w, 0, w}},  // far off: caught up over the next steps
      {2.5f * w + 1, 2, {2 * w, 0, w}},
      {2.5f * w + 1, 0, {2 * w, 3 * w, w}},
      {2.5f * w + 1, 1, {2 * w, 3 * w, 4 * w}},
      {2.5f * w + 1, 1, {2 * w, 3 * w, 4 * w}},
  };
  // All rows act on the same street, so each one starts from the tiles the row before left behind
  // and the order of the table matters.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fighterX);
    StandAt(s.fighterX);
    street.Update(BackgroundType::Floor);
    ASSERT_NE(street.GetMiddle(BackgroundType::Floor), nullptr);
    EXPECT_EQ(street.GetMiddle(BackgroundType::Floor)->id, s.middle);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(TileX(street, i), s.tileX[i], 1e-4f) << "tile " << i;
  }
  EXPECT_FALSE(street.GetTransform()->activeSelf());
}

// The offsets add up from step to step. Going from 0 to -1 takes 0.2 off the first value; going on
// to 2 is a travel of 3, adds 0.6 and ends 0.4 above it.
TEST_F(Scenery, TheCityDriftsByAFifthOfTheFightersTravel) {
  Player();
  MiniGames::BackgroundControl street("MiniGames_BeckgroundItem_2", host->root);
  engine::Node* city = street.GetMoveObj_City();
  ASSERT_NE(city, nullptr);
  // The first step measures from the origin, height included.
  street.Update(BackgroundType::City);
  EXPECT_NEAR(city->localPosition.x, 0.2f * 2.258f, 1e-5f);
  StandAt(-1);
  street.Update(BackgroundType::City);
  EXPECT_NEAR(city->localPosition.x, 0.2f * 2.258f - 0.2f, 1e-5f);
  StandAt(2);
  street.Update(BackgroundType::City);
  EXPECT_NEAR(city->localPosition.x, 0.2f * 2.258f + 0.4f, 1e-5f);
}

// At x = 500 no tile lies under the fighter on the very first step. The leapfrog test also sends
// him past every tile, but there a middle tile was already chosen. Here there is none to go on
// from, so the middle stays null and tile 0 keeps its starting place.
TEST_F(Scenery, AFighterOffEveryTileIsLoggedAndTheStepEnds) {
  Player("tutor:1", 500);
  MiniGames::BackgroundControl street("MiniGames_BeckgroundItem_1", host->root);
  street.Update(BackgroundType::Floor);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "<Floor> curData is null !"));
  EXPECT_EQ(street.GetMiddle(BackgroundType::Floor), nullptr);
  EXPECT_NEAR(TileX(street, 0), -street.GetItems_Floor()[0]->groupWidth, 1e-5f);
}

TEST_F(Scenery, TheLevelsBackgroundShowsAndEveryOneHides) {
  Player();
  MiniGames::BackgroundManager backgrounds;
  // Has to be set before Show, which picks the background by this name.
  host->sceneName = "MiniGames_BeckgroundItem_2";
  backgrounds.Show();
  auto& controls = backgrounds.GetControls();
  ASSERT_EQ(controls.size(), 3u);
  for (auto& [name, c] : controls) EXPECT_EQ(c->GetTransform()->activeSelf(), name == host->sceneName) << name;
  EXPECT_EQ(controls.at("MiniGames_BeckgroundItem_2")->GetTransform()->parent(), host->root);
  backgrounds.Kill();
  for (auto& [name, c] : controls) EXPECT_FALSE(c->GetTransform()->activeSelf()) << name;
}

TEST_F(Scenery, CloudsOfTheShownBackgroundDriftBackAndForth) {
  Player();
  MiniGames::BackgroundManager backgrounds;
  backgrounds.Show();
  engine::Node* clouds = backgrounds.GetControls().at("MiniGames_BeckgroundItem_1")->GetTransform()->Find("Clouds");
  auto* drift = clouds->GetComponent<MiniGames::AutoMove_Clouds>();
  ASSERT_NE(drift, nullptr);
  EXPECT_TRUE(clouds->Find("Cloud")->activeSelf());
  Frames(1);
  // Half the way is expected at half the time, which suits a steady drift or one eased evenly at
  // both ends.
  const float half = drift->startValue + (drift->endValue - drift->startValue) / 2;
  Seconds(drift->duration / 2);
  EXPECT_NEAR(clouds->localPosition.x, half, 0.05f);
  Seconds(drift->duration / 2);
  EXPECT_NEAR(clouds->localPosition.x, drift->endValue, 0.05f);
  Seconds(drift->duration / 2);
  EXPECT_NEAR(clouds->localPosition.x, half, 0.05f);
  // Hidden and shown again: the drift starts over.
  backgrounds.Kill();
  // Hiding ends the tween but keeps the nodes, so the pointers taken before Kill still serve after
  // the second Show.
  EXPECT_FALSE(drift->moveAnimation.IsActive());
  backgrounds.Show();
  // Compared exactly and with no frame run since Show, so Show itself must put the clouds back at
  // the start.
  EXPECT_EQ(clouds->localPosition.x, drift->startValue);
}

TEST_F(Scenery, CloudsThatDoNotMoveStandStill) {
  Player();
  host->sceneName = "MiniGames_BeckgroundItem_3";
  MiniGames::BackgroundManager backgrounds;
  backgrounds.Show();
  engine::Node* clouds = backgrounds.GetControls().at(host->sceneName)->GetTransform()->Find("Clouds");
  // Read after Show, so that any placing done by Show is already part of the value compared later.
  const float x = clouds->localPosition.x;
  EXPECT_TRUE(clouds->Find("Cloud")->activeSelf());
  Seconds(3);
  EXPECT_EQ(clouds->localPosition.x, x);
}

// With the fighter at x = 4 the camera stays exactly put in the default state. In Await one frame
// takes it only part of the way, so it eases instead of snapping, and five seconds bring it to x =
// 4 and y = -1.05. Its depth of -10 is left alone throughout.
TEST_F(Scenery, TheCameraFollowsTheFighterOnlyWhileTheMiniGameRuns) {
  Player("tutor:1", 4);
  MiniGames::BackgroundManager backgrounds;
  backgrounds.Show();
  engine::Node* camera = backgrounds.GetControls().at(host->sceneName)->GetTransform()->Find("Camera");
  ASSERT_NE(camera, nullptr);
  camera->SetPosition({0, 3, -10});
  host->state = static_cast<MiniGamesState>(0);  // Default
  Seconds(1);
  EXPECT_EQ(camera->position(), (engine::Vector3{0, 3, -10}));
  host->state = MiniGamesState::Await;
  Frames(1);
  EXPECT_GT(camera->position().x, 0);
  EXPECT_LT(camera->position().x, 4);
  Seconds(5);
  EXPECT_NEAR(camera->position().x, 4, 1e-3f);
  EXPECT_NEAR(camera->position().y, -1.05f, 1e-3f);
  EXPECT_EQ(camera->position().z, -10);
}

TEST_F(Scenery, TheHealthBarIsDrawnToTheShareOfHealthLeft) {
  Player();
  auto& e = Enemy(5);
  MiniGames::Hp_Component* hp = e.GetHpComponent();
  ASSERT_NE(hp, nullptr);
  engine::SpriteRenderer* bar = hp->GetCurSpriteRenderer();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->node()->name(), "Bar_Enemy");
  EXPECT_FALSE(hp->node()->Find("Bar_Player")->activeSelf());
  EXPECT_EQ(hp->node()->localPosition, (engine::Vector3{0, 1.4f, 0}));
  // Measured before the first blow, so the later widths are checked as shares and do not depend on
  // the size of the sprite.
  const float full = bar->size.x;
  EXPECT_GT(full, 0);
  // The enemy starts with 100: a blow of 50 leaves half the width and "50", and 12.5 more leaves
  // "37.5". The text carries decimals only where they are needed. The last blow of 100 goes past
  // zero and hides the whole bar.
  e.TakeABeating(50, AttackType::Boxing);
  EXPECT_FLOAT_EQ(bar->size.x, full / 2);
  EXPECT_EQ(hp->node()->Find("Value")->GetComponent<engine::WorldText>()->text, "50");
  e.TakeABeating(12.5f, AttackType::Boxing);
  EXPECT_EQ(hp->node()->Find("Value")->GetComponent<engine::WorldText>()->text, "37.5");
  e.TakeABeating(100, AttackType::Boxing);
  EXPECT_FALSE(hp->node()->activeSelf());

  // The player's own bar is the other sprite.
  EXPECT_EQ(host->player->GetHpComponent()->GetCurSpriteRenderer()->node()->name(), "Bar_Player");
}

// With a maximum of 0 the share would be 0/0 or 5/0, so the width has to come out as exactly 0 and
// not as the result of that division.
TEST_F(Scenery, ABarWithNoMaximumIsDrawnEmpty) {
  MiniGames::Hp_Component* hp = Bar();
  hp->SetHpValue(PlayerType::Enemy, 0, 0);
  ASSERT_NE(hp->GetCurSpriteRenderer(), nullptr);
  EXPECT_EQ(hp->GetCurSpriteRenderer()->size.x, 0);
  hp->SetHpValue(PlayerType::Enemy, 5, 0);
  EXPECT_EQ(hp->GetCurSpriteRenderer()->size.x, 0);
  // The bar chosen first stays in use.
  hp->SetHpValue(PlayerType::MainPlayer, 5, 10);
  EXPECT_EQ(hp->GetCurSpriteRenderer()->node()->name(), "Bar_Enemy");
  // The later call no longer picks the sprite, but its numbers still count: 5 of 10 gives a
  // visible width.
  EXPECT_GT(hp->GetCurSpriteRenderer()->size.x, 0);
}

TEST_F(Scenery, HitSparksTakeTheColourOfTheChosenTutor) {
  struct Case {
    const char* tutor;
    const char* colour;
  };
  for (const Case c : {Case{"tutor:1", "#FFEC00"}, Case{"tutor:2", "#FFEC00"}, Case{"tutor:3", "#34FF00"},
                       Case{"tutor:4", "#E60C0C"}}) {
    SCOPED_TRACE(c.tutor);
    ClearStreet();
    Player(c.tutor);
    auto& e = Enemy(5);
    e.TakeABeating(1, AttackType::Kick);
    engine::ParticleSystem* spark = e.GetTransform()->Find("Effect/hit_kick")->GetComponent<engine::ParticleSystem>();
    engine::Color want;
    // Stops the test on an unreadable colour, which would otherwise leave the comparison below
    // without a meaningful value.
    ASSERT_TRUE(engine::TryParseHtmlColor(c.colour, want));
    EXPECT_EQ(spark->startColor, want);
    EXPECT_TRUE(spark->isPlaying());
    // The size is not fixed: any factor from 0.5 to 1.5 is accepted, provided that it is the same
    // on all three axes.
    const float s = spark->node()->localScale.x;
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 1.5f);
    EXPECT_EQ(spark->node()->localScale, (engine::Vector3{s, s, s}));
    EXPECT_FALSE(e.GetTransform()->Find("Effect/hit_boxing")->GetComponent<engine::ParticleSystem>()->isPlaying());
  }
}

// Unlike the sparks on a beaten enemy, the player's attack effect keeps a scale of 1 and the
// default colour. Being hit plays a separate node, Effect/hit.
TEST_F(Scenery, ThePlayersBlowsShowTheirOwnEffectAtTheirOwnSize) {
  auto& p = Player();
  Frames(1);
  p.Control(MiniGames::Orientation::Right);
  engine::ParticleSystem* boxing = p.GetTransform()->Find("Effect/attack_boxing")->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(boxing->isPlaying());
  EXPECT_EQ(boxing->node()->localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(boxing->startColor, engine::Color{});
  p.TakeABeating(1, AttackType::Boxing);
  EXPECT_TRUE(p.GetTransform()->Find("Effect/hit")->GetComponent<engine::ParticleSystem>()->isPlaying());
}

}  // namespace
