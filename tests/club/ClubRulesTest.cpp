// The club's figures as the running chapter uses them, and the rules of one
// visit: who queues, who pays, who moves up, where everyone faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "club/ChargesControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "club/QueueState.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/WorldText.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/TimeHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"

using namespace club_testing;
using Consumer::ConsumerStateType;
using Kind = TutorManager::ExtraValueType;
using runtime::Decimal;

namespace {

constexpr float kDt = 1.0f / 60.0f;

Decimal D(const std::string& text) {
  Decimal d;
  EXPECT_TRUE(Decimal::TryParse(text, d)) << text;
  return d;
}
Decimal Sum(const Decimal& a, const Decimal& b) {
  Decimal r;
  Decimal::Add(a, b, r);
  return r;
}
Decimal Product(const Decimal& a, const Decimal& b) {
  Decimal r;
  Decimal::Multiply(a, b, r);
  return r;
}
bool Near(engine::Vector3 a, engine::Vector3 b, float within) { return engine::Vector3::Distance(a, b) < within; }
bool SameTurn(engine::Quaternion a, engine::Quaternion b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  return std::abs(std::abs(dot) - 1.0f) < 1e-4f;
}

class ClubRules : public ClubTest {
 protected:
  ConsumerManager* cons() { return ConsumerManager::inst(); }
  ChapterControl* c1() { return chapter("chapter:1"); }
  // The first frame enters play and starts chapter 1: every device trains, the queue is full.
  void Play() { RunFrames(1); }
  TutorControl& Tutor(const std::string& id) {
    TutorControl* t = nullptr;
    EXPECT_TRUE(TutorManager::inst().GetControlItem(id, t)) << id;
    return *t;
  }
  std::string Value(const std::string& uid) { return c1()->GetAttribute(uid)->GetOtherValue().value.value_or(""); }
  ConsumerControl* FirstIn(ConsumerStateType t) {
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState() && c->CurState()->StateType() == t) return c.get();
    return nullptr;
  }
  int CountIn(ConsumerStateType t) {
    int n = 0;
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState() && c->CurState()->StateType() == t) ++n;
    return n;
  }
  float RunUntil(const std::function<bool()>& pred, float limit) {
    const float start = eng().Time();
    while (eng().Time() - start < limit) {
      RunFrames(1, kDt);
      if (pred()) return eng().Time() - start;
    }
    return -1;
  }
  Chapter::AttributeBase& Unlocked(const std::string& uid) {
    Chapter::AttributeBase* a = c1()->GetAttribute(uid);
    EXPECT_NE(a, nullptr) << uid;
    if (!a->isUnlock) a->Unlock();
    return *a;
  }
  // Frees one queue place by sending its last student away.
  void FreeOneQueuePlace() {
    auto states = c1()->QueueStates();
    ASSERT_FALSE(states.empty());
    const std::string id = states.back()->student()->soleID;
    c1()->queueActor.pop_back();
    c1()->curQueueCount = static_cast<std::int32_t>(c1()->queueActor.size());
    c1()->RemoveShowQueueNumber(id);
    cons()->RemoveConsumerState(id);
  }
};

// Two or more tutors of one kind: the last in table order decides, whichever
// of them has the larger bonus. Every tutor is given the kind; the first
// (base 60) differs from the last (base 0 at level 0, 0.02 a level).
TEST_F(ClubRules, TheLastTutorOfAKindGivesTheBonusOfThatKind) {
  for (Kind kind : {Kind::VendingOutput, Kind::UseDeviceTime, Kind::ConsumerOutput, Kind::OffLineOutput}) {
    SCOPED_TRACE(std::string(EnumName(kind)));
    for (const auto& t : TutorManager::inst().GetControls()) t->extraValueType = kind;
    const auto& all = TutorManager::inst().GetControls();
    all.back()->Upgrade(3);
    ASSERT_NE(all.front()->GetEffectValue(), all.back()->GetEffectValue());
    EXPECT_EQ(TutorManager::inst().GetValueExtra(kind), D(all.back()->GetEffectValue()));
  }
}

// The tutor of each kind counts at every computation of the figure it feeds.
TEST_F(ClubRules, TutorBonusesReachTheVendingValueAndTheTrainingTime) {
  Unlocked("3").Upgrade();
  Unlocked("5").Upgrade();
  Unlocked("102");
  Unlocked("4").Upgrade();
  struct Case {
    const char* tutor;
    int level;
    std::function<std::string()> figure;    // what the club computes
    std::function<std::string()> expected;  // the same figure from the rule, with the tutor's bonus
  };
  const Case cases[] = {
      {"tutor:2", 3, [&] { return c1()->GetVendingOtherValue().value_or("<none>"); },
       [&] {
         // v x (1 + w + t)
         const Decimal t = D(Tutor("tutor:2").GetEffectValue());
         return Product(D(Value("3")), Sum(Sum(Decimal(1), D(Value("5"))), t)).ToString();
       }},
      {"tutor:3", 4, [&] { return runtime::GeneralText(c1()->GetOtherValue_UseDeviceTime()); },
       [&] {
         // 1 / (s x (b + 1 + t)), in single precision
         const float s = std::stof(Value("102")), b = std::stof(Value("4"));
         const float t = D(Tutor("tutor:3").GetEffectValue()).ToFloat();
         const float sum = b + 1.0f + t;
         const float product = s * sum;
         return runtime::GeneralText(1.0f / product);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutor);
    const std::string before = c.figure();
    Tutor(c.tutor).Upgrade(c.level);
    ASSERT_FALSE(D(Tutor(c.tutor).GetEffectValue()).IsZero());
    EXPECT_EQ(c.figure(), c.expected());
    EXPECT_NE(c.figure(), before);
  }
}

// A visit pays the student's output times the level of the device it trained on.
TEST_F(ClubRules, AVisitPaysTheDeviceLevelTimesTheStudentsOutput) {
  Play();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  ASSERT_NE(trainee->deviceControl, nullptr);
  for (int level : {1, 2, 3, 5}) {
    SCOPED_TRACE(level);
    trainee->deviceControl->level = level;
    const Decimal before = D(c1()->GetCoin());
    std::optional<std::string> ignored;
    ASSERT_TRUE(trainee->Output(ignored));
    Decimal paid;
    Decimal::Subtract(D(c1()->GetCoin()), before, paid);
    EXPECT_EQ(paid, Product(trainee->GetCurOutputValue(), Decimal(level)));
  }
}

// An upgraded device ends its trainee's training as soon as its new model
// shows, long before the training time: the visit pays at the new level and
// the student leaves.
TEST_F(ClubRules, ADeviceUpgradeEndsItsTraineesTrainingAndThatVisitPays) {
  Play();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  ChargesControl* device = trainee->deviceControl;
  const std::string deviceId = device->soleID;
  const Decimal one = trainee->GetCurOutputValue();
  const Decimal before = D(c1()->GetCoin());
  const float training = cons()->GetCurUseDeviceTime();
  ASSERT_GT(training, 2.0f);
  ASSERT_TRUE(ChargesManager::inst().OnUpgradeDevice("chapter:1", std::stoi(deviceId)));
  EXPECT_EQ(device->GetLevel(), 2);
  const float ended = RunUntil([&] { return trainee->CurState()->StateType() != ConsumerStateType::Fitness; }, 2.0f);
  ASSERT_GT(ended, 0) << "still training after the upgrade";
  EXPECT_LT(ended, 1.0f);
  EXPECT_EQ(trainee->CurState()->StateType(), ConsumerStateType::MoveEnd);
  Decimal paid;
  Decimal::Subtract(D(c1()->GetCoin()), before, paid);
  EXPECT_EQ(paid, Product(one, Decimal(2)));
  EXPECT_EQ(device->consumerControl.lock(), nullptr);
}

// Each follow-up an attribute's upgrade owes the running club.
TEST_F(ClubRules, AttributeUpgradesApplyTheirFollowUpsToTheRunningClub) {
  Play();
  RunFrames(2);  // the queue stands at its places
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  const std::string timerKey = trainee->GetTimerKey();
  const std::string arrivalKey = c1()->GetTimeKey_InstantiateConsumer();
  auto duration = [](const std::string& key) {
    auto t = TimeHelper::inst()->Find(key);
    return t ? runtime::GeneralText(static_cast<float>(t->MaxTime)) : std::string("<none>");
  };
  auto label = [&] {
    engine::Node* node = nullptr;
    if (!cm()->GetTargetPosition("Parent/QueueNumber", node)) return std::string("<none>");
    auto* text = node->GetComponent<engine::WorldText>();
    return text ? text->text : std::string("<no text>");
  };
  struct Case {
    const char* uid;
    std::function<std::string()> seen;      // what the club shows or runs with
    std::function<std::string()> expected;  // what the new level asks for
  };
  const Case cases[] = {
      // the running arrival timer takes the new interval at once
      {"2", [&] { return duration(arrivalKey); },
       [&] { return runtime::GeneralText(c1()->GetCreateConsumerIntervalTime()); }},
      // the queue label shows the new number of usable places
      {"1", label, [&] { return c1()->GetCurQueueNumber() + "/" + Value("1"); }},
      // a training student's timer takes the new training time
      {"102", [&] { return duration(timerKey); },
       [&] { return runtime::GeneralText(c1()->GetOtherValue_UseDeviceTime()); }},
      // and every student walks at the new speed: (2 / max x level + 1) x 1.7
      {"102", [&] { return runtime::GeneralText(FirstIn(ConsumerStateType::Queue)->agent()->speed); },
       [&] {
         Chapter::AttributeBase* a = c1()->GetAttribute("102");
         const float factor = 2.0f / static_cast<float>(a->GetLevelMax()) * static_cast<float>(a->GetLevel());
         return runtime::GeneralText((std::clamp(factor, 0.0f, 2.0f) + 1.0f) * 1.7f);
       }},
  };
  // Training speeds up only every fifth level: the next upgrade reaches one.
  Unlocked("102").level = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    Chapter::AttributeBase& a = Unlocked(c.uid);
    const std::string before = c.seen();
    a.Upgrade();
    EXPECT_EQ(c.seen(), c.expected());
    EXPECT_NE(c.seen(), before);
  }
}

// An arrival finding every device busy waits in the queue rather than at the start point.
TEST_F(ClubRules, AnArrivalWithNoIdleDeviceQueues) {
  Play();
  RunFrames(2);
  ASSERT_TRUE(ChargesManager::inst().GetIdleControls().empty());
  FreeOneQueuePlace();
  const std::int32_t waiting = c1()->curQueueCount;
  ASSERT_TRUE(cons()->CreateConsumerState());
  ConsumerControl* last = cons()->GetConsumer("consumer_" + std::to_string(cons()->curIndex));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->CurState()->StateType(), ConsumerStateType::Queue);
  EXPECT_EQ(last->deviceControl, nullptr);
  EXPECT_EQ(c1()->curQueueCount, waiting + 1);
  engine::Vector3 place;
  ASSERT_TRUE(c1()->GetQueueItemPosition(waiting, place));
  EXPECT_TRUE(Near(last->destination, place, 0.001f));
}

// With every device busy and every usable queue place taken, the arrival
// timer brings nobody, however long it runs.
TEST_F(ClubRules, NoArrivalWhileEveryDeviceIsBusyAndTheQueueIsFull) {
  Play();
  ASSERT_TRUE(ChargesManager::inst().GetIdleControls().empty());
  ASSERT_FALSE(c1()->isCanEnqueue());
  const std::int32_t ids = cons()->curIndex;
  const std::int32_t waiting = c1()->curQueueCount;
  const std::size_t present = cons()->Consumers().size();
  EXPECT_FALSE(c1()->InstantiateConsumer());
  const float interval = c1()->GetCreateConsumerIntervalTime();
  const float training = cons()->GetCurUseDeviceTime();
  ASSERT_LT(2 * interval, training) << "a visit would end first and free a device";
  RunFrames(static_cast<int>(2 * interval / kDt) + 2, kDt);
  EXPECT_EQ(cons()->curIndex, ids);
  EXPECT_EQ(cons()->Consumers().size(), present);
  EXPECT_EQ(c1()->curQueueCount, waiting);
}

// When the head leaves the queue for a device, everyone behind it walks one place up.
TEST_F(ClubRules, TheQueueMovesUpWhenItsHeadIsReleased) {
  Unlocked("1").Upgrade();
  Unlocked("1").Upgrade();
  Play();
  RunFrames(2);
  auto states = c1()->QueueStates();
  ASSERT_GE(states.size(), 3u);
  ConsumerControl* head = states.front()->student();
  std::vector<ConsumerControl*> behind;
  for (std::size_t i = 1; i < states.size(); ++i) behind.push_back(states[i]->student());
  // A device frees up: the trainee's visit ends and releases the head.
  FirstIn(ConsumerStateType::Fitness)->TransState(ConsumerStateType::MoveEnd);
  EXPECT_EQ(head->CurState()->StateType(), ConsumerStateType::MoveEnter);
  for (std::size_t i = 0; i < behind.size(); ++i) {
    SCOPED_TRACE(behind[i]->soleID);
    engine::Vector3 place;
    ASSERT_TRUE(c1()->GetQueueItemPosition(static_cast<std::int32_t>(i), place));
    EXPECT_TRUE(behind[i]->isMoving);
    EXPECT_TRUE(Near(behind[i]->destination, place, 0.001f));
  }
  // They reach their new places and stand there.
  EXPECT_GT(RunUntil([&] { return std::none_of(behind.begin(), behind.end(), [](auto* s) { return s->isMoving; }); }, 10), 0);
  for (std::size_t i = 0; i < behind.size(); ++i) {
    engine::Vector3 place;
    ASSERT_TRUE(c1()->GetQueueItemPosition(static_cast<std::int32_t>(i), place));
    EXPECT_TRUE(Near(behind[i]->model()->position(), place, 0.11f)) << behind[i]->soleID;
  }
}

// A trainee keeps its device's facing; a student at a queue place takes that place's facing.
TEST_F(ClubRules, StudentsFaceTheirDeviceAndTheirQueuePlace) {
  // Queue places each turned their own way, so a facing cannot come out right by chance.
  std::shared_ptr<ChapterDate> layout;
  ASSERT_TRUE(LoadAssetManager::inst().GetChapterDate(layout));
  for (auto& info : layout->Infos)
    for (auto& kind : info.pointList)
      if (kind.dataType == ChapterDate::PointType::QueuePosition)
        for (std::size_t i = 0; i < kind.rotations.size(); ++i)
          kind.rotations[i] = engine::Quaternion::Euler(0, 30.0f + 40.0f * static_cast<float>(i), 0);
  Play();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  const engine::Quaternion facing = trainee->deviceControl->GetRotate();
  ASSERT_FALSE(SameTurn(facing, engine::Quaternion()));
  trainee->model()->SetRotation(engine::Quaternion());
  RunFrames(1);
  EXPECT_TRUE(SameTurn(trainee->model()->rotation(), facing));

  // The queue fills by walking: a student sent to a place faces it on arrival.
  FreeOneQueuePlace();
  ASSERT_TRUE(cons()->CreateConsumerState());
  ConsumerControl* walker = cons()->GetConsumer("consumer_" + std::to_string(cons()->curIndex));
  ASSERT_NE(walker, nullptr);
  const std::int32_t at = c1()->curQueueCount - 1;
  ASSERT_GT(RunUntil([&] { return !walker->isMoving; }, 30), 0);
  engine::Quaternion placeFacing;
  ASSERT_TRUE(c1()->GetQueueItemRotation(at, placeFacing));
  EXPECT_TRUE(SameTurn(walker->model()->rotation(), placeFacing));
  RunFrames(2);
  std::int32_t i = 0;
  for (const auto& state : c1()->QueueStates()) {
    engine::Quaternion r;
    ASSERT_TRUE(c1()->GetQueueItemRotation(i++, r));
    EXPECT_TRUE(SameTurn(state->student()->model()->rotation(), r)) << state->student()->soleID;
  }
}

}  // namespace
