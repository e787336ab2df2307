// The club management window as the player meets it: tabs, rows in each of
// their states, buying and unlocking by tap, and rows that were drawn before
// the balance changed behind them.
#include <memory>
#include <string>
#include <vector>

#include "club/AttributeBase.h"
#include "club/ChapterManager.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/AbTest.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "ui/Button_Zu.h"
#include "ui/UIChapterManager.h"
#include "ui/UIChapterManager_ItemCommon.h"
#include "ui/UIChapterManager_ItemConsumer.h"
#include "ui/UIChapterManager_ItemTutor.h"
#include "ui/UITip.h"
#include "ui/WindowFixture.h"

namespace {

using UIChapterManager_Item::Item_Common;
using UIChapterManager_Item::Item_Consumer;
using UIChapterManager_Item::Item_Tutor;

// Opens the real window over the real club, student and tutor models. The helpers look up windows
// and rows afresh at each call, because rows of a tab are built when it is first needed. Tests set
// balances through the models, tap through the toolkit's hit rule, then read what is drawn.
class ManagerWindow : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
  }
  UIChapterManager* Window() { return dynamic_cast<UIChapterManager*>(ui()->GetUIBase(UIType::UIChapterManager)); }
  // Runs frames after opening, so a test gets the window once it has had time to settle. The
  // result is null if the window is missing or of another type.
  UIChapterManager* Open() {
    ui()->OnOpen(UIType::UIChapterManager, UILayer::Centre);
    RunFrames(13);
    return Window();
  }
  ChapterControl* Chapter() { return ChapterManager::inst()->GetCurChapterControl(); }
  Chapter::AttributeBase* Attribute(int uid) { return Chapter()->GetAttribute(std::to_string(uid)); }
  // Uids count from 1 and the list from 0, so uid 3 is at index 2. An index past the end throws,
  // which fails the test.
  Item_Common* ClubRow(int uid) { return dynamic_cast<Item_Common*>(Window()->childBtns_Common.at(uid - 1).get()); }
  // Null when no row has the id, which is also the case before the student tab has first been
  // opened.
  Item_Consumer* StudentRow(const std::string& id) {
    for (auto& r : Window()->childBtns_Consumer)
      if (r->info.soleID == id) return dynamic_cast<Item_Consumer*>(r.get());
    return nullptr;
  }
  // Counts from 1, like the ids: TutorRow(1) is the row of "tutor:1".
  Item_Tutor* TutorRow(int index) { return dynamic_cast<Item_Tutor*>(Window()->childBtns_Tutor.at(index - 1).get()); }
  // A tap on the tab of a content type, through the hit rule.
  engine::TapResult TapTab(int contentType) {
    // The child nodes are indexed by content type, 0 for tutors, 1 for students and 2 for the
    // club. That is the reverse of the order in parentBtns, which starts with type 2. The index is
    // not checked.
    return toolkit().TapNode(Window()->view->_Tsfm_TopBtns->children()[contentType].get());
  }
  // A tap as a player makes it: after the last toast has gone, since a toast takes the taps under it.
  engine::TapResult Tap(Button_Zu* b) {
    if (Toast() != "<none>") RunFrames(100);
    return toolkit().TapNode(b->node());
  }
  // Empties the balance and then adds the wanted amount, so the result does not depend on what the
  // start-up gave. The adding counts as coin income, which redraws an open window.
  void SetCoins(const std::string& coins) {
    Chapter()->MinusCoin(Chapter()->GetCoin());
    Chapter()->AddCoin(coins);
  }
  // Works like SetCoins, but a test that calls it with the window open follows it with
  // FlushChapterManagerUI to have the rows redrawn.
  void SetTokens(const std::string& tokens) {
    ChapterManager::inst()->MinusToken(ChapterManager::inst()->GetToken());
    ChapterManager::inst()->AddToken(tokens, CommonEnum::GF_source_GetDiamond::Ads, std::nullopt, true);
  }
  std::string Toast() {
    auto* tip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
    return tip && tip->IsShown() ? tip->view->_Text_Message->DrawnText() : std::string("<none>");
  }
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    // Matches from the start of the entry and includes the bracket, so a longer event name that
    // begins the same way is not counted.
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
  // Asks about the whole chain of parents: a row that is itself active but sits under a hidden one
  // counts as not shown. Null counts as not shown too.
  static bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }
  // Lists what the player can see, in the order club, students, tutors. Club rows have no soleID
  // and appear by number, as "1"; the others appear by id, as "actor:3". Rows of hidden tabs still
  // exist but are left out.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> out;
    for (auto* list : {&Window()->childBtns_Common, &Window()->childBtns_Consumer, &Window()->childBtns_Tutor})
      for (auto& r : *list)
        if (Shown(r->row())) out.push_back(r->info.soleID.empty() ? std::to_string(r->info.uid) : r->info.soleID);
    return out;
  }
};

TEST_F(ManagerWindow, OpensOnTheClubTabAndTheTabsSwitchTheList) {
  UIChapterManager* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsInitialised());
  EXPECT_EQ(w->view->_Text_Title->DrawnText(), "MANAGE");
  std::vector<std::string> labels;
  for (auto& tab : w->parentBtns) labels.push_back(tab->info.uid + ":" + tab->text_BtnName->DrawnText());
  EXPECT_EQ(labels, (std::vector<std::string>{"2:CLUB", "1:DISCIPLE", "0:MASTER"}));
  EXPECT_EQ(w->curContentType, "2");
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_TRUE(w->childBtns_Consumer.empty());  // built on first need

  EXPECT_EQ(TapTab(1).outcome, engine::TapOutcome::Reached);
  EXPECT_EQ(w->curContentType, "1");
  // The two types unlocked from the start are not for sale.
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"actor:3", "actor:4", "actor:5", "actor:6", "actor:7", "actor:8"}));
  // Eight rows are built and six are listed: the rows for the two types not for sale exist but are
  // hidden.
  EXPECT_EQ(w->childBtns_Consumer.size(), 8u);

  TapTab(0);
  EXPECT_EQ(w->curContentType, "0");
  // Positions 3 and 4 wait for the tutors two places above them.
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"tutor:1", "tutor:2"}));

  // Opening again starts on the club tab, with its tab toggle on.
  w->Close();
  RunFrames(13);
  Open();
  EXPECT_EQ(w->curContentType, "2");
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // The tutor tab was open when the window closed, so this also checks that its toggle was
  // switched off again.
  for (auto& tab : w->parentBtns) EXPECT_EQ(tab->toggle->isOn(), tab->info.uid == "2") << tab->info.uid;
}

TEST_F(ManagerWindow, TextsComeInTheDeviceLanguage) {
  // The language is given at boot, so the game that SetUp started is taken down, its singletons
  // are cleared, and a second one is booted in Chinese.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  testing_support::ApplyTestSettings();
  BootOptions o;
  o.language = engine::SystemLanguage::Chinese;
  Boot(std::move(o));
  RunFrames(1);
  SettleStart();
  UIChapterManager* w = Open();
  EXPECT_EQ(w->view->_Text_Title->DrawnText(), "管理");
  EXPECT_EQ(w->parentBtns[0]->text_BtnName->DrawnText(), "武馆");
  EXPECT_EQ(ClubRow(1)->view->_Text_ItemName->DrawnText(), "队列");
  EXPECT_EQ(ClubRow(3)->view->_Text_UnlcokContent->DrawnText(), "5级解锁");
  TapTab(1);
  EXPECT_EQ(StudentRow("actor:5")->view->_Text_Unlock->DrawnText(), "需要解锁：商务区");
}

TEST_F(ManagerWindow, ClosingHidesEveryRowAndReleasesTheModelIcons) {
  // One tutor and one student type are unlocked before opening, so each of those tabs has exactly
  // one of the rows checked here with a model to show.
  TutorManager::inst().GetControls()[0]->OnUnlock(1);
  ConsumerManager::inst()->GetControlAttributes()[2]->OnUnlock(1);
  UIChapterManager* w = Open();
  // Taken with the club tab open, before any tutor or student row has been drawn. The later counts
  // are compared with it.
  const std::size_t before = toolkit().LiveRenderTextureCount();
  TapTab(0);
  EXPECT_TRUE(TutorRow(1)->HasIcon());
  EXPECT_FALSE(TutorRow(2)->HasIcon());  // locked: no model to show
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 1);
  TapTab(1);
  EXPECT_FALSE(TutorRow(1)->HasIcon());  // a hidden tab lets its icons go
  EXPECT_TRUE(StudentRow("actor:3")->HasIcon());
  // Still one more than before: the tutor's texture went and the student's came. Keeping both
  // would give two.
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 1);
  w->Close();
  RunFrames(13);
  // "-1" means that no tab is open.
  EXPECT_EQ(w->curContentType, "-1");
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_FALSE(StudentRow("actor:3")->HasIcon());
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before);
}

TEST_F(ManagerWindow, GroupBSeesNeitherTabsNorTheirBackground) {
  // The window is made at start-up: a first launch on a device of group B.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  testing_support::ApplyTestSettings();
  // The engine is made apart from Boot so that the device id can be set in between; the boot must
  // already see it, since it decides the group.
  MakeEngine();
  PlatformFacts::inst().facts.deviceUid = "00000b";
  Boot();
  RunFrames(1);
  SettleStart();
  // Stops here if the id no longer leads to group B, as the checks below would then say nothing
  // about that group.
  ASSERT_EQ(AbTest::GetTestType(), ABTestType::B);
  UIChapterManager* w = Open();
  EXPECT_FALSE(Shown(w->view->_Tsfm_TopBtns));
  EXPECT_FALSE(Shown(w->view->_Tsfm_TopBtnBg));
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// What a club row shows in each of its states.
TEST_F(ManagerWindow, ClubRowsShowLockedAffordableTooDearAndMaximum) {
  Attribute(1)->Unlock();  // unlocked, to be priced against the coins
  Chapter::AttributeBase* top = Attribute(2);
  top->Unlock();
  // The level is set directly, so no coins are needed to bring the row to its maximum.
  top->level = top->GetLevelMax();
  SetCoins("0");
  UIChapterManager* w = Open();
  ASSERT_NE(w, nullptr);

  struct Case {
    int uid;
    bool enabled;
    const char* sprite;
    bool priceShown;
    std::string buttonText;
  };
  std::optional<std::string> price;
  // With no coins the upgrade is refused, yet the price text is still filled in. The table below
  // depends on that, since it reads through the optional.
  Attribute(1)->GetCanUpgrade(std::string("0"), price);
  const Case cases[] = {
      {1, false, "btn_huise", true, *price},         // too dear
      {2, false, "btn_huise", true, "MAX"},          // at the top level
      {3, false, "btn_huise", false, "Lv.5 Unlock"},  // the chapter is below the level that opens it
  };
  for (const Case& c : cases) {
    Item_Common* row = ClubRow(c.uid);
    SCOPED_TRACE(c.uid);
    EXPECT_EQ(row->view->_Btn_OnClick->interactable(), c.enabled);
    EXPECT_EQ(row->view->_Img_BtnBg->spriteName(), c.sprite);
    EXPECT_EQ(Shown(row->view->_Tsfm_Upgrad), c.priceShown);
    // A row shows either its price part or its unlock part, so one flag in the table settles both
    // and also which text is read.
    EXPECT_EQ(Shown(row->view->_Tsfm_Unlock), !c.priceShown);
    EXPECT_EQ((c.priceShown ? row->view->_Text_BtnValue : row->view->_Text_UnlcokContent)->DrawnText(), c.buttonText);
  }
  EXPECT_EQ(ClubRow(1)->view->_Text_ItemName->DrawnText(), "Queue");
  EXPECT_EQ(ClubRow(1)->view->_Img_Icon->spriteName(), Attribute(1)->iconName);

  // Coin income redraws the open tab: the too-dear row becomes affordable.
  Chapter()->AddCoin(std::string("1000000"));
  // The window was not flushed by the test: the redraw came from the income itself.
  EXPECT_TRUE(ClubRow(1)->view->_Btn_OnClick->interactable());
  EXPECT_EQ(ClubRow(1)->view->_Img_BtnBg->spriteName(), "btn_chengse");
  EXPECT_FALSE(ClubRow(2)->view->_Btn_OnClick->interactable());  // coins do not lift the top level
}

TEST_F(ManagerWindow, ATapBuysALevelPaysForItAndTellsTheTracker) {
  Attribute(1)->Unlock();
  SetCoins("1000000");
  Open();
  Item_Common* row = ClubRow(1);
  const int level = Attribute(1)->level;
  // Read before the tap, because afterwards the model gives the price of the next level.
  const std::string price = *Attribute(1)->GetUpgradeNeed().value;
  EXPECT_EQ(Tap(row->view->_Btn_OnClick).outcome, engine::TapOutcome::Reached);
  EXPECT_EQ(Attribute(1)->level, level + 1);
  runtime::Decimal left, paid;
  ASSERT_TRUE(runtime::Decimal::TryParse(Chapter()->GetCoin(), left));
  ASSERT_TRUE(runtime::Decimal::TryParse(price, paid));
  runtime::Decimal sum;
  // Coins left plus the price paid must give exactly the starting 1000000. Decimals keep the sum
  // exact where binary floats might round.
  ASSERT_EQ(runtime::Decimal::Add(left, paid, sum), runtime::DecimalStatus::Ok);
  EXPECT_EQ(sum.ToString(), "1000000");
  // Exactly one entry: a single tap must not be reported twice.
  ASSERT_EQ(Tracked("useCoin").size(), 1u);
  EXPECT_EQ(Tracked("useCoin")[0], "useCoin(" + price + ",4,chapter:1)");
  // The row shows the next price.
  std::optional<std::string> next;
  Attribute(1)->GetCanUpgrade(Chapter()->GetCoin(), next);
  EXPECT_EQ(row->view->_Text_BtnValue->DrawnText(), *next);
}

TEST_F(ManagerWindow, ATapUnlocksAnAttributeWhoseLevelHasCome) {
  Chapter::AttributeBase* a = Attribute(3);
  while (Chapter()->GetLevel() < a->unlockNeedLevel) Chapter()->Debug_UpgradeLevel();
  // Reaching the level makes the unlock possible but does not carry it out; that takes the tap
  // below.
  ASSERT_FALSE(a->GetIsUnlock());
  // An empty balance shows that the button is lit by the level alone and not by coins.
  SetCoins("0");
  Open();
  Item_Common* row = ClubRow(3);
  EXPECT_TRUE(row->view->_Btn_OnClick->interactable());
  EXPECT_EQ(row->view->_Img_BtnBg->spriteName(), "btn_chengse");
  Tap(row->view->_Btn_OnClick);
  EXPECT_TRUE(a->GetIsUnlock());
  EXPECT_EQ(Chapter()->GetCoin(), "0");  // unlocking is free
  EXPECT_TRUE(Tracked("useCoin").empty());
  EXPECT_TRUE(Shown(row->view->_Tsfm_Upgrad));
  EXPECT_FALSE(Shown(row->view->_Tsfm_Unlock));
}

// Coins spent behind the open window do not redraw it: the press asks again.
TEST_F(ManagerWindow, AClubRowDrawnAffordableBuysNothingOnceTheCoinsAreGone) {
  Attribute(1)->Unlock();
  SetCoins("1000000");
  Open();
  Item_Common* row = ClubRow(1);
  ASSERT_TRUE(row->view->_Btn_OnClick->interactable());
  const int level = Attribute(1)->level;
  Chapter()->MinusCoin(Chapter()->GetCoin());  // no redraw of the window
  // Checked again after the coins are gone, to prove that the row is now out of date. Had it been
  // redrawn, the tap would meet a disabled button and test nothing.
  ASSERT_TRUE(row->view->_Btn_OnClick->interactable());
  Tap(row->view->_Btn_OnClick);
  EXPECT_EQ(Attribute(1)->level, level);
  EXPECT_EQ(Chapter()->GetCoin(), "0");
  EXPECT_TRUE(Tracked("useCoin").empty());
  // The refused press also redraws the row, so the player now sees it as too dear.
  EXPECT_FALSE(row->view->_Btn_OnClick->interactable());
  EXPECT_EQ(row->view->_Img_BtnBg->spriteName(), "btn_huise");
}

// Two separate conditions are at work. The tokens decide whether the button can be pressed, and
// the chapter decides what a press does. The test uses one row whose chapter is open and one whose
// chapter is not.
TEST_F(ManagerWindow, StudentTypeRowsUnlockWithTokensOrNameTheChapterTheyWaitFor) {
  SetTokens("0");
  Open();
  TapTab(1);
  Item_Consumer* open = StudentRow("actor:3");    // its chapter is open
  Item_Consumer* waiting = StudentRow("actor:5");  // waits for the second chapter
  ASSERT_NE(open, nullptr);
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(open->view->_Btn_OnClick->interactable());
  EXPECT_EQ(open->view->_Img_BtnBg->spriteName(), "btn_huise2");
  EXPECT_EQ(open->view->_Text_BtnContent->DrawnText(),
            ZuHelper::TryStringToString(open->consumerAttribute->GetUnlockNeedValue()));
  EXPECT_EQ(waiting->view->_Text_Level->DrawnText(), "Unlock");
  EXPECT_EQ(waiting->view->_Img_LevelBg->spriteName(), "bg_gezi_4");
  EXPECT_EQ(waiting->view->_Text_Unlock->DrawnText(), "Need to unlock:CBD");
  EXPECT_EQ(waiting->view->_Text_Unlock->color, Item_Consumer::Red());
  EXPECT_FALSE(Shown(waiting->view->_Tsfm_EffectContent));

  // The two prices are pinned because the steps below rely on them: 50 tokens cover either row,
  // and buying the cheaper one leaves 25.
  const std::string price = *waiting->consumerAttribute->GetUnlockNeedValue();
  ASSERT_EQ(price, "50");
  ASSERT_EQ(*open->consumerAttribute->GetUnlockNeedValue(), "25");
  SetTokens(price);
  Window()->FlushChapterManagerUI();
  EXPECT_TRUE(open->view->_Btn_OnClick->interactable());
  EXPECT_EQ(open->view->_Img_BtnBg->spriteName(), "btn_chengse2");
  // Covered by the tokens but its chapter is closed: the press names the chapter and buys nothing.
  EXPECT_TRUE(waiting->view->_Btn_OnClick->interactable());
  // This row is pressed first, while the 50 tokens still cover its price, so the chapter is the
  // sole reason for the refusal. After the other purchase 25 would be too few.
  Tap(waiting->view->_Btn_OnClick);
  EXPECT_EQ(Toast(), "Need to unlock:CBD");
  EXPECT_FALSE(waiting->consumerAttribute->GetIsUnlock());
  EXPECT_EQ(ChapterManager::inst()->GetToken(), price);

  Tap(open->view->_Btn_OnClick);
  EXPECT_TRUE(open->consumerAttribute->GetIsUnlock());
  // 50 - 25 = 25.
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "25");
  EXPECT_EQ(Toast(), "Unlock succeeded" + open->consumerAttribute->GetName());
  EXPECT_EQ(open->view->_Text_Level->DrawnText(), "Lv 1");
  EXPECT_TRUE(Shown(open->view->_Tsfm_Right_Item1));
  // The model appears with the unlock, without opening the tab again.
  EXPECT_TRUE(open->HasIcon());
}

TEST_F(ManagerWindow, StudentTypeRowsUpgradeAndStopAtTheirMaximum) {
  // Index 2 is the third student type, the one whose row is "actor:3".
  ConsumerAttribute* model = ConsumerManager::inst()->GetControlAttributes()[2].get();
  // Unlocks at level 1 through the model, before any tokens are set, so the first tap on the row
  // is already an upgrade.
  model->OnUnlock(1);
  SetTokens("100000");
  Open();
  TapTab(1);
  Item_Consumer* row = StudentRow("actor:3");
  EXPECT_EQ(row->view->_Text_BtnContent->DrawnText(), ZuHelper::TryStringToString(model->GetUpgradeNeedValue()));
  Tap(row->view->_Btn_OnClick);
  EXPECT_EQ(model->GetLevel(), 2);
  EXPECT_EQ(Toast(), model->GetName() + " Upgrade");
  EXPECT_EQ(row->view->_Text_Level->DrawnText(), "Lv 2");

  // Goes straight to the model, past the window, so the flush on the next line is what makes the
  // row read the new level.
  model->Upgrade(model->GetMaxLevel());
  Window()->FlushChapterManagerUI();
  EXPECT_EQ(row->view->_Text_Level->DrawnText(), "MAX");
  EXPECT_FALSE(row->view->_Btn_OnClick->interactable());
  // At the maximum the part with the price gives way to the plain "MAX" text.
  EXPECT_FALSE(Shown(row->view->_Tsfm_BtnTop));
  EXPECT_EQ(row->view->_Text_BtnUnlock->DrawnText(), "MAX");
  EXPECT_FALSE(Shown(row->view->_Tsfm_Right_Item1));
}

// The same stale-row check as for the club, with tokens: the press must neither unlock nor answer,
// only redraw.
TEST_F(ManagerWindow, AStudentTypeRowDrawnAffordableBuysNothingOnceTheTokensAreGone) {
  SetTokens("100000");
  Open();
  TapTab(1);
  Item_Consumer* row = StudentRow("actor:3");
  // The row must be drawn as affordable first, or the press below would not get as far as the
  // second check.
  ASSERT_TRUE(row->view->_Btn_OnClick->interactable());
  ChapterManager::inst()->MinusToken(std::string("100000"));  // no redraw of the window
  Tap(row->view->_Btn_OnClick);
  EXPECT_FALSE(row->consumerAttribute->GetIsUnlock());
  EXPECT_EQ(Toast(), "<none>");
  EXPECT_FALSE(row->view->_Btn_OnClick->interactable());
}

// Tutor buttons stay pressable even when nothing can be bought. message_OnClick holds the answer
// such a press gives and is empty when the press would buy.
TEST_F(ManagerWindow, TutorRowsAnswerEveryPressAndListInPairs) {
  SetTokens("0");
  Open();
  TapTab(0);
  Item_Tutor* first = TutorRow(1);
  Item_Tutor* second = TutorRow(2);
  // Nobody before the first tutor; the tokens fall short.
  EXPECT_TRUE(first->view->_Btn_OnClick->interactable());
  EXPECT_EQ(first->view->_Img_BtnBg->spriteName(), "btn_huise2");
  // value_or turns a missing message into an empty text, so the check fails cleanly instead of
  // reading an empty optional.
  EXPECT_EQ(first->message_OnClick.value_or(""), "Failed to unlock");
  // The second waits for the first: no price, the need in red.
  EXPECT_EQ(second->view->_Text_BtnContent->DrawnText(), "0");
  EXPECT_FALSE(Shown(second->view->_Tsfm_Top));
  EXPECT_EQ(second->view->_Text_Description->DrawnText(), "Need to unlock:" + first->tutorControl->GetName());
  EXPECT_EQ(second->view->_Text_Description->color, Item_Tutor::Red());
  // With no tokens both conditions fail for this row, and the tutor it waits for is the one that
  // is named.
  Tap(second->view->_Btn_OnClick);
  EXPECT_EQ(Toast(), "Need to unlock:" + first->tutorControl->GetName());
  Tap(first->view->_Btn_OnClick);
  EXPECT_EQ(Toast(), "Failed to unlock");
  EXPECT_FALSE(first->tutorControl->GetIsUnlock());

  // Exactly the first tutor's price, so the purchase leaves 0 and the second row is short again
  // straight away.
  SetTokens("50");
  Window()->FlushChapterManagerUI();
  EXPECT_EQ(first->view->_Img_BtnBg->spriteName(), "btn_chengse2");
  Tap(first->view->_Btn_OnClick);
  EXPECT_TRUE(first->tutorControl->GetIsUnlock());
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "0");
  EXPECT_EQ(Toast(), "Unlock succeeded" + first->tutorControl->GetName());
  // The unlock redrew the list: the third tutor is listed now, the second asks for its price.
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"tutor:1", "tutor:2", "tutor:3"}));
  EXPECT_EQ(second->view->_Text_Description->color, Item_Tutor::Blue());
  // With 0 tokens left both rows refuse, each in its own words: the second still has to be
  // unlocked, while the first is unlocked and now asks for an upgrade.
  EXPECT_EQ(second->message_OnClick.value_or(""), "Failed to unlock");
  EXPECT_EQ(first->message_OnClick.value_or(""), "Failed to upgrade");
}

TEST_F(ManagerWindow, ATutorRowDrawnAffordableBuysNothingOnceTheTokensAreGone) {
  SetTokens("50");
  Open();
  TapTab(0);
  Item_Tutor* first = TutorRow(1);
  // No message means that the row was drawn as affordable, which the 50 tokens just allow.
  ASSERT_FALSE(first->message_OnClick);
  // 50 - 10 = 40, below the price of 50, while the row still shows the old state.
  ChapterManager::inst()->MinusToken(std::string("10"));  // no redraw of the window
  Tap(first->view->_Btn_OnClick);
  EXPECT_FALSE(first->tutorControl->GetIsUnlock());
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "40");
  EXPECT_EQ(Toast(), "<none>");  // redrawn, not answered: the player sees the new state first
  // The redraw has stored the answer, so a further press would now be met with this message.
  EXPECT_EQ(first->message_OnClick.value_or(""), "Failed to unlock");
}

}  // namespace
