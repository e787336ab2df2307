/*
 * Tests the opening and closing that windows inherit from UIBase, using a small window built in
 * code instead of a template. The body grows from zero to full scale in 12 frames on opening and
 * shrinks in 12 on closing, while the window leaves the manager's list as soon as Close is called.
 * The cases then interrupt one animation with the other, leave out the body, and open a window
 * that had no Init. Runs are split into 11 frames and 1 so that an animation one frame too short
 * or too long fails.
 */
#include "WindowFixture.h"
#include "engine/ui/UiRect.h"

namespace {

// A window built in code that counts its per-frame hook.
class Probe : public UIBase {
 public:
  void OnUpdata() override { ++updates; }
  int updates = 0;
};

class WindowBase : public uitest::WindowTest {
 protected:
  // The root is switched off before Init, so the window begins hidden as a created but unopened
  // one. Without a body there is nothing to animate.
  Probe* Make(bool withBody) {
    SettleStart();
    engine::Node* root = eng().CreateNode("_Probe", At("Centre"));
    if (withBody) eng().CreateNode("_Tsfm_Window", root)->AddComponent<engine::UiRect>();
    root->SetActive(false);
    Probe* p = root->AddComponent<Probe>();
    p->Init(root, UIType::UIMain);
    return p;
  }
  // Only for windows made with a body, since the animated node is used without a check.
  static float BodyScale(Probe* p) { return p->PopupAnimatinoObj()->localScale.x; }
  // Lists the type by hand before opening, because the window is driven directly and not through
  // OnOpen. Close expects to find it in the list.
  void OpenIt(Probe* p) {
    ui()->CurUIType(UIType::UIMain);
    p->Open(runtime::Box());
  }
};

TEST_F(WindowBase, OpeningGrowsTheBodyInTwelveFramesAndClosingShrinksWithUpdatesRunning) {
  Probe* p = Make(true);
  // Scale and position are spoiled first, so the checks below show that opening resets them.
  p->Obj()->localScale = {2, 2, 2};
  p->Obj()->localPosition = {5, 5, 0};
  OpenIt(p);
  EXPECT_EQ(p->Obj()->localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(p->Obj()->localPosition, (engine::Vector3{}));
  EXPECT_TRUE(p->IsShown());
  EXPECT_FLOAT_EQ(BodyScale(p), 0);
  RunFrames(11);
  EXPECT_LT(BodyScale(p), 1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(BodyScale(p), 1);

  // Restarted here so that only the closing frames count: the hook runs in each of the 12.
  p->updates = 0;
  p->Close();
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGame);  // unlisted at once
  EXPECT_TRUE(p->IsClosing());
  RunFrames(11);
  EXPECT_TRUE(p->IsShown());
  EXPECT_GT(BodyScale(p), 0);
  RunFrames(1);
  EXPECT_FALSE(p->IsShown());
  EXPECT_FALSE(p->IsClosing());
  EXPECT_EQ(p->updates, 12);
  RunFrames(5);
  EXPECT_EQ(p->updates, 12);  // never while hidden
}

TEST_F(WindowBase, ReopeningDuringTheShrinkKeepsTheWindowOpen) {
  Probe* p = Make(true);
  OpenIt(p);
  RunFrames(12);
  p->Close();
  // Halfway through the shrink. The 20 frames run after reopening outlast what was left of it, so
  // a hide still pending from the close would show up.
  RunFrames(6);
  OpenIt(p);
  EXPECT_FLOAT_EQ(BodyScale(p), 0);  // the pop-up replays from nothing
  RunFrames(20);
  EXPECT_TRUE(p->IsShown());
  EXPECT_TRUE(p->IsListed());
  EXPECT_FLOAT_EQ(BodyScale(p), 1);
}

TEST_F(WindowBase, ClosingDuringTheOpeningEndsHidden) {
  Probe* p = Make(true);
  OpenIt(p);
  RunFrames(5);
  p->Close();
  RunFrames(12);
  EXPECT_FALSE(p->IsShown());
  EXPECT_FLOAT_EQ(BodyScale(p), 0);
}

TEST_F(WindowBase, AWindowWithoutBodyShowsAndHidesAtOnce) {
  Probe* p = Make(false);
  OpenIt(p);
  EXPECT_TRUE(p->IsShown());
  p->Close();
  EXPECT_FALSE(p->IsShown());
  // Closing an unlisted window logs and still hides.
  p->Close();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "GetUITypeQueue 移除 <UIMain> 失败！"));
}

TEST_F(WindowBase, OpenOnAWindowThatWasNeverInitialisedDoesNothing) {
  SettleStart();
  engine::Node* root = eng().CreateNode("_Bare", At("Centre"));
  root->SetActive(false);
  Probe* p = root->AddComponent<Probe>();
  // Without Init, Open must return before it activates the root.
  p->Open(runtime::Box());
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace
