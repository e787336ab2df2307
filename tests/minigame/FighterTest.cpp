// Fighters: stats, tap spacing, walks, dashes and blows, back-steps, damage,
// death and defeat, and the enemies' walk-strike-wait decision.
#include <gtest/gtest.h>

#include <cmath>

#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/AbTest.h"
#include "minigame/FighterFixture.h"
#include "minigame/Hp_Component.h"
#include "ui/UIManager.h"

namespace {

using MiniGames::AttackType;
using MiniGames::Orientation;
using MiniGames::PlayerState;
using minigame_testing::MiniGamesState;

class Fighters : public minigame_testing::FightTest {
 protected:
  // The animator's "Blend" carries the blow's `AttackType` as a number, which lets a test read the
  // chosen blow: 1 is Boxing, 3 is Kick.
  float Blend(MiniGames::PlayerSystem& f) { return f.GetAnimator()->GetFloat("Blend"); }
  // Taps are spaced past the tap limit unless a test is about the limit.
  void Tap(Orientation side) {
    host->player->Control(side);
    // Seven frames are about 0.117 s, just past the limit of 0.1 s.
    Frames(7);
  }
};

TEST_F(Fighters, StatsFollowTheTutorLevelAndTheEnemiesTheLevelRow) {
  TutorControl* tutor = nullptr;
  ASSERT_TRUE(TutorManager::inst().GetControlItem("tutor:1", tutor));
  const float level = static_cast<float>(tutor->GetLevel());
  auto& p = Player();
  EXPECT_FLOAT_EQ(p.attributeMaxHp, 50 + 10 * level);
  EXPECT_FLOAT_EQ(p.attributeHp, p.attributeMaxHp);
  EXPECT_FLOAT_EQ(p.attributeAttackValue, 50 + 20 * level);

  tutor->Upgrade(1);
  auto& first = Player();
  // The formulas above at level 1: 50 + 10 is 60 health and 50 + 20 is 70 attack.
  EXPECT_FLOAT_EQ(first.attributeMaxHp, 60);
  EXPECT_FLOAT_EQ(first.attributeAttackValue, 70);
  EXPECT_EQ(first.templateName, "MiniGames_MainPlayer_tutor1");

  struct Case {
    int level;
    float hp, attack;
  };
  // Level 12 tells the table row from a formula: ten more health per level would give 210 there,
  // not 150.
  for (const Case c : {Case{1, 100, 10}, Case{2, 110, 20}, Case{12, 150, 60}}) {
    host->level = c.level;
    auto& e = Enemy(10);
    EXPECT_FLOAT_EQ(e.attributeMaxHp, c.hp) << c.level;
    EXPECT_FLOAT_EQ(e.attributeHp, c.hp) << c.level;
    EXPECT_FLOAT_EQ(e.attributeAttackValue, c.attack) << c.level;
    EXPECT_EQ(e.GetTransform()->name(), e.soleID);
  }
}

TEST_F(Fighters, AFighterIsBuiltHiddenUnderTheHostWithItsModelTurned) {
  MiniGames::PlayerControl_Main fighter("tutor:2", 2);
  engine::Node* root = fighter.GetTransform();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(root->parent(), host->players);
  // `CurrentState()` names the last state entered, while `CurrentStateBase()` is the object in
  // place. A fighter that has entered nothing therefore answers Default and Idle at once.
  EXPECT_EQ(fighter.CurrentState(), PlayerState::Default);
  EXPECT_EQ(fighter.CurrentStateBase()->state(), PlayerState::Idle);
  // Turned half round, the model faces right at scale 1.
  const engine::Vector3 ahead = fighter.GetModelTransform()->rotation().Rotate({0, 0, 1});
  EXPECT_NEAR(ahead.z, -1, 1e-5f);
  EXPECT_EQ(fighter.GetRealOrientation(), Orientation::Right);
  fighter.SetActive(true);
  EXPECT_TRUE(root->activeSelf());
  fighter.SetActive(false);
  fighter.Show();
  EXPECT_TRUE(root->activeSelf());
  // A hidden fighter is no body for the rays.
  fighter.SetActive(false);
  auto& e = Enemy(3);
  engine::RaycastHit hit;
  EXPECT_FALSE(e.CastRay(Orientation::Left, hit));
}

TEST_F(Fighters, ASecondTapWithinATenthOfASecondIsIgnored) {
  auto& p = Player();
  Frames(1);
  p.Control(Orientation::Right);
  EXPECT_EQ(Blend(p), 1.0f);  // Boxing
  Frames(3);
  p.Control(Orientation::Right);
  EXPECT_EQ(Blend(p), 1.0f);
  Frames(3);
  // The ignored tap does not restart the limit. This one comes only 0.05 s after it but 0.1 s
  // after the accepted one, and that is what counts.
  p.Control(Orientation::Right);
  EXPECT_EQ(Blend(p), 3.0f);  // Kick: the third tap came 0.1 s after the first
}

TEST_F(Fighters, ATapExactlyATenthAfterTheLastIsAcceptedAtAnyTimeOfPlay) {
  struct Case {
    float lead;  // seconds played before, in one long frame
    float dt;
    int frames;  // frames between the two taps, summing to 0.1 s
  };
  // The late cases guard the comparison against rounding. A single-precision clock near 86400 s
  // moves in steps of 1/128 s, almost 0.008 s, so ten frames of 0.01 s could add up to less than
  // the limit.
  for (const Case c : {Case{0, 1 / 60.0f, 6}, Case{0, 0.01f, 10}, Case{20000, 1 / 60.0f, 6}, Case{86400, 0.01f, 10}}) {
    SCOPED_TRACE(testing::Message() << c.lead << " s, dt " << c.dt);
    auto& p = Player();
    if (c.lead > 0) eng().Frame(c.lead);
    Frames(1);
    p.Control(Orientation::Right);
    ASSERT_EQ(Blend(p), 1.0f);
    RunFrames(c.frames, c.dt);
    p.Control(Orientation::Right);
    EXPECT_EQ(Blend(p), 3.0f);
  }
}

TEST_F(Fighters, AFarTapWalksToTwoUnitsShortAndTheNextDashesAndStrikes) {
  host->stepEnemies = false;
  auto& p = Player();
  auto& e = Enemy(5.3f);  // its face is 5 units away
  Frames(1);
  Tap(Orientation::Right);
  Seconds(1);
  // The walk stops 2.1 short of the enemy's face: 5.3 less half a body of 0.3 is 5.0, and 5.0 -
  // 2.1 = 2.9.
  EXPECT_NEAR(X(p), 2.9f, 1e-3f);
  EXPECT_EQ(Blend(p), 1.0f);
  EXPECT_FLOAT_EQ(e.attributeHp, 100);

  p.Control(Orientation::Right);
  EXPECT_NEAR(X(p), 2.9f, 1e-3f);  // the dash waits for the step
  Frames(1);
  // From 2.9 the face is 2.1 away, which is within dashing range. A dash ends 0.7 short of the
  // face, at 5.0 - 0.7 = 4.3, in a single step. The blow is a Kick because the tap that only
  // walked had already used up Boxing.
  EXPECT_NEAR(X(p), 4.3f, 1e-4f);
  EXPECT_EQ(Blend(p), 3.0f);
  EXPECT_FLOAT_EQ(e.attributeHp, 100 - p.attributeAttackValue);
  EXPECT_EQ(e.CurrentState(), PlayerState::Hit);
  EXPECT_EQ(e.curTakeABeatingType, AttackType::Kick);
}

TEST_F(Fighters, TheWalkingLimitIsFourPointFourUnits) {
  host->stepEnemies = false;
  struct Case {
    float gap;
    bool dashes;
  };
  // A gap of exactly 4.4 still walks; only a smaller one dashes. At 0.4 the fighter already stands
  // too close, so the dash sets it back to 0.4 - 0.7 = -0.3.
  for (const Case c : {Case{4.5f, false}, Case{4.4f, false}, Case{4.3f, true}, Case{0.4f, true}}) {
    SCOPED_TRACE(c.gap);
    ClearStreet();
    auto& p = Player();
    auto& e = Enemy(c.gap + 0.3f);
    Frames(1);
    p.Control(Orientation::Right);
    Frames(1);
    if (c.dashes) {
      EXPECT_NEAR(X(p), c.gap - 0.7f, 1e-4f);
      EXPECT_LT(e.attributeHp, e.attributeMaxHp);
    } else {
      // After one frame a walk is still under way, short of its goal, which tells it from a dash
      // that arrives at once.
      EXPECT_LT(X(p), c.gap - 2.1f);
      Seconds(2);
      EXPECT_NEAR(X(p), c.gap - 2.1f, 1e-3f);
      EXPECT_FLOAT_EQ(e.attributeHp, e.attributeMaxHp);
    }
  }
}

TEST_F(Fighters, ATapAwayFromAFacedEnemyStepsBackAndOtherwiseStepsThatWay) {
  host->stepEnemies = false;
  struct Case {
    float modelScale;  // 1 faces right
    PlayerState state;
    float x;
    float facing;
  };
  // The enemy stands on the left; every tap goes right, to the empty side.
  for (const Case c : {Case{-1, PlayerState::Retreat, 1, -1}, Case{1, PlayerState::Attack, 1, 1}}) {
    SCOPED_TRACE(c.modelScale);
    ClearStreet();
    auto& p = Player();
    Enemy(-3);
    p.SetLocalScale({c.modelScale, 1, 1});
    Frames(1);
    p.Control(Orientation::Right);
    Seconds(1);
    EXPECT_EQ(p.CurrentState(), c.state);
    EXPECT_NEAR(X(p), c.x, 1e-3f);
    EXPECT_EQ(p.GetModelTransform()->localScale.x, c.facing);
    // The effect set stays mirrored against the model.
    EXPECT_EQ(p.GetTransform()->Find("Effect")->localScale.x, -c.facing);
  }
}

TEST_F(Fighters, TheLastHealthEndsTheFightOnceAndLaterBlowsChangeNothing) {
  auto& p = Player();
  p.attributeHp = 5;
  Frames(1);
  p.TakeABeating(10, AttackType::Boxing);
  // The blow of 10 exceeds the 5 left, and health stops at 0 instead of going to -5.
  EXPECT_EQ(p.attributeHp, 0);
  EXPECT_EQ(p.CurrentState(), PlayerState::Die);
  EXPECT_FALSE(p.GetBoxCollider()->enabled());
  EXPECT_FALSE(p.GetHpComponent()->node()->activeSelf());
  EXPECT_EQ(host->state, MiniGamesState::Stop);
  UIManager* ui = UIManager::inst();
  EXPECT_EQ(ui->lastOpenType, UIType::UIMiniGamesGameOver);
  EXPECT_EQ(ui->lastOpenLayer, UILayer::Top);
  EXPECT_EQ(ui->lastOpenParameter.ToString(), runtime::Box(true).ToString());

  // Cleared so that a second opening of the dialogue would show. The later Kick must leave the
  // recorded blow type at Boxing too, which proves it was dropped before any of its effects.
  ui->lastOpenType = UIType::Default;
  p.TakeABeating(10, AttackType::Kick);
  EXPECT_EQ(p.curTakeABeatingType, AttackType::Boxing);
  EXPECT_EQ(p.attributeHp, 0);
  EXPECT_EQ(ui->lastOpenType, UIType::Default);

  p.Control(Orientation::Left);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "死亡状态中！不可以控制角色！"));
  EXPECT_EQ(p.CurrentState(), PlayerState::Die);
}

TEST_F(Fighters, ADefeatOutsidePlayOpensNothing) {
  auto& p = Player();
  // The fighter still dies when the fight is paused, but ending the game and opening the dialogue
  // belong to Playing alone.
  host->state = MiniGamesState::Pause;
  p.TakeABeating(p.attributeHp, AttackType::Boxing);
  EXPECT_EQ(p.CurrentState(), PlayerState::Die);
  EXPECT_EQ(host->state, MiniGamesState::Pause);
  EXPECT_NE(UIManager::inst()->lastOpenType, UIType::UIMiniGamesGameOver);
}

TEST_F(Fighters, GroupBSparesThePlayerOnTheFirstLevelOnly) {
  struct Case {
    ABTestType group;
    int level;
    bool spared;
  };
  for (const Case c : {Case{ABTestType::B, 1, true}, Case{ABTestType::B, 2, false}, Case{ABTestType::A, 1, false},
                       Case{ABTestType::C, 1, false}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.group) << " level " << c.level);
    AbTest::SaveData_AbTestType(c.group);
    host->level = c.level;
    ClearStreet();
    auto& p = Player();
    auto& e = Enemy(8);
    const float full = p.attributeHp;
    // More than the full health, so any fighter that is not spared dies from this one blow. The
    // spared one loses nothing yet still plays the Hit reaction, and the enemy's loss of 30 shows
    // that sparing covers the player only.
    p.TakeABeating(full + 100, AttackType::Boxing);
    EXPECT_EQ(p.attributeHp, c.spared ? full : 0);
    EXPECT_EQ(p.CurrentState(), c.spared ? PlayerState::Hit : PlayerState::Die);
    e.TakeABeating(30, AttackType::Boxing);
    EXPECT_FLOAT_EQ(e.attributeHp, e.attributeMaxHp - 30);
  }
}

TEST_F(Fighters, AnEnemyClosesInAndStrikesOnceASecond) {
  auto& p = Player();
  auto& e = Enemy(3);
  int frames = 0;
  // The cap of 600 frames keeps an enemy that never arrives from hanging the test; the assertion
  // after the loop then fails.
  while (e.CurrentState() != PlayerState::Attack && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(e.CurrentState(), PlayerState::Attack);
  EXPECT_GT(frames, 30);  // it eased in rather than jumped
  // Half a body, 0.3, is taken off for each fighter, leaving the space between them, which must be
  // no more than the striking distance of 0.7.
  EXPECT_LE(e.GetTransform()->position().x - 0.3f - X(p) - 0.3f, 0.7f + 1e-4f);
  const float full = p.attributeHp;
  // The wait counts from squaring up: nothing after 59 frames, the blow on the 60th, and the next
  // one a full second later.
  RunFrames(59);
  EXPECT_EQ(p.attributeHp, full);
  Frames(1);
  EXPECT_EQ(p.attributeHp, full - 10);
  EXPECT_EQ(p.CurrentState(), PlayerState::Hit);
  Seconds(1);
  EXPECT_EQ(p.attributeHp, full - 20);
  // Enemy models are turned the other way from the player's, so scale 1 means left here and right
  // for the player.
  EXPECT_EQ(e.GetModelTransform()->localScale.x, 1);  // facing left, toward the fighter
}

TEST_F(Fighters, AnEnemyStruckAtLeastOnceASecondNeverStrikes) {
  auto& p = Player();
  auto& e = Enemy(3);
  // Health far beyond eight blows, since a death would end the waiting that the test is about.
  e.attributeHp = e.attributeMaxHp = 100000;
  while (e.CurrentState() != PlayerState::Attack) Frames(1);
  const float full = p.attributeHp;
  for (int i = 0; i < 8; ++i) {
    RunFrames(54);  // 0.9 s
    p.Control(Orientation::Right);
  }
  Frames(1);
  EXPECT_EQ(p.attributeHp, full);
  // Losing more than seven blows' worth means that all eight landed, so each pause of 0.9 s really
  // was cut off by a hit. The extra frame above lets the last tap strike.
  EXPECT_LT(e.attributeHp, 100000 - 7 * p.attributeAttackValue);
}

TEST_F(Fighters, AnEnemyBehindAnotherWaitsUntilTheFrontOneFalls) {
  Player();
  auto& front = Enemy(3);
  auto& rear = Enemy(3.8f);  // 0.2 between their bodies
  Frames(2);
  EXPECT_EQ(front.CurrentState(), PlayerState::Walk);
  EXPECT_EQ(rear.CurrentStateBase()->state(), PlayerState::Idle);
  const float rearX = X(rear);
  Seconds(1);
  // The gap grew as the front one walked; the rear one follows it.
  EXPECT_LT(X(rear), rearX);

  ClearStreet();
  Player();
  auto& a = Enemy(6);
  auto& b = Enemy(6.7f);
  Frames(1);
  // The bodies are 0.1 apart: the front one's back is at 6.3 and the rear one's face at 6.4.
  EXPECT_EQ(b.CurrentStateBase()->state(), PlayerState::Idle);
  a.TakeABeating(1000, AttackType::Boxing);
  // The two enemies cleared from the street had taken numbers 0 and 1, so the new front one is
  // number 2.
  EXPECT_EQ(host->kills.back(), "enemy:2");
  Frames(1);
  EXPECT_EQ(b.CurrentState(), PlayerState::Walk);
}

TEST_F(Fighters, AFallenPlayerIsSeenThroughAndTheEnemiesWait) {
  auto& p = Player();
  auto& front = Enemy(0.9f);
  auto& rear = Enemy(1.7f);
  Frames(3);
  EXPECT_EQ(front.CurrentState(), PlayerState::Attack);
  p.TakeABeating(p.attributeHp, AttackType::Boxing);
  // The defeat has set the state to Stop, which would halt the host's stepping. Playing is put
  // back so that the enemies get to decide again with a fallen fighter before them.
  host->state = MiniGamesState::Playing;
  Frames(3);
  EXPECT_EQ(front.CurrentState(), PlayerState::Idle);
  EXPECT_EQ(rear.CurrentStateBase()->state(), PlayerState::Idle);
  EXPECT_NEAR(X(front), 0.9f, 1e-6f);
}

TEST_F(Fighters, AKillingBlowCountsOnceAndTheBodyGoesAfterEightTenths) {
  auto& p = Player();
  host->stepEnemies = false;
  auto& e = Enemy(1.0f);
  e.attributeHp = 10;
  // Copied beforehand because the enemy object may be gone once the blow has landed. `body` turns
  // false when the node is destroyed, so it can be asked about afterwards.
  const std::string id = e.soleID;
  engine::Ref<engine::Node> body = e.GetTransform()->ref();
  Frames(1);
  p.Control(Orientation::Right);
  Frames(1);  // the blow lands and the enemy leaves the registry inside it
  ASSERT_EQ(host->kills, std::vector<std::string>{id});
  EXPECT_EQ(host->FindPlayerControl_Enemy(id), nullptr);
  engine::RaycastHit hit;
  // The body is still in the scene at this point, but rays already pass through it, so it cannot
  // block a dash at the next enemy.
  EXPECT_FALSE(p.CastRay(Orientation::Right, hit));
  // Eight tenths are 48 frames. The body must still be there after 46 and be gone after 49, which
  // leaves a frame or so of slack on both sides.
  RunFrames(46);
  EXPECT_TRUE(body);
  RunFrames(3);
  EXPECT_FALSE(body);
}

}  // namespace
