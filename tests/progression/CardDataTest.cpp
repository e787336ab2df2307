// Pieces added to a card: what they unlock and level in the rosters, what
// stays stored, and how a card reads its stored pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "foundation/DataManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "progression/CardData.h"
#include "support/GameFixture.h"

namespace {

// Boots a game for each test and looks at a card's effect from outside, through its target in the
// roster and the stored text.
class CardDataTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    RunFrames(1);
  }
  // A new game, for each case of a table.
  void Fresh() {
    // Levels and stored pieces would carry over from case to case, so engine and singletons both
    // go before the new game boots. Otherwise the last case would find actor:3 already at level 2
    // from the first.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    engine::Log::ClearCapture();
    testing_support::ApplyTestSettings();
    MakeEngine();
    Boot();
    RunFrames(1);
  }
  CommonControlBase* Target(const std::string& id) {
    if (id.rfind("actor:", 0) == 0) {
      // The pointer starts null and is returned as the manager leaves it, which is why the table
      // test checks it. An id without the actor: prefix is looked up among the tutors.
      ConsumerAttribute* a = nullptr;
      ConsumerManager::inst()->GetControlAttributeItem(id, a);
      return a;
    }
    TutorControl* t = nullptr;
    TutorManager::inst().GetControlItem(id, t);
    return t;
  }
  std::string Stored(const std::string& key) {
    std::string v;
    // Asking for the key first tells a key that is not stored from one stored with an empty text.
    if (!DataManager::inst().GetData(key)) return "<none>";
    DataManager::inst().GetData(key, v);
    return v;
  }
};

// One gain of pieces, with the state before and after it. A null piecesBefore stores nothing
// beforehand. The needs map gives, by level, the pieces asked for the next step, key 0 being the
// unlock; it runs from the starting level to the first price the pieces did not reach.
struct PieceCase {
  const char* what;
  const char* card;
  const char* target;
  int levelBefore;  // 0: locked
  const char* piecesBefore;
  int gained;
  int level;
  bool unlocked;
  bool newGet;
  const char* piecesAfter;
  std::map<int, float> needs;
};

TEST_F(CardDataTest, PiecesUnlockAndLevelTheTargetAsFarAsTheyReach) {
  // Pieces pay for the unlock, then for one level after another, and the rest stays stored. In the
  // first case 9 - 2 = 7 unlocks actor:3 at level 1, 7 - 5 = 2 lifts it to level 2, and 2 falls
  // short of 8. In the last, 60 + 5 - 62 = 3 gives level 21.
  const std::vector<PieceCase> cases = {
      {"locked, nine pieces: unlocked and two levels", "card:1", "actor:3", 0, nullptr, 9, 2, true, true, "2",
       {{0, 2}, {1, 5}, {2, 8}}},
      {"locked, short of the unlock: pieces kept", "card:3", "actor:5", 0, nullptr, 4, 0, false, false, "4", {{0, 5}}},
      {"locked, the piece that completes the unlock", "card:3", "actor:5", 0, "4", 1, 1, true, true, "0",
       {{0, 5}, {1, 6}}},
      {"level 3, one short of the next", "card:9", "tutor:4", 3, nullptr, 16, 3, true, false, "16", {{3, 17}}},
      {"level 3, exactly the next", "card:9", "tutor:4", 3, nullptr, 17, 4, true, false, "0", {{3, 17}, {4, 22}}},
      {"no cap: beyond the roster's maximum", "card:1", "actor:3", 20, "60", 5, 21, true, false, "3",
       {{20, 62}, {21, 65}}},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // Level and stored pieces have to be set before the card is built, because the constructor
    // itself adds the gain, levels the target and stores the rest.
    if (c.levelBefore > 0) Target(c.target)->Upgrade(c.levelBefore);
    if (c.piecesBefore) DataManager::inst().SaveData(std::string("CardNumber") + c.card, c.piecesBefore);

    Card::CardData card(c.card, c.gained);

    EXPECT_EQ(card.curLevel, c.level);
    EXPECT_EQ(card.isUnlock, c.unlocked);
    EXPECT_EQ(card.isNewGet, c.newGet);
    EXPECT_EQ(card.getNumber, c.gained);
    EXPECT_EQ(card.oldLevel, c.levelBefore);
    EXPECT_EQ(card.needValueList, c.needs);
    EXPECT_EQ(Stored(std::string("CardNumber") + c.card), c.piecesAfter);
    CommonControlBase* target = Target(c.target);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetLevel(), c.level);
    EXPECT_EQ(target->GetIsUnlock(), c.unlocked);
  }
}

TEST_F(CardDataTest, AnUnlockByCardsJoinsTheRosterAsAPurchaseWould) {
  Card::CardData card("card:2", 2);
  ASSERT_TRUE(card.isNewGet);
  EXPECT_EQ(Stored("ConsumerLevelactor:4"), "1");
  auto& unlocked = ConsumerManager::inst()->UnlockConsumer();
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), card.consumerAttribute), unlocked.end());
  bool tracked = false;
  for (const auto& t : GlimmerfoldHelper::inst()->tracked()) tracked |= t.rfind("characterlevelUp(actor:4,", 0) == 0;
  EXPECT_TRUE(tracked);
}

TEST_F(CardDataTest, ATutorUnlockedWithTokensTakesItsPiecesStraightToLevels) {
  Target("tutor:2")->Upgrade(1);  // as the roster leaves a bought tutor
  Card::CardData card("card:7", 5);
  EXPECT_FALSE(card.isNewGet);
  // All 5 pieces go to the step from level 1 to 2, which costs 5. The needs map starts at key 1,
  // so no unlock price is taken from them.
  EXPECT_EQ(card.curLevel, 2);
  EXPECT_EQ(Stored("CardNumbercard:7"), "0");
  EXPECT_EQ((card.needValueList), (std::map<int, float>{{1, 5}, {2, 8}}));
}

TEST_F(CardDataTest, EffectTextsShowOnlyOnceTheTargetIsUnlocked) {
  Card::CardData locked("card:7");
  EXPECT_FALSE(locked.isUnlock);
  EXPECT_EQ(locked.name, "Afro");
  EXPECT_EQ(locked.foundationName, "card_Base_03");
  EXPECT_TRUE(locked.attribute_Tutor.empty());

  Card::CardData tutor("card:7", 5);
  ASSERT_TRUE(tutor.isUnlock);
  // The text begins with the tutor's description and goes on after it, hence a check of the start
  // and one of the length.
  EXPECT_EQ(tutor.attribute_Tutor.rfind(tutor.tutorControl->GetDescription(), 0), 0u);
  EXPECT_GT(tutor.attribute_Tutor.size(), tutor.tutorControl->GetDescription().size());
  EXPECT_TRUE(tutor.attribute_Consumer_1.empty());

  // Two pieces pay for card:1's unlock and no more, so the student stands at level 1.
  Card::CardData student("card:1", 2);
  ASSERT_TRUE(student.isUnlock);
  EXPECT_EQ(student.attribute_Consumer_1, "+" + student.consumerAttribute->GetEffectValue_UI(1, 1));
  EXPECT_EQ(student.attribute_Consumer_2, "+" + student.consumerAttribute->GetEffectValue_UI(2, 1));
  EXPECT_NE(student.attribute_Consumer_1, student.attribute_Consumer_2);
  EXPECT_TRUE(student.attribute_Tutor.empty());
}

TEST_F(CardDataTest, StoredPiecesAreReadOnceAndABadTextCountsAsNone) {
  {
    Card::CardData fresh("card:4");
    EXPECT_EQ(fresh.Number(), 0);
    EXPECT_EQ(Stored("CardNumbercard:4"), "<none>");  // looking stores nothing
  }
  DataManager::inst().SaveData("CardNumbercard:4", "3.5");
  Card::CardData card("card:4");
  EXPECT_EQ(card.Number(), 3.5f);
  DataManager::inst().SaveData("CardNumbercard:4", "7");
  EXPECT_EQ(card.Number(), 3.5f);  // cached until re-read
  card.ResetData();
  EXPECT_EQ(card.Number(), 7.0f);

  DataManager::inst().SaveData("CardNumbercard:4", "lots");
  // The unreadable text counts as 0, so the gain of 1 makes 1, too few to unlock, and that number
  // overwrites the bad text.
  Card::CardData bad("card:4", 1);
  EXPECT_TRUE(LogHas(engine::LogLevel::Error, "data key:<CardNumbercard:4> is <lots> int.tryparse error !"));
  EXPECT_EQ(bad.oldNumber, 0);
  EXPECT_EQ(Stored("CardNumbercard:4"), "1");
}

TEST_F(CardDataTest, TheLevelStepGrowsByTheIncrement) {
  Card::CardData card9("card:9");
  // The table of cases above has 22 for level 4, so the increment of this card is 5.
  EXPECT_EQ(card9.GetLevelUPNeedValue(3), 17);
  EXPECT_EQ(card9.GetNextNeedValue(), 20);  // locked: the unlock
  EXPECT_EQ(card9.GetDataKey_Number(), "CardNumbercard:9");
  EXPECT_EQ(card9.GetCardType(), Card::CardType::Tutor);
  EXPECT_EQ(Card::CardData("card:6").GetCardType(), Card::CardType::Consumer);
}

}  // namespace
