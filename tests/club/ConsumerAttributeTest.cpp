// Student types: the token-priced roster, its bonuses, the visit output and
// the list of unlocked types that arrivals are drawn from.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/GlimmerfoldHelper.h"
#include "support/GameFixture.h"
#include "tables/ConfigConsumer.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Fixture for the tests on student types. The roster, the balance and the event listeners live in
// singletons, so within one test each step builds on what the steps before it left, and the
// helpers below are thin readers of that shared state.
class StudentTypes : public testing_support::EngineTest {
 protected:
  // The reference comes from the pointer the lookup fills, so pass only ids the roster holds. A
  // test for an unknown id calls the manager directly instead, as the first test does with
  // actor:99.
  ConsumerAttribute& Type(const std::string& id) {
    ConsumerAttribute* c = nullptr;
    EXPECT_TRUE(ConsumerManager::inst()->GetControlAttributeItem(id, c)) << id;
    return *c;
  }
  static void Tokens(const std::string& amount) {
    ChapterManager::inst()->AddToken(amount, CommonEnum::GF_source_GetDiamond::Gift);
  }
  static std::string Balance() { return ChapterManager::inst()->GetToken(); }
  // An absent key gives nullopt, which keeps "never written" apart from any text that was stored.
  static std::optional<std::string> Stored(const std::string& key) {
    if (!DataManager::inst().GetData(key)) return std::nullopt;
    std::string v;
    DataManager::inst().GetData(key, v);
    return v;
  }
  // Ids keep the order of the manager's list, so comparing against a literal vector checks the
  // order as well as the members.
  static std::vector<std::string> Unlocked() {
    std::vector<std::string> ids;
    for (ConsumerAttribute* c : ConsumerManager::inst()->UnlockConsumer()) ids.push_back(c->soleID);
    return ids;
  }
  // Searching backwards from position 0 can match only there, which makes this a starts-with test.
  // Callers include the opening bracket in the prefix, so a longer event name sharing the same
  // start is not picked up.
  static std::vector<std::string> Tracked(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
  // Drops the singletons but not the stored data, which is how a test sees what survives a new
  // start. Look types up again afterwards instead of using references taken before.
  void Restart() {
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
  }
};

TEST_F(StudentTypes, TheRosterFollowsTheTableAndStartsWithTheDefaultTypes) {
  const auto& all = ConsumerManager::inst()->GetControlAttributes();
  const auto rows = ConfigConsumer::Lis("actor");
  ASSERT_EQ(all.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(all[i]->soleID, rows[i]->soleID);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"actor:1", "actor:2"}));
  for (const char* id : {"actor:1", "actor:2"}) {
    ConsumerAttribute& t = Type(id);
    EXPECT_EQ(t.GetLevel(), 0);
    EXPECT_EQ(t.GetOutputValueUp(), 0.0);
    EXPECT_EQ(t.GetExpValueUp(), 0.0);
    // The default types are open without a stored level; nothing is written for them just by
    // building the roster.
    EXPECT_EQ(Stored(t.GetDataKey()), std::nullopt);
  }
  EXPECT_EQ(Type("actor:3").GetDataKey(), "ConsumerLevelactor:3");
  ConsumerAttribute* none = nullptr;
  EXPECT_FALSE(ConsumerManager::inst()->GetControlAttributeItem("actor:99", none));
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<actor:99> 没有找到 ConsumerAttribute ！count:<" + std::to_string(all.size()) + ">"));
}

TEST_F(StudentTypes, TokenPricesComeFromTheValueRow) {
  ConsumerAttribute& t = Type("actor:3");
  EXPECT_EQ(t.GetUpgradeNeedValue(), "10");  // 10 x (0 + 1)
  // Setting the field directly changes the price without spending tokens or storing a level. The
  // price is then 10 x (3 + 1) = 40.
  t.level = 3;
  EXPECT_EQ(t.GetUpgradeNeedValue(), "40");
  // Kept as specified: the unlock price is the value row's, not the roster row's "25".
  EXPECT_EQ(Type("actor:5").GetUnlockNeedValue(), "50");
  EXPECT_EQ(Type("actor:3").GetUnlockNeedValue(), "25");
}

TEST_F(StudentTypes, BuyingTheUnlockTakesTheTokensOnce) {
  Tokens("60");
  ConsumerAttribute& t = Type("actor:3");
  EXPECT_TRUE(t.GetIsCanUnlock());
  int flushes = 0;
  // The listener is added after the tokens are granted, so whatever the grant raises is not
  // counted and the total below belongs to the purchase alone.
  EventManager::inst().AddListener(EventName::FLUSH_CHAPTER_MANAGER_UI, runtime::Handler::Lambda([&] { ++flushes; }));
  EXPECT_TRUE(t.Unlock());
  EXPECT_TRUE(t.GetIsUnlock());
  EXPECT_EQ(t.GetLevel(), 1);
  // 60 tokens less the unlock price of 25.
  EXPECT_EQ(Balance(), "35");
  EXPECT_EQ(Stored("ConsumerLevelactor:3"), "1");
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"actor:1", "actor:2", "actor:3"}));
  const auto used = Tracked("useDiamond(");
  ASSERT_EQ(used.size(), 1u);
  // The first 24 characters are the part up to and including the comma after the id. The text
  // between that and the last three characters is left unchecked; the final number is the level
  // reached, 1 here.
  EXPECT_EQ(used[0].substr(0, 24), "useDiamond(25,1,actor:3,");
  EXPECT_EQ(used[0].substr(used[0].size() - 3), ",1)");

  // Decision: a second purchase answers false and changes nothing.
  EXPECT_FALSE(t.Unlock());
  EXPECT_EQ(Balance(), "35");
  EXPECT_EQ(Tracked("useDiamond(").size(), 1u);
  EXPECT_EQ(Unlocked().size(), 3u);
}

// Decision: the balance floors at 0, so a purchase it does not cover is refused.
TEST_F(StudentTypes, TooFewTokensBuyNothing) {
  // One token short of the unlock price of 25, so this pins the lower side of the boundary.
  Tokens("24");
  ConsumerAttribute& t = Type("actor:3");
  EXPECT_FALSE(t.GetIsCanUnlock());
  EXPECT_FALSE(t.Unlock());
  EXPECT_FALSE(t.GetIsUnlock());
  EXPECT_EQ(Balance(), "24");
  EXPECT_EQ(Stored("ConsumerLevelactor:3"), std::nullopt);

  // With a level argument, Upgrade sets that level without touching the tokens and opens the type.
  // The next bought level then costs 10 x (4 + 1) = 50.
  t.Upgrade(4);  // a card
  Tokens("1");   // 25; the next level costs 50
  EXPECT_FALSE(t.GetIsCanUpgrade());
  EXPECT_FALSE(t.Upgrade());
  EXPECT_EQ(t.GetLevel(), 4);
  EXPECT_EQ(Balance(), "25");
  // Neither the two refused purchases nor the card may report tokens as used.
  EXPECT_TRUE(Tracked("useDiamond(").empty());
}

TEST_F(StudentTypes, BuyingALevel) {
  ConsumerAttribute& t = Type("actor:4");
  // Without an argument, Upgrade is the bought path, and it refuses a type that is still locked.
  EXPECT_FALSE(t.Upgrade());
  EXPECT_TRUE(Log::Has(LogLevel::Error, "先解锁再升级！"));
  Tokens("100");
  ASSERT_TRUE(t.Unlock());
  // The unlock left the type at level 1, so the next level costs 10 x (1 + 1) = 20.
  EXPECT_EQ(t.GetUpgradeNeedValue(), "20");
  EXPECT_TRUE(t.GetIsCanUpgrade());
  EXPECT_TRUE(t.Upgrade());
  EXPECT_EQ(t.GetLevel(), 2);
  EXPECT_EQ(Stored("ConsumerLevelactor:4"), "2");
  EXPECT_EQ(Balance(), "55");  // 100 - 25 - 20
  const auto used = Tracked("useDiamond(");
  ASSERT_EQ(used.size(), 2u);
  // Entry 0 is the unlock's, entry 1 the level's; the latter carries the price of 20 and ends with
  // the new level, 2.
  EXPECT_EQ(used[1].substr(0, 24), "useDiamond(20,1,actor:4,");
  EXPECT_EQ(used[1].substr(used[1].size() - 3), ",2)");
}

// Decision: at the maximum a bought level is refused, takes nothing and sends nothing.
TEST_F(StudentTypes, AtTheMaximumNothingIsBought) {
  ConsumerAttribute& t = Type("actor:3");
  t.Upgrade(20);
  // Far more than a level could cost here, so only the maximum can be the reason for the refusals
  // below.
  Tokens("100000");
  EXPECT_TRUE(t.GetIsLevelMax());
  EXPECT_FALSE(t.GetIsCanUpgrade());
  EXPECT_FALSE(t.Upgrade());
  EXPECT_EQ(t.GetLevel(), 20);
  EXPECT_EQ(Balance(), "100000");
  EXPECT_TRUE(Tracked("useDiamond(").empty());
  // The card path stays unbounded.
  EXPECT_TRUE(t.Upgrade(25));
  EXPECT_EQ(t.GetLevel(), 25);
  EXPECT_EQ(Stored("ConsumerLevelactor:3"), "25");
}

// Kept as specified: the level price of a locked type is offered when the tokens cover it.
TEST_F(StudentTypes, ALockedTypeAnswersCanUpgradeOnItsPrice) {
  // Exactly the price at level 0, 10 x (0 + 1), so this also shows that an equal balance is
  // enough.
  Tokens("10");
  EXPECT_FALSE(Type("actor:3").GetIsUnlock());
  EXPECT_TRUE(Type("actor:3").GetIsCanUpgrade());
}

TEST_F(StudentTypes, ACardUnlocksALockedTypeAtItsLevel) {
  int achievementDots = 0;
  // The red dot event is raised for several dots and names the one meant in its payload, so only
  // the achievement one is counted.
  EventManager::inst().AddListener(EventName::FLUSH_RED_DOT_UI, runtime::Handler::Lambda([&](const runtime::Box& b) {
    if (b.ToString() == "Achievement") ++achievementDots;
  }));
  ConsumerAttribute& t = Type("actor:6");
  EXPECT_TRUE(t.Upgrade(5));
  EXPECT_TRUE(t.GetIsUnlock());
  EXPECT_EQ(t.GetLevel(), 5);
  EXPECT_EQ(Stored("ConsumerLevelactor:6"), "5");
  const auto ups = Tracked("characterlevelUp(");
  ASSERT_EQ(ups.size(), 1u);
  // As with the token entries, only the head with the id and the tail with the new level are
  // compared.
  EXPECT_EQ(ups[0].substr(0, 25), "characterlevelUp(actor:6,");
  EXPECT_EQ(ups[0].substr(ups[0].size() - 3), ",5)");
  EXPECT_EQ(achievementDots, 2);  // the unlock's and the card's
  // A newly opened type is appended, so it stands last.
  EXPECT_EQ(Unlocked().back(), "actor:6");
}

TEST_F(StudentTypes, BonusesAtTheCurrentAndTheNextLevel) {
  ConsumerAttribute& t = Type("actor:3");  // output 0.03 per level, experience 0.02
  t.Upgrade(4);
  EXPECT_DOUBLE_EQ(t.GetOutputValueUp(), 0.12);
  EXPECT_DOUBLE_EQ(t.GetExpValueUp(), 0.08);
  EXPECT_EQ(t.GetOutputValueUp_UI(), runtime::Decimal(12));
  EXPECT_EQ(t.GetExpValueUp_UI(), runtime::Decimal(8));
  // The next figure is for level 5: 0.03 x 5 as a percentage. Experience gives 0.02 x 5, hence 10.
  EXPECT_EQ(t.GetNextOutputValueUp_UI(), runtime::Decimal(15));
  EXPECT_EQ(t.GetNextExpValueUp_UI(), runtime::Decimal(10));
  // The first argument picks the effect, 1 for output and 2 for experience; the second is the
  // level to show. That level need not be the type's own, so level 5 gives 15% while the type
  // stands at 4.
  EXPECT_EQ(t.GetEffectValue_UI(1, 4), "12%");
  EXPECT_EQ(t.GetEffectValue_UI(1, 5), "15%");
  EXPECT_EQ(t.GetEffectValue_UI(2, 5), "10%");
  EXPECT_EQ(Type("actor:1").GetEffectValue_UI(1, 0), "0%");

  // At the maximum the next figure keeps the last one computed, "0" when none was.
  ConsumerAttribute& top = Type("actor:4");
  top.Upgrade(20);
  // This type went straight from locked to the maximum and was never asked for a next figure on
  // the way.
  EXPECT_EQ(top.GetNextOutputValueUp_UI(), runtime::Decimal(0));
  EXPECT_EQ(top.GetEffectValue_UI(1, 25), "40%");  // clamped to 20: the current 0.02 x 20
  top.Upgrade(30);  // beyond the maximum the bonuses stay at the maximum's
  EXPECT_DOUBLE_EQ(top.GetOutputValueUp(), 0.4);
}

TEST_F(StudentTypes, OneVisitPaysTheChapterOutputWithTheTutorBonus) {
  ChapterControl& club = *ChapterManager::inst()->GetCurChapterControl();
  ConsumerAttribute& t = Type("actor:3");
  t.Upgrade(2);  // output fraction 0.06
  std::string output;
  // The expected pay is taken from the chapter, fed with the type's fraction as text, so the test
  // holds whatever the chapter's own figures are.
  ASSERT_TRUE(club.GetCurOutput(std::string("0.06"), output));
  runtime::Decimal plain;
  ASSERT_TRUE(runtime::Decimal::TryParse(output, plain));
  EXPECT_EQ(t.GetCurOutputValue(), plain);  // the visit-output tutor, locked, gives its base 0

  TutorControl* visits = nullptr;
  ASSERT_TRUE(TutorManager::inst().GetControlItem("tutor:4", visits));
  // Level 2 brings the tutor's bonus to 0.04, which multiplies the visit's pay by 1.04.
  visits->Upgrade(2);  // 0.02 x 2
  runtime::Decimal expected, rate;
  // Parsed from text so that the rate is exactly 1.04 and the comparison below can be exact.
  runtime::Decimal::TryParse("1.04", rate);
  runtime::Decimal::Multiply(plain, rate, expected);
  EXPECT_EQ(t.GetCurOutputValue(), expected);
  // A chapter that has no control pays 0 and logs an error instead of failing.
  EXPECT_EQ(t.GetSpecifiedCurOutputValue("chapter:9"), runtime::Decimal(0));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "GetChapterControlDic  is null  !! <chapterID:chapter:9>"));
}

TEST_F(StudentTypes, TheUnlockChapterMustBeOpen) {
  EXPECT_TRUE(Type("actor:3").GetIsCanUnlockCondition());   // chapter:1 is open from the start
  EXPECT_FALSE(Type("actor:5").GetIsCanUnlockCondition());  // chapter:2 is not
  // A row made by hand reaches the case of an unknown chapter without changing the table. It is
  // declared before the attribute built on it and so outlives it.
  ConfigConsumer row;
  row.soleID = "actor:40";
  row.unlockCondition = "chapter:4";  // not in the registry
  ConsumerAttribute far(&row);
  EXPECT_FALSE(far.GetIsCanUnlockCondition());
  EXPECT_TRUE(Log::Has(LogLevel::Error, " <chapter:4> 这个场景控制器没有找到"));
}

TEST_F(StudentTypes, ArrivalsAreDrawnEvenlyOverTheUnlockedTypes) {
  // The later table entry is opened first, so unlock order and table order differ.
  Type("actor:8").Upgrade(1);
  Type("actor:3").Upgrade(7);
  // In the order they were unlocked, not the table's.
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"actor:1", "actor:2", "actor:8", "actor:3"}));
  std::map<std::string, int> counts;
  // With four types, 4000 draws give about 1000 each. The standard deviation is about 27, so the
  // band from 850 to 1150 is wide for an even draw yet narrow enough to expose a skewed one.
  for (int i = 0; i < 4000; ++i) counts[ConsumerManager::inst()->GetCreateConsumer_Random()->soleID]++;
  // Four keys mean that each open type was drawn at least once and nothing else was.
  ASSERT_EQ(counts.size(), 4u);
  for (const auto& [id, n] : counts) {
    EXPECT_GT(n, 850) << id;
    EXPECT_LT(n, 1150) << id;
  }
  EXPECT_EQ(ConsumerManager::inst()->GetCurUnlockCount(), runtime::Decimal(4));
}

TEST_F(StudentTypes, TheRosterIsRebuiltFromTheSameStore) {
  Tokens("100");
  ASSERT_TRUE(Type("actor:4").Unlock());
  ASSERT_TRUE(Type("actor:4").Upgrade());
  Type("actor:7").Upgrade(3);
  // From here on, levels, unlocks and the balance can come only from the store: one type was
  // bought, the other opened by a card.
  Restart();
  EXPECT_EQ(Type("actor:4").GetLevel(), 2);
  EXPECT_TRUE(Type("actor:4").GetIsUnlock());
  EXPECT_EQ(Type("actor:7").GetLevel(), 3);
  EXPECT_FALSE(Type("actor:3").GetIsUnlock());
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"actor:1", "actor:2", "actor:4", "actor:7"}));
  // 100 less the unlock at 25 and the second level at 20; rebuilding charges nothing again.
  EXPECT_EQ(Balance(), "55");
}

TEST_F(StudentTypes, AStoredLevelThatIsNoNumberLeavesTheTypeLocked) {
  // Both values are stored before the test first asks for a type, so the roster meets them while
  // reading its levels.
  DataManager::inst().SaveData("ConsumerLevelactor:3", "x");
  DataManager::inst().SaveData("ConsumerLevelactor:1", "0");
  EXPECT_FALSE(Type("actor:3").GetIsUnlock());
  EXPECT_EQ(Type("actor:3").GetLevel(), 0);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "<x>  转化 int 失败！"));
  // A stored 0 locks even a type the roster row opens.
  EXPECT_FALSE(Type("actor:1").GetIsUnlock());
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"actor:2"}));
}

TEST_F(StudentTypes, ABalanceThatDoesNotReadBuysNothing) {
  // Text that is not a number covers no price, so the check and the purchase both refuse and the
  // type stays locked.
  DataManager::inst().SaveData("TokenData", "plenty");
  EXPECT_FALSE(Type("actor:3").GetIsCanUnlock());
  EXPECT_TRUE(Log::Has(LogLevel::Error, "数值转化失败 <plenty>"));
  EXPECT_FALSE(Type("actor:3").Unlock());
  EXPECT_FALSE(Type("actor:3").GetIsUnlock());
}

TEST_F(StudentTypes, WalkingSpeedFollowsTheCurrentChaptersTrainingAttribute) {
  ChapterControl& club = *ChapterManager::inst()->GetCurChapterControl();
  // The level is set directly, so the expected speed is 2 / 48 x 12 = 0.5.
  club.GetAttributeInfoDic().Find("102")->level = 12;
  EXPECT_FLOAT_EQ(ConsumerManager::inst()->GetCurMoveSpeed(), 2.0f / 48.0f * 12.0f);
  // The training time is the chapter's value passed on unchanged.
  EXPECT_EQ(ConsumerManager::inst()->GetCurUseDeviceTime(), club.GetOtherValue_UseDeviceTime());
}

}  // namespace
