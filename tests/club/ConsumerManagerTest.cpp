/*
 * Runs the club frame by frame and checks how students arrive, wait, train, pay and leave. The
 * first frame starts the current chapter; after it a waiting student goes from Queue through
 * MoveEnter to Fitness and ends in MoveEnd, and a freed or new device draws the head of the queue.
 * The student manager, the device manager and the chapter each hold part of that picture, so the
 * tests compare them with one another. Clearing goes students, devices, chapters. The last fixture
 * plays the same seeded minute twice and compares stores, logs and students.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ClubFixture.h"
#include "club/ChargesManager.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "club/EffectInfo.h"
#include "club/QueueState.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/WorldText.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/TimeHelper.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"

using namespace club_testing;
using Consumer::ConsumerStateType;

namespace {

// One frame at 60 per second. Timing checks allow two of these, about 0.033 seconds, because
// events are seen only at frame ends.
constexpr float kDt = 1.0f / 60.0f;

// Turns the amounts the game hands out as text into numbers, so they compare by value and not by
// spelling.
runtime::Decimal D(const std::string& text) {
  runtime::Decimal d;
  runtime::Decimal::TryParse(text, d);
  return d;
}

// Fixture for the tests on students in a running club. Its helpers count and find students by
// state, which is how the tests follow a visit without reaching into the state objects.
class Students : public ClubTest {
 protected:
  ConsumerManager* cons() { return ConsumerManager::inst(); }
  ChapterControl* c1() { return chapter("chapter:1"); }
  // The first frame enters Play and starts the current chapter.
  void Play() { RunFrames(1); }
  // Keeps the manager's own order, which the tests rely on being creation order.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& [id, c] : cons()->Consumers()) ids.push_back(id);
    return ids;
  }
  // A student that has no state yet is left out of the count.
  int CountIn(ConsumerStateType t) {
    int n = 0;
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState() && c->CurState()->StateType() == t) ++n;
    return n;
  }
  // Gives the earliest student in that state, or null. The manager owns it, so the pointer must
  // not be used once that student is removed; tests that wait for a removal keep the id instead.
  ConsumerControl* FirstIn(ConsumerStateType t) {
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState() && c->CurState()->StateType() == t) return c.get();
    return nullptr;
  }
  // Frames until pred holds; the seconds it took, or -1 after limit seconds.
  float RunUntil(const std::function<bool()>& pred, float limit) {
    // Time is the engine's clock, not the wall's. The condition is tested after each frame, so at
    // least one frame runs, and a condition that is always false simply lets the given time pass.
    const float start = eng().Time();
    while (eng().Time() - start < limit) {
      RunFrames(1, kDt);
      if (pred()) return eng().Time() - start;
    }
    return -1;
  }
  // The number of usable queue places, which the chapter holds as text in the value of attribute
  // "1".
  std::int32_t Attr1() {
    std::int32_t n = 0;
    runtime::TryParseInt32(c1()->GetAttribute("1")->GetOtherValue().value.value_or(""), n);
    return n;
  }
  std::size_t IdleDevices() { return ChargesManager::inst().GetIdleControls().size(); }
};

TEST_F(Students, TheFirstFrameTrainsOnEveryDeviceAndFillsTheQueueToItsUsablePlaces) {
  Play();
  const std::int32_t devices = c1()->GetCurDeviceCount();
  // Without devices and places the equalities below would hold for an empty club, so both counts
  // must be above zero first.
  ASSERT_GT(devices, 0);
  ASSERT_GT(Attr1(), 0);
  EXPECT_EQ(CountIn(ConsumerStateType::Fitness), devices);
  EXPECT_EQ(CountIn(ConsumerStateType::Queue), Attr1());
  EXPECT_EQ(c1()->curQueueCount, Attr1());
  EXPECT_EQ(IdleDevices(), 0u);
  // Trainees first, then the queue, numbered from 1 in creation order.
  std::vector<std::string> expected;
  for (int i = 1; i <= devices + Attr1(); ++i) expected.push_back("consumer_" + std::to_string(i));
  EXPECT_EQ(Ids(), expected);
  // Placed at once: the queue stands at its places after the next arrival test.
  RunFrames(2);
  EXPECT_EQ(c1()->GetCurQueueNumber(), std::to_string(Attr1()));
  engine::Node* label = nullptr;
  ASSERT_TRUE(cm()->GetTargetPosition("Parent/QueueNumber", label));
  ASSERT_NE(label->GetComponent<engine::WorldText>(), nullptr);
  // The label shows waiting students over usable places. With a full queue the two are equal, for
  // instance "3/3" for three places.
  EXPECT_EQ(label->GetComponent<engine::WorldText>()->text, std::to_string(Attr1()) + "/" + std::to_string(Attr1()));
  engine::Vector3 head;
  ASSERT_TRUE(c1()->GetQueueItemPosition(0, head));
  ConsumerControl* first = FirstIn(ConsumerStateType::Queue);
  ASSERT_NE(first, nullptr);
  // A small distance is allowed, since a student stands close to its place and not exactly on it.
  EXPECT_LT(engine::Vector3::Distance(first->model()->position(), head), 0.11f);
  // The starting coins are paid once, with the first start.
  EXPECT_EQ(Stored("isGetInitCoinPrafebDataKey:chapter:1"), "True");
}

TEST_F(Students, TheFirstVisitPaysAtTheTrainingTimeWithItsPopUpAndExperience) {
  std::vector<std::shared_ptr<EffectInfo>> coins;
  // Listening starts before the first frame so that no pop-up is missed. A payload of another kind
  // converts to null and is passed over.
  EventManager::inst().AddListener(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN,
                                   runtime::Handler::Lambda([&coins](const runtime::Box& b) {
                                     if (auto info = b.As<EffectInfo>()) coins.push_back(info);
                                   }));
  Play();
  const runtime::Decimal coinsBefore = D(c1()->GetCoin());
  const std::string expBefore = c1()->GetExp();
  const float training = cons()->GetCurUseDeviceTime();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  // Worked out before any visit ends, from the trainee's own bonus, so that the pay is compared
  // with the chapter's figure at the start.
  const std::string output = [&] {
    std::string out;
    c1()->GetCurOutput(runtime::GeneralText(trainee->consumerAttribute->GetOutputValueUp()), out);
    return out;
  }();
  // The limit lies one second past the training time, so a visit that never pays fails here
  // instead of running on.
  const float paidAfter = RunUntil([&] { return !coins.empty(); }, training + 1);
  ASSERT_GT(paidAfter, 0);
  EXPECT_NEAR(paidAfter, training, 2 * kDt);
  // Every trainee started together on level-1 devices: the first pop-up shows one visit's pay.
  EXPECT_EQ(coins.front()->templateName, "effect_RewardCoin");
  EXPECT_EQ(D(coins.front()->message), D(output));  // small amounts show in full
  EXPECT_FLOAT_EQ(coins.front()->targetPosition.y, 1.5f);
  runtime::Decimal paid;
  runtime::Decimal::Subtract(D(c1()->GetCoin()), coinsBefore, paid);
  runtime::Decimal one = D(output), all;
  // Trainees that began together finish in the same frame, so several may have paid by now. The
  // gain must be one visit's pay times the number of pop-ups: with three pop-ups, three times the
  // pay.
  runtime::Decimal::Multiply(one, runtime::Decimal(static_cast<std::int32_t>(coins.size())), all);
  EXPECT_TRUE(paid == all) << paid.ToString() << " vs " << all.ToString();
  // Experience: (1 + the type's bonus) x 10 per visit, whatever the coins.
  if (c1()->GetLevel() == 1) {
    // The plain difference is compared only while the chapter is still at level 1. Students in
    // MoveEnd are those who have just paid; one without a bonus adds (1 + 0) x 10 = 10, so three
    // of them add 30.
    double gained = 0;
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState()->StateType() == ConsumerStateType::MoveEnd) gained += (1 + c->consumerAttribute->GetExpValueUp()) * 10;
    EXPECT_DOUBLE_EQ(std::stod(c1()->GetExp()) - std::stod(expBefore), gained);
  }
  EXPECT_NE(c1()->GetExp(), expBefore);
  // The student leaves; the head of the queue takes the freed device.
  EXPECT_EQ(CountIn(ConsumerStateType::MoveEnd), static_cast<int>(coins.size()));
  // One student sets off for each device that became free.
  EXPECT_EQ(CountIn(ConsumerStateType::MoveEnter), static_cast<int>(coins.size()));
}

TEST_F(Students, ArrivalsComeAtTheChaptersIntervalWhileThereIsRoom) {
  Play();
  const float interval = c1()->GetCreateConsumerIntervalTime();
  ASSERT_GT(interval, 0);
  // Room in the queue: every tick brings one student.
  for (const auto& [id, c] : cons()->Consumers())
    if (c->CurState()->StateType() == ConsumerStateType::Queue) {
      // Removing a student changes the collection being walked, so the loop must end right after
      // it.
      cons()->RemoveConsumerState(id);
      break;
    }
  std::vector<float> arrivals;
  std::int32_t last = cons()->curIndex;
  const float start = eng().Time();
  // Three intervals leave room for several ticks, and the extra half second keeps the last one
  // from falling on the edge of the window.
  while (eng().Time() - start < 3 * interval + 0.5f) {
    RunFrames(1, kDt);
    // The index rises with every student made, so a change marks an arrival even if another
    // student leaves in the same frame.
    if (cons()->curIndex != last) {
      last = cons()->curIndex;
      arrivals.push_back(eng().Time());
    }
  }
  ASSERT_GE(arrivals.size(), 1u);
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    const float gap = arrivals[i] - arrivals[i - 1];
    // Gives the signed distance from the gap to the nearest multiple of the interval. With an
    // interval of 2, a gap of 4.01 gives 5.01 mod 2 - 1 = 0.01 and a gap of 3.99 gives -0.01.
    // Ticks that found no room are therefore allowed, while arrivals off the beat are not.
    EXPECT_NEAR(std::fmod(gap + 0.5f * interval, interval) - 0.5f * interval, 0.0f, 2 * kDt) << gap;
  }
}

TEST_F(Students, KillAllAndPlayAgainRebuildsTheClubWithNothingPaidTwice) {
  Play();
  RunFrames(30);
  const std::string coins = c1()->GetCoin();
  const std::string exp = c1()->GetExp();
  const std::int32_t idBefore = cons()->curIndex;
  const std::size_t before = cons()->Consumers().size();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  // The key is copied now because the trainee no longer exists after the kill.
  const std::string trainingKey = trainee->GetTimerKey();
  ASSERT_NE(TimeHelper::inst()->Find(trainingKey), nullptr);
  // As the mini-game's entry does it: students, devices, then the chapters.
  cons()->KillAll();
  // The training timer must go with its student; left running, it would fire for a visit that has
  // ended.
  EXPECT_EQ(TimeHelper::inst()->Find(trainingKey), nullptr);
  ChargesManager::inst().KillAll();
  cm()->KillAll();
  EXPECT_TRUE(cons()->Consumers().empty());
  EXPECT_EQ(c1()->curQueueCount, 0);
  EXPECT_EQ(c1()->GetCoin(), coins);  // the killed trainees pay nothing
  cm()->PlayGame();
  EXPECT_EQ(c1()->GetCoin(), coins);  // the starting coins are not paid again
  EXPECT_EQ(c1()->GetExp(), exp);
  // Playing again fills devices and queue to the same number as before.
  ASSERT_EQ(cons()->Consumers().size(), before);
  ASSERT_GT(before, 0u);
  // Numbering carries on from the last index: if that was 12, the first student of the new club is
  // consumer_13.
  EXPECT_EQ(Ids().front(), "consumer_" + std::to_string(idBefore + 1));  // ids are never reused
  // The coins must also be the same after a restart from the store, where the record of the paid
  // starting coins keeps them from being added again.
  Restart();
  RunFrames(1);
  EXPECT_EQ(c1()->GetCoin(), coins);
}

// Decision: a student removed while it waits or trains leaves no link behind.
TEST_F(Students, QueuesAndDevicesForgetARemovedStudent) {
  Play();
  // Plain pointers are enough, since the kill below removes the students and leaves the devices
  // standing.
  std::vector<ChargesControl*> busy;
  for (const auto& [chapter, list] : ChargesManager::inst().GetChargesControlDic())
    for (const auto& [uid, d] : list)
      if (d->consumerControl.lock()) busy.push_back(d.get());
  ASSERT_FALSE(busy.empty());
  cons()->KillAll();
  // The device's link is weak, so it has to come up empty once the student is gone.
  for (ChargesControl* d : busy) EXPECT_EQ(d->consumerControl.lock(), nullptr);
  EXPECT_TRUE(c1()->QueueStates().empty());
  EXPECT_EQ(c1()->curQueueCount, 0);
  // Asking an empty queue for its head is answered with false, and all its places are open again.
  EXPECT_FALSE(c1()->Dequeue());
  EXPECT_TRUE(c1()->isCanEnqueue());
}

// Decision: the head is released only to an idle device, and asking draws nothing.
TEST_F(Students, TheQueueHeadWaitsWhileNoDeviceIsIdleAndNothingIsDrawn) {
  Play();
  ASSERT_EQ(IdleDevices(), 0u);
  const std::int32_t waiting = c1()->curQueueCount;
  ASSERT_GT(waiting, 0);
  // A copy of the generator stands at the same point of the stream. If the call below drew
  // anything, the next numbers of the two would part.
  runtime::Random copy = eng().Random();
  EXPECT_FALSE(c1()->Dequeue());
  // This comparison itself takes one number from the real stream, so it has to come after the call
  // under test.
  EXPECT_EQ(copy.Next(), eng().Random().Next());
  EXPECT_EQ(c1()->curQueueCount, waiting);
  EXPECT_EQ(CountIn(ConsumerStateType::Queue), waiting);
  EXPECT_EQ(CountIn(ConsumerStateType::MoveEnter), 0);
}

// Decision: an empty type pool, or a type whose model is missing, makes no student and uses no id.
TEST_F(Students, AStudentThatCannotBeMadeUsesNoIdAndReservesNoDevice) {
  Play();
  cons()->KillAll();
  ChargesManager::inst().KillAll();
  // Brings back only the devices. With no students around, each of them is idle, and a reservation
  // left by a failed attempt would show in the count.
  ChargesManager::inst().SwitchScene("chapter:1", c1()->GetCurDeviceCount());
  const std::size_t idle = IdleDevices();
  ASSERT_GT(idle, 0u);
  const std::int32_t id = cons()->curIndex;

  // The names are kept in pool order and put back by index further down, which works because the
  // pool does not change in between.
  std::vector<std::string> models;
  for (ConsumerAttribute* t : cons()->UnlockConsumer()) {
    models.push_back(t->modelName);
    t->modelName = "actor_missing";
  }
  // Three ways to make a student are tried: an arrival, a trainee at the start and a queuer at the
  // start. None may use an id, reserve a device or leave a student behind.
  EXPECT_FALSE(cons()->CreateConsumerState());
  EXPECT_FALSE(cons()->InitCreateConsumerState());
  EXPECT_FALSE(cons()->InitCreateConsumerState_Queue());
  EXPECT_EQ(cons()->curIndex, id);
  EXPECT_EQ(IdleDevices(), idle);
  EXPECT_TRUE(cons()->Consumers().empty());
  for (std::size_t i = 0; i < models.size(); ++i) cons()->UnlockConsumer()[i]->modelName = models[i];

  // The pool is copied before it is emptied, so that the last check can make a student from it.
  std::vector<ConsumerAttribute*> pool = cons()->UnlockConsumer();
  cons()->UnlockConsumer().clear();
  runtime::Random copy = eng().Random();
  EXPECT_FALSE(cons()->CreateConsumerState());
  EXPECT_FALSE(cons()->InitCreateConsumerState_Queue());
  EXPECT_EQ(cons()->curIndex, id);
  EXPECT_EQ(IdleDevices(), idle);
  cons()->UnlockConsumer() = pool;

  EXPECT_TRUE(cons()->CreateConsumerState());
  // The student gets the very next id, which shows that the failed attempts left no gap in the
  // numbering.
  EXPECT_EQ(Ids(), std::vector<std::string>{"consumer_" + std::to_string(id + 1)});
}

// The arrival tick asks for an idle device as a student does: it says when all are busy,
// draws one of several from the seeded stream, and answers for the attempt, not its result.
TEST_F(Students, TheArrivalTickAsksForAnIdleDeviceAndAnswersTrueOnceItTries) {
  Play();
  ASSERT_EQ(IdleDevices(), 0u);
  // With no idle device and no free place in the queue, an arrival has nowhere to go.
  ASSERT_FALSE(c1()->isCanEnqueue());
  const std::int32_t id = cons()->curIndex;
  // Clearing the capture first makes the count of one belong to this single call.
  engine::Log::ClearCapture();
  EXPECT_FALSE(c1()->InstantiateConsumer());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "设备忙碌中！！！"), 1u);
  EXPECT_EQ(cons()->curIndex, id);

  cons()->KillAll();
  ChargesManager::inst().KillAll();
  ChargesManager::inst().SwitchScene("chapter:1", 3);
  // At least two idle devices are needed, as only then is there a choice to draw.
  ASSERT_GE(IdleDevices(), 2u);
  const std::size_t idle = IdleDevices();
  // No student type to make: the tick still draws its device and answers true.
  std::vector<ConsumerAttribute*> pool = cons()->UnlockConsumer();
  cons()->UnlockConsumer().clear();
  runtime::Random expected = eng().Random();
  // Takes the same draw the tick is expected to take, one number over the idle devices, and drops
  // the result. The streams agree afterwards only if the tick drew exactly that and nothing for a
  // student type.
  expected.Range(0, static_cast<std::int32_t>(idle));
  // The answer is true although no student comes of it, because a device was found and the attempt
  // was made.
  EXPECT_TRUE(c1()->InstantiateConsumer());
  EXPECT_EQ(eng().Random().Next(), expected.Next());
  EXPECT_TRUE(cons()->Consumers().empty());
  cons()->UnlockConsumer() = pool;
}

// Decision: students keep creation order, which the kill order and every all-student pass follow.
TEST_F(Students, StudentsKeepCreationOrderPastConsumerNine) {
  Play();
  while (cons()->curIndex < 12) ASSERT_TRUE(cons()->CreateConsumerState());
  std::vector<int> numbers;
  // The number is cut out and compared as a number, since as text "consumer_10" sorts before
  // "consumer_2".
  for (const std::string& id : Ids()) numbers.push_back(std::stoi(id.substr(std::string("consumer_").size())));
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  const auto ids = Ids();
  const auto at2 = std::find(ids.begin(), ids.end(), "consumer_2");
  const auto at10 = std::find(ids.begin(), ids.end(), "consumer_10");
  // Both students must be present before their positions mean anything.
  ASSERT_NE(at2, ids.end());
  ASSERT_NE(at10, ids.end());
  EXPECT_LT(at2, at10);
}

// Decision: with no end points the leaving student ends its visit at the exit door.
TEST_F(Students, ALeavingStudentWithoutEndPointsEndsAtTheDoor) {
  std::shared_ptr<ChapterDate> layout;
  ASSERT_TRUE(LoadAssetManager::inst().GetChapterDate(layout));
  // The end points are taken out of the loaded layout before the first frame, so the chapter
  // already starts without them.
  for (auto& info : layout->Infos)
    info.pointList.erase(std::remove_if(info.pointList.begin(), info.pointList.end(),
                                        [](const auto& p) { return p.dataType == ChapterDate::PointType::EndPosition; }),
                         info.pointList.end());
  Play();
  const float training = cons()->GetCurUseDeviceTime();
  ConsumerControl* trainee = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(trainee, nullptr);
  // The student is followed by id because its pointer ends with its removal, which is the very
  // event being waited for.
  const std::string id = trainee->soleID;
  engine::Vector3 last;
  const float removed = RunUntil(
      [&] {
        // Looked up afresh each frame. The position is kept as long as the student exists, so the
        // last one stored is where the visit ended.
        ConsumerControl* s = cons()->GetConsumer(id);
        if (s) last = s->model()->position();
        return s == nullptr;
      },
      training + 30);
  EXPECT_GT(removed, training);
  const engine::Vector3 door = c1()->GetEndDoorPosition();
  // Height is set to 0 on both sides, so only the distance across the floor counts.
  EXPECT_LT(engine::Vector3::Distance({last.x, 0, last.z}, {door.x, 0, door.z}), 0.2f);
}

TEST_F(Students, AnExpansionReAimsWalkingStudentsAtTheirDevicesNewPlaces) {
  Play();
  const float training = cons()->GetCurUseDeviceTime();
  // The first student starts walking when a trainee frees a device, so the wait is limited to the
  // training time and one second.
  ASSERT_GT(RunUntil([&] { return FirstIn(ConsumerStateType::MoveEnter) != nullptr; }, training + 1), 0);
  ConsumerControl* walker = FirstIn(ConsumerStateType::MoveEnter);
  ASSERT_NE(walker->deviceControl, nullptr);
  const engine::Vector3 oldPlace = walker->deviceControl->GetPosition();
  // The level is written straight into the attribute, so nothing follows from it until the model
  // is upgraded on the next line.
  c1()->GetAttribute("103")->level = 6;
  c1()->UpgradeChapterModel();
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.2");
  const engine::Vector3 newPlace = walker->deviceControl->GetPosition();
  // The device must really have moved; otherwise the walker's unchanged target would pass the
  // checks below.
  EXPECT_GT(engine::Vector3::Distance(oldPlace, newPlace), 0.01f);
  EXPECT_TRUE(walker->isMoving);
  EXPECT_LT(engine::Vector3::Distance(walker->destination, newPlace), 0.001f);
  // The student and its navigation agent each hold a destination, and both have to be renewed: the
  // first is what the game reads, the second is where the agent walks.
  EXPECT_LT(engine::Vector3::Distance(walker->agent()->destination(), newPlace), 0.001f);
  // Queued students stand at the new model's places, in order.
  RunFrames(2);
  std::int32_t i = 0;
  for (const auto& state : c1()->QueueStates()) {
    engine::Vector3 place;
    // The index moves on with each student, and the walk ends where the model has no further
    // place.
    if (!c1()->GetQueueItemPosition(i++, place)) break;
    ConsumerControl* s = state->student();
    ASSERT_NE(s, nullptr);
    // A student still on its way is judged by where it is heading, one that has stopped by where
    // it stands.
    const engine::Vector3 target = s->isMoving ? s->destination : s->model()->position();
    EXPECT_LT(engine::Vector3::Distance(target, place), 0.11f) << s->soleID;
  }
  // The walker still reaches its device and trains there.
  EXPECT_GT(RunUntil([&] { return walker->CurState()->StateType() == ConsumerStateType::Fitness; }, 20), 0);
}

TEST_F(Students, ANewDeviceTakesTheHeadOfTheQueue) {
  Play();
  RunFrames(2);
  const std::int32_t waiting = c1()->curQueueCount;
  ASSERT_GT(waiting, 0);
  // Taken before the upgrade, since afterwards the front of the queue is the next student.
  ConsumerControl* head = c1()->QueueStates().front()->student();
  const std::int32_t devices = c1()->GetCurDeviceCount();
  Chapter::AttributeBase* a103 = c1()->GetAttribute("103");
  if (!a103->isUnlock) a103->Unlock();
  // Buys levels until one of them brings a device, without assuming which. The cap of 50 ends the
  // loop if none does, and the check after it then fails.
  for (int i = 0; i < 50 && c1()->GetCurDeviceCount() == devices; ++i) a103->Upgrade();
  EXPECT_EQ(c1()->GetCurDeviceCount(), devices + 1);
  EXPECT_EQ(head->CurState()->StateType(), ConsumerStateType::MoveEnter);
  EXPECT_EQ(c1()->curQueueCount, waiting - 1);
  EXPECT_EQ(IdleDevices(), 0u);  // reserved by the head on its way
  EXPECT_GT(RunUntil([&] { return head->CurState()->StateType() == ConsumerStateType::Fitness; }, 20), 0);
}

// Decision: an expansion that brings devices bought past the old model's slots sends the queue to them.
TEST_F(Students, AnExpansionsNewDevicesTakeTheHeadsOfTheQueue) {
  Play();
  RunFrames(2);
  const std::int32_t waiting = c1()->curQueueCount;
  ASSERT_GT(waiting, 1);
  // Counts the devices that stand in the club, as opposed to the number bought, which runs ahead
  // of it once the level is raised below.
  const std::size_t before = ChargesManager::inst().Devices("chapter:1")->size();
  Chapter::AttributeBase* a103 = c1()->GetAttribute("103");
  a103->isUnlock = true;
  a103->level = 6;  // bought without a slot to show them in
  c1()->UpgradeChapterModel();
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.2");
  const std::size_t created = ChargesManager::inst().Devices("chapter:1")->size() - before;
  // At least two new devices are needed to show that the queue gives up more than just its first
  // student.
  ASSERT_GE(created, 2u);
  // Whichever runs out first sets the limit: two new devices and five waiting release two, while
  // three new devices and two waiting release two and leave one device idle.
  const std::int32_t released = std::min(static_cast<std::int32_t>(created), waiting);
  EXPECT_EQ(c1()->curQueueCount, waiting - released);
  EXPECT_EQ(CountIn(ConsumerStateType::MoveEnter), released);
  EXPECT_EQ(IdleDevices(), created - static_cast<std::size_t>(released));  // reserved on their way
}

TEST_F(Students, TheTapBoostDoublesTheSpeedUntilHalfASecondAfterTheLastTap) {
  Play();
  ConsumerControl* s = FirstIn(ConsumerStateType::Queue);
  ASSERT_NE(s, nullptr);
  // Read before the first tap, as the speed the student has to return to.
  const float normal = s->agent()->speed;
  cons()->TouchSpeedUp();
  cons()->RestoreSpeedUp();
  const float m = cons()->GetCurMoveSpeed();
  // The boosted figure is twice the current speed, limited to 2, plus 1 and times 1.7. A speed of
  // 0.5 gives (1 + 1) x 1.7 = 3.4, and from a speed of 1 upwards it stays at 5.1.
  EXPECT_FLOAT_EQ(s->agent()->speed, (std::clamp(m + m, 0.0f, 2.0f) + 1) * 1.7f);
  // Lets 0.4 seconds pass, short of the half second. The second tap starts the count anew, so
  // after another 0.4 the boost still holds, about 0.8 seconds after the first tap. A further 0.2
  // makes 0.6 since the last tap, and the speed is back to normal.
  RunUntil([] { return false; }, 0.4f);
  cons()->TouchSpeedUp();
  cons()->RestoreSpeedUp();
  RunUntil([] { return false; }, 0.4f);
  EXPECT_NE(s->agent()->speed, normal);
  RunUntil([] { return false; }, 0.2f);
  EXPECT_FLOAT_EQ(s->agent()->speed, normal);
}

TEST_F(Students, FortyBoostingTapsTakeAWholeTrainingTimeOff) {
  Play();
  ASSERT_EQ(CountIn(ConsumerStateType::MoveEnd), 0);
  // No frame runs between the taps, so no training time passes by itself and the visits can end
  // only through what the taps take off.
  for (int i = 0; i < 40; ++i) {
    cons()->TouchSpeedUp();
    cons()->RestoreSpeedUp();
  }
  RunFrames(2);
  // Each trainee is done, not just the one found first: as many students are leaving as there are
  // devices.
  EXPECT_EQ(CountIn(ConsumerStateType::MoveEnd), c1()->GetCurDeviceCount());
}

}  // namespace

namespace {

// Every write to the store, in order: two runs with equal write lists end with equal stores.
class RecordingPrefs : public engine::PreferenceStore {
 public:
  // Takes over the inner store but only refers to the write list, which therefore has to outlive
  // this object.
  RecordingPrefs(std::unique_ptr<engine::PreferenceStore> inner, std::vector<std::string>& writes)
      : inner_(std::move(inner)), writes_(writes) {}
  // Each change is noted as key=value before it is passed on, so the list follows the order of the
  // calls. Reads go straight through and leave no trace.
  void SetString(std::string_view k, std::string_view v) override {
    writes_.push_back(std::string(k) + "=" + std::string(v));
    inner_->SetString(k, v);
  }
  std::string GetString(std::string_view k, std::string_view f = "") const override { return inner_->GetString(k, f); }
  void SetInt(std::string_view k, std::int32_t v) override {
    writes_.push_back(std::string(k) + "=" + std::to_string(v));
    inner_->SetInt(k, v);
  }
  std::int32_t GetInt(std::string_view k, std::int32_t f = 0) const override { return inner_->GetInt(k, f); }
  void SetFloat(std::string_view k, float v) override {
    // The text form has six decimals, and that is the precision at which two runs are compared.
    writes_.push_back(std::string(k) + "=" + std::to_string(v));
    inner_->SetFloat(k, v);
  }
  float GetFloat(std::string_view k, float f = 0) const override { return inner_->GetFloat(k, f); }
  bool HasKey(std::string_view k) const override { return inner_->HasKey(k); }
  void DeleteKey(std::string_view k) override {
    // A leading minus marks a removal, and "-*" the removal of everything, so deletions count in
    // the comparison as well as values.
    writes_.push_back("-" + std::string(k));
    inner_->DeleteKey(k);
  }
  void DeleteAll() override {
    writes_.push_back("-*");
    inner_->DeleteAll();
  }
  // Not recorded, because flushing changes no value.
  bool Flush() override { return inner_->Flush(); }
  std::size_t Count() const override { return inner_->Count(); }

 private:
  std::unique_ptr<engine::PreferenceStore> inner_;
  std::vector<std::string>& writes_;
};

// Fixture that plays whole runs from a fixed seed, so that two of them can be compared item by
// item.
class Determinism : public testing_support::GameTest {
 protected:
  // What one run leaves behind: the store's writes in order, the captured log lines, and each
  // student's id, type and state at the end.
  struct Run {
    std::vector<std::string> writes;
    std::vector<std::string> log;
    std::vector<std::string> students;
  };
  // A fresh game on a fresh store and a minute of play with a few floor-tap boosts.
  Run Once() {
    Run run;
    // The previous engine goes first, then the singletons and the captured log, so nothing from an
    // earlier run or from the fixture's set-up leaks into this one.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    engine::Log::ClearCapture();
    testing_support::ApplyTestSettings();
    BootOptions o;
    // The store writes into this run's list by reference. That holds because the engine is reset
    // before the run is returned.
    o.prefs = std::make_unique<RecordingPrefs>(engine::MakeMemoryPreferenceStore(), run.writes);
    o.seed = 7;
    Boot(std::move(o));
    for (int i = 0; i < 60 * 60; ++i) {
      // True at frames 300, 900 and so on up to 3300: six times in the 3600 frames, with three
      // taps each, so 18 taps at the same frames in every run.
      if (i % 600 == 300)
        for (int t = 0; t < 3; ++t) {
          ConsumerManager::inst()->TouchSpeedUp();
          ConsumerManager::inst()->RestoreSpeedUp();
        }
      eng().Frame(kDt);
    }
    // Read while the game still stands. Lines logged during the shutdown are not part of the list,
    // whereas the store's writes from it are.
    for (const auto& line : engine::Log::Captured()) run.log.push_back(line.text);
    for (const auto& [id, c] : ConsumerManager::inst()->Consumers())
      run.students.push_back(id + ":" + c->consumerID + ":" +
                             (c->CurState() ? Consumer::StateName(c->CurState()->StateType()) : "none"));
    // The run ends here, with whatever it stores on the way out.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    return run;
  }
};

TEST_F(Determinism, OneSeedAndOneInputSequenceGiveOneRun) {
  const Run a = Once();
  const Run b = Once();
  // Two runs in which nothing happened would also be equal, so there must be students to compare.
  EXPECT_FALSE(a.students.empty());
  // The lists are compared in order, so the same writes in another sequence also count as a
  // difference.
  EXPECT_EQ(a.writes, b.writes);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.students, b.students);
}

}  // namespace
