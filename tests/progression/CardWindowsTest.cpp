// The card windows: the draw buttons against the balance, the reveal's
// order and bars, locked cards, the collection and its rows, and the pictures
// each window holds only while open.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "progression/CardManager.h"
#include "progression/UICardData.h"
#include "progression/UIDrawACard.h"
#include "progression/UIGetCardShow.h"
#include "progression/UIShowACard.h"
#include "ui/WindowFixture.h"

namespace {

const std::string kDraw = "Centre/_UIDrawACard/_Tsfm_Content/_Tsfm_Down/_Btn_DrawCard";
const std::string kReveal = "Centre/_UIGetCardShow/";
const std::string kRevealBg = "Centre/_UIGetCardShow/Panel/_Btn_Bg";
const std::string kRevealContent = "Centre/_UIGetCardShow/_Tsfm_Content/";
const std::string kLists = "Centre/_UICardData/_Tsfm_Centre/_ScrollRect_CardDatas/Viewport/_Tsfm_Content/";

// Works on the nodes and components themselves, so a test can read a bar's fill, a tween's length
// or a material, which the text of the screen would not give.
class CardWindows : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
  }
  // Sets the balance in memory and in the store together, so the two agree whichever one is read.
  void Tokens(const std::string& amount) {
    ChapterManager::inst()->curToken = amount;
    DataManager::inst().SaveData("TokenData", amount);
  }
  std::string Token() { return ChapterManager::inst()->GetToken(); }
  // Each number is a position along the cards' weights. In these tests 0 to 8 fall on card:1, 12
  // on card:2, 61 to 65 on card:7, 70 on card:8 and 71 to 74 on card:9. An empty queue gives 0.
  void Script(std::vector<int> draws) {
    auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
    Card::CardManager::inst()->drawSource = [queue](std::int32_t) {
      if (queue->empty()) return 0;
      const int v = queue->front();
      queue->pop_front();
      return v;
    };
  }
  // Runs no frames after the tap, so a test sees what the tap changed at once. A missing node
  // fails the test but returns an empty result, so the test can go on.
  engine::TapResult Tap(const std::string& path) {
    engine::Node* n = At(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? toolkit().TapNode(n) : engine::TapResult{};
  }
  // Thirteen frames are a little over 0.2 seconds, enough for the window to finish popping up and
  // take taps.
  void OpenDrawWindow() {
    ui()->OnOpen(UIType::UIDrawACard, UILayer::Centre);
    RunFrames(13);
  }
  UIGetCardShow* Reveal() { return dynamic_cast<UIGetCardShow*>(ui()->GetUIBase(UIType::UIGetCardShow)); }
  // A missing text returns its own path, so a failed comparison names the node that was not found.
  std::string Text(const std::string& path) {
    engine::Node* n = At(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->DrawnText() : "<no text at " + path + ">";
  }
  // Asks about the whole hierarchy, so a node under a hidden parent counts as hidden. A missing
  // node does too.
  bool Active(const std::string& path) {
    engine::Node* n = At(path);
    return n && n->activeInHierarchy();
  }
  // The node and its image must exist, as nothing here checks for null.
  float Fill(const std::string& path) { return At(path)->GetComponent<engine::Image>()->fillAmount(); }
  // The reveal's bar as "left | right".
  std::string Bar() {
    // The left text is the pieces held against the pieces needed, the right one the level they
    // lead to.
    const std::string s = kRevealContent + "_Tsfm_Level/Slider/";
    return Text(s + "_Text_CurNumberAndSum_Left") + " | " + Text(s + "_Text_CurNumberAndSum_Right");
  }
  float BarFill() { return Fill(kRevealContent + "_Tsfm_Level/Slider/_Img_SliderFill"); }
  // Through the intro to the first card.
  void PastIntro() { RunFrames(97); }
};

TEST_F(CardWindows, TheDrawButtonsFollowTheBalanceAndAGreyOneIgnoresTaps) {
  Tokens("100");
  OpenDrawWindow();
  // Puts the button's switch and its two pictures into one string. Both pictures showing at once
  // would read "on normal grey" and fail the comparison, as would neither.
  auto state = [&](const std::string& n) {
    const std::string b = kDraw + n;
    return std::string(At(b)->GetComponent<engine::Button>()->interactable() ? "on" : "off") +
           (Active(b + "/_Img_BtnBg_DrawCard" + n) ? " normal" : "") +
           (Active(b + "/_Img_BtnBg_DrawCard" + n + "_NotCant") ? " grey" : "");
  };
  // 100 covers one card at 80 but not ten at 720.
  EXPECT_EQ(state("1"), "on normal");
  EXPECT_EQ(state("10"), "off grey");
  EXPECT_EQ(Text(kDraw + "1/_Text_BtnName_DrawCard1"), "Draw x 1");
  EXPECT_EQ(Text(kDraw + "10/_Text_BtnName_DrawCard10"), "Draw x 10");
  EXPECT_EQ(Text(kDraw + "10/_Tsfm_NeedValue_DrawCard10/_Text_NeedValue_DrawCard10"), "720");

  EXPECT_EQ(Tap(kDraw + "10").outcome, engine::TapOutcome::NotInteractable);
  EXPECT_EQ(Token(), "100");
  EXPECT_FALSE(Listed(UIType::UIGetCardShow));

  Script({0});
  EXPECT_TRUE(Tap(kDraw + "1").reached());
  EXPECT_EQ(Token(), "20");
  EXPECT_TRUE(Listed(UIType::UIGetCardShow));
  // The draw window lies under the reveal but has already taken in the new balance of 20, with no
  // frame run in between.
  EXPECT_EQ(state("1"), "off grey");
  EXPECT_EQ(state("10"), "off grey");
}

TEST_F(CardWindows, ADrawButtonLeftOnAfterTheBalanceFellChecksAgainAndBuysNothing) {
  // Both buttons have their own path to the purchase, so each is tried. 800 switches both on, and
  // the 50 left after spending covers neither price.
  for (const std::string n : {"1", "10"}) {
    SCOPED_TRACE(n);
    Tokens("800");
    OpenDrawWindow();
    ChapterManager::inst()->MinusToken("750");  // spent behind the open window
    ASSERT_TRUE(At(kDraw + n)->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(Tap(kDraw + n).reached());
    // The refusal opens a tip and also refreshes the button, which was still on until the tap.
    EXPECT_EQ(ui()->lastOpenType, UIType::UITip);
    EXPECT_EQ(ui()->lastOpenParameter.ToString(), "not token!");
    EXPECT_FALSE(Listed(UIType::UIGetCardShow));
    EXPECT_EQ(Token(), "50");
    EXPECT_FALSE(At(kDraw + n)->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(Active(kDraw + n + "/_Img_BtnBg_DrawCard" + n + "_NotCant"));
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(DataManager::inst().GetData("CardNumbercard:" + std::to_string(i)));
    // The window is closed so that the next round opens it afresh and sets its buttons from the
    // new 800 tokens.
    ui()->OnClose(UIType::UIDrawACard);
    RunFrames(13);
  }
}

TEST_F(CardWindows, TheRevealShowsItsIntroThenOneCardPerTapAndClosesAfterTheLast) {
  Tokens("720");
  OpenDrawWindow();
  // Ten draws fall on four cards, and the reveal shows one entry per card with its pieces added
  // up, not ten entries.
  Script({0, 1, 2, 3, 64, 65, 62, 70, 74, 73});  // card:1 x4, card:7 x3, card:8, card:9 x2
  ASSERT_TRUE(Tap(kDraw + "10").reached());
  ASSERT_TRUE(Listed(UIType::UIGetCardShow));
  // These two checks bracket the end of the intro: the paper is still there at frame 95 and gone
  // two frames later, when the first card appears.
  RunFrames(95);
  EXPECT_FALSE(Active(kRevealContent + "_Tsfm_Name"));
  EXPECT_TRUE(Active(kReveal + "_Tsfm_Animation_1/_RawImg_Paper"));
  RunFrames(2);
  EXPECT_FALSE(Active(kReveal + "_Tsfm_Animation_1"));
  const std::string name = kRevealContent + "_Tsfm_Name/_Text_Name";
  std::vector<std::string> shown = {Text(name) + " " + Text(kRevealContent + "_Tsfm_GetNumber/_Text_GetNumber")};
  // The intro brings up the first card by itself, so three taps are enough to see all four. The
  // fourth tap finds no card left and closes the reveal.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Tap(kRevealBg).reached());
    shown.push_back(Text(name) + " " + Text(kRevealContent + "_Tsfm_GetNumber/_Text_GetNumber"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Housewife +4", "Afro +3", "Panda +1", "Kesh +2"}));
  EXPECT_TRUE(Listed(UIType::UIGetCardShow));
  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_FALSE(Listed(UIType::UIGetCardShow));
  EXPECT_TRUE(Listed(UIType::UIDrawACard));
}

TEST_F(CardWindows, ATapDuringTheIntroEndsItAndShowsTheFirstCard) {
  Tokens("160");
  OpenDrawWindow();
  // 12 lies past the nine or more positions of card:1 and falls on card:2, the business man.
  Script({12});
  ASSERT_TRUE(Tap(kDraw + "1").reached());
  RunFrames(10);
  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_TRUE(Active(kRevealContent + "_Tsfm_Name"));
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_Name/_Text_Name"), "Business man");
  RunFrames(120);  // the intro's own end must not move on again
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_Name/_Text_Name"), "Business man");
  EXPECT_TRUE(Listed(UIType::UIGetCardShow));
  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_FALSE(Listed(UIType::UIGetCardShow));
}

TEST_F(CardWindows, TheBarFillsEmptiesAndRefillsOncePerLevelGained) {
  Tokens("720");
  OpenDrawWindow();
  Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 74});  // card:1 x9 from nothing, card:9 x1
  ASSERT_TRUE(Tap(kDraw + "10").reached());
  PastIntro();
  UIGetCardShow* reveal = Reveal();
  ASSERT_NE(reveal, nullptr);
  // Nine pieces would take 3.6 seconds, so the upper limit of 2 applies.
  EXPECT_FLOAT_EQ(reveal->SliderFillTweenAnimation.Duration(), 2.0f);  // 9 x 0.4, at most 2
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_Level/_Text_CurLevel"), "Lv.2");
  EXPECT_TRUE(Active(kRevealContent + "_Anim_MainIcon/_Img_NewGet"));
  EXPECT_EQ(Text(kRevealContent + "_Anim_MainIcon/_Img_NewGet/_Text_NewGet"), "ACQUIRE");
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_EarningsType/_Text_EarningsType"), "DISCIPLE");
  RunFrames(59);  // about half way: 4.5 of 9 pieces, the unlock's 2 spent, 3 of level 1's 5
  // The bar itself stands at 2.5 of 5, which is 0.5, while the text counts in whole pieces and
  // shows 3. The right side still names level 2, since level 1 is being filled.
  EXPECT_EQ(Bar(), "3/5 | 2");
  EXPECT_NEAR(BarFill(), 0.5f, 0.05f);
  // 59 and 62 frames together pass the 120 that two seconds take. What remains is 9 - 2 - 5 = 2 of
  // 8 pieces, a quarter of the bar.
  RunFrames(62);
  EXPECT_FALSE(reveal->SliderFillTweenAnimation.IsActive());
  EXPECT_EQ(Bar(), "2/8 | 3");
  EXPECT_FLOAT_EQ(BarFill(), 0.25f);

  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_FLOAT_EQ(reveal->SliderFillTweenAnimation.Duration(), 0.5f);  // 1 x 0.4, at least 0.5
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_EarningsType/_Text_EarningsType"), "MASTER");
  // 32 frames are just past the half second this bar takes. card:9 needs 20 pieces to unlock, so
  // one piece fills a twentieth and the bar leads to level 1.
  RunFrames(32);
  EXPECT_EQ(Bar(), "1/20 | 1");
  EXPECT_FLOAT_EQ(BarFill(), 0.05f);
}

TEST_F(CardWindows, ALockedCardShowsGreyWithoutBackgroundOrEffectsAnUnlockedOneItsOwnEffects) {
  // Raising tutor:2 beforehand makes card:7 count as unlocked at level 1, although no piece of it
  // has been drawn.
  TutorControl* tutor = nullptr;
  ASSERT_TRUE(TutorManager::inst().GetControlItem("tutor:2", tutor));
  tutor->Upgrade(1);
  Tokens("720");
  OpenDrawWindow();
  // Two pieces are exactly what unlocks card:1, and seven of the 20 for card:9 leave it locked.
  // One purchase so gives a newly unlocked card, one owned before and a locked one.
  Script({0, 1, 61, 71, 72, 73, 74, 71, 72, 73});  // card:1 x2 (unlocks), card:7 x1, card:9 x7 (locked)
  ASSERT_TRUE(Tap(kDraw + "10").reached());
  PastIntro();
  // The reveal reuses the same nodes for each card, so what they show is copied before the next
  // tap overwrites it.
  struct Look {
    std::string level;
    std::string material;
    bool background, consumer, tutor;
  };
  auto look = [&] {
    const std::string icon = kRevealContent + "_Anim_MainIcon/";
    return Look{Text(kRevealContent + "_Tsfm_Level/_Text_CurLevel"),
                At(icon + "_RawImg_Model")->GetComponent<engine::RawImage>()->material, Active(icon + "_Img_ModelBg"),
                Active(kRevealContent + "_Tsfm_Attribute/_Tsfm_Consumer"),
                Active(kRevealContent + "_Tsfm_Attribute/_Tsfm_Tutor")};
  };
  Look student = look();
  EXPECT_EQ(student.level, "Lv.1");
  // An empty material name means the picture is drawn normally. A locked card gets the grey
  // material instead.
  EXPECT_EQ(student.material, "");
  EXPECT_TRUE(student.background);
  EXPECT_TRUE(student.consumer);
  EXPECT_FALSE(student.tutor);
  EXPECT_EQ(Text(kRevealContent + "_Tsfm_Attribute/_Tsfm_Consumer/_Text_Attribute_Consumer_1").substr(0, 1), "+");
  engine::Node* model = Reveal()->modelToIcon_Player->iconModel();
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->Find("Base/card_Base_01"), nullptr);  // the card's own pedestal
  // The common pedestal stays in the model but is switched off, so the two do not stand in the
  // same place.
  EXPECT_FALSE(model->Find("Base/Base_01")->activeSelf());
  auto* effect = model->Find("Effect")->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(effect->isPlaying());

  ASSERT_TRUE(Tap(kRevealBg).reached());
  Look master = look();
  EXPECT_EQ(master.level, "Lv.1");
  EXPECT_FALSE(master.consumer);
  EXPECT_TRUE(master.tutor);
  EXPECT_FALSE(Active(kRevealContent + "_Anim_MainIcon/_Img_NewGet"));  // bought before, not new

  ASSERT_TRUE(Tap(kRevealBg).reached());
  Look locked = look();
  EXPECT_EQ(locked.level, "Locked");
  EXPECT_EQ(locked.material, "Material/UIGray");
  EXPECT_FALSE(locked.background);
  EXPECT_FALSE(locked.consumer);
  EXPECT_FALSE(locked.tutor);
  // The effect node is still part of a locked card's model, but it must not play.
  EXPECT_FALSE(Reveal()->modelToIcon_Player->iconModel()->Find("Effect")->GetComponent<engine::ParticleSystem>()->isPlaying());
}

TEST_F(CardWindows, ARevealWithoutAListKeepsItsIntroAndATapShowsNothing) {
  // Opened without a parameter, the reveal has no cards to show. 200 frames are about twice the
  // intro's length, so an intro that ended by itself would have done so by now. The tap neither
  // moves on nor closes the window.
  ui()->OnOpen(UIType::UIGetCardShow, UILayer::Centre);
  RunFrames(200);
  EXPECT_TRUE(Active(kReveal + "_Tsfm_Animation_1"));
  EXPECT_FALSE(Active(kRevealContent + "_Tsfm_Name"));
  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_TRUE(Listed(UIType::UIGetCardShow));
  EXPECT_TRUE(Active(kReveal + "_Tsfm_Animation_1"));
}

TEST_F(CardWindows, TheCollectionListsEachCardUnderItsKindAndARowOpensThatCard) {
  // The result is dropped, as the call is made for the pieces it adds. Two of the three unlock the
  // card.
  Card::CardData("card:2", 3);  // unlocked, level 1, 1 piece of 5
  ui()->OnOpen(UIType::UICardData, UILayer::Centre);
  RunFrames(13);
  // The rows are named after their cards, so the names of the children give both the content and
  // the order of a list.
  auto names = [&](const std::string& list) {
    std::vector<std::string> out;
    for (const auto& c : At(kLists + list)->children()) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names("_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerList"),
            (std::vector<std::string>{"card:1", "card:2", "card:3", "card:4", "card:5", "card:6"}));
  EXPECT_EQ(names("_Tsfm_TutorList_Parent/_Tsfm_TutorList"), (std::vector<std::string>{"card:7", "card:8", "card:9"}));
  EXPECT_EQ(Text(kLists + "_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerTitle/_Text_ConsumerTitle"), "DISCIPLE");
  EXPECT_EQ(Text(kLists + "_Tsfm_TutorList_Parent/_Tsfm_TutorTitle/_Text_TutorTitle"), "MASTER");
  const std::string row2 = kLists + "_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerList/card:2/";
  EXPECT_EQ(Text(row2 + "LevelBg/_Text_Level"), "1");
  EXPECT_EQ(Text(row2 + "Slider/_Text_CurNumberAndSum_Left"), "1/5");
  const std::string row9 = kLists + "_Tsfm_TutorList_Parent/_Tsfm_TutorList/card:9/";
  EXPECT_EQ(Text(row9 + "Slider/_Text_CurNumberAndSum_Left"), "0/20");
  EXPECT_EQ(At(row9 + "_RawImg_Icon")->GetComponent<engine::RawImage>()->material, "Material/UIGray");

  // The rows stay; a later opening shows what draws changed meanwhile.
  ui()->OnClose(UIType::UICardData);
  RunFrames(13);
  // Six more pieces join the one already there. Five of the seven raise the card to level 2, and 2
  // of the next 8 remain.
  Card::CardData("card:2", 6);
  ui()->OnOpen(UIType::UICardData, UILayer::Centre);
  RunFrames(13);
  EXPECT_EQ(Text(row2 + "LevelBg/_Text_Level"), "2");
  EXPECT_EQ(Text(row2 + "Slider/_Text_CurNumberAndSum_Left"), "2/8");

  // card:9 has no pieces, so this opening shows the locked look: no background and neither block
  // of attributes.
  ASSERT_TRUE(Tap(row9 + "_Btn_OnClick").reached());
  ASSERT_TRUE(Listed(UIType::UIShowACard));
  const std::string one = "Centre/_UIShowACard/_Tsfm_Content/";
  EXPECT_EQ(Text(one + "_Tsfm_Name/_Text_Name"), "Kesh");
  EXPECT_EQ(Text(one + "_Text_Unlock"), "Locked");
  EXPECT_EQ(Text(one + "_Tsfm_EarningsType/_Text_EarningsType"), "MASTER");
  EXPECT_FALSE(Active(one + "_Img_ModelBg"));
  EXPECT_FALSE(Active(one + "_Tsfm_Attribute/_Tsfm_Tutor"));
  EXPECT_FALSE(Active(one + "_Tsfm_Attribute/_Tsfm_Consumer"));
  ASSERT_TRUE(Tap("Centre/_UIShowACard/_Tsfm_Top/_Btn_Close").reached());
  RunFrames(13);

  // The same window now shows an unlocked card, so whatever the locked one left behind must be
  // undone, such as the "Locked" text and the hidden background.
  ASSERT_TRUE(Tap(row2 + "_Btn_OnClick").reached());
  EXPECT_EQ(Text(one + "_Tsfm_Name/_Text_Name"), "Business man");
  EXPECT_EQ(Text(one + "_Text_Unlock"), "");
  EXPECT_EQ(Text(one + "_Tsfm_Level/_Text_CurLevel"), "2");
  EXPECT_EQ(Text(one + "_Tsfm_LevelSlider/Slider/_Text_CurNumberAndSum_Left"), "2/8");
  EXPECT_EQ(Text(one + "_Tsfm_LevelSlider/Slider/_Text_CurNumberAndSum_Right"), "3");
  EXPECT_TRUE(Active(one + "_Img_ModelBg"));
  EXPECT_TRUE(Active(one + "_Tsfm_Attribute/_Tsfm_Consumer"));
}

TEST_F(CardWindows, EachWindowHoldsItsPicturesOnlyWhileOpen) {
  // Counts are compared with this starting value, because other parts of the screen may hold
  // render textures of their own.
  const std::size_t before = toolkit().LiveRenderTextureCount();
  Tokens("80");
  OpenDrawWindow();
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 1);  // the paper
  Script({0});
  ASSERT_TRUE(Tap(kDraw + "1").reached());
  PastIntro();
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 3);  // and the reveal's paper and card
  // With a single card drawn, this tap closes the reveal. No frame runs before the count, so its
  // two pictures must go at the close itself and not after the closing animation.
  ASSERT_TRUE(Tap(kRevealBg).reached());
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 1);
  ASSERT_TRUE(Tap("Centre/_UIDrawACard/_Tsfm_Top/_Btn_Close").reached());
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before);

  // The collection holds one picture for each of its nine cards. Its rows survive a close, so the
  // second round shows that they take their pictures again and give them up again.
  for (int round = 0; round < 2; ++round) {
    ui()->OnOpen(UIType::UICardData, UILayer::Centre);
    EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 9);
    ui()->OnClose(UIType::UICardData);
    EXPECT_EQ(toolkit().LiveRenderTextureCount(), before);
  }
  // The id of the card to show travels as the boxed parameter.
  ui()->OnOpen(UIType::UIShowACard, UILayer::Centre, runtime::Box("card:3"));
  ui()->OnOpen(UIType::UIShowACard, UILayer::Centre, runtime::Box("card:4"));  // a second opening replaces it
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 1);
  ui()->OnClose(UIType::UIShowACard);
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before);
}

}  // namespace
