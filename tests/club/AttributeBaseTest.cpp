// The eight attributes of a chapter: price chains, effect values, displays,
// the upgrade's order of effects and what reaches the save store.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "club/AttributeBase.h"
#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/Item101.h"
#include "club/Item102.h"
#include "club/Item103.h"
#include "club/Item2.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/GlimmerfoldHelper.h"
#include "support/GameFixture.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The order matters to the tests below: main attributes have three-digit ids and come first, and
// the auxiliary ones follow in ascending order, so records[type - 1] and the label count line up
// with this walk.
const char* const kUids[] = {"101", "102", "103", "1", "2", "3", "4", "5"};
const char* const kChapters[] = {"chapter:1", "chapter:2", "chapter:3", "chapter:4", "chapter:5"};

// Tests reach a level either by Upgrade, which also stores and announces it, or by assigning level
// directly to jump there. A direct assignment does not write the store, so tests that want both
// save the key themselves.
class Attributes : public testing_support::EngineTest {
 protected:
  // Knows only the chapters the manager has registered; at() throws for another id. Tests for
  // other chapters build the attribute or its dictionary themselves.
  ChapterControl& Club(const std::string& id = "chapter:1") {
    return *ChapterManager::inst()->GetChapterControlDic().at(id);
  }
  Chapter::AttributeBase& Attr(const std::string& uid, const std::string& id = "chapter:1") {
    Chapter::AttributeBase* a = Club(id).GetAttributeInfoDic().Find(uid);
    EXPECT_NE(a, nullptr) << id << " " << uid;
    return *a;
  }
  // Asks first whether the key exists, so a level that was not saved (nullopt) can be told from a
  // saved "0".
  static std::optional<std::string> Stored(const std::string& key) {
    if (!DataManager::inst().GetData(key)) return std::nullopt;
    std::string v;
    DataManager::inst().GetData(key, v);
    return v;
  }
  // A fresh run on the same store.
  void Restart() {
    // Dropping the singletons makes the next Attr call build its attribute anew from the stored
    // levels. References taken before this belong to the old objects and must be looked up again.
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
  }
  // Upgrades once and answers the price the callback was handed ("" when not called).
  static std::string Buy(Chapter::AttributeBase& a) {
    // The callback writes to a local by reference, so this relies on Upgrade calling the payer
    // before it returns.
    std::string paid;
    a.Upgrade(runtime::Handler::Lambda([&paid](const runtime::Box& b) { paid = b.ToString(); }));
    return paid;
  }
  std::vector<std::string> tracked(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
};

// "%.0f" gives plain digits without an exponent. The prices here stay far below 2^53, so a whole
// double prints exactly.
std::string Digits(double c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", c);
  return buf;
}

// The price of every level from the one before it: a different route from the
// attribute's own walk from the initial level, the same arithmetic.
std::vector<std::string> ReferenceChain(const std::string& uid, const std::string& chapterID) {
  // Entry i is the price of leaving level intiLevel + i, so the chain has maxLevel - intiLevel
  // entries and none for the maximum itself. Main attributes take the growth row of the absolute
  // level, auxiliary ones the row counted from their initial level.
  const ConfigValueBase* row = ConfigValueBase::Tem("item" + uid, chapterID);
  const bool main = uid.size() == 3;
  const ConfigValueBase* base = ConfigValueBase::Tem(main ? "mainNeed" : "auxiliaryNeed", chapterID);
  // The product is taken in single precision before it is widened, because that error shows in the
  // first price: 0.3f x 25000 gives 7500.00048828125, not 7500.
  const float first = row->needValue * base->baseValue;
  std::vector<std::string> chain;
  double c = first;
  char firstText[64];
  std::snprintf(firstText, sizeof firstText, "%.15g", c);  // the unrounded first price keeps its fraction
  chain.push_back(firstText);
  for (int level = row->intiLevel + 1; level < row->maxLevel; ++level) {
    const ConfigValueGrowthFactor* g = ConfigValueGrowthFactor::Tem(main ? level : level - row->intiLevel);
    const float growth = g ? (main ? g->mainNeed_Chapter1 : g->auxiliaryNeed_Chapter1) : 0.0f;
    // A main attribute that starts at 0 keeps the base price at level 1 as well, hence the test
    // for level 2. The growth is added to 1 in float, and the result is rounded at each step, not
    // once at the end, so the rounding carries into later prices.
    if (!main || level >= 2) c = std::nearbyint(c * static_cast<double>(1.0f + growth));
    chain.push_back(Digits(c));
  }
  return chain;
}

// The price steps are 200 x 2.4 = 480, x 2 = 960 and x 1.8 = 1728. Before unlocking, the attribute
// already has its initial level 1 but counts as locked.
TEST_F(Attributes, AFreshChapterOneIncomeAttributeFollowsTheWorkedPrices) {
  Chapter::AttributeBase& a = Attr("101");
  EXPECT_EQ(a.GetLevel(), 1);
  EXPECT_FALSE(a.GetIsUnlock());
  a.Unlock();
  std::vector<std::string> paid;
  for (int i = 0; i < 4; ++i) paid.push_back(Buy(a));
  EXPECT_EQ(paid, (std::vector<std::string>{"200", "480", "960", "1728"}));
  EXPECT_EQ(a.GetUpgradeNeed().value, "2765");  // 1728 x 1.6 = 2764.8
  EXPECT_EQ(a.GetLevel(), 5);
}

// Every attribute of every chapter, bought from its initial level to its
// maximum: the price handed to the payer at each step, and the last one pinned.
TEST_F(Attributes, PriceChainOfEveryAttributeOfEveryChapterThroughItsMaximum) {
  struct Last {
    const char* chapter;
    const char* uid;
    const char* price;  // the price of the last level bought
  };
  // Absolute prices, because the reference chain reads the same tables as the code under test: a
  // changed table value would move both together and pass the comparison alone.
  const Last pinned[] = {
      {"chapter:1", "101", "170566406"},   {"chapter:1", "102", "106608624"},   {"chapter:1", "103", "149256976"},
      {"chapter:1", "1", "2040170"},       {"chapter:1", "2", "1904109"},       {"chapter:1", "5", "95207649"},
      {"chapter:2", "101", "90293248726"}, {"chapter:3", "102", "90293248726"}, {"chapter:4", "103", "406299668598"},
      {"chapter:5", "101", "2257200066598"}, {"chapter:5", "103", "1354323130039"}, {"chapter:5", "4", "476038269"},
      {"chapter:5", "5", "4760382795"},
  };
  // The table prices five chapters; the registry opens three of them.
  for (const char* chapterID : kChapters) {
    // Built directly from the tables rather than through Club, so that chapters 4 and 5 can be
    // priced too.
    const Chapter::AttributeInfoDic dic = Chapter::AttributeInfoDic::Create(chapterID, {});
    for (const char* uid : kUids) {
      SCOPED_TRACE(std::string(chapterID) + " " + uid);
      Chapter::AttributeBase& a = *dic.Find(uid);
      const std::vector<std::string> expected = ReferenceChain(uid, chapterID);
      a.Unlock();
      std::vector<std::string> paid;
      // 10^18 lies far above the dearest price pinned here, 2257200066598, so the loop ends
      // because the maximum is reached and not for lack of coins.
      const std::string rich = "1000000000000000000";
      while (a.GetCanUpgrade(rich)) {
        // Read before buying, since the purchase raises the level and with it the next price. The
        // payer must be handed exactly what was shown.
        const std::string asked = a.GetUpgradeNeed().value.value_or("");
        paid.push_back(Buy(a));
        ASSERT_EQ(paid.back(), asked);
      }
      EXPECT_EQ(a.GetLevel(), a.GetLevelMax());
      EXPECT_EQ(paid, expected);
      EXPECT_EQ(Stored(a.GetDataKey()), std::to_string(a.GetLevelMax()));
      // The ids are compared as strings; comparing the char pointers would compare addresses.
      for (const Last& p : pinned)
        if (p.chapter == std::string(chapterID) && p.uid == std::string(uid)) {
          EXPECT_EQ(paid.back(), p.price);
        }
    }
  }
}

// From level 41 the main growth is 1.25, and an even price times 1.25 can end
// in exactly .5: ties go to the even neighbour, never away from zero.
TEST_F(Attributes, APriceThatLandsExactlyOnAHalfRoundsToEven) {
  // The first two arguments multiply to the first price, here 0.25 x 500 = 125; then come the
  // initial level and the level to be priced.
  EXPECT_EQ(Chapter::MainNeedPrice(0.25f, 500.0f, 1, 42), "34933514");
  // 34933514 x 1.25 = 43666892.5
  EXPECT_EQ(Chapter::MainNeedPrice(0.25f, 500.0f, 1, 43), "43666892");
  // std::round takes ties away from zero and gives 43666893, one more than the expected price, so
  // this tells the two roundings apart.
  EXPECT_NE(Chapter::MainNeedPrice(0.25f, 500.0f, 1, 43), Digits(std::round(34933514.0 * 1.25)));

  // The same price through the attribute itself, whose table row in chapter 1 also starts at 125.
  Chapter::AttributeBase& speed = Attr("102");
  speed.level = 43;
  EXPECT_EQ(speed.GetUpgradeNeed().value, "43666892");

  // The growth is added in single precision: 1 + 0.7f is 1.70000005, so 12000000 grows to 20400001.
  EXPECT_EQ(Chapter::AuxiliaryNeedPrice(50.0f, 50000.0f, 0, 3), "20400001");
  // Prices follow the rounding mode in force, as the arithmetic of the device does.
  const int mode = std::fegetround();
  // The mode holds for the whole thread, so it is put back before the assertion runs and before
  // other code does arithmetic under it.
  std::fesetround(FE_UPWARD);
  const std::string up = Chapter::MainNeedPrice(0.25f, 500.0f, 1, 43);
  std::fesetround(mode);
  EXPECT_NE(up, "43666892");
}

TEST_F(Attributes, BreakValuesOfThePriceRules) {
  // Main rule: the levels 0 and 1 both set the base; from 2 on no level sets it.
  EXPECT_EQ(Chapter::MainNeedPrice(0.4f, 500.0f, 0, 1), "200");
  // A walk that begins at level 2 has no base to grow from: it multiplies 0 at each step and stays
  // there.
  EXPECT_EQ(Chapter::MainNeedPrice(0.4f, 500.0f, 2, 5), "0");
  // The first price is not rounded and keeps its fraction.
  EXPECT_EQ(Chapter::MainNeedPrice(0.25f, 3.0f, 1, 1), "0.75");
  // 0.3f x 25000 in single precision, to 15 significant digits; the next step rounds it away.
  EXPECT_EQ(Chapter::MainNeedPrice(0.3f, 25000.0f, 1, 1), "7500.00048828125");
  // 7500.00048828125 x 2.4 is just over 18000 and rounds to it.
  EXPECT_EQ(Chapter::MainNeedPrice(0.3f, 25000.0f, 1, 2), "18000");
  // Auxiliary rule: the initial level costs N x B, the first step takes row "1" whatever the initial level.
  EXPECT_EQ(Chapter::AuxiliaryNeedPrice(1.5f, 1000.0f, 1, 1), "1500");
  // Growth row 1 adds 1.4, so 1500 x 2.4 = 3600. With an initial level of 0 the step to level 1
  // uses that same row: 1000 x 2.4 = 2400.
  EXPECT_EQ(Chapter::AuxiliaryNeedPrice(1.5f, 1000.0f, 1, 2), "3600");
  EXPECT_EQ(Chapter::AuxiliaryNeedPrice(1.0f, 1000.0f, 0, 1), "2400");
  // Past the last growth row the growth counts 0.
  EXPECT_EQ(Chapter::AuxiliaryNeedPrice(1.0f, 1000.0f, 0, 80), Chapter::AuxiliaryNeedPrice(1.0f, 1000.0f, 0, 20));
  // With no more growth the price stays flat, neither falling to 0 nor failing: level 90 costs
  // what level 72 does.
  EXPECT_EQ(Chapter::MainNeedPrice(0.4f, 500.0f, 1, 90), Chapter::MainNeedPrice(0.4f, 500.0f, 1, 72));
  // Below the initial level nothing was paid.
  EXPECT_EQ(Chapter::MainNeedPrice(0.35f, 500.0f, 1, 0), "0");
}

// Values are worked out from level at each call, so assigning a level is enough to see its effect;
// nothing has to be bought, unlocked or stored. GetOtherValue gives the plain value and
// GetOtherValue_UI the text for display, which for 2, 4 and 5 is a percentage.
TEST_F(Attributes, EffectValuesAndTheirDisplays) {
  auto& income = Attr("101");
  const std::pair<int, const char*> incomes[] = {{1, "11"}, {2, "23"}, {3, "43"}, {10, "407"}, {11, "488"}};
  for (const auto& [level, text] : incomes) {
    income.level = level;
    EXPECT_EQ(income.GetOtherValue().value, text) << level;
  }
  auto& speed = Attr("102");
  // The speed value moves in steps: unchanged through level 4, one factor of 1.05 at level 5 and
  // two at level 12, which fits one factor for each full five levels.
  for (int level : {1, 2, 3, 4}) {
    speed.level = level;
    EXPECT_EQ(speed.GetOtherValue().value, "0.05") << level;
  }
  speed.level = 5;
  EXPECT_EQ(speed.GetOtherValue().value, "0.0525");
  speed.level = 12;
  EXPECT_EQ(speed.GetOtherValue().value, "0.05512499");  // 0.05 x 1.05^2 in single precision
  // The move speed itself follows the level in a straight line, not in steps: level 12 gives 0.5.
  EXPECT_FLOAT_EQ(static_cast<Chapter::Item102&>(speed).GetCurMoveSpeed(), 2.0f / 48.0f * 12.0f);

  auto& devices = Attr("103");
  devices.level = 7;
  EXPECT_EQ(devices.GetOtherValue().value, "7");
  auto& queue = Attr("1");
  queue.level = 4;
  EXPECT_EQ(queue.GetOtherValue().value, "8");

  auto& arrivals = Attr("2");
  arrivals.level = 0;
  EXPECT_EQ(arrivals.GetOtherValue().value, "0");
  arrivals.level = 4;
  EXPECT_EQ(arrivals.GetOtherValue().value, "0.5");  // 0.1 + 0.1 + 0.15 + 0.15
  EXPECT_EQ(arrivals.GetOtherValue_UI(), "50");  // the short form of 50.0
  const float interval = static_cast<Chapter::Item2&>(arrivals).GetCreateConsumerIntervalTime();
  // 1 / (0.5 x 1.5), about 1.333. The comparison is exact, so the expected value repeats the float
  // operations in the same order.
  EXPECT_EQ(interval, 1.0f / ((1.0f / 2.0f) * (0.5f + 1.0f)));

  auto& vending = Attr("3");
  // 500 for each level: 1000 here, and 500 in the report after the first upgrade.
  vending.level = 2;
  EXPECT_EQ(vending.GetOtherValue().value, "1000");
  auto& training = Attr("4");
  // 0.005 for each level, with three decimals kept even at zero. The display turns it into a
  // percentage and drops needless zeros: "0.000" becomes "0" and "0.015" becomes "1.5".
  training.level = 0;
  EXPECT_EQ(training.GetOtherValue().value, "0.000");
  EXPECT_EQ(training.GetOtherValue_UI(), "0");
  training.level = 3;
  EXPECT_EQ(training.GetOtherValue().value, "0.015");
  EXPECT_EQ(training.GetOtherValue_UI(), "1.5");
  auto& vendingBonus = Attr("5");
  vendingBonus.level = 3;
  EXPECT_EQ(vendingBonus.GetOtherValue().value, "0.15");
  EXPECT_EQ(vendingBonus.GetOtherValue_UI(), "15");
}

// Balances arrive as text. The overload with an optional also hands back the price to show;
// another takes the price to compare with as its second argument.
TEST_F(Attributes, CanUpgradeAnswersForBalancesAndAtTheMaximum) {
  auto& a = Attr("101");
  a.Unlock();
  std::optional<std::string> shown;
  EXPECT_TRUE(a.GetCanUpgrade(std::string("200"), shown));
  EXPECT_EQ(shown, "200");
  // The comparison is by number and not by text: a hundredth short fails, while "200.00" equals
  // the price of 200 and passes.
  EXPECT_FALSE(a.GetCanUpgrade(std::string("199.99")));
  EXPECT_TRUE(a.GetCanUpgrade(std::string("200.00")));
  // Unreadable text answers false and logs an error instead of throwing. The log quotes the bad
  // text, which lets the next checks tell one failure from another.
  EXPECT_FALSE(a.GetCanUpgrade(std::string("")));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "传入的字节是空的！检查传入的操作是否合法！"));
  EXPECT_FALSE(a.GetCanUpgrade(std::string("lots")));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "转换错误！<lots>--<targetValue>"));
  // Here the balance is fine and the price is refused: exponent notation does not count as a
  // number.
  EXPECT_FALSE(a.GetCanUpgrade(std::string("500"), std::string("1e3")));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "转换错误！<1e3>--<targetValue>"));

  a.level = a.GetLevelMax();
  // The second balance has 24 digits, more than a 64-bit integer holds, and still cannot buy past
  // the maximum. The shown text changes from the earlier "200" to "MAX".
  for (const char* coins : {"0", "999999999999999999999999"}) {
    EXPECT_FALSE(a.GetCanUpgrade(std::string(coins), shown));
    EXPECT_EQ(shown, "MAX");
    EXPECT_FALSE(a.GetCanUpgrade(std::string(coins)));
  }
}

// The listeners are in place before Unlock runs, so the exact list at the end also shows that
// unlocking 101 raises neither event.
TEST_F(Attributes, AnUpgradeStoresPaysAnnouncesThenReports) {
  std::vector<std::string> order;
  EventManager::inst().AddListener(EventName::REFRESH_TASK_UI,
                                   runtime::Handler::Lambda([&] { order.push_back("Refresh_Task_UI"); }));
  EventManager::inst().AddListener(EventName::FLUSH_RED_DOT_UI, runtime::Handler::Lambda([&](const runtime::Box& b) {
    order.push_back("Flush_Red_Dot_UI " + b.ToString());
  }));
  auto& a = Attr("101");
  a.Unlock();
  a.OnUpgrade = runtime::Handler::Lambda([&](const runtime::Box& b) { order.push_back("report " + b.ToString()); });
  // Reads the store from inside the payment: the new level 2 is already saved when the payer is
  // called, and the price is still the 200 of the level being left.
  a.Upgrade(runtime::Handler::Lambda([&](const runtime::Box& price) {
    order.push_back("pay " + price.ToString() + " stored " + Stored(a.GetDataKey()).value_or("-"));
  }));
  // The report comes last and carries the id and the new effect value, 23 being the income at
  // level 2.
  EXPECT_EQ(order, (std::vector<std::string>{"pay 200 stored 2", "Refresh_Task_UI", "Flush_Red_Dot_UI ChapterUnlock",
                                             "report 101,23"}));
}

// Each attribute rises once from its initial level, without a payer, and reports "id,value".
// Attribute 2 differs: it reports its consumer interval, 1 / (0.5 x 1.1) = 1.818182, and not its
// plain value 0.1.
TEST_F(Attributes, ReportsCarryEachAttributesOwnText) {
  std::vector<std::string> reports;
  const runtime::Handler collect = runtime::Handler::Lambda([&](const runtime::Box& b) { reports.push_back(b.ToString()); });
  for (const char* uid : kUids) {
    auto& a = Attr(uid);
    a.Unlock();
    a.OnUpgrade = collect;
    a.Upgrade();
  }
  EXPECT_EQ(reports, (std::vector<std::string>{"101,23", "102,0.05", "103,2", "1,6", "2,1.818182", "3,500", "4,0.005",
                                                "5,0.05"}));
}

TEST_F(Attributes, TheTopLevelOfAnAuxiliaryAttributeIsRecordedOnce) {
  for (const char* uid : kUids) {
    auto& a = Attr(uid);
    a.Unlock();
    // One below the top, so that the first upgrade reaches the maximum and the second finds it
    // reached.
    a.level = a.GetLevelMax() - 1;
    a.Upgrade();
    a.Upgrade();  // at the top: nothing
  }
  const std::vector<std::string> records = tracked("statusRecord(");
  // Eight attributes were taken to the top but only the five auxiliary ones leave a record. The
  // assertion is fatal because the loop below indexes the records.
  ASSERT_EQ(records.size(), 5u);
  for (int type = 1; type <= 5; ++type) {
    const std::string& r = records[type - 1];
    // Only the end of the record is compared; the comma in front makes the type match as a whole
    // field.
    EXPECT_NE(r.find("," + std::to_string(type) + ",48,48,48,chapter:1)"), std::string::npos) << r;
  }
}

// Decision: at the maximum an upgrade changes nothing, pays nothing and announces nothing.
TEST_F(Attributes, AnUpgradeAtTheMaximumDoesNothing) {
  for (const char* uid : kUids) {
    SCOPED_TRACE(uid);
    auto& a = Attr(uid);
    a.Unlock();
    a.level = a.GetLevelMax();
    DataManager::inst().SaveData(a.GetDataKey(), std::to_string(a.level));
    int events = 0;
    const runtime::Handler count = runtime::Handler::Lambda([&] { ++events; });
    // Both handlers count into a local of this pass, so they are removed at its end; left in place
    // they would fire in later passes on a variable that is gone.
    EventManager::inst().AddListener(EventName::REFRESH_TASK_UI, count);
    EventManager::inst().AddListener(EventName::FLUSH_RED_DOT_UI, count);
    bool reported = false;
    a.OnUpgrade = runtime::Handler::Lambda([&] { reported = true; });
    // Taken after the set-up, so that only records made by the refused upgrade would count.
    const std::size_t trackedBefore = GlimmerfoldHelper::inst()->tracked().size();
    EXPECT_EQ(Buy(a), "");
    EXPECT_EQ(a.GetLevel(), a.GetLevelMax());
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(reported);
    EXPECT_EQ(GlimmerfoldHelper::inst()->tracked().size(), trackedBefore);
    EventManager::inst().RemoveListener(EventName::REFRESH_TASK_UI, count);
    EventManager::inst().RemoveListener(EventName::FLUSH_RED_DOT_UI, count);
  }
}

// Decision: the choice between a new device and a stronger one is made on the
// device count before the level rose, so the last slot gets its device.
TEST_F(Attributes, TheLastDeviceAppearsWhenItIsBought) {
  // Level 23 is one short of the 24 device slots. The next upgrade adds device 24; later ones
  // strengthen existing devices in turn, level 25 device 1 and level 48 device 24.
  auto& devices = Attr("103");
  devices.Unlock();
  devices.level = 23;
  DataManager::inst().SaveData(devices.GetDataKey(), "23");
  // Answers -1 when the chapter has no device with that number.
  auto levelOf = [](int index) {
    ChargesControl* d = nullptr;
    return ChargesManager::inst().GetChargesControl("chapter:1", std::to_string(index), d) ? d->GetLevel() : -1;
  };
  devices.Upgrade();
  EXPECT_EQ(ChapterManager::inst()->GetChapterControlDic().at("chapter:1")->curDeviceCount, 24);
  // Read after the last device appeared, as the starting point for both comparisons below.
  const std::int32_t first = levelOf(1), last = levelOf(24);
  devices.Upgrade();
  EXPECT_EQ(levelOf(1), first + 1);
  EXPECT_EQ(levelOf(24), last);
  // Jumps over the levels that would strengthen the devices in between, so device 1 keeps its
  // single extra level.
  devices.level = 47;
  devices.Upgrade();
  EXPECT_EQ(levelOf(24), last + 1);
  EXPECT_EQ(levelOf(1), first + 1);
}

TEST_F(Attributes, UnlockingStoresTheLevelAndTheQueueAttributeRefreshesItsLabel) {
  int labels = 0;
  EventManager::inst().AddListener(EventName::FlushCurQueueNumber, runtime::Handler::Lambda([&] { ++labels; }));
  for (const char* uid : kUids) {
    auto& a = Attr(uid);
    // Looking an attribute up writes nothing; the key appears only with Unlock, which saves the
    // initial level and hands its callback the price of the next upgrade.
    EXPECT_EQ(Stored(a.GetDataKey()), std::nullopt) << uid;
    std::string price;
    a.Unlock(runtime::Handler::Lambda([&](const runtime::Box& b) { price = b.ToString(); }));
    EXPECT_TRUE(a.GetIsUnlock());
    EXPECT_EQ(Stored(a.GetDataKey()), std::to_string(a.GetLevel())) << uid;
    EXPECT_EQ(price, a.GetUpgradeNeed().value) << uid;
    // Only attribute 1 refreshes the label; the walk reaches it fourth.
    EXPECT_EQ(labels, std::string(uid).size() == 1 ? 1 : 0) << uid;
  }
  // The key is built from the chapter id, which has a colon of its own, and the attribute id.
  // Stored levels are found again by this text, so changing its form would lose them.
  EXPECT_EQ(Attr("101").GetDataKey(), "ChapterAttribute:chapter:1:101");
  EXPECT_EQ(Attr("5", "chapter:3").GetDataKey(), "ChapterAttribute:chapter:3:5");
}

// The limit is inclusive: chapter level 9 leaves the attribute locked and untouched, 10 opens it.
// Its initial level is 0, so the stored "0" means unlocked but not yet bought.
TEST_F(Attributes, AutoUnlockWaitsForTheUnlockLevel) {
  auto& a = Attr("4");  // unlocks at chapter level 10
  EXPECT_EQ(a.unlockNeedLevel, 10);
  EXPECT_FALSE(a.GetCanUnlock(9));
  a.AutoUnlock(9);
  EXPECT_FALSE(a.GetIsUnlock());
  a.AutoUnlock(10);
  EXPECT_TRUE(a.GetIsUnlock());
  EXPECT_EQ(Stored("ChapterAttribute:chapter:1:4"), "0");
}

TEST_F(Attributes, StateIsRebuiltFromTheSameStore) {
  for (const char* uid : {"101", "2", "5"}) {
    auto& a = Attr(uid, "chapter:2");
    a.Unlock();
    a.Upgrade();
    a.Upgrade();
  }
  // Copied out before the restart, since the expected values have to outlive the objects they come
  // from.
  const int income = Attr("101", "chapter:2").GetLevel();
  const std::string price = Attr("2", "chapter:2").GetUpgradeNeed().value.value_or("");
  Restart();
  EXPECT_TRUE(Attr("101", "chapter:2").GetIsUnlock());
  EXPECT_EQ(Attr("101", "chapter:2").GetLevel(), income);
  EXPECT_EQ(Attr("2", "chapter:2").GetUpgradeNeed().value, price);
  EXPECT_EQ(Attr("5", "chapter:2").GetLevel(), 2);
  // Attribute 102 was not unlocked before the restart, so it has no key and comes back locked at
  // its initial level 1.
  EXPECT_FALSE(Attr("102", "chapter:2").GetIsUnlock());
  EXPECT_EQ(Attr("102", "chapter:2").GetLevel(), 1);
}

TEST_F(Attributes, AStoredLevelThatIsNoNumberGivesAnUnlockedLevelZero) {
  // The presence of the key is what unlocks the attribute; the text is only read for the level,
  // and when that fails the level is 0 and the error is logged.
  DataManager::inst().SaveData("ChapterAttribute:chapter:1:1", "seven");
  auto& a = Attr("1");
  EXPECT_TRUE(a.GetIsUnlock());
  EXPECT_EQ(a.GetLevel(), 0);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "存档的数据 转化格式失败！"));
}

TEST_F(Attributes, AnAttributeWithoutATableRowLogsAndCountsZero) {
  // Constructed directly, as no registered chapter lacks its table row. The missing row shows as
  // -1 for the unlock level and the maximum, and although the price reads "0", a balance of 100
  // cannot buy.
  Chapter::Item101 income("chapter:9", {});
  EXPECT_EQ(income.GetLevel(), 0);
  EXPECT_EQ(income.unlockNeedLevel, -1);
  EXPECT_EQ(income.GetLevelMax(), -1);
  EXPECT_EQ(income.GetOtherValue().value, "0");
  EXPECT_TRUE(Log::Has(LogLevel::Error, " config is null !  < item101 >"));
  EXPECT_EQ(income.GetUpgradeNeed().value, "0");
  EXPECT_FALSE(income.GetCanUpgrade(std::string("100")));
  Chapter::Item2 arrivals("chapter:9", {});
  EXPECT_EQ(arrivals.GetCreateConsumerIntervalTime(), 0.0f);  // the value "0" against no base: 1 / inf
}

TEST_F(Attributes, IconsComeFromTheChapterRow) {
  for (const char* uid : kUids) EXPECT_FALSE(Attr(uid).iconName.empty()) << uid;
  // Checked once after the walk, so it covers the icons of all eight attributes.
  EXPECT_FALSE(Log::HasContaining(LogLevel::Error, "配置表内容出错"));
}

TEST_F(Attributes, TheExpansionPriceIsThePricePaidForTheCurrentLevel) {
  auto& devices = static_cast<Chapter::Item103&>(Attr("103"));
  // At the initial level nothing has been paid yet. After each purchase the value is the price
  // just paid, not the dearer one asked next.
  EXPECT_EQ(devices.GetLastUpgradeNeed().value, "0");
  devices.Unlock();
  const std::string first = Buy(devices);
  EXPECT_EQ(devices.GetLastUpgradeNeed().value, first);
  const std::string second = Buy(devices);
  EXPECT_EQ(devices.GetLastUpgradeNeed().value, second);
}

TEST_F(Attributes, TheVendingMachineStartsWithTheFirstLevelOfItsAttribute) {
  auto& vending = Attr("3");
  vending.Unlock();
  std::vector<std::string> order;
  // No scene model is shown here, so each start of the machine reports its missing node.
  const char* started = " GetTransformVending is null !!";
  // The log is checked from within the report, which shows that the machine was started before the
  // report went out.
  vending.OnUpgrade = runtime::Handler::Lambda([&](const runtime::Box& b) {
    order.push_back(std::string(Log::Has(LogLevel::Info, started) ? "started, " : "") + b.ToString());
  });
  vending.Upgrade();
  vending.Upgrade();
  EXPECT_EQ(order, (std::vector<std::string>{"started, 3,500", "started, 3,1000"}));
  // The log keeps its entries, so the second report would say "started" in any case; this count is
  // what shows that the second upgrade did not start the machine again.
  EXPECT_EQ(Log::Count(LogLevel::Info, started), 1u);
}

}  // namespace
