/*
 * Exercises the widgets that windows are built from: the game button with its sound, events and
 * press animation, the helper functions for triggers, sprites and layouts, the sliding card
 * background, and the icons rendered from models. Nodes are created by hand under a layer of the
 * current canvas and then given a frame where a component has start-up work to do. Button tests
 * share a probe button whose press and click counters live in the fixture. Icon tests compare the
 * number of live render textures before and after, so each rig has to be killed in the test that
 * made it.
 */
#include "WindowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRect.h"
#include "foundation/ZuHelper.h"
#include "platform/Common.h"
#include "ui/AutoMove_CardUIBg.h"
#include "ui/AutoRotate.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"

namespace {

// The test framework builds a fresh fixture for each test, so both counters start at zero. The
// button's listeners capture this fixture and must not be called after it is gone.
class Widgets : public uitest::WindowTest {
 protected:
  // A game button on the System layer, above everything else, shown from the next frame.
  Button_Zu* MakeButton() {
    SettleStart();
    engine::Node* n = eng().CreateNode("_Btn_Probe", At("System"));
    // The node has no picture to take a size from, so the area that can be tapped is set here.
    n->AddComponent<engine::UiRect>()->size = {200, 80};
    auto* b = n->AddComponent<Button_Zu>();
    b->callBackOnPointerDown.Add([this] { ++presses; });
    b->AddClickListener([this] { ++clicks; });
    // The button's start-up runs in this frame; before it there is no touch image and no press
    // animator to look at.
    RunFrames(1);
    return b;
  }
  // Asks whether the press sound is playing. The click itself is counted in clicks.
  bool Clicked() { return Common::IsPlaySoundEffect(Button_Zu::kPressSound); }
  int presses = 0, clicks = 0;
};

TEST_F(Widgets, AButtonPressSoundsAndFiresItsPressEventThenItsClick) {
  Button_Zu* b = MakeButton();
  // Start-up: the node's own image became the touch area, see-through; the press animation was added.
  auto* image = b->node()->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  // A fully transparent image still has to receive the tap made further down.
  EXPECT_FLOAT_EQ(image->color.a, 0);
  ASSERT_NE(b->animator(), nullptr);
  ASSERT_NE(b->animator()->controller(), nullptr);
  auto tap = toolkit().TapNode(b->node());
  ASSERT_TRUE(tap.reached()) << tap.Describe();
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 1);
}

// A tap is a press and a release in one frame: the pressed state shows for a frame, then the normal one.
TEST_F(Widgets, PressAndReleaseDriveTheButtonsPressAnimation) {
  Button_Zu* b = MakeButton();
  engine::Animator* a = b->animator();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Normal");
  ASSERT_TRUE(toolkit().TapNode(b->node()).reached());
  // Press and release fall between two frames, so both triggers wait together. The next frame uses
  // up Pressed and the one after it Normal, which is why the states are checked one frame at a
  // time.
  EXPECT_TRUE(a->IsTriggerSet(Button_Zu::kPressedTrigger));
  EXPECT_TRUE(a->IsTriggerSet(Button_Zu::kNormalTrigger));
  RunFrames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Pressed");
  RunFrames(1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Normal");
  EXPECT_FALSE(a->IsTriggerSet(Button_Zu::kPressedTrigger) || a->IsTriggerSet(Button_Zu::kNormalTrigger));
  // An animator of the template's own with nothing to play is left alone.
  engine::Node* n = eng().CreateNode("_Btn_Own", At("System"));
  n->AddComponent<engine::UiRect>()->size = {200, 80};
  n->AddComponent<engine::Animator>();
  auto* own = n->AddComponent<Button_Zu>();
  RunFrames(1);
  // Drops earlier log lines, so a warning found below can only come from this tap.
  engine::Log::ClearCapture();
  ASSERT_TRUE(toolkit().TapNode(own->node()).reached());
  EXPECT_FALSE(engine::Log::HasContaining(engine::LogLevel::Warning, "Animator is not playing a controller"));
}

TEST_F(Widgets, ASilencedButtonStillFiresItsPressEvent) {
  Button_Zu* b = MakeButton();
  // Silencing affects the sound alone; the press event is separate from it.
  b->CloseButtonSound();
  ASSERT_TRUE(toolkit().TapNode(b->node()).reached());
  EXPECT_FALSE(Clicked());
  EXPECT_EQ(presses, 1);
}

TEST_F(Widgets, AGreyOrHiddenButtonGivesNoSoundAndNoEvent) {
  Button_Zu* b = MakeButton();
  b->SetInteractable(false);
  EXPECT_EQ(toolkit().TapNode(b->node()).outcome, engine::TapOutcome::NotInteractable);
  // Made usable again before hiding, so that the second outcome comes from the inactive node and
  // not from the grey state.
  b->SetInteractable(true);
  b->node()->SetActive(false);
  EXPECT_EQ(toolkit().TapNode(b->node()).outcome, engine::TapOutcome::Inactive);
  EXPECT_FALSE(Clicked());
  EXPECT_EQ(presses + clicks, 0);
}

TEST_F(Widgets, AButtonKeepsTheAnimatorItsTemplateGaveIt) {
  SettleStart();
  engine::Node* n = eng().CreateNode("_Btn_Own", At("System"));
  auto* own = n->AddComponent<engine::Animator>();
  auto* b = n->AddComponent<Button_Zu>();
  RunFrames(1);
  EXPECT_EQ(b->animator(), own);
  // The template's animator is neither replaced nor given the press controller, even though it has
  // none.
  EXPECT_EQ(own->controller(), nullptr);
}

TEST_F(Widgets, HelpersResetTriggersSetSpritesAndRebuildOnlyActiveLayouts) {
  engine::Node* n = eng().CreateNode("Enemy");
  auto* a = n->AddComponent<engine::Animator>();
  // Both triggers are raised with no frame run in between, so it is the reset and not the
  // animation that clears them.
  ASSERT_TRUE(a->SetController(Button_Zu::kPressController));
  a->SetTrigger("Pressed");
  a->SetTrigger("Normal");
  ZuHelper::ResetAllTriggers(a);
  EXPECT_FALSE(a->IsTriggerSet("Pressed"));
  EXPECT_FALSE(a->IsTriggerSet("Normal"));
  // Null is accepted and must simply return.
  ZuHelper::ResetAllTriggers(nullptr);

  auto* image = eng().CreateNode("Icon", At("Centre"))->AddComponent<engine::Image>();
  // An unknown name returns false and leaves the image without a sprite.
  EXPECT_FALSE(ZuHelper::SetUISprite(image, "no_such_sprite"));
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_TRUE(ZuHelper::SetUISprite(image, "btn_chengse"));
  EXPECT_NE(image->sprite(), nullptr);

  engine::Node* list = eng().CreateNode("List", At("Centre"));
  list->AddComponent<engine::UiRect>()->size = {300, 600};
  list->AddComponent<engine::LayoutGroup>();
  engine::Node* row = eng().CreateNode("Row", list);
  auto* rowRect = row->AddComponent<engine::UiRect>();
  rowRect->size = {300, 100};
  // While the list is inactive the rebuild must leave the row at zero. The same call after
  // activation moves it, which shows that the first result was not just a layout with nothing to
  // do.
  list->SetActive(false);
  ZuHelper::ForceRebuildLayoutImmediate(list);
  EXPECT_EQ(rowRect->anchoredPosition, (engine::Vector2{}));
  list->SetActive(true);
  ZuHelper::ForceRebuildLayoutImmediate(list);
  EXPECT_NE(rowRect->anchoredPosition, (engine::Vector2{}));
}

TEST_F(Widgets, ACardBackgroundSlideResumesWhereItStoppedWhenShownAgain) {
  engine::Node* bg = eng().CreateNode("Bg", At("Centre"));
  bg->AddComponent<engine::UiRect>();
  bg->AddComponent<AutoMove_CardUIBg>();
  auto x = [bg] { return bg->GetComponent<engine::UiRect>()->anchoredPosition.x; };
  RunFrames(90);  // 1.5 s of a 7.5 s sweep to -1056
  // 90 frames are 1.5 s, one fifth of the sweep, so x should be near -1056 / 5 = -211.2.
  EXPECT_NEAR(x(), -1056.0f / 5, 0.5f);
  const float stopped = x();
  bg->SetActive(false);
  // Time spent hidden must not count. If it did, the slide would stand at 2.5 s, near -352, when
  // shown again.
  RunFrames(60);
  bg->SetActive(true);
  EXPECT_FLOAT_EQ(x(), stopped);
  RunFrames(1);
  EXPECT_LT(x(), stopped);
}

TEST_F(Widgets, ModelIconsSitApartShowTheirTextureAndReleaseItOnKill) {
  auto* raw = eng().CreateNode("_RawImg_Icon", At("Centre"))->AddComponent<engine::RawImage>();
  eng().CreateNode("_RawImg_Card", At("Centre"));
  auto* cardRaw = At("Centre/_RawImg_Card")->AddComponent<engine::RawImage>();
  // Other textures may already be alive, so the checks below count relative to this number.
  const std::size_t before = toolkit().LiveRenderTextureCount();
  ModelToIcon icon("GameCamera", raw);
  ModelToIcon_Card card("GameCamera", cardRaw, 200, 260, 1.5f);
  ASSERT_NE(icon.cameraObj(), nullptr);
  ASSERT_NE(card.cameraObj(), nullptr);
  // Rigs are placed 1000 apart along z so that one camera does not see another's model. The first
  // of each class stands at -1000 and the second icon at -2000.
  EXPECT_FLOAT_EQ(icon.cameraObj()->position().z, -1000);
  EXPECT_FLOAT_EQ(card.cameraObj()->position().z, -1000);  // each class counts its own rigs
  EXPECT_EQ(icon.cameraObj()->name(), "GameCameraModelToIcon");
  ASSERT_TRUE(raw->ShowsTexture());
  // Without sizes given, the icon's texture is 324 by 384; the card takes the 200 by 260 passed to
  // it.
  EXPECT_EQ(raw->texture->width(), 324);
  EXPECT_EQ(raw->texture->height(), 384);
  EXPECT_EQ(cardRaw->texture->width(), 200);
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before + 2);
  ModelToIcon second("GameCamera", raw);
  EXPECT_FLOAT_EQ(second.cameraObj()->position().z, -2000);
  second.Kill();

  card.RotateModel(true);
  // Repeated on purpose: a second request must reuse the spinning component, or two of them would
  // turn the same model.
  card.RotateModel(true);
  std::vector<AutoRotate*> spins;
  card.iconModel()->GetComponentsInChildren<AutoRotate>(spins, true);
  EXPECT_EQ(spins.size(), 1u);

  icon.Kill();
  card.Kill();
  EXPECT_FALSE(raw->ShowsTexture());
  EXPECT_FALSE(cardRaw->ShowsTexture());
  // The nodes and textures are counted as gone only after a frame has run following Kill.
  RunFrames(1);
  EXPECT_EQ(toolkit().LiveRenderTextureCount(), before);
  EXPECT_EQ(eng().Find("GameCameraModelToIcon"), nullptr);
}

TEST_F(Widgets, AModelIconWithoutItsRigLeavesTheImageAlone) {
  auto* raw = eng().CreateNode("_RawImg_Icon", At("Centre"))->AddComponent<engine::RawImage>();
  ModelToIcon missing("no_such_model", raw);
  // The camera rig is made even when the model's template is not found; only the model stays null.
  // Kill must cope with that half-built state.
  EXPECT_NE(missing.cameraObj(), nullptr);
  EXPECT_EQ(missing.iconModel(), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "未找到名为（no_such_model）的预制体！"));
  missing.Kill();
}

}  // namespace
