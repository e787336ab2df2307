/*
 * Plays the start curtain, toasts, the exit dialog and the generic dialog through the window
 * manager and checks them frame by frame. Windows are opened with OnOpen or a queued Escape key,
 * time moves only through RunFrames at 60 frames a second, and taps go through the toolkit's hit
 * testing. A test that needs a quiet main screen calls SettleStart first; the others work while
 * the start curtain is still up. Listing and visibility are checked separately, because a closing
 * window leaves the list before it disappears.
 */
#include <memory>

#include "WindowFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "foundation/CallRecord.h"
#include "ui/Button_Zu.h"
#include "ui/UICommonPopWindow.h"
#include "ui/UIGame.h"
#include "ui/UIExitPopWindow.h"
#include "ui/UILoading.h"
#include "ui/UITip.h"

namespace {

using SystemWindows = uitest::WindowTest;

// Gives null when the curtain was not created for the current mode.
UILoading* Curtain() { return dynamic_cast<UILoading*>(UIManager::inst()->GetUIBase(UIType::UILoading)); }
// Gives null without a main screen or its view. The tests use the result unchecked, so they may
// call this only while the main screen exists in the current mode.
engine::ParticleSystem* DiamondEffect() {
  auto* game = dynamic_cast<UIGame*>(UIManager::inst()->GetUIBase(UIType::UIGame));
  return game && game->view ? game->view->_ParticleSystem_Effect_GetReward : nullptr;
}

TEST_F(SystemWindows, TheStartCurtainHoldsOpaqueRunsItsBarAndFadesOutInTwoSeconds) {
  // The play began at the end of the first frame: the curtain opened with a parameter starts opaque.
  UILoading* c = Curtain();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGame);  // the main screen on top while the curtain covers it
  EXPECT_FLOAT_EQ(c->alpha(), 1);
  RunFrames(30);  // 0.5 s hold
  EXPECT_FLOAT_EQ(c->alpha(), 1);
  EXPECT_FLOAT_EQ(c->barValue(), 0);
  // The bar takes 60 frames to fill, so 30 of them give one half.
  RunFrames(30);  // half the bar
  EXPECT_NEAR(c->barValue(), 0.5f, 1e-4);
  // The fill is drawn by shifting the bar image: at half the value it has moved half of
  // fillAmountMax.
  EXPECT_NEAR(c->view->_Img_pro->node()->GetComponent<engine::UiRect>()->anchoredPosition.x, c->fillAmountMax / 2, 1e-2);
  RunFrames(30);
  EXPECT_FLOAT_EQ(c->barValue(), 1);
  EXPECT_TRUE(Listed(UIType::UILoading));
  // The fade-out lasts 30 frames, so 15 leave half the opacity. Hold 30, bar 60 and fade 30 make
  // the 120 frames, or two seconds, of the test's name.
  RunFrames(15);
  EXPECT_NEAR(c->alpha(), 0.5f, 1e-4);
  EXPECT_TRUE(Listed(UIType::UILoading));  // listed until the end of its fade-out
  // Frame 119 of 120 still shows the curtain; the single frame after it must both unlist and hide
  // it. Splitting the run this way pins the exact frame.
  RunFrames(14);
  EXPECT_TRUE(c->IsShown());
  RunFrames(1);
  EXPECT_FALSE(Listed(UIType::UILoading));
  EXPECT_FALSE(c->IsShown());
  EXPECT_EQ(DiamondEffect()->playCount(), 0);  // "1" is no win
}

TEST_F(SystemWindows, ACurtainWithoutParameterFadesInAndRunsTheInterstitialWithTheFadeOutOnce) {
  SettleStart();
  // The map is opened first so that there is a window for the curtain to close behind it.
  ui()->OnOpen(UIType::UIWorldMap, UILayer::Centre);
  ui()->OnOpen(UIType::UILoading, UILayer::Loading);
  UILoading* c = Curtain();
  int interstitials = 0;
  // A counter takes the place of the advertisement call, so the test sees how often and on which
  // frame it comes.
  c->PlayAdsInterstitial = [&interstitials] { ++interstitials; };
  // Without a parameter there is no opaque hold; a 30-frame fade-in from zero replaces it.
  EXPECT_FLOAT_EQ(c->alpha(), 0);
  RunFrames(15);
  EXPECT_NEAR(c->alpha(), 0.5f, 1e-4);
  RunFrames(14);
  EXPECT_TRUE(Listed(UIType::UIWorldMap));
  RunFrames(1);  // the map closes behind the curtain once the fade-in is complete
  EXPECT_FALSE(Listed(UIType::UIWorldMap));
  // The bar again needs 60 frames after the fade-in, so one frame short of that nothing may have
  // been called.
  RunFrames(59);
  EXPECT_EQ(interstitials, 0);
  RunFrames(1);  // the bar is full: the fade-out starts with the interstitial
  EXPECT_EQ(interstitials, 1);
  // Outlasts the 30-frame fade-out, so the next opening starts from a closed curtain.
  RunFrames(40);
  EXPECT_EQ(DiamondEffect()->playCount(), 0);
  // After a won mini-game the main screen's diamond effect plays at the end of the bar.
  ui()->OnOpen(UIType::UILoading, UILayer::Loading, runtime::Box("Win"));
  // With a parameter the curtain holds 30 frames and fills for 60, so the effect is due on frame
  // 90, not 89.
  RunFrames(89);
  EXPECT_EQ(DiamondEffect()->playCount(), 0);
  RunFrames(1);
  EXPECT_EQ(DiamondEffect()->playCount(), 1);
  RunFrames(40);
  EXPECT_EQ(DiamondEffect()->playCount(), 1);
  // Still one: the opening with a parameter went through its fade-out without an interstitial.
  EXPECT_EQ(interstitials, 1);
}

TEST_F(SystemWindows, ToastsShowTheirTextAndTheLatestRestartsTheWait) {
  SettleStart();
  // Opened without a parameter, the toast falls back to its default text.
  ui()->OnOpen(UIType::UITip, UILayer::Top);
  auto* tip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->view->_Text_Message->DrawnText(), "This function is not available yet!");
  EXPECT_EQ(ui()->CurUIType(), UIType::UITip);
  // The second toast comes 60 frames into the first. A toast ends between 88 and 91 frames after
  // its latest opening, so without a restart this one would be gone well before frame 148, where
  // it is still expected.
  RunFrames(60);
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("Video is not ready"));
  EXPECT_EQ(tip->view->_Text_Message->DrawnText(), "Video is not ready");
  RunFrames(88);  // past the first toast's end, short of the second's
  EXPECT_TRUE(Listed(UIType::UITip));
  RunFrames(3);
  EXPECT_FALSE(Listed(UIType::UITip));
  EXPECT_FALSE(tip->IsShown());
}

TEST_F(SystemWindows, ToastsWaitWhileTheGameIsNotPlaying) {
  SettleStart();
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("Locked"));
  GameManager::inst()->GamePause();
  // More than twice a toast's running time, so a timer that ignored the pause would have ended it.
  RunFrames(200);
  EXPECT_TRUE(Listed(UIType::UITip));
  GameManager::inst()->GameContinue();
  RunFrames(95);
  EXPECT_FALSE(Listed(UIType::UITip));
}

// The toasts of both modes share one timer: its end closes whichever toast is up, so a main-mode
// toast shown as the mini-game starts does not wait with its old text for the return.
TEST_F(SystemWindows, AToastShownAsTheMiniGameStartsIsGoneOnTheReturn) {
  SettleStart();
  // Both calls are needed: SwitchScene swaps the visible canvas, and SwitchCurrentGameType selects
  // the mode whose windows GetUIBase looks up.
  auto toMode = [&](GameType mode) {
    ui()->SwitchScene(mode);
    GameManager::inst()->SwitchCurrentGameType(mode);
  };
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("Unlock by level 3"));
  auto* mainTip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
  ASSERT_NE(mainTip, nullptr);
  RunFrames(30);
  toMode(GameType::MiniGames);
  ui()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("Video is not ready"));
  auto* miniTip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
  ASSERT_NE(miniTip, nullptr);
  // Each mode has a toast window of its own, so the shared timer has two objects to take care of.
  ASSERT_NE(miniTip, mainTip);
  // Counted from the second toast, which restarted the timer 30 frames after the first.
  RunFrames(91);
  EXPECT_FALSE(miniTip->IsShown());
  // The main canvas is hidden at this point, so the toast's own active flag is read; a flag left
  // on would bring the toast back with its canvas.
  EXPECT_FALSE(mainTip->Obj()->activeSelf());
  EXPECT_FALSE(Listed(UIType::UITip));
  toMode(GameType::MainGames);
  EXPECT_FALSE(mainTip->IsShown());
  for (UIBase* w : ui()->ShownWindowsTopFirst()) EXPECT_NE(w->uiType, UIType::UITip);
  // This message is logged when a window is closed that is not in the list. The timer's end must
  // therefore not ask for the removal twice.
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "GetUITypeQueue 移除 <UITip> 失败！"));
}

TEST_F(SystemWindows, BackOpensTheExitDialogCancelClosesItAndExitQuitsInOrder) {
  SettleStart();
  eng().QueueKeyRelease(engine::Key::Escape);
  // The queued key is handled during the next frame, so the dialog does not exist before it.
  RunFrames(1);
  auto* dialog = dynamic_cast<UIExitPopWindow*>(ui()->GetUIBase(UIType::UIExitPopWindow));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Obj()->parent()->name(), "System");
  EXPECT_EQ(ui()->CurUIType(), UIType::UIExitPopWindow);
  EXPECT_EQ(dialog->view->_Text_Content->DrawnText(), "Exit the game?");
  // Lets the 12-frame pop-up finish, so the button is at full size when tapped.
  RunFrames(12);
  auto cancel = toolkit().TapNode(At("System/_UIExitPopWindow/_Tsfm_Window/_Btn_Cancel"));
  ASSERT_TRUE(cancel.reached()) << cancel.Describe();
  EXPECT_FALSE(Listed(UIType::UIExitPopWindow));
  EXPECT_TRUE(dialog->IsClosing());
  RunFrames(12);
  EXPECT_FALSE(dialog->IsShown());

  eng().QueueKeyRelease(engine::Key::Escape);
  // One frame handles the key and opens the dialog, 12 more let it grow.
  RunFrames(13);
  // Emptied just before the tap, so the positions read below belong to the exit alone.
  testing_support::Calls().clear();
  auto exit = toolkit().TapNode(At("System/_UIExitPopWindow/_Tsfm_Window/_Btn_Exit"));
  ASSERT_TRUE(exit.reached()) << exit.Describe();
  EXPECT_TRUE(eng().QuitRequested());
  const auto& calls = testing_support::Calls();
  const int pause = testing_support::CallIndex("GlimmerfoldHelper.GF_OnApplicationPause(True)");
  const int quit = testing_support::CallIndex("native(16,)");
  // The pause must be recorded before the native quit call. Its own check against zero is needed
  // as well, since a negative index for a pause that never came would also lie below the quit's.
  EXPECT_GE(pause, 0);
  EXPECT_GT(quit, pause);
  EXPECT_GE(testing_support::CallIndex("ChapterControl.StartOfflineEarnings(chapter:1," +
                                       GameManager::inst()->GetCurDateTime().ToString() + ")"),
            0)
      << calls.size();
}

TEST_F(SystemWindows, TheMainScreenAndTheCurtainRefuseTapsTheExitDialogTakesThemAbove) {
  // The curtain covers everything while it runs; the exit dialog draws above it.
  engine::Node* close = At("Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting");
  ASSERT_NE(close, nullptr);
  // SettleStart is left out on purpose: these frames and the 12 further down stay within the
  // curtain's 30-frame hold, so it is opaque for both hit tests.
  RunFrames(12);
  auto blocked = toolkit().HitNode(close);
  EXPECT_EQ(blocked.outcome, engine::TapOutcome::Blocked) << blocked.Describe();
  ui()->OnOpen(UIType::UIExitPopWindow, UILayer::System);
  RunFrames(12);
  EXPECT_TRUE(toolkit().HitNode(At("System/_UIExitPopWindow/_Tsfm_Window/_Btn_Cancel")).reached());
}

// The callback keeps the bare pointer, so the answers vector must outlive every dialog opened with
// this record.
std::shared_ptr<UICommonPopWindowInfo> Info(std::string message, std::vector<std::string>* answers) {
  auto info = std::make_shared<UICommonPopWindowInfo>();
  info->title = "Debug";
  info->message = std::move(message);
  info->textBtnName_Ok = "Yes";
  info->textBtnName_Cancel = "No";
  info->callBack = runtime::Handler::Lambda([answers](const runtime::Box& b) {
    // Null gets a word of its own, so "answered without a value" can be told from a button that
    // never answered.
    answers->push_back(b.IsNull() ? "null" : b.ToString());
  });
  return info;
}

TEST_F(SystemWindows, TheGenericDialogAnswersItsCallbackAndCloses) {
  SettleStart();
  std::vector<std::string> answers;
  // The expected texts come from the same conversion the callback uses, so the test does not
  // depend on how a boolean is spelled.
  const std::string yes = runtime::Box(true).ToString(), no = runtime::Box(false).ToString();
  auto open = [&](const std::string& message) {
    ui()->OnOpen(UIType::UICommonPopWindow, UILayer::Top, runtime::Box::Of(Info(message, &answers)));
    // One frame is enough before tapping here, unlike the exit dialog, which is given 12.
    RunFrames(1);
  };
  auto tap = [&](const char* path) {
    auto r = toolkit().TapNode(At(std::string("Top/_UICommonPopWindow/_Tsfm_Bg/") + path));
    EXPECT_TRUE(r.reached()) << path << ": " << r.Describe();
  };
  open("Reset the day?");
  auto* d = dynamic_cast<UICommonPopWindow*>(ui()->GetUIBase(UIType::UICommonPopWindow));
  EXPECT_EQ(d->view->_Text_message->DrawnText(), "Reset the day?");
  EXPECT_EQ(d->view->_Text_Ok->DrawnText(), "Yes");
  // The input field is hidden for an ordinary message; further down, the message "input" brings it
  // up.
  EXPECT_FALSE(d->view->_GO_Input->activeSelf());
  tap("_Btn_Ok");
  EXPECT_FALSE(Listed(UIType::UICommonPopWindow));
  open("x");
  tap("_Btn_Back");
  open("input");
  EXPECT_TRUE(d->view->_GO_Input->activeSelf());
  // Confirming an empty field answers null rather than an empty text.
  tap("_Btn_Ok");  // nothing typed yet
  open("input");
  ASSERT_TRUE(toolkit().TypeInto(At("Top/_UICommonPopWindow/_Tsfm_Bg/_GO_Input/_InputField_Content"), "42").reached());
  // Cancelling answers null although "42" has been typed, and the typed text stays in the field.
  tap("_Btn_Cancel");
  open("input");  // the text typed at the earlier opening is still the answer
  tap("_Btn_Ok");
  // In order: Ok gives yes, Back gives no, Ok on the empty field gives null, Cancel gives null,
  // and the last Ok gives the text kept from the opening before.
  EXPECT_EQ(answers, (std::vector<std::string>{yes, no, "null", "null", "42"}));
}

}  // namespace
