// The world map as the player meets it: a card per chapter and the
// placeholder, the states of a card, entering a chapter behind the loading
// curtain and taking a finished chapter's reward.
#include <string>
#include <vector>

#include "club/AttributeBase.h"
#include "club/ChapterManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/ZuAdsManager.h"
#include "ui/Button_Zu.h"
#include "ui/UILoading.h"
#include "ui/UIWorldMap.h"
#include "ui/UIWorldMapItem.h"
#include "ui/WindowFixture.h"

namespace {

// Opens the world map in a booted game and compares its cards with the chapters they stand for.
// Tests put a chapter into the wanted state through ChapterManager, mostly before Open, then tap a
// card and check both the redrawn card and the chapter behind it. Entering a chapter goes on over
// many frames: the tap switches chapters at once, while the loading curtain closes the map and
// offers the interstitial later. The frame counts in that test therefore mark stages that must be
// checked in order.
class WorldMap : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
  }
  UIWorldMap* Map() { return dynamic_cast<UIWorldMap*>(ui()->GetUIBase(UIType::UIWorldMap)); }
  UIWorldMap* Open() {
    ui()->OnOpen(UIType::UIWorldMap, UILayer::Centre);
    RunFrames(13);
    return Map();
  }
  // The dictionary keeps ownership of the chapter. An unknown id throws from at() instead of
  // adding an empty entry.
  ChapterControl* Chapter(const std::string& id) { return ChapterManager::inst()->GetChapterControlDic().at(id).get(); }
  // Every attribute of the chapter bought to its top level.
  void Complete(const std::string& id) {
    for (const auto& [key, a] : Chapter(id)->GetAttributeInfoDic()) {
      // Writes the fields directly, so no coins are spent and no purchase runs. Nothing here
      // redraws a card, which is why the tests call this before Open.
      a->isUnlock = true;
      a->level = a->GetLevelMax();
    }
  }
  static bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }
  engine::TapResult Tap(Button_Zu* b) { return toolkit().TapNode(b->node()); }
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
  std::vector<engine::Node*> Cards() {
    std::vector<engine::Node*> out;
    // Walks the content node's children, so the placeholder is included, unlike in the map's own
    // items list.
    for (const auto& c : Map()->view->_Tsfm_Content->children()) out.push_back(c.get());
    return out;
  }
};

TEST_F(WorldMap, ListsEveryChapterThenThePlaceholder) {
  UIWorldMap* map = Open();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->IsInitialised());
  EXPECT_EQ(map->view->_Text_Title->DrawnText(), "World Map");
  const std::size_t chapters = ChapterManager::inst()->GetChapterControlList().size();
  ASSERT_EQ(map->items.size(), chapters);
  ASSERT_EQ(Cards().size(), chapters + 1);
  for (std::size_t i = 0; i < chapters; ++i) EXPECT_FALSE(Shown(map->items[i]->view->_GO_NotScene)) << i;
  EXPECT_EQ(map->GetItem(1)->view->_Text_Title->DrawnText(), "Chinatown");
  EXPECT_EQ(map->GetItem(2)->view->_Text_Title->DrawnText(), "CBD");
  engine::Node* last = Cards().back();
  EXPECT_TRUE(Shown(last->Find("_GO_NotScene")));
  EXPECT_EQ(toolkit().LabelOf(last->Find("_GO_NotScene")), "Not available yet!");
  EXPECT_FALSE(Shown(last->Find("_GO_Unlock_Mask")));
  EXPECT_FALSE(Shown(last->Find("_GO_NotUnlock")));
  // Items are numbered from 1, so 0 and one past the last chapter both give null.
  EXPECT_EQ(map->GetItem(0), nullptr);
  EXPECT_EQ(map->GetItem(static_cast<int>(chapters) + 1), nullptr);  // the placeholder is not kept

  // Cards are built once: a second opening reuses them.
  map->Close();
  RunFrames(13);
  Open();
  // Building the cards again without clearing the old ones would give twice this number.
  EXPECT_EQ(Cards().size(), chapters + 1);
}

TEST_F(WorldMap, TheCurrentChapterIsHereAndAClosedOneShowsOnlyWhatOpensIt) {
  UIWorldMap* map = Open();
  const UIWorldMapItem_View& here = *map->GetItem(1)->view;
  EXPECT_TRUE(Shown(here._GO_IsOn));
  EXPECT_TRUE(Shown(here._GO_CurSelect));
  EXPECT_EQ(here._Text_CurSelect->DrawnText(), "Now here");
  EXPECT_FALSE(Shown(here._GO_Btn_LoaaScene));  // no go-to for the chapter the player is in
  EXPECT_EQ(here._Text_OutputTypeName->DrawnText(), "Profit:");
  EXPECT_EQ(here._Text_OutputValue->DrawnText(),
            ZuHelper::TryStringToString(Chapter("chapter:1")->GetSpecifiedOutput("chapter:1")) + "/s");
  // Index 1 holds the current sum and index 0 the maximum. With sums of 24 and 96 the text would
  // read "24/96" and the bar would be filled to 0.25.
  const auto sums = Chapter("chapter:1")->GetSteroidsValues();
  EXPECT_EQ(here._Text_ProgressValue->DrawnText(), std::to_string(sums[1]) + "/" + std::to_string(sums[0]));
  EXPECT_FLOAT_EQ(here._Img_ProgressFli->fillAmount(), static_cast<float>(sums[1]) / static_cast<float>(sums[0]));
  EXPECT_TRUE(Shown(here._GO_NotGetReward));
  EXPECT_FALSE(Shown(here._GO_CanGetReward));
  EXPECT_EQ(here._Text_BtnReward->DrawnText(), "200");

  const UIWorldMapItem_View& closed = *map->GetItem(2)->view;
  EXPECT_FALSE(Shown(closed._GO_IsOn));
  EXPECT_FALSE(Shown(closed._GO_Unlock_Mask));  // no income, no progress
  EXPECT_TRUE(Shown(closed._GO_NotUnlock));
  EXPECT_EQ(closed._Text_UnlockCondition->DrawnText(), "Complete Chinatown upgrading to unlock.");
  EXPECT_EQ(closed._Text_BtnUnlock->DrawnText(), "Unlock");
  EXPECT_FALSE(closed._Btn_Unlock->interactable());
  EXPECT_EQ(closed._Img_BtnUnlockBG->spriteName(), "guanggao_btn_hui");
  // The tap is refused by the button itself, and the next check confirms that the chapter stayed
  // closed.
  EXPECT_EQ(Tap(closed._Btn_Unlock).outcome, engine::TapOutcome::NotInteractable);
  EXPECT_FALSE(Chapter("chapter:2")->isUnlock);
}

TEST_F(WorldMap, TextsComeInTheDeviceLanguage) {
  // The language has to be known at boot, so the game started by SetUp is torn down, engine before
  // singletons, and booted again.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  testing_support::ApplyTestSettings();
  BootOptions o;
  o.language = engine::SystemLanguage::ChineseSimplified;
  Boot(std::move(o));
  RunFrames(1);
  SettleStart();
  UIWorldMap* map = Open();
  EXPECT_EQ(map->view->_Text_Title->DrawnText(), "世界地图");
  EXPECT_EQ(map->GetItem(1)->view->_Text_Title->DrawnText(), "唐人街");
  EXPECT_EQ(map->GetItem(1)->view->_Text_OutputValue->DrawnText(),
            ZuHelper::TryStringToString(Chapter("chapter:1")->GetSpecifiedOutput("chapter:1")) + "/秒");
  EXPECT_EQ(map->GetItem(2)->view->_Text_UnlockCondition->DrawnText(), "完成唐人街的建设后解锁");
  EXPECT_EQ(toolkit().LabelOf(Cards().back()->Find("_GO_NotScene")), "正在规划新场景！");
}

TEST_F(WorldMap, TheProgressBarReadsCurrentOverMaximum) {
  struct Case {
    const char* text;
    float fill;
  };
  // Besides plain fractions this covers a zero maximum, which must give 0 and not a division by
  // zero, a current value that is no number, and a text without a slash.
  for (const Case& c : {Case{"0/96", 0}, Case{"24/96", 0.25f}, Case{"96/96", 1}, Case{"0/0", 0}, Case{"x/4", 0},
                        Case{"7", 0}})
    EXPECT_FLOAT_EQ(UIWorldMapItem::ProgressFill(c.text), c.fill) << c.text;
}

// The completion reward is shown as the table gives it; only the output takes the short form.
TEST_F(WorldMap, TheCompletionRewardIsShownAsGiven) {
  // Set before the map opens, so the card draws this amount when it is filled.
  Chapter("chapter:1")->unlockChapterRewardValue = "12500";
  UIWorldMap* map = Open();
  const UIWorldMapItem_View& here = *map->GetItem(1)->view;
  EXPECT_EQ(here._Text_BtnReward->DrawnText(), "12500");
  // Keeps the test meaningful: if the short form of 12500 were also "12500", the check above could
  // not tell the two apart.
  EXPECT_NE(ZuHelper::TryStringToString(std::string("12500")), "12500");  // what the short form would have shown
}

TEST_F(WorldMap, AFinishedChapterOffersItsRewardOnceAndThenHidesIt) {
  Complete("chapter:1");
  UIWorldMap* map = Open();
  UIWorldMapItem* card = map->GetItem(1);
  EXPECT_TRUE(Shown(card->view->_GO_CanGetReward));
  EXPECT_FALSE(Shown(card->view->_GO_NotGetReward));
  EXPECT_FLOAT_EQ(card->view->_Img_ProgressFli->fillAmount(), 1);
  RunFrames(2);
  ASSERT_NE(card->canRewardAnim, nullptr);
  EXPECT_TRUE(card->canRewardAnim->GetCurrentAnimatorStateInfo(0).IsTag("play"));

  const std::string before = ChapterManager::inst()->GetToken();
  EXPECT_EQ(Tap(card->view->_Btn_Reward).outcome, engine::TapOutcome::Reached);
  runtime::Decimal was, now;
  // Balances are held as text, so both are parsed and compared as decimals; two spellings of one
  // number then count as equal.
  ASSERT_TRUE(runtime::Decimal::TryParse(before, was));
  ASSERT_TRUE(runtime::Decimal::TryParse(ChapterManager::inst()->GetToken(), now));
  runtime::Decimal expected;
  // 200 is the reward the first chapter's card shows when nothing has changed it.
  runtime::Decimal::Add(was, runtime::Decimal(200), expected);
  EXPECT_EQ(now, expected);
  EXPECT_TRUE(Chapter("chapter:1")->IsGetCompleteReward());
  EXPECT_FALSE(Shown(card->view->_GO_Reward));  // the map redrew itself
  EXPECT_EQ(Tracked("getDiamond").size(), 1u);
  // The next chapter can be opened now.
  EXPECT_TRUE(map->GetItem(2)->view->_Btn_Unlock->interactable());
  EXPECT_EQ(map->GetItem(2)->view->_Img_BtnUnlockBG->spriteName(), "guanggao_btn_chen");
}

// The chapter pays its reward whenever asked; only the card knows the chapter must be finished first.
TEST_F(WorldMap, ARewardPressOnAnUnfinishedChapterPaysNothing) {
  UIWorldMap* map = Open();
  UIWorldMapItem* card = map->GetItem(1);
  const std::string before = ChapterManager::inst()->GetToken();
  // Calls the handler directly, past the button, so the card's own check is what has to refuse.
  card->GetReward();
  EXPECT_EQ(ChapterManager::inst()->GetToken(), before);
  EXPECT_FALSE(Chapter("chapter:1")->IsGetCompleteReward());
  EXPECT_TRUE(Shown(card->view->_GO_NotGetReward));
  // Nor does a closed chapter open from a stale unlock press.
  map->GetItem(2)->OnUnlock();
  EXPECT_FALSE(Chapter("chapter:2")->isUnlock);
  EXPECT_EQ(ChapterManager::inst()->GetCurChapterID(), "chapter:1");
  // No curtain means the refused press did not start a chapter switch either.
  EXPECT_FALSE(Listed(UIType::UILoading));
}

TEST_F(WorldMap, OpeningAChapterRunsBehindTheCurtainWhichClosesTheMapAndOffersAnInterstitial) {
  Complete("chapter:1");
  UIWorldMap* map = Open();
  UIWorldMapItem* card = map->GetItem(2);
  ASSERT_TRUE(card->view->_Btn_Unlock->interactable());
  // Interstitials reported before the tap are left out, so the later checks look only at those
  // that follow it.
  const std::size_t interstitialsBefore = Tracked("interstitial").size();
  EXPECT_EQ(Tap(card->view->_Btn_Unlock).outcome, engine::TapOutcome::Reached);
  ChapterControl* second = Chapter("chapter:2");
  // No frame has run since the tap, so the unlock, the switch and the opening reward all happen
  // within it, before the curtain has faded in.
  EXPECT_TRUE(second->isUnlock);
  EXPECT_EQ(ChapterManager::inst()->GetCurChapterID(), "chapter:2");
  EXPECT_EQ(second->GetCoin(), "1800");  // the opening reward
  ASSERT_EQ(Tracked("unlockMap").size(), 1u);
  EXPECT_NE(Tracked("unlockMap")[0].find("chapter:2"), std::string::npos);
  auto* curtain = dynamic_cast<UILoading*>(ui()->GetUIBase(UIType::UILoading));
  ASSERT_NE(curtain, nullptr);
  EXPECT_TRUE(Listed(UIType::UILoading));
  EXPECT_TRUE(curtain->PlayAdsInterstitial != nullptr);
  RunFrames(31);  // the curtain's fade-in
  // By the end of the fade-in the map is closed behind the curtain, but the interstitial has not
  // been offered yet.
  EXPECT_FALSE(Listed(UIType::UIWorldMap));
  EXPECT_EQ(Tracked("interstitial").size(), interstitialsBefore);
  RunFrames(60);  // the bar; the fade-out starts with the interstitial's offer
  const std::vector<std::string> shown = Tracked("interstitial");
  ASSERT_GT(shown.size(), interstitialsBefore);
  // The commas on both sides make the whole number match: an id of 3 must not be found inside 13.
  const std::string placement =
      "," + std::to_string(ZuAdsManager::GetOriginId(ZuAdsManager::AdsType::Interstitial_CloseSwitchChapterLoadingWindow)) +
      ",";
  for (std::size_t i = interstitialsBefore; i < shown.size(); ++i)
    EXPECT_NE(shown[i].find(placement), std::string::npos) << shown[i];
  // The callback is cleared once it has been used, so one curtain makes the offer once.
  EXPECT_TRUE(curtain->PlayAdsInterstitial == nullptr);
  RunFrames(40);
  EXPECT_FALSE(Listed(UIType::UILoading));
  EXPECT_TRUE(Listed(UIType::UIGame));

  // Back on the map: the first chapter has its go-to button, the second is here.
  Open();
  // The map pointer from before the switch still serves here, as closing the map keeps its window
  // and cards.
  EXPECT_TRUE(Shown(map->GetItem(1)->view->_GO_Btn_LoaaScene));
  EXPECT_EQ(map->GetItem(1)->view->_Text_Btn_LoaaScene->DrawnText(), "Go to");
  EXPECT_FALSE(Shown(map->GetItem(2)->view->_GO_Btn_LoaaScene));
  EXPECT_TRUE(Shown(map->GetItem(2)->view->_GO_CurSelect));
  EXPECT_FALSE(Shown(map->GetItem(1)->view->_GO_CurSelect));
  // Going back to an open chapter uses the curtain again but is no unlocking: the second chapter's
  // coins stay at 1800 and no further unlockMap event is reported.
  Tap(map->GetItem(1)->view->_Btn_LoaaScene);
  EXPECT_EQ(ChapterManager::inst()->GetCurChapterID(), "chapter:1");
  EXPECT_EQ(second->GetCoin(), "1800");
  EXPECT_EQ(Tracked("unlockMap").size(), 1u);  // opened once only
  EXPECT_TRUE(Listed(UIType::UILoading));
}

}  // namespace
