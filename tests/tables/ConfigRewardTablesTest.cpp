/*
 * Checks the tables behind ads, direct rewards, the turntable and cards, including the chances
 * their weights produce. Helper templates list keys, add up weights and repeat the weighted draw,
 * so the tests can walk through each possible roll and need no random numbers. Row order matters
 * throughout, since the draw assigns rolls in list order and several tests match positions to
 * expected values. The card test also reads the consumer and tutor tables, because a card names
 * its target by id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tables/ConfigAds.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigTurntable.h"
#include "tables/ConfigTutor.h"

namespace {

// Keeps the order of the rows, so comparing the result checks sequence as well as content.
template <class Row>
std::vector<std::string> Keys(const std::vector<const Row*>& rows) {
  std::vector<std::string> keys;
  for (const Row* r : rows) keys.push_back(r->key);
  return keys;
}

// The weight column is passed as a pointer to member, which lets one helper serve float and
// integer columns of different row types. Each weight is cut to a whole number before it is added,
// as in Draw, so the sum is the true number of rolls.
template <class Row, class Weight>
std::int64_t WeightSum(const std::vector<const Row*>& rows, Weight Row::*weight) {
  std::int64_t sum = 0;
  for (const Row* r : rows) sum += static_cast<std::int64_t>(r->*weight);
  return sum;
}

// The shared weighted draw: whole-number weights, first row whose running sum exceeds r.
template <class Row, class Weight>
const Row* Draw(const std::vector<const Row*>& rows, Weight Row::*weight, std::int64_t r) {
  std::int64_t running = 0;
  for (const Row* row : rows) {
    running += static_cast<std::int64_t>(row->*weight);
    // The comparison is strict because rolls start at 0. With weights 12 and 20, roll 11 gives 12
    // > 11 and takes the first row, while roll 12 needs the running sum of 32 and takes the
    // second. A row of weight 0 does not raise the sum and is passed over.
    if (running > r) return row;
  }
  // A roll at or above the total falls back to the first row; an empty list gives null.
  return rows.empty() ? nullptr : rows.front();
}

TEST(AdsTable, SlotsFindTheirRowsByTypeNumber) {
  struct Case {
    int type;
    const char* name;
    float start, show, active, cd, waiting, target;
  };
  // The type number is the key suffix, so "ads" with 3 finds the SpeedUp row. Reordering the rows
  // is harmless, but renumbering them would give a slot another slot's times.
  const Case cases[] = {{1, "GiftBag", 0, 0, 0, 86400, 0, 50},
                        {2, "DirectGetCoinOrToken", 30, 86400, 0, 60, 60, 0},
                        {3, "SpeedUp", 60, 86400, 90, 90, 120, 0},
                        {4, "ExpUp", 60, 86400, 90, 90, 120, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConfigAds* row = ConfigAds::Tem("ads", c.type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->soleID, row->key);
    EXPECT_EQ(row->adsType, c.name);
    EXPECT_EQ(row->startTime, c.start);
    EXPECT_EQ(row->showTime, c.show);
    EXPECT_EQ(row->activeTime, c.active);
    EXPECT_EQ(row->cdTime, c.cd);
    EXPECT_EQ(row->waitingTime, c.waiting);
    EXPECT_EQ(row->targetValue, c.target);
  }
  // Numbers on both sides of the range must miss, since types count from 1 and not from 0.
  EXPECT_EQ(ConfigAds::Tem("ads", 5), nullptr);
  EXPECT_EQ(ConfigAds::Tem("ads", 0), nullptr);
}

// The prefix separates two kinds of row in one table: "ads" rows choose the currency and "diamond"
// rows choose a token amount. Their weights are separate totals, 100 and 70, so a roll has to be
// taken against the total of its own list.
TEST(DirectRewardTable, TwoListsShareTheTable) {
  const auto kinds = ConfigDirectGetCoinOrToken::Lis("ads");
  const auto tokens = ConfigDirectGetCoinOrToken::Lis("diamond");
  EXPECT_EQ(Keys(kinds), (std::vector<std::string>{"ads:1", "ads:2"}));
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(WeightSum(kinds, &ConfigDirectGetCoinOrToken::probabilityValue), 100);
  EXPECT_EQ(WeightSum(tokens, &ConfigDirectGetCoinOrToken::probabilityValue), 70);

  const ConfigDirectGetCoinOrToken* coin = kinds[0];
  EXPECT_EQ(coin->moneyType, "Coin");
  EXPECT_EQ(coin->languageKey, "64");
  EXPECT_EQ(coin->outputTimeValue, 300.0f);
  // A worked amount: an output of 2.5 times the time value 300 gives 750 coins.
  EXPECT_EQ(2.5f * coin->outputTimeValue, 750.0f);
  EXPECT_EQ(kinds[1]->moneyType, "Token");
  EXPECT_EQ(kinds[1]->languageKey, "63");
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(tokens[i]->key);
    EXPECT_EQ(tokens[i]->key, "diamond:" + std::to_string(i + 1));
    // Amounts rise by one from 15 in diamond:1 to 21 in diamond:7. The currency, language and time
    // columns stay empty or zero in these rows.
    EXPECT_EQ(tokens[i]->targetValue, static_cast<float>(15 + i));
    EXPECT_EQ(tokens[i]->probabilityValue, 10.0f);
    EXPECT_EQ(tokens[i]->moneyType, "");
    EXPECT_EQ(tokens[i]->languageKey, "");
    EXPECT_EQ(tokens[i]->outputTimeValue, 0.0f);
  }
}

TEST(DirectRewardTable, TheOfferIsAlwaysCoins) {
  // All hundred rolls land on ads:1, and since the list adds up to 100 that leaves no roll for
  // ads:2.
  const auto kinds = ConfigDirectGetCoinOrToken::Lis("ads");
  for (std::int64_t r = 0; r < 100; ++r) {
    EXPECT_EQ(Draw(kinds, &ConfigDirectGetCoinOrToken::probabilityValue, r)->key, "ads:1") << r;
  }
  // Each token amount takes ten draws of the seventy.
  const auto tokens = ConfigDirectGetCoinOrToken::Lis("diamond");
  for (std::int64_t r = 0; r < 70; ++r) {
    // Integer division gives the expected row: roll 27 belongs to index 2, which is diamond:3.
    EXPECT_EQ(Draw(tokens, &ConfigDirectGetCoinOrToken::probabilityValue, r), tokens[r / 10]) << r;
  }
}

// The list order has to equal the order on the wheel. Keys and language keys count from 1 while
// areaIndex counts from 0, so turntable:8 sits at index 7. It is the GetPool sector and carries no
// target of its own.
TEST(TurntableTable, SectorsSitInWheelOrder) {
  const auto sectors = ConfigTurntable::Lis("turntable");
  ASSERT_EQ(sectors.size(), 8u);
  const char* types[] = {"OutputUp", "ImmediateGet", "OutputUp", "ImmediateGet",
                         "OutputUp", "ImmediateGet", "OutputUp", "GetPool"};
  const float targets[] = {30, 20, 60, 50, 90, 100, 180, 0};
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    SCOPED_TRACE(sectors[i]->key);
    EXPECT_EQ(sectors[i]->key, "turntable:" + std::to_string(i + 1));
    EXPECT_EQ(sectors[i]->soleID, sectors[i]->key);
    EXPECT_EQ(sectors[i]->areaIndex, static_cast<std::int32_t>(i));
    EXPECT_EQ(sectors[i]->areaType, types[i]);
    EXPECT_EQ(sectors[i]->targetValue, targets[i]);
    EXPECT_EQ(sectors[i]->accumulateValue, 10.0f);
    EXPECT_EQ(sectors[i]->languageKey, "turntableitem" + std::to_string(i + 1));
  }
  EXPECT_EQ(sectors[0]->targetValue * 60, 1800.0f);
}

TEST(TurntableTable, WeightsAddUpToAHundred) {
  const auto sectors = ConfigTurntable::Lis("turntable");
  EXPECT_EQ(WeightSum(sectors, &ConfigTurntable::probabilityValue), 100);
  struct Case {
    std::int64_t from, to;
    const char* key;
  };
  // Ranges include both ends and cover 0 to 99 without a gap, so the width of each is its weight:
  // 12, 20, 18, 18, 10, 7, 5 and 10. Roll 31 still falls below the running sum of 32 and takes
  // turntable:2; roll 32 moves on to turntable:3.
  const Case cases[] = {{0, 11, "turntable:1"},  {12, 31, "turntable:2"}, {32, 49, "turntable:3"},
                        {50, 67, "turntable:4"}, {68, 77, "turntable:5"}, {78, 84, "turntable:6"},
                        {85, 89, "turntable:7"}, {90, 99, "turntable:8"}};
  for (const Case& c : cases) {
    for (std::int64_t r = c.from; r <= c.to; ++r) {
      EXPECT_EQ(Draw(sectors, &ConfigTurntable::probabilityValue, r)->key, c.key) << r;
    }
  }
}

TEST(CardTable, CardsTargetPaidTypesAndLaterTutors) {
  const auto cards = ConfigCard::Lis("card");
  ASSERT_EQ(cards.size(), 9u);
  // Six consumer cards of weight 10 and three tutor cards of weight 5 make 75, so a roll for a
  // card must stay below 75, not 100.
  EXPECT_EQ(WeightSum(cards, &ConfigCard::weight), 75);
  const char* targets[] = {"actor:3", "actor:4", "actor:5", "actor:6", "actor:7",
                           "actor:8", "tutor:2", "tutor:3", "tutor:4"};
  std::set<std::string> targeted;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const ConfigCard* card = cards[i];
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(card->key);
    EXPECT_EQ(card->key, "card:" + n);
    EXPECT_EQ(card->soleID, card->key);
    EXPECT_EQ(card->targetObjectID, targets[i]);
    EXPECT_EQ(card->modelName, "card_" + n);
    EXPECT_EQ(card->levelUpNeedBaseValue, 2);
    // The kind text must match the table the target lives in.
    if (card->cardType == "Consumer") {
      EXPECT_NE(ConfigConsumer::Tem(card->targetObjectID), nullptr);
      // A card for a type that is unlocked from the start would have nothing to unlock.
      EXPECT_FALSE(ConfigConsumer::Tem(card->targetObjectID)->defaultUnlock);
    } else {
      EXPECT_EQ(card->cardType, "Tutor");
      EXPECT_NE(ConfigTutor::Tem(card->targetObjectID), nullptr);
    }
    targeted.insert(card->targetObjectID);
  }
  // The targets are collected in the loop so that absence can be checked too: the two free
  // consumers and the first tutor have no card.
  for (const char* never : {"tutor:1", "actor:1", "actor:2"}) EXPECT_EQ(targeted.count(never), 0u) << never;
  // The stand follows the target: 01 for actors 3 to 6, 02 for actors 7 and 8, and 03 for the
  // tutors.
  const char* stands[] = {"card_Base_01", "card_Base_01", "card_Base_01", "card_Base_01", "card_Base_02",
                          "card_Base_02", "card_Base_03", "card_Base_03", "card_Base_03"};
  for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->foundationName, stands[i]) << cards[i]->key;
}

TEST(CardTable, CopyPrices) {
  struct Case {
    const char* key;
    int unlock, increment, weight;
  };
  // Prices are counted in copies of the card. The base for a level is 2 on each card, so only the
  // unlock count and the increment set cards apart.
  const Case cases[] = {{"card:1", 2, 3, 10},  {"card:2", 2, 3, 10}, {"card:3", 5, 4, 10},
                        {"card:4", 5, 4, 10},  {"card:5", 10, 4, 10}, {"card:6", 10, 6, 10},
                        {"card:7", 5, 3, 5},   {"card:8", 10, 4, 5},  {"card:9", 20, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const ConfigCard* card = ConfigCard::Tem(c.key);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->unlockNeedValue, c.unlock);
    EXPECT_EQ(card->levelUpNeedIncrement, c.increment);
    EXPECT_EQ(card->weight, c.weight);
  }
  // 27 copies of card 9: 20 unlock its tutor, the other 7 (2 + 1 x 5) raise it to level 2.
  const ConfigCard* nine = ConfigCard::Tem("card:9");
  EXPECT_EQ(nine->unlockNeedValue + nine->levelUpNeedBaseValue + 1 * nine->levelUpNeedIncrement, 27);
  const ConfigCard* one = ConfigCard::Tem("card:1");
  // The same step for card 1 costs 2 + 1 x 3 = 5 copies, on top of the 2 that unlock it.
  EXPECT_EQ(one->levelUpNeedBaseValue + 1 * one->levelUpNeedIncrement, 5);
}

}  // namespace
