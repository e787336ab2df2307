/*
 * Checks the paired tables for consumers and tutors, where one table defines a type and the other
 * holds its numbers. Rows of a pair are joined by id, so the tests walk the definitions and look
 * up the matching values, or compare positions where both lists share an order. They also fix
 * which of two similar columns carries the real number, and work some prices through by hand.
 * Reading a column by name is tested separately, with the kind of value it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Box.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueStudent.h"
#include "tables/ConfigValueTutor.h"

namespace {

// Row order is kept, so a comparison of two key lists also fails when the same keys come in a
// different sequence.
template <class Row>
std::vector<std::string> Keys(const std::vector<const Row*>& rows) {
  std::vector<std::string> keys;
  for (const Row* r : rows) keys.push_back(r->key);
  return keys;
}

// A prefix matches only up to a colon or the end of the key: "actor:1" finds itself but not
// actor:10, actor:11 or actor:12, while "actor" finds all twelve rows.
TEST(StudentTables, PrefixOfOneTypeDoesNotTakeInTypeTen) {
  EXPECT_EQ(Keys(ConfigValueStudent::Lis("actor", 1)), (std::vector<std::string>{"actor:1"}));
  EXPECT_EQ(Keys(ConfigValueStudent::Lis("actor:1")), (std::vector<std::string>{"actor:1"}));
  EXPECT_EQ(ConfigValueStudent::Lis("actor").size(), 12u);
  EXPECT_EQ(ConfigConsumer::Lis("actor").size(), 8u);
  // Values exist for types 9..12 that have no definition.
  EXPECT_NE(ConfigValueStudent::Tem("actor:9"), nullptr);
  // The value table is longer than the definition table, so having a value row does not prove that
  // a type exists. Code that walks the value rows has to allow for a missing definition.
  EXPECT_EQ(ConfigConsumer::Tem("actor:9"), nullptr);
}

TEST(StudentTables, DefaultTypesAreFreeAndFixed) {
  for (const char* id : {"actor:1", "actor:2"}) {
    SCOPED_TRACE(id);
    const ConfigConsumer* def = ConfigConsumer::Tem(id);
    const ConfigValueStudent* val = ConfigValueStudent::Tem(id);
    ASSERT_NE(def, nullptr);
    ASSERT_NE(val, nullptr);
    EXPECT_TRUE(def->defaultUnlock);
    // The cell holds the word null as text, so a test for an empty string would not recognise it.
    EXPECT_EQ(val->chapterID, "null");
    EXPECT_EQ(val->maxLevel, 0);
    EXPECT_EQ(val->upgradeExp_GrowthFactor, 0.0f);
    EXPECT_EQ(val->upgradeCoin_GrowthFactor, 0.0f);
    EXPECT_EQ(val->unlockNeed, 0.0f);
    EXPECT_EQ(val->diamondNeed_GrowthFactor, 0.0f);
  }
  // The other direction: a further type marked as unlocked by default would fail here, even if its
  // own numbers were in order.
  for (const ConfigConsumer* def : ConfigConsumer::Dic()) {
    if (def->key != "actor:1" && def->key != "actor:2") {
      EXPECT_FALSE(def->defaultUnlock) << def->key;
    }
  }
}

TEST(StudentTables, DefinitionsAgreeWithTheirValueRows) {
  for (const ConfigConsumer* def : ConfigConsumer::Lis("actor")) {
    SCOPED_TRACE(def->key);
    // The number after the colon builds the expected names, so actor:3 must use actorIcon_03 and
    // the level columns ending in Item3. The fixed 0 in the icon name fits because the eight
    // definitions have one-digit numbers.
    const std::string n = def->key.substr(std::string("actor:").size());
    EXPECT_EQ(def->soleID, def->key);
    EXPECT_EQ(def->configID, "config:" + n);
    EXPECT_EQ(def->iconName, "actorIcon_0" + n);
    EXPECT_EQ(def->modelName, "actor_" + n);
    EXPECT_EQ(def->paramLanguageKey, def->key + "Param");
    // This and the next three cells are references into the level table, not values; they need a
    // level before they give a number.
    EXPECT_EQ(def->output, "ConfigLevel:consumer_Output_Item" + n);
    EXPECT_EQ(def->upgradeNeed, "ConfigLevel:consumer_UpgradeNeed_Item" + n);
    EXPECT_EQ(def->effectItem1, "ConfigLevel:consumer_effectItem1_Item" + n);
    EXPECT_EQ(def->effectItem2, "ConfigLevel:consumer_effectItem2_Item" + n);
    EXPECT_EQ(def->maxLevel, 20);
    EXPECT_EQ(def->unlockNeedValue, "25");
    const ConfigValueStudent* val = ConfigValueStudent::Tem(def->soleID);
    ASSERT_NE(val, nullptr);
    EXPECT_EQ(val->initLevel, 0);
    // Paid types unlock only while their own chapter is unlocked.
    if (!def->defaultUnlock) {
      // The condition is stored in both tables. Moving a type to another chapter means changing
      // the definition and the value row together.
      EXPECT_EQ(def->unlockCondition, val->chapterID);
    }
  }
  // The unlock price comes from the value row, not the definition's "25".
  EXPECT_EQ(ConfigValueStudent::Tem("actor:5")->unlockNeed, 50.0f);
  EXPECT_EQ(ConfigConsumer::Tem("actor:5")->unlockNeedValue, "25");
}

// Value rows 3 to 12 form five pairs, 3 with 4 up to 11 with 12. Within a pair the growth for
// experience and coins is exchanged and the rest of the compared columns are equal: actor:3 has
// 0.02 and 0.03, so actor:4 has 0.03 and 0.02.
TEST(StudentTables, ChapterPairsSwapTheirFactors) {
  for (int first = 3; first <= 11; first += 2) {
    SCOPED_TRACE(first);
    const ConfigValueStudent* a = ConfigValueStudent::Tem("actor", first);
    const ConfigValueStudent* b = ConfigValueStudent::Tem("actor", first + 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->upgradeExp_GrowthFactor, b->upgradeCoin_GrowthFactor);
    EXPECT_EQ(a->upgradeCoin_GrowthFactor, b->upgradeExp_GrowthFactor);
    // The sum is rounded and needs a tolerance, while the swapped factors are the same stored
    // values and can be compared exactly.
    EXPECT_FLOAT_EQ(a->upgradeExp_GrowthFactor + a->upgradeCoin_GrowthFactor, 0.05f);
    EXPECT_EQ(a->chapterID, b->chapterID);
    EXPECT_EQ(a->unlockNeed, b->unlockNeed);
    EXPECT_EQ(a->diamondNeed_GrowthFactor, b->diamondNeed_GrowthFactor);
    EXPECT_EQ(a->maxLevel, 20);
  }
}

TEST(StudentTables, PricesAndBonusesOfTypeThree) {
  const ConfigValueStudent* v = ConfigValueStudent::Tem("actor:3");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->upgradeCoin_GrowthFactor, 0.03f);
  EXPECT_EQ(v->upgradeExp_GrowthFactor, 0.02f);
  // The price of a step is the factor times the current level plus one: 10 x 1 = 10 from level 0,
  // and 10 x 20 = 200 for the last step from 19 to 20.
  EXPECT_EQ(v->diamondNeed_GrowthFactor * (0 + 1), 10.0f);
  EXPECT_EQ(v->diamondNeed_GrowthFactor * (19 + 1), 200.0f);
  // At level 20 the bonuses in percent are 20 x 0.03 x 100 = 60 and 20 x 0.02 x 100 = 40. Neither
  // factor is exact in binary, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(v->maxLevel * v->upgradeCoin_GrowthFactor * 100, 60.0f);
  EXPECT_FLOAT_EQ(v->maxLevel * v->upgradeExp_GrowthFactor * 100, 40.0f);
}

TEST(StudentTables, ColumnsReadByNameWithTheirType) {
  const ConfigConsumer* row = ConfigConsumer::Tem("actor:1");
  ASSERT_NE(row, nullptr);
  runtime::Box out;
  // The box takes the type of the column, so a reader must check its kind before choosing an
  // accessor. The same box is reused for columns of different types.
  ASSERT_TRUE(ConfigConsumer::Columns().Read(*row, "defaultUnlock", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Flag));
  EXPECT_TRUE(out.AsFlag());
  ASSERT_TRUE(ConfigConsumer::Columns().Read(*row, "output", out));
  EXPECT_EQ(out.AsText(), "ConfigLevel:consumer_Output_Item1");
  ASSERT_TRUE(ConfigConsumer::Columns().Read(*row, "maxLevel", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Int));
  // Column names are case-sensitive, and a name that does not match returns false.
  EXPECT_FALSE(ConfigConsumer::Columns().Read(*row, "MaxLevel", out));
}

TEST(TutorTables, DefinitionsAndValuesShareIdsAndOrder) {
  const auto defs = ConfigTutor::Lis("tutor");
  const auto vals = ConfigValueTutor::Lis("tutor");
  ASSERT_EQ(defs.size(), 4u);
  // Equal keys in equal order let the loop below pair definition and value row by position.
  EXPECT_EQ(Keys(defs), Keys(vals));
  const char* kinds[] = {"OffLineOutput", "VendingOutput", "UseDeviceTime", "ConsumerOutput"};
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(defs[i]->key);
    EXPECT_EQ(defs[i]->soleID, defs[i]->key);
    EXPECT_EQ(defs[i]->configID, "config:" + n);
    EXPECT_FALSE(defs[i]->defaultUnlock);
    EXPECT_EQ(defs[i]->extraValueType, kinds[i]);
    EXPECT_EQ(defs[i]->iconName, "especialIcon_0" + n);
    EXPECT_EQ(defs[i]->modelName, "especial_" + n);
    EXPECT_EQ(defs[i]->positionPath, "Parent/Tutors/especial_" + n);
    EXPECT_EQ(defs[i]->paramLanguageKey, defs[i]->key + "Param");
    // The definition's unread copies agree with the value row.
    EXPECT_EQ(defs[i]->maxLevel, vals[i]->maxLevel);
    // The definition stores this price as text and the value row as a number, so the text is
    // parsed first; a cell that is not numeric would throw and fail the test.
    EXPECT_EQ(std::stof(defs[i]->unlockNeed), vals[i]->unlockNeed);
    EXPECT_EQ(vals[i]->unlockIndex, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(vals[i]->initLevel, 0);
    EXPECT_EQ(vals[i]->buffType, "");
  }
}

// Tutor 4 points at tutor 3's level columns for its upgrade price and first effect, but at its own
// column for the second effect. Changing a column ending in Item3 can therefore affect both
// tutors.
TEST(TutorTables, FourthTutorNamesThirdTutorLevelColumns) {
  const ConfigTutor* four = ConfigTutor::Tem("tutor:4");
  const ConfigTutor* three = ConfigTutor::Tem("tutor:3");
  ASSERT_NE(four, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(four->upgradeNeed, "ConfigLevel:tutor_upgradeNeed_Item3");
  EXPECT_EQ(four->upgradeNeed, three->upgradeNeed);
  EXPECT_EQ(four->effectItem1, three->effectItem1);
  EXPECT_EQ(four->effectItem2, "ConfigLevel:tutor_effectItem2_Item4");
  EXPECT_EQ(ConfigTutor::Tem("tutor:2")->effectItem1, "ConfigLevel:tutor_effectItem1_Item2");
}

TEST(TutorTables, FirstTutorNumbers) {
  const ConfigValueTutor* t = ConfigValueTutor::Tem("tutor:1");
  ASSERT_NE(t, nullptr);
  // The buff is base plus level times growth, so level 0 gives the base of 60. At the maximum
  // level it is 360, which means growth adds 300 over the whole range.
  EXPECT_EQ(t->buffValue_Base + 0 * t->buffValue_GrowthFactor, 60.0f);
  EXPECT_EQ(t->buffValue_Base + t->maxLevel * t->buffValue_GrowthFactor, 360.0f);
  // With an unlock price of 50, the step works out at 20: 50 + 20 x 5 = 150. In the same way
  // hpValue is 10 and attackValue is 20, giving 150 and 250 after ten steps.
  EXPECT_EQ(t->unlockNeed + t->diamondNeed_GrowthFactor * 5, 150.0f);
  EXPECT_EQ(t->unlockNeed + t->hpValue * 0, 50.0f);
  EXPECT_EQ(t->unlockNeed + t->hpValue * 10, 150.0f);
  EXPECT_EQ(t->unlockNeed + t->attackValue * 10, 250.0f);
}

TEST(TutorTables, LaterTutorNumbers) {
  struct Case {
    const char* id;
    int maxLevel;
    float growth;
    float unlock;
    float step;
    float attack;
    float hp;
  };
  // These tutors start from a base of 0, so the buff comes from growth alone: at level 10 tutor 2
  // reaches 10 x 0.5 = 5 and tutors 3 and 4 about 0.2. Tutors 3 and 4 share all their numbers
  // here.
  const Case cases[] = {{"tutor:2", 10, 0.5f, 100, 30, 30, 15},
                        {"tutor:3", 10, 0.02f, 200, 50, 50, 25},
                        {"tutor:4", 10, 0.02f, 200, 50, 50, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ConfigValueTutor* t = ConfigValueTutor::Tem(c.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->maxLevel, c.maxLevel);
    EXPECT_EQ(t->buffValue_Base, 0.0f);
    EXPECT_EQ(t->buffValue_GrowthFactor, c.growth);
    EXPECT_EQ(t->unlockNeed, c.unlock);
    EXPECT_EQ(t->diamondNeed_GrowthFactor, c.step);
    EXPECT_EQ(t->attackValue, c.attack);
    EXPECT_EQ(t->hpValue, c.hp);
  }
}

TEST(TutorTables, ColumnsReadByNameWithTheirType) {
  const ConfigTutor* row = ConfigTutor::Tem("tutor:2");
  ASSERT_NE(row, nullptr);
  runtime::Box out;
  ASSERT_TRUE(ConfigTutor::Columns().Read(*row, "extraValueType", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Text));
  EXPECT_EQ(out.AsText(), "VendingOutput");
  // In the definition this column is text, so it arrives as "100" and not as a number, unlike the
  // column of the same name in the value table.
  ASSERT_TRUE(ConfigTutor::Columns().Read(*row, "unlockNeed", out));
  EXPECT_EQ(out.AsText(), "100");
  EXPECT_FALSE(ConfigTutor::Columns().Read(*row, "unlockneed", out));
}

}  // namespace
