// Paid card draws: the weighted walk, the prices, what a refused draw leaves
// alone and how a ten-draw groups its cards.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "foundation/DataManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "progression/CardManager.h"
#include "support/GameFixture.h"

namespace {

// Puts the draws, the token balance and the tracked calls in the test's hands, so that a paid draw
// has a known result.
class CardDraws : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    RunFrames(1);
  }
  Card::CardManager* cards() { return Card::CardManager::inst(); }
  // The next draws come from this list, in order.
  void Script(std::vector<int> draws) {
    // The draw source outlives this call, so the list and the counter are held by shared pointers
    // that the lambda copies. The limit of 75 is exclusive: draws run from 0 to 74.
    auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
    auto calls = calls_;
    cards()->drawSource = [queue, calls](std::int32_t max) {
      ++*calls;
      EXPECT_EQ(max, 75);
      // Popping an empty deque is undefined, so a draw too many fails the test and returns 0
      // instead.
      if (queue->empty()) {
        ADD_FAILURE() << "more draws than scripted";
        return 0;
      }
      const int v = queue->front();
      queue->pop_front();
      return v;
    };
  }
  void Tokens(const std::string& amount) {
    // The balance in memory and the stored one are set together so that they agree.
    ChapterManager::inst()->curToken = amount;
    DataManager::inst().SaveData("TokenData", amount);
  }
  // The bracket added to the name keeps a longer name with the same beginning from matching.
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
  std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

TEST_F(CardDraws, ADrawWinsTheFirstCardWhoseRunningSumItDoesNotExceed) {
  // A card's running sum is the last draw it wins: 10 does not exceed card:1's sum of 10, while 11
  // does and goes on to card:2, whose sum is 20.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "card:1"},  {10, "card:1"}, {11, "card:2"}, {20, "card:2"}, {21, "card:3"}, {60, "card:6"},
      {61, "card:7"}, {65, "card:7"}, {66, "card:8"}, {70, "card:8"}, {71, "card:9"}, {74, "card:9"},
  };
  for (const auto& [value, card] : cases) {
    Script({value});
    EXPECT_EQ(cards()->RandomCardTargetObjectID(1), std::vector<std::string>{card}) << "draw " << value;
  }
}

TEST_F(CardDraws, SeveralDrawsComeBackInTableOrderWithRepeatsTogether) {
  // The draws are sorted before the walk, so the result follows the table and not the order of
  // drawing.
  Script({74, 0, 30, 11, 0, 74});
  EXPECT_EQ(cards()->RandomCardTargetObjectID(6),
            (std::vector<std::string>{"card:1", "card:1", "card:2", "card:3", "card:9", "card:9"}));
  EXPECT_EQ(cards()->curRandomList, (std::vector<std::int32_t>{0, 0, 11, 30, 74, 74}));
  EXPECT_EQ(cards()->targetObjectIDList.size(), 6u);
}

TEST_F(CardDraws, UnscriptedDrawsFollowTheEnginesSeed) {
  eng().Random().Seed(11);
  const auto first = cards()->RandomCardTargetObjectID(10);
  // A copy, as the second round of draws fills the manager's list anew.
  const auto numbers = cards()->curRandomList;
  eng().Random().Seed(11);
  EXPECT_EQ(cards()->RandomCardTargetObjectID(10), first);
  EXPECT_EQ(cards()->curRandomList, numbers);
  for (int n : numbers) {
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 75);
  }
}

TEST_F(CardDraws, ASingleDrawCostsEightyTokensAndAddsOnePiece) {
  Tokens("80");
  // 12 is above card:1's sum of 10 and within card:2's 20. One piece does not reach that card's
  // unlock, so it stays stored as 1.
  Script({12});
  std::shared_ptr<Card::CardData> data;
  // Starts with a text so that the check below shows a successful draw clearing it.
  std::string error = "stale";
  ASSERT_TRUE(cards()->DrawACard_One(data, error));
  EXPECT_EQ(error, "");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->cardID, "card:2");
  EXPECT_EQ(data->getNumber, 1);
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "0");
  std::string stored;
  DataManager::inst().GetData("CardNumbercard:2", stored);
  EXPECT_EQ(stored, "1");
  const auto used = Tracked("useDiamond");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].rfind("useDiamond(80,3,,", 0), 0u) << used[0];
  EXPECT_EQ(used[0].back(), ')');
  EXPECT_EQ(used[0][used[0].size() - 2], ',');  // the last value is empty
}

TEST_F(CardDraws, ADrawTheTokensDoNotCoverTakesAndDrawsNothing) {
  // Each balance is one token short of its price: 80 for one draw, 720 for ten.
  for (const auto& [balance, ten] : std::vector<std::pair<std::string, bool>>{{"79", false}, {"719", true}}) {
    SCOPED_TRACE(balance);
    Tokens(balance);
    Script({});
    std::string error;
    bool ok = true;
    if (ten) {
      // The list is handed in filled, so the refusal has to empty it. A card built without a gain
      // stores no pieces, which the last check of this test depends on.
      Card::CardDataList datas{std::make_shared<Card::CardData>("card:1")};
      ok = cards()->DrawACard_More(datas, error);
      EXPECT_TRUE(datas.empty());
    } else {
      std::shared_ptr<Card::CardData> data = std::make_shared<Card::CardData>("card:1");
      ok = cards()->DrawACard_One(data, error);
      EXPECT_EQ(data, nullptr);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "not token!");
    EXPECT_EQ(ChapterManager::inst()->GetToken(), balance);
    EXPECT_EQ(*calls_, 0);
    EXPECT_TRUE(Tracked("useDiamond").empty());
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(DataManager::inst().GetData("CardNumbercard:" + std::to_string(i)));
  }
}

TEST_F(CardDraws, ATenDrawGivesOneCardDataPerCardWithItsCount) {
  Tokens("800");
  // Sorted, 0, 5 and 10 fall to card:1, 41 and 50 to card:5, and 71, 71, 72, 73 and 74 to card:9,
  // hence the counts 3, 2 and 5. Of the 800 tokens, 80 are left after the price of 720.
  Script({71, 41, 0, 5, 72, 50, 10, 73, 74, 71});
  Card::CardDataList datas;
  std::string error;
  ASSERT_TRUE(cards()->DrawACard_More(datas, error));
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "80");
  ASSERT_EQ(datas.size(), 3u);
  EXPECT_EQ(datas[0]->cardID, "card:1");
  EXPECT_EQ(datas[0]->getNumber, 3);
  EXPECT_EQ(datas[1]->cardID, "card:5");
  EXPECT_EQ(datas[1]->getNumber, 2);
  EXPECT_EQ(datas[2]->cardID, "card:9");
  EXPECT_EQ(datas[2]->getNumber, 5);
  EXPECT_TRUE(datas[0]->isNewGet);  // 3 pieces cover card:1's unlock of 2
  EXPECT_FALSE(datas[2]->isUnlock);  // 5 of 20
  const auto used = Tracked("useDiamond");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].rfind("useDiamond(720,4,,", 0), 0u) << used[0];
}

}  // namespace
