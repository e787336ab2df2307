/*
 * Drives the booted main screen by tapping node paths, changing chapter state and dispatching
 * events, then reads back the drawn texts, sprites, active flags and sort orders. Most checks rely
 * on the announcement chain: a coin, token or experience call changes the balance and the widgets
 * follow without an explicit refresh. Several tests break that chain on purpose by writing a field
 * directly, so that a widget is stale when it is tapped. Animations, window closings and videos
 * need frames to pass, so such steps are followed by RunFrames before the next check.
 */
#include <algorithm>

#include "GameScreenFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/AbTest.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "minigame/MiniGamesManager.h"
#include "platform/Common.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "device/NativeLibrary.h"
#include "runtime/Decimal.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigRedDotSystem.h"
#include "ui/Button_Zu.h"
#include "ui/UIGameItem_AdsBtn.h"
#include "ui/UIGameItem_ChapterAttributeBtn.h"
#include "ui/UIGameTopObjComponent.h"

namespace {

using GameScreen = screens::ScreenTest;
using engine::LogLevel;

// Both paths start at the canvas that At() searches from, so they begin with the layer name. kRows
// ends in a slash because RowPath appends the row name straight to it.
constexpr const char* kRows = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/";
constexpr const char* kLevelBtn = "Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp";

// Without a second argument this names the row's buy button: RowPath("PriceLevelUp") ends in
// "_Tsfm_DownBtns/PriceLevelUp/Btn". RowPath("EquipLevelUp", "AdsButton") reaches the video button
// of the device row instead.
std::string RowPath(const char* row, const char* rest = "Btn") { return std::string(kRows) + row + "/" + rest; }

// Pins the layout that the other tests lean on: they look rows up by uid 101 to 103 and tap them
// by node name, so the pairing of uid, name and child order has to hold here first.
TEST_F(GameScreen, IsTheRealScreenWithItsRowsAndAdButtonsInTheirPlaces) {
  ASSERT_NE(game(), nullptr);
  EXPECT_FALSE(game()->IsStandIn());
  EXPECT_TRUE(game()->view->complete());
  EXPECT_TRUE(game()->IsShown());
  EXPECT_EQ(game()->Obj()->parent()->name(), "Down");
  // Rows by child order: the attribute uid, the name text, and the video button only on the device row.
  const char* rows[] = {"PriceLevelUp", "SpeedLevelUp", "EquipLevelUp"};
  const char* names[] = {"Price", "Speed", "Equip"};
  auto& btns = game()->GetChapterAttributeBtns();
  ASSERT_EQ(btns.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Index 0 must carry uid 101, index 1 uid 102 and index 2 uid 103; the same numbers, as text,
    // are the keys passed to GetAttribute.
    EXPECT_EQ(btns[i]->info->uid, 101 + i);
    EXPECT_EQ(btns[i]->transform->name(), rows[i]);
    EXPECT_EQ(Shown(btns[i]->textName), names[i]);
    EXPECT_EQ(Shown(btns[i]->textLevel), "Lv.1");
    EXPECT_EQ(btns[i]->adsBtn != nullptr, i == 2) << rows[i];
  }
  const char* ads[] = {"AdsItem_DirectGetCoinOrToken", "AdsItem_ExpUp", "AdsItem_SpeedUp"};
  for (const char* a : ads) EXPECT_NE(At(std::string("Down/_UIGame/_Tsfm_Top/_Tsfm_TopRightADs/") + a), nullptr) << a;
  // The default slots never offer themselves: every ad button is hidden, so is the unused one.
  for (auto& [type, b] : game()->GetAdsItems()) EXPECT_FALSE(b->transform->activeSelf()) << EnumName(type);
  EXPECT_FALSE(game()->view->_Btn_MoreWonderful->node()->activeSelf());
  // Compared with the manager's own answer rather than a fixed value, so the test holds whether or
  // not the mini-games are on offer at this point.
  EXPECT_EQ(game()->view->_Btn_MiniGames->node()->activeSelf(), MiniGames::MiniGamesManager::inst()->IsShowUIBtnParent());
}

// The tutorial and the red dots find their targets on these two windows by path.
TEST_F(GameScreen, EveryPathTheTutorialAndTheRedDotsNameOnItsWindowsIsThere) {
  // Collects the target paths of both tables into one list, so a node renamed or moved in the
  // prefab fails here with the path that no longer resolves.
  std::vector<std::string> paths;
  for (const ConfigGuide* row : ConfigGuide::Dic()) paths.push_back(row->targetValue);
  for (const ConfigRedDotSystem* row : ConfigRedDotSystem::Dic()) paths.push_back(row->targetValue);
  int checked = 0;
  for (const std::string& p : paths) {
    // rfind with position 0 is a prefix test. Paths on other windows are skipped, as this test
    // speaks for these two windows only.
    if (p.rfind("Down/_UIGame/", 0) != 0 && p.rfind("Centre/_UIAdsTips/", 0) != 0) continue;
    EXPECT_NE(At(p), nullptr) << p;
    ++checked;
  }
  // Without this the test would pass with nothing checked if the tables were empty or the two
  // prefixes changed.
  EXPECT_GT(checked, 0);
}

// Each change goes through the chapter or its manager and the text is read at once, with no frame
// run between, so the counter has to be updated within the call itself.
TEST_F(GameScreen, TheCountersFollowEveryCoinAndTokenChangeInTheShortForm) {
  chapter()->AddCoin(std::string("123456"));
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(chapter()->GetCoin()));
  // The amount must be large enough for the short form to differ from the full digits; otherwise
  // the comparison above would also pass for a counter that prints the raw balance.
  EXPECT_NE(Shown(game()->view->_Text_TopMiddleNumber), chapter()->GetCoin());
  chapter()->MinusCoin(std::string("100000"));
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(chapter()->GetCoin()));
  ChapterManager::inst()->AddToken(std::string("25"), CommonEnum::GF_source_GetDiamond::Gift);
  EXPECT_EQ(Shown(game()->view->_Text_TopLeftNumber), ZuHelper::TryStringToString(ChapterManager::inst()->GetToken()));
  // Unreadable payloads show 0 and say so.
  game()->RefreshDataPlayerCoin(runtime::Box(std::string()));
  // The two counters are fed different bad payloads, an empty string for coins and an empty box
  // for tokens, and log at different levels: Info for coins, Error for tokens.
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), "0");
  EXPECT_TRUE(engine::Log::Has(LogLevel::Info, "字符转化失败！"));
  game()->RefreshDataPlayerToken(runtime::Box());
  EXPECT_EQ(Shown(game()->view->_Text_TopLeftNumber), "0");
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Error, "字符转化失败！"));
  // The payload is the bar's fill as text, so "0.25" must give a quarter. The unreadable text that
  // follows must bring the bar to 0 rather than leave the earlier 0.25 standing.
  game()->RefreshDataPlayerExp(runtime::Box(std::string("0.25")));
  EXPECT_FLOAT_EQ(game()->view->_Img_TopRight_Bar->fillAmount(), 0.25f);
  game()->RefreshDataPlayerExp(runtime::Box(std::string("a quarter")));
  EXPECT_FLOAT_EQ(game()->view->_Img_TopRight_Bar->fillAmount(), 0);
  EXPECT_TRUE(engine::Log::Has(LogLevel::Error, "数值转化失败！"));
}

// Covers a window on the Centre layer and one on the Top layer, since either one takes the main
// screen's place as the current window and must silence the gain.
TEST_F(GameScreen, ACoinGainRingsOnlyWhileTheMainScreenIsOnTop) {
  struct Case {
    UIType top;
    UILayer layer;
    bool rings;
  };
  const Case cases[] = {{UIType::UIGame, UILayer::Down, true},
                        {UIType::UIChapterManager, UILayer::Centre, false},
                        {UIType::UITip, UILayer::Top, false}};
  const char* coin = ChapterControl::kGetCoinSound;
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.top));
    if (c.top != UIType::UIGame) ui()->OnOpen(c.top, c.layer);
    // A pay-out's coin sound may still sound; the next one waits for its end.
    for (int i = 0; i < 120 && Common::IsPlaySoundEffect(coin); ++i) RunFrames(1);
    // The wait is capped at 120 frames, so a sound that never ends fails here instead of hanging
    // the test. A sound left over from before would make the ringing check below meaningless.
    ASSERT_FALSE(Common::IsPlaySoundEffect(coin));
    ASSERT_EQ(ui()->CurUIType(), c.top);
    chapter()->AddCoin(std::string("5"));
    EXPECT_EQ(Common::IsPlaySoundEffect(coin), c.rings);
    if (c.top != UIType::UIGame) ui()->OnClose(c.top);
    // Gives the closed window time to go, so that the next case finds its own window on top.
    RunFrames(13);
  }
}

// Walks the button through its states in order: too little experience, enough for a level-up, then
// the highest level, where neither the bar nor the pulse may remain.
TEST_F(GameScreen, TheLevelButtonFollowsExperienceUpToTheLevelUpAndStopsAtTheTop) {
  Button_Zu* button = game()->view->_Btn_LevelUp;
  engine::Node* mask = game()->view->_GO_BtnLevelUp_ImgBtnBg_mask;
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "Lv.1");
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(mask->activeSelf());
  // The tap result is inspected directly because Tap() only tells reached from not reached; here
  // the tap must be refused for the button being disabled, not for something covering it.
  EXPECT_EQ(eng().ui().TapNode(At(kLevelBtn)).outcome, engine::TapOutcome::NotInteractable);

  chapter()->AddExp(std::string("1"));
  const float part = game()->view->_Img_TopRight_Bar->fillAmount();
  EXPECT_GT(part, 0);
  EXPECT_LT(part, 1);

  // Far more than the level needs: the bar must stop at 1 and not overflow.
  chapter()->AddExp(std::string("100000000"));
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "LEVEL UP");
  EXPECT_FLOAT_EQ(game()->view->_Img_TopRight_Bar->fillAmount(), 1);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(mask->activeSelf());
  // The pulse swings between the normal scale and 1.1.
  float low = 2, high = 0;
  // Samples the scale over 60 frames and keeps the extremes. The starting values, 2 and 0, lie
  // outside the swing, so the first frame replaces both.
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    low = std::min(low, button->node()->localScale.x);
    high = std::max(high, button->node()->localScale.x);
  }
  EXPECT_NEAR(low, 1.0f, 0.02f);
  EXPECT_NEAR(high, UIGame::kPulseScale, 0.02f);
  EXPECT_TRUE(Tap(kLevelBtn));
  EXPECT_EQ(ui()->CurUIType(), UIType::UILevelUpPopWindow);
  ui()->OnClose(UIType::UILevelUpPopWindow);
  RunFrames(12);

  while (chapter()->GetLevel() < chapter()->GetLevelMax()) chapter()->Debug_UpgradeLevel();
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "Lv.Max");
  EXPECT_FLOAT_EQ(game()->view->_Img_TopRight_Bar->fillAmount(), 0);
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(mask->activeSelf());
  RunFrames(20);
  // Exact equality is intended: stopping the pulse has to put the scale back to 1, not leave it at
  // whatever point of the swing it had reached.
  EXPECT_EQ(button->node()->localScale, (engine::Vector3{1, 1, 1}));
  // Reopening at the top keeps it so.
  ui()->OnClose(UIType::UIGame);
  RunFrames(12);
  // A reopened screen gets no fresh level or experience announcement from this test, so it has to
  // read the top level by itself when it opens.
  ui()->OnOpen(UIType::UIGame, UILayer::Down);
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "Lv.Max");
  EXPECT_FLOAT_EQ(game()->view->_Img_TopRight_Bar->fillAmount(), 0);
}

// The handler must check the experience again rather than trust the enabled state: the tap reaches
// the button, yet no window opens and the button goes back to disabled with its level text.
TEST_F(GameScreen, ALevelButtonLeftEnabledLooksAgainWhenTappedAndOpensNothingWhenTheChanceIsGone) {
  chapter()->AddExp(std::string("100000000"));
  ASSERT_TRUE(game()->view->_Btn_LevelUp->interactable());
  // Writing the field skips the announcement that AddExp makes, which is what leaves the button
  // enabled for the tap.
  chapter()->curExp = "0";  // taken away with no announcement
  EXPECT_TRUE(Tap(kLevelBtn));
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGame);
  EXPECT_FALSE(game()->view->_Btn_LevelUp->interactable());
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "Lv.1");
}

TEST_F(GameScreen, ARowShowsItsPriceAndBuysOnTapPayingThePrice) {
  auto* price = game()->GetChapterAttributeBtn(101);
  ASSERT_NE(price, nullptr);
  Chapter::AttributeBase* attribute = chapter()->GetAttribute("101");
  // Read before the tap, because buying raises the level and with it the attribute's next price
  // may change.
  const std::string cost = attribute->GetUpgradeNeed().value.value_or("");
  EXPECT_EQ(Shown(price->textUpgradeNeed), ZuHelper::TryStringToString(cost));
  EXPECT_TRUE(price->btn->interactable());
  EXPECT_EQ(price->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgDefault);
  EXPECT_TRUE(price->ImgBtnBg_mask->activeSelf());

  // Balances are decimal text, so they are parsed and compared as decimals. Checking after + paid
  // == before proves that exactly the displayed price was taken, without depending on how either
  // number is written.
  runtime::Decimal before, after, paid;
  runtime::Decimal::TryParse(chapter()->GetCoin(), before);
  EXPECT_TRUE(Tap(RowPath("PriceLevelUp")));
  runtime::Decimal::TryParse(chapter()->GetCoin(), after);
  runtime::Decimal::TryParse(cost, paid);
  runtime::Decimal sum;
  runtime::Decimal::Add(after, paid, sum);
  EXPECT_EQ(sum, before);
  EXPECT_EQ(attribute->GetLevel(), 2);
  EXPECT_EQ(Shown(price->textLevel), "Lv.2");
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(chapter()->GetCoin()));
  const auto& tracked = GlimmerfoldHelper::inst()->tracked();
  // The purchase must also be reported, with the price in full digits and the chapter's id. The
  // middle argument is 1 for this row's upgrade; the club extension below reports 9.
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "useCoin(" + cost + ",1,chapter:1)"), tracked.end())
      << (tracked.empty() ? "" : tracked.back());
}

// Shows two separate reasons for a grey row: an empty purse first, then the highest level with
// plenty of coins.
TEST_F(GameScreen, ARowThatCannotBuyIsGreyAndStillAndAtTheTopShowsMax) {
  auto* speed = game()->GetChapterAttributeBtn(102);
  // Taking away the whole balance through MinusCoin announces the change, so the row turns grey
  // without a refresh call.
  chapter()->MinusCoin(chapter()->GetCoin());
  EXPECT_FALSE(speed->btn->interactable());
  EXPECT_EQ(speed->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgGrey);
  EXPECT_FALSE(speed->ImgBtnBg_mask->activeSelf());
  EXPECT_EQ(eng().ui().TapNode(At(RowPath("SpeedLevelUp"))).outcome, engine::TapOutcome::NotInteractable);

  Chapter::AttributeBase* attribute = chapter()->GetAttribute("102");
  // The level is written directly and announces nothing; the AddCoin that follows is what makes
  // the row look again. It also rules out a lack of coins as the cause of the grey button.
  attribute->level = attribute->GetLevelMax();
  chapter()->AddCoin(std::string("1000000000"));
  EXPECT_EQ(Shown(speed->textUpgradeNeed), "MAX");
  EXPECT_EQ(speed->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgGrey);
  EXPECT_FALSE(speed->btn->interactable());
}

// The counterpart of the level button's stale tap: level and balance must stay as they were, and
// the tap's only effect is that the row corrects its own look.
TEST_F(GameScreen, ARowLeftEnabledLooksAgainWhenTappedAndBuysNothingWhenTheCoinsAreGone) {
  auto* price = game()->GetChapterAttributeBtn(101);
  ASSERT_TRUE(price->btn->interactable());
  chapter()->curCoin = "0";  // spent behind the screen's back, with no announcement
  EXPECT_TRUE(Tap(RowPath("PriceLevelUp")));
  EXPECT_EQ(chapter()->GetAttribute("101")->GetLevel(), 1);
  EXPECT_EQ(chapter()->GetCoin(), "0");
  EXPECT_FALSE(price->btn->interactable());
  EXPECT_EQ(price->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgGrey);
}

// Starts each test with the device row already turned into the club extension offer and a balance
// of zero, so that a test only has to add what it needs.
class Extension : public screens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Six devices: the club's next model is due.
    chapter()->GetAttribute("103")->level = 6;
    // Must come after the level is written: the direct write is silent, and this announced change
    // makes the row pick up the pending extension as well as the empty balance.
    chapter()->MinusCoin(chapter()->GetCoin());
    ASSERT_TRUE(chapter()->IsNeedRefreshChapterModel());
  }
  UIGameItem_ChapterAttributeBtn* row() { return game()->GetChapterAttributeBtn(103); }
  engine::Node* video() { return row()->adsBtn->node(); }
  // The exact price in full digits, fit for AddCoin and for the tracked text; the row itself shows
  // its short form.
  std::string price() { return chapter()->GetCurExpandNeedValue().ToString(); }
};

TEST_F(Extension, WithTooFewCoinsTheRowOffersTheExtensionGreyWithTheVideoButton) {
  EXPECT_EQ(Shown(row()->textName), "Extend");
  EXPECT_EQ(row()->imgIcon->spriteName(), UIGameItem_ChapterAttributeBtn::kExtendIcon);
  EXPECT_EQ(row()->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgGrey);
  EXPECT_FALSE(row()->btn->interactable());
  EXPECT_TRUE(video()->activeSelf());
  EXPECT_EQ(Shown(row()->textUpgradeNeed), ZuHelper::TryStringToString(price()));
  EXPECT_EQ(Shown(row()->textLevel), "Lv.6");
}

// The purse receives exactly the price, so the row must accept a balance equal to the cost, and
// the purchase must bring it back to zero.
TEST_F(Extension, WithEnoughCoinsTheRowIsRedAndTheTapExtendsTheClubForItsPrice) {
  // Kept from before the tap, since the extension moves the club to its next model and price()
  // would then no longer speak of the one that was paid for.
  const std::string cost = price();
  chapter()->AddCoin(cost);
  EXPECT_EQ(row()->imgBtnBg->spriteName(), UIGameItem_ChapterAttributeBtn::kBgRed);
  EXPECT_TRUE(row()->btn->interactable());
  EXPECT_FALSE(video()->activeSelf());
  EXPECT_TRUE(Tap(RowPath("EquipLevelUp")));
  EXPECT_EQ(chapter()->CurChapterModelID(), "chapter:1.2");
  EXPECT_EQ(chapter()->GetCoin(), runtime::Decimal().ToString());
  EXPECT_FALSE(chapter()->IsNeedRefreshChapterModel());
  // Back to the plain upgrade.
  EXPECT_EQ(Shown(row()->textName), "Equip");
  EXPECT_FALSE(video()->activeSelf());
  const auto& tracked = GlimmerfoldHelper::inst()->tracked();
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "useCoin(" + cost + ",9,chapter:1)"), tracked.end());
}

// Runs both outcomes on the same row. The skipped video must leave the offer standing, or the
// second tap would have no button to hit.
TEST_F(Extension, ACompletedVideoExtendsForFreeAndASkippedOneDoesNothing) {
  PlatformFacts::inst().library.videoScript = device::VideoScript::CloseWithoutReward;
  EXPECT_TRUE(Tap(RowPath("EquipLevelUp", "AdsButton")));
  // The reward or the close arrives after the tap, so a few frames pass before the model is read.
  RunFrames(3);
  EXPECT_EQ(chapter()->CurChapterModelID(), "chapter:1.1");
  EXPECT_TRUE(video()->activeSelf());

  PlatformFacts::inst().library.videoScript = device::VideoScript::RewardThenClose;
  EXPECT_TRUE(Tap(RowPath("EquipLevelUp", "AdsButton")));
  RunFrames(3);
  EXPECT_EQ(chapter()->CurChapterModelID(), "chapter:1.2");
  // The purse was empty from the start; still zero means that the video paid for the extension and
  // no price was deducted.
  EXPECT_EQ(chapter()->GetCoin(), "0");
  EXPECT_FALSE(video()->activeSelf());
  EXPECT_EQ(Shown(row()->textName), "Equip");
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "get_rewards"));
}

TEST_F(Extension, TheVideoButtonLeftShownLooksAgainAndPlaysNothingOnceTheCoinsSuffice) {
  // The balance is set to exactly the price, enough to buy the extension with coins, so a video is
  // no longer called for.
  chapter()->curCoin = price();  // earned with no announcement: the row still shows the video button
  ASSERT_TRUE(video()->activeSelf());
  const int before = PlatformFacts::inst().library.videosPlayed();
  EXPECT_TRUE(Tap(RowPath("EquipLevelUp", "AdsButton")));
  RunFrames(3);
  // Comparing with the count from before the tap shows that no video started at all, which an
  // unchanged club model alone would not prove.
  EXPECT_EQ(PlatformFacts::inst().library.videosPlayed(), before);
  EXPECT_FALSE(video()->activeSelf());
  EXPECT_TRUE(row()->btn->interactable());
}

// Each row holds its own pointers to a chapter and an attribute. After a switch they must be
// replaced together, or a tap would still act on the chapter left behind.
TEST_F(GameScreen, RowsFollowTheCurrentChapterAtTheirNextRefresh) {
  ChapterManager::inst()->SwitchScene(std::string("chapter:2"));
  ASSERT_EQ(chapter()->soleID, "chapter:2");
  game()->RefreshChapterAttributeBtns();
  for (auto& b : game()->GetChapterAttributeBtns()) {
    ASSERT_NE(b->info->control, nullptr);
    EXPECT_EQ(b->info->control->soleID, "chapter:2");
    EXPECT_EQ(b->info->attribute, chapter()->GetAttribute(std::to_string(b->info->uid)));
  }
}

// Lifting gives both counter groups a canvas with a sort order of its own; lowering only has to
// switch the override off and reset the order, so the canvas component may stay.
TEST_F(GameScreen, TheCountersLiftAboveACentreWindowAndComeDownWhenItCloses) {
  auto& tops = game()->GetTopObjComponents();
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0]->node(), game()->view->_GO_TopContainerLeft);
  EXPECT_EQ(tops[1]->node(), game()->view->_GO_TopContainerMiddle);
  ui()->OnOpen(UIType::UIWorldMap, UILayer::Centre);
  EXPECT_TRUE(game()->isTopObjOnActive);
  for (auto* t : tops) {
    auto* c = t->node()->GetComponent<engine::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->overrideSorting);
    EXPECT_EQ(c->sortingOrder, 201);
    // A node with its own canvas needs its own hit tester too if it is to take taps.
    EXPECT_NE(t->node()->GetComponent<engine::HitTester>(), nullptr);
  }
  // The token counter's button would open another Centre window, so it is hidden while the
  // counters are lifted and returns once they come down.
  EXPECT_FALSE(game()->view->_Btn_TopLeftBtn->node()->activeSelf());
  // Drawn in a layer above the Centre window.
  bool seen = false;
  // The component's fields alone don't prove the drawing order, so the walked layers are searched
  // for the coin text. The flag catches the case where the text is not drawn at all and the inner
  // check never runs.
  for (const engine::UiLayer& layer : eng().ui().Walk())
    for (const engine::UiItem& item : layer.items)
      if (item.node == game()->view->_Text_TopMiddleNumber->node()) {
        EXPECT_EQ(layer.sortingOrder, 201);
        seen = true;
      }
  EXPECT_TRUE(seen);
  // A second lift changes nothing.
  EventManager::inst().Dispatch("Set_UI_Game_Top_Obj_Hierarchy", runtime::Box(true));
  EXPECT_FALSE(game()->view->_Btn_TopLeftBtn->node()->activeSelf());

  ui()->OnClose(UIType::UIWorldMap);
  RunFrames(13);
  EXPECT_FALSE(game()->isTopObjOnActive);
  for (auto* t : tops) {
    auto* c = t->node()->GetComponent<engine::Canvas>();
    EXPECT_FALSE(c->overrideSorting);
    EXPECT_EQ(c->sortingOrder, 0);
  }
  EXPECT_TRUE(game()->view->_Btn_TopLeftBtn->node()->activeSelf());
}

// The last two buttons open the same window and differ only in the source passed along, so the
// parameter is what tells them apart; an empty param in the table means that it is not checked.
TEST_F(GameScreen, ItsButtonsOpenTheirWindowsOnCentre) {
  struct Case {
    const char* path;
    UIType opens;
    std::string param;
  };
  const Case cases[] = {
      {"_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting", UIType::UISettings, ""},
      {"_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene", UIType::UIWorldMap, ""},
      {"_Tsfm_Top/_Tsfm_TopLeft/_Btn_Achievement", UIType::UIAchievement, ""},
      {"_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop", UIType::UIChapterManager, ""},
      {"_Tsfm_Down/DownRight/_Tsfm_ADs2Mulriple/_Btn_ADs2Mulriple", UIType::UITurntable, "RightDown"},
      {"_Tsfm_Top/Container/_GO_TopContainerLeft/_Btn_TopLeftBtn", UIType::UITurntable, "LeftTop"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Tap(std::string("Down/_UIGame/") + c.path)) << c.path;
    EXPECT_EQ(ui()->lastOpenType, c.opens) << c.path;
    EXPECT_EQ(ui()->lastOpenLayer, UILayer::Centre) << c.path;
    if (!c.param.empty()) {
      // Checked before the text comparison, so that a plain string "LeftTop" would not pass for
      // the enum value.
      ASSERT_TRUE(ui()->lastOpenParameter.IsEnum<CommonEnum::GF_source_Turntable>()) << c.path;
      EXPECT_EQ(ui()->lastOpenParameter.ToString(), c.param);
    }
    // Closing each window and letting it leave frees the main screen's buttons for the next tap.
    ui()->OnClose(c.opens);
    RunFrames(13);
  }
}

// The card and offline buttons belong to group B alone.
TEST_F(GameScreen, TheCardAndOfflineButtonsShowInGroupBOnly) {
  // The group is saved before a second copy of the screen is built by hand, because the copy
  // settles its buttons during Init; the screen already running was set up under an earlier group.
  for (ABTestType group : {ABTestType::A, ABTestType::B, ABTestType::C}) {
    AbTest::SaveData_AbTestType(group);
    auto tpl = LoadAssetManager::inst().LoadPrefab("_UIGame", LoadAssetManager::TemplateListType::UI);
    ASSERT_NE(tpl, nullptr);
    engine::Node* root = eng().Instantiate(*tpl, ui()->GetLayer(UILayer::Down));
    auto screen = std::make_shared<UIGame>();
    UIGame* g = screen.get();
    root->Attach(screen, "UIGame");
    g->Init(root, UIType::UIGame);
    const bool b = group == ABTestType::B;
    EXPECT_EQ(g->view->_Btn_DrawACard->node()->activeSelf(), b) << EnumName(group);
    EXPECT_EQ(g->view->_Btn_ShowOfflineData->node()->activeSelf(), b) << EnumName(group);
    // Removes the copy, so the next round doesn't stack another screen on the same layer.
    eng().Destroy(root);
  }
}

// The countdown text and the sparkle exclude each other: the sparkle shows while no time is
// running, and the text takes its place until the time is up.
TEST_F(GameScreen, TheGiftBagCountdownRunsOutOnTheScreen) {
  engine::Node* time = game()->view->_Tsfm_ADs2MulripleTime;
  engine::Node* sparkle = game()->view->_ParticleSystem_ADs2Mulriple->node();
  EXPECT_FALSE(time->activeSelf());
  EXPECT_TRUE(sparkle->activeSelf());
  EventManager::inst().Dispatch("REFRESH_ADS_ACTIVE_TIMEGiftBag", runtime::Box(90.0));
  EXPECT_TRUE(time->activeSelf());
  EXPECT_FALSE(sparkle->activeSelf());
  std::optional<std::string> text;
  ZuHelper::TryTimeDoubleToString_Common(90.0, text);
  EXPECT_EQ(Shown(game()->view->_Text_ADs2Mulriple), text.value_or("?"));
  // At 60 frames a second this is 30 seconds, so 90 - 30 = 60 seconds must be left on the screen.
  RunFrames(60 * 30);
  ZuHelper::TryTimeDoubleToString_Common(60.0, text);
  EXPECT_EQ(Shown(game()->view->_Text_ADs2Mulriple), text.value_or("?"));
  // 61 seconds against the 60 that remain: one second to spare, so the end is passed whatever the
  // rounding of the frames.
  RunFrames(60 * 61);
  EXPECT_FALSE(time->activeSelf());
  EXPECT_TRUE(sparkle->activeSelf());
}

// The open screen must react to each event, and the closed one to none, which shows that closing
// ends its listening.
TEST_F(GameScreen, EffectEventsShowTheirEffectsWhileTheScreenIsOpenOnly) {
  EventManager& bus = EventManager::inst();
  bus.Dispatch("Active_UI_ADS_Use_Device_Speed_Up", runtime::Box(true));
  EXPECT_TRUE(game()->view->_GO_Effect_SpeedUp_UseDevice->activeSelf());
  bus.Dispatch("Flush_UI_Ads_Double_Exp", runtime::Box(true));
  EXPECT_TRUE(game()->view->_GO_DoubleExp->activeSelf());
  bus.Dispatch("ShowRewardCoinEffect");
  std::vector<engine::ParticleSystem*> coins;
  game()->view->_Tsfm_RewardCoinEffect->GetComponentsInChildren(coins, true);
  ASSERT_FALSE(coins.empty());
  for (auto* p : coins) EXPECT_EQ(p->playCount(), 1);
  bus.Dispatch("Flush_UI_Ads_Double_Exp", runtime::Box(false));
  EXPECT_FALSE(game()->view->_GO_DoubleExp->activeSelf());

  ui()->OnClose(UIType::UIGame);
  bus.Dispatch("Active_UI_ADS_Use_Device_Speed_Up", runtime::Box(false));
  bus.Dispatch("ShowRewardCoinEffect");
  // Still shown although false was dispatched, and the play counts below still 1: the closed
  // screen heard neither event.
  EXPECT_TRUE(game()->view->_GO_Effect_SpeedUp_UseDevice->activeSelf());
  for (auto* p : coins) EXPECT_EQ(p->playCount(), 1);
}

// A phone set to Chinese: the screen's texts come from the text table in that language.
class GameScreenInChinese : public screens::ScreenTest {
 protected:
  // Calls the base fixture directly, not ScreenTest::SetUp, which would already boot with the
  // default language. The 131 frames for the start curtain therefore have to be run here again.
  void SetUp() override {
    testing_support::GameTest::SetUp();
    BootOptions o;
    o.language = engine::SystemLanguage::Chinese;
    Boot(std::move(o));
    RunFrames(131);
  }
};

TEST_F(GameScreenInChinese, RowsAndTheLevelButtonSpeakTheDeviceLanguage) {
  const char* names[] = {"价格", "速度", "设备"};
  auto& btns = game()->GetChapterAttributeBtns();
  ASSERT_EQ(btns.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(btns[i]->textName), names[i]);
  chapter()->AddExp(std::string("100000000"));
  EXPECT_EQ(Shown(game()->view->_Text_TopRight_LevelNumber), "升级");
  chapter()->GetAttribute("103")->level = 6;
  // Needed because the level above is written directly, with no announcement to tell the device
  // row that an extension is due.
  game()->RefreshChapterAttributeBtns();
  EXPECT_EQ(Shown(btns[2]->textName), "扩建");
}

}  // namespace
