// Tutors: their bonuses by kind, token prices, display and the A/B start.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "club/AttributeBase.h"
#include "club/ChapterManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/DataManager.h"
#include "foundation/Singleton.h"
#include "platform/GlimmerfoldHelper.h"
#include "support/GameFixture.h"
#include "tables/ConfigTutor.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Kind = TutorManager::ExtraValueType;

// Tutors without a running club: prices, levels, bonuses and storage are checked here, and no
// model finds a place to stand.
class Tutors : public testing_support::EngineTest {
 protected:
  // Returns a reference, so a fatal assertion cannot be used here; an unknown id is reported and
  // then dereferenced as null. Pass ids from the table.
  TutorControl& Tutor(const std::string& id) {
    TutorControl* t = nullptr;
    EXPECT_TRUE(TutorManager::inst().GetControlItem(id, t)) << id;
    return *t;
  }
  // Compared as text, so the number of decimals counts as well: "0.00" and "2.0" are not "0" and
  // "2".
  static std::string Extra(Kind kind) { return TutorManager::inst().GetValueExtra(kind).ToString(); }
  static std::optional<std::string> Stored(const std::string& key) {
    // Asks first whether the key exists, so a value never saved can be told from an empty one.
    if (!DataManager::inst().GetData(key)) return std::nullopt;
    std::string v;
    DataManager::inst().GetData(key, v);
    return v;
  }
  // Drops the singletons and applies the test settings again, so what survives comes from storage.
  // Look tutors up anew afterwards instead of using earlier references.
  void Restart() {
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
  }
};

TEST_F(Tutors, TheRosterFollowsTheTableWithItsKinds) {
  const auto& all = TutorManager::inst().GetControls();
  ASSERT_EQ(all.size(), 4u);
  // The order matters, because the loop compares by position.
  const std::pair<const char*, Kind> expected[] = {
      {"tutor:1", Kind::OffLineOutput}, {"tutor:2", Kind::VendingOutput},
      {"tutor:3", Kind::UseDeviceTime}, {"tutor:4", Kind::ConsumerOutput}};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->soleID, expected[i].first);
    EXPECT_EQ(all[i]->extraValueType, expected[i].second);
    EXPECT_FALSE(all[i]->GetIsUnlock());
    EXPECT_EQ(all[i]->GetDataKey(), std::string("TutorLevel") + expected[i].first);
  }
  TutorControl* none = nullptr;
  EXPECT_FALSE(TutorManager::inst().GetControlItem("tutor:9", none));
  EXPECT_TRUE(Log::Has(LogLevel::Error, " 没有找到<tutor:9> 的控制器！"));
}

TEST_F(Tutors, BonusesByKindCountALockedTutorAtItsBase) {
  EXPECT_EQ(Extra(Kind::OffLineOutput), "60");  // locked: the base, an hour more of offline time
  Tutor("tutor:1").Upgrade(3);
  // Ten minutes a level on top of the base: 60 + 3 x 10 = 90. Upgrade with a number raises the
  // level without tokens, while Upgrade without one has to pay.
  EXPECT_EQ(Extra(Kind::OffLineOutput), "90");
  EXPECT_EQ(Extra(Kind::ConsumerOutput), "0.00");
  Tutor("tutor:4").Upgrade(2);
  // Two levels of 0.02 each.
  EXPECT_EQ(Extra(Kind::ConsumerOutput), "0.04");
  Tutor("tutor:2").Upgrade(4);
  EXPECT_EQ(Extra(Kind::VendingOutput), "2.0");
  Tutor("tutor:3").Upgrade(11);  // above the maximum 10 the bonus stays at the maximum's
  EXPECT_EQ(Extra(Kind::UseDeviceTime), "0.20");
}

TEST_F(Tutors, KindsWithoutABonusOrWithoutATutorAnswerZero) {
  // No tutor in the roster carries either kind, so the answer is zero with a warning and callers
  // can add it without a check.
  EXPECT_EQ(TutorManager::inst().GetValueExtra(Kind::SolicitConsumer), runtime::Decimal(0));
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "<SolicitConsumer> 没有此类型 控制器"));
  EXPECT_EQ(TutorManager::inst().GetValueExtra(Kind::AdsOutput), runtime::Decimal(0));
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "<AdsOutput> 没有此类型 控制器"));
}

TEST_F(Tutors, TokenPrices) {
  TutorControl& t = Tutor("tutor:1");
  EXPECT_EQ(t.GetUnlockNeedValue(), "50");
  EXPECT_EQ(t.GetUpgradeNeedValue(), "50");  // 50 + 20 x 0
  t.Upgrade(1);
  // One level on, 50 + 20 x 1 = 70; the level after that costs 90.
  EXPECT_EQ(t.GetUpgradeNeedValue(), "70");
  EXPECT_EQ(Tutor("tutor:3").GetUnlockNeedValue(), "200");
}

TEST_F(Tutors, BuyingAndLevellingWithTokens) {
  // Enough for the unlock and one level with a little over: 130 - 50 = 80, then 80 - 70 = 10,
  // which cannot pay the next 90.
  ChapterManager::inst()->AddToken("130", CommonEnum::GF_source_GetDiamond::Gift);
  TutorControl& t = Tutor("tutor:1");
  EXPECT_TRUE(t.Unlock());
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "80");
  // Unlocking counts as level 1 and is saved at once, not at some later save.
  EXPECT_EQ(Stored("TutorLeveltutor:1"), "1");
  // Unlocking shows the model; with no club built it has no place to stand yet.
  EXPECT_NE(t.transform.get(), nullptr);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "没能成功显示导师模型！"));
  EXPECT_TRUE(t.GetIsCanUpgrade());
  EXPECT_TRUE(t.Upgrade());
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "10");
  EXPECT_EQ(Stored("TutorLeveltutor:1"), "2");
  EXPECT_FALSE(t.Upgrade());  // 90 needed
  // A refused upgrade changes neither the level nor the tokens.
  EXPECT_EQ(t.GetLevel(), 2);
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "10");
  std::vector<std::string> used;
  for (const std::string& line : GlimmerfoldHelper::inst()->tracked())
    if (line.rfind("useDiamond(", 0) == 0) used.push_back(line.substr(0, line.find(",tutor:1,") + 9));
  EXPECT_EQ(used, (std::vector<std::string>{"useDiamond(50,2,tutor:1,", "useDiamond(70,2,tutor:1,"}));
  Restart();
  // Level 2 can come from storage alone here, and the bonus follows from it: 60 + 2 x 10 = 80.
  EXPECT_EQ(Tutor("tutor:1").GetLevel(), 2);
  EXPECT_TRUE(Tutor("tutor:1").GetIsUnlock());
  EXPECT_EQ(Extra(Kind::OffLineOutput), "80");
}

TEST_F(Tutors, DisplayShowsPercentExceptTheOfflineMinutes) {
  Tutor("tutor:4").Upgrade(2);
  // The bonus at level 2 is 0.04, shown as 4%. The offline bonus is already in minutes, so it is
  // shown unscaled with its unit in size markup.
  EXPECT_EQ(Tutor("tutor:4").GetEffectValue_UI(1, 7), "4%");
  EXPECT_EQ(Tutor("tutor:1").GetEffectValue_UI(1, 0), "60<size=50>min</size>");
}

TEST_F(Tutors, TheManagementWindowShowsRowsInUnlockOrder) {
  std::array<std::optional<std::string>, 2> texts;
  // Rows count from 1 here: row 1 is tutor:1, with no tutor before it to wait for. The first text
  // is the price and the second names the tutor still needed.
  EXPECT_TRUE(TutorManager::inst().IsLastUnlock(1, texts));
  EXPECT_EQ(texts[0], "50");
  EXPECT_FALSE(TutorManager::inst().IsLastUnlock(3, texts));
  // The price is filled in even when the answer is false.
  EXPECT_EQ(texts[0], "200");
  EXPECT_EQ(texts[1], "Need to unlock:" + Tutor("tutor:2").GetName());
  Tutor("tutor:2").Upgrade(1);
  // Tutor:1 is still locked, so it is the tutor directly before that decides. The second text goes
  // back to empty, which matters because the same array is reused.
  EXPECT_TRUE(TutorManager::inst().IsLastUnlock(3, texts));
  EXPECT_EQ(texts[1], std::nullopt);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TutorManager::inst().IsTheTopTwoUnlock(i));
  // With just tutor:2 unlocked, 0 to 2 pass and 3 does not; unlocking tutor:1 as well admits 3 and
  // 4. Numbers past the roster, such as 40, answer false.
  EXPECT_FALSE(TutorManager::inst().IsTheTopTwoUnlock(3));
  Tutor("tutor:1").Upgrade(1);
  EXPECT_TRUE(TutorManager::inst().IsTheTopTwoUnlock(3));
  EXPECT_TRUE(TutorManager::inst().IsTheTopTwoUnlock(4));
  EXPECT_FALSE(TutorManager::inst().IsTheTopTwoUnlock(5));
  EXPECT_FALSE(TutorManager::inst().IsTheTopTwoUnlock(40));
}

TEST_F(Tutors, GroupBStartsWithTheFirstTutor) {
  // Saved before the test first asks for a tutor, so the group is already B when the controls are
  // read.
  AbTest::SaveData_AbTestType(ABTestType::B);
  EXPECT_TRUE(Tutor("tutor:1").GetIsUnlock());
  EXPECT_EQ(Tutor("tutor:1").GetLevel(), 1);
  // The free first level is stored like a bought one.
  EXPECT_EQ(Stored("TutorLeveltutor:1"), "1");
  EXPECT_FALSE(Tutor("tutor:2").GetIsUnlock());
}

TEST_F(Tutors, AKindThatDoesNotParseCountsAsVending) {
  // Built by hand and declared before the control that takes its address, so the row outlives it.
  ConfigTutor row;
  row.soleID = "tutor:7";
  row.extraValueType = "Charisma";
  TutorControl odd(&row);
  EXPECT_EQ(odd.extraValueType, Kind::VendingOutput);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<Charisma> 转化 Enum 失败！"));
  EXPECT_EQ(odd.GetEffectValue(), "0");  // no value row
}

}  // namespace

namespace {

// The tutors in the running club: their models, their places, shown and hidden with the club.
class TutorsInTheClub : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    RunFrames(1);  // play: the chapter's model is built and shown
  }
  TutorControl& Tutor(const std::string& id) {
    TutorControl* t = nullptr;
    EXPECT_TRUE(TutorManager::inst().GetControlItem(id, t)) << id;
    return *t;
  }
  // Searches the model the chapter has now, so the answer changes with an expansion or a change of
  // chapter. Null when there is no chapter, no built model or no node at the path.
  engine::Node* Place(TutorControl& t) {
    ChapterControl* c = cm()->GetCurChapterControl();
    engine::Node* model = c ? cm()->CachedModel(c->soleID, c->CurChapterModelID()) : nullptr;
    return model ? model->Find(t.positionPath) : nullptr;
  }
  // Shown, at its place's position and facing its way.
  void ExpectStandingAtItsPlace(TutorControl& t) {
    engine::Node* model = t.transform.get();
    engine::Node* place = Place(t);
    // These assertions end just this helper; the calling test carries on.
    ASSERT_NE(model, nullptr);
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(model->activeInHierarchy());
    EXPECT_LT(engine::Vector3::Distance(model->position(), place->position()), 1e-4f);
    const engine::Vector3 forward{0, 0, 1};
    // Compares the directions the two rotations give, since a quaternion and its negative are the
    // same rotation but differ in their numbers.
    EXPECT_LT(engine::Vector3::Distance(model->rotation().Rotate(forward), place->rotation().Rotate(forward)), 1e-4f);
    EXPECT_EQ(model->parent(), nullptr);  // at the scene root, not inside the chapter's model
  }
};

TEST_F(TutorsInTheClub, AnUnlockedTutorStandsAtItsPlaceAndFollowsTheClub) {
  TutorControl& t = Tutor("tutor:2");
  EXPECT_EQ(t.transform.get(), nullptr);  // locked: no model
  t.Upgrade(1);                            // a card's level unlocks it
  ExpectStandingAtItsPlace(t);
  engine::Node* model = t.transform.get();
  // Entering the mini-game hides it; the club rebuilt shows the same model at its place again.
  TutorManager::inst().KillAll();
  EXPECT_FALSE(model->activeSelf());
  // The club is torn down and played again, while the tutor's model must survive: the pointer
  // taken earlier is compared with the new one.
  cm()->KillAll();
  cm()->PlayGame();
  EXPECT_EQ(t.transform.get(), model);
  ExpectStandingAtItsPlace(t);
  // An expansion shows a larger model, whose place lies elsewhere.
  const engine::Vector3 before = model->position();
  ChapterControl* c = chapter();
  c->GetAttribute("103")->isUnlock = true;
  c->GetAttribute("103")->level = 6;
  c->UpgradeChapterModel();
  ASSERT_EQ(c->CurChapterModelID(), "chapter:1.2");
  ExpectStandingAtItsPlace(t);
  // Makes sure the two places really differ; otherwise a model that never moved could pass the
  // check above.
  EXPECT_GT(engine::Vector3::Distance(before, model->position()), 0.1f);
  // So does another chapter.
  chapter("chapter:2")->OnEnter(runtime::Box());
  ASSERT_EQ(cm()->GetCurChapterID(), "chapter:2");
  ExpectStandingAtItsPlace(t);
  // A locked tutor stays out of the club.
  EXPECT_EQ(Tutor("tutor:3").transform.get(), nullptr);
}

TEST_F(TutorsInTheClub, WithoutItsPlaceOrItsTemplateATutorIsNotShown) {
  TutorControl& placeless = Tutor("tutor:3");
  // Changed before the upgrade, because unlocking is what looks for the place.
  placeless.positionPath = "Parent/Tutors/nowhere";
  placeless.Upgrade(1);
  EXPECT_TRUE(Logged("没能成功显示导师模型！"));
  ASSERT_NE(placeless.transform.get(), nullptr);
  // The model is created all the same but left switched off.
  EXPECT_FALSE(placeless.transform->activeSelf());
  // Clears the first tutor's message, which would otherwise be found by the last check.
  engine::Log::ClearCapture();
  TutorControl& shapeless = Tutor("tutor:4");
  shapeless.modelName = "especial_none";
  shapeless.Upgrade(1);
  // With no template there is no model at all, unlike the tutor without a place.
  EXPECT_EQ(shapeless.transform.get(), nullptr);
  EXPECT_FALSE(Logged("没能成功显示导师模型！"));  // nothing further is tried
}

}  // namespace
