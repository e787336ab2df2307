// The main screen's coin and token counters over the windows that lift them
// and across a trip to the mini-game; the toast's entrance; the card model
// icon's blend value.
#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "foundation/ZuHelper.h"
#include "minigame/MiniGamesManager.h"
#include "ui/ModelToIcon.h"
#include "ui/UITip.h"
#include "ui/UIGameTopObjComponent.h"

namespace {

using Counters = screens::ScreenTest;

// Both counter groups drawn above the Centre layer, or both in their own place.
std::string Lift(UIGame* game) {
  std::string out = game->isTopObjOnActive ? "lifted" : "down";
  for (UIGameTopObjComponent* t : game->GetTopObjComponents()) {
    auto* c = t->node()->GetComponent<engine::Canvas>();
    out += c && c->overrideSorting ? " " + std::to_string(c->sortingOrder) : " -";
  }
  return out;
}

// Each Centre window that keeps the balances in sight lifts the counters while
// it is on top; the others leave them down.
TEST_F(Counters, TheEightBalanceWindowsLiftTheCountersWhileOnTop) {
  struct Case {
    UIType window;
    const char* whileOpen;
  };
  const Case cases[] = {
      {UIType::UIChapterManager, "lifted 201 201"}, {UIType::UIWorldMap, "lifted 201 201"},
      {UIType::UITurntable, "lifted 201 201"},      {UIType::UIAchievement, "lifted 201 201"},
      {UIType::UIDrawACard, "lifted 201 201"},      {UIType::UIShowACard, "lifted 201 201"},
      {UIType::UICardData, "lifted 201 201"},       {UIType::UIShowOfflineData, "lifted 201 201"},
      {UIType::UISettings, "down - -"},             {UIType::UILevelUpPopWindow, "down - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.window)));
    ASSERT_EQ(Lift(game()), "down - -");
    ui()->OnOpen(c.window, UILayer::Centre);
    RunFrames(1);
    ASSERT_EQ(ui()->CurUIType(), c.window) << "the window did not stay open on top";
    EXPECT_EQ(Lift(game()), c.whileOpen);
    ui()->OnClose(c.window);
    RunFrames(15);
    EXPECT_EQ(Lift(game()), "down - -");
  }
}

// Back from the mini-game, the counters follow the balances again.
TEST_F(Counters, TheCountersFollowCoinsAndTokensAfterAMiniGame) {
  ChapterControl* c = chapter();
  while (c->GetLevel() < 3) c->Debug_UpgradeLevel();
  ASSERT_TRUE(Tap("Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_MiniGames/_Btn_MiniGames"));
  RunFrames(130);
  ASSERT_EQ(GameManager::inst()->GetCurrentGameType(), GameType::MiniGames);
  ASSERT_TRUE(Tap("Down/_UIMiniGamesSetPlayer/_Tsfm_Common/_Btn_StartGame"));
  RunFrames(66);
  ASSERT_TRUE(Tap("Down/_UIMiniGames/_Tsfm_Common/_Tsfm_Top/_Btn_Back"));
  RunFrames(18);
  ASSERT_TRUE(Tap("Top/_UIMiniGamesExitWindow/_Tsfm_Window/_Btn_OK"));
  RunFrames(180);
  ASSERT_EQ(GameManager::inst()->GetCurrentGameType(), GameType::MainGames);
  ASSERT_TRUE(game()->IsShown());

  c->AddCoin(std::string("98765"));
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(c->GetCoin()));
  ChapterManager::inst()->AddToken(std::string("37"), CommonEnum::GF_source_GetDiamond::Gift);
  EXPECT_EQ(Shown(game()->view->_Text_TopLeftNumber), ZuHelper::TryStringToString(ChapterManager::inst()->GetToken()));
}

// Every toast comes in with the "pop" entrance, also one that replaces a toast still showing.
TEST_F(Counters, EveryToastEntersWithItsPop) {
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("first"));
  auto* tip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
  ASSERT_NE(tip, nullptr);
  engine::Animator* animator = tip->Obj()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  RunFrames(1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "pop");
  RunFrames(30);
  ASSERT_EQ(animator->GetCurrentAnimatorStateInfo().name, "idle");
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("second"));
  RunFrames(1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "pop");
}

// A card model's animator blends by the number after the first "_" of its id;
// any other id leaves the blend alone.
TEST_F(Counters, ACardModelBlendsByTheNumberInItsId) {
  auto* raw = eng().CreateNode("_RawImg_Card", At("Centre"))->AddComponent<engine::RawImage>();
  ModelToIcon_Card card("card_3", raw, 200, 260, 1.5f);
  ASSERT_NE(card.iconModel(), nullptr);
  auto* animator = card.iconModel()->AddComponent<engine::Animator>();
  const nlohmann::json controller = {
      {"type", "AnimatorController"},
      {"parameters", {{{"name", "Blend"}, {"type", "Float"}}}},
      {"layers", {{{"name", "Base Layer"}, {"default", "idle"}, {"states", {{{"name", "idle"}, {"length", 1}}}}}}}};
  std::string error;
  auto made = engine::AnimatorController::FromJson(controller, "test/blend", &error);
  ASSERT_NE(made, nullptr) << error;
  animator->SetController(made);
  struct Case {
    const char* id;
    float blend;  // after the call, from a blend of 7
  };
  const Case cases[] = {
      {"card_3", 3}, {"card_12", 12}, {"card_0", 0}, {"card", 7}, {"card_x", 7}, {"card_2b", 7}, {"card_", 7}, {"a_b_4", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    animator->SetFloat("Blend", 7);
    card.PlayAniamtion(c.id);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), c.blend);
  }
  card.Kill();
}

}  // namespace
