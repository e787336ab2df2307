// The screen and the club as the front end prints them, and the fingers it
// lends: numbered elements, taps through the hit rule, typing, world taps that
// meet the UI first, and taps refused while a video covers the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "foundation/DataManager.h"
#include "foundation/WorldSights.h"
#include "frontend/Session.h"
#include "frontend/StoreView.h"
#include "frontend/Terminal.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

namespace {

// Counts the clicks the engine delivers to its node. Being a PointerHandler on a node with a
// collider is also what puts the node among the targets of `world`: the crate in a later test has
// a collider but no handler and is not listed.
class Clicked : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
  int clicks = 0;
};

// Runs single commands through a real Session over a test engine and hands back the text each one
// printed. The session writes to a memory stream, and the builders below make the small UI trees
// the tests tap on.
class FrontEnd : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The stream keeps buf and len up to date only at a flush or close, and may move the buffer as
    // it grows, so neither is to be relied on before a flush.
    out = open_memstream(&buf, &len);
    session = std::make_unique<frontend::Session>(eng(), out, frontend::SessionHooks{});
  }
  void TearDown() override {
    // The session goes first because it was given both the stream and the engine. The buffer is
    // freed only after the close, which may still write to it.
    session.reset();
    std::fclose(out);
    std::free(buf);
    EngineTest::TearDown();
  }
  // What the command printed.
  std::string Run(const std::string& line, bool ok = true) {
    std::fflush(out);
    // An offset is kept rather than a pointer, since the command's output can make the stream
    // reallocate buf.
    const std::size_t from = len;
    EXPECT_EQ(session->Execute(line, 1), ok) << line;
    std::fflush(out);
    return std::string(buf + from, len - from);
  }
  engine::Node* Box(engine::Node* parent, const std::string& name, float x, float y, float w, float h) {
    engine::Node* n = eng().CreateNode(name, parent);
    auto* r = n->AddComponent<engine::UiRect>();
    r->anchoredPosition = {x, y};
    r->size = {w, h};
    return n;
  }
  engine::Node* Canvas(const std::string& name, int order) {
    engine::Node* n = eng().CreateNode(name);
    n->AddComponent<engine::Canvas>()->sortingOrder = order;
    n->AddComponent<engine::HitTester>();
    return n;
  }
  engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text) {
    auto* t = Box(parent, name, 0, 0, 100, 40)->AddComponent<engine::Text>();
    t->SetText(text);
    return t;
  }
  // The caption is a child Text, which `show` prints as the button's name. With an empty label no
  // child is made and the listing falls back to the node name, as for _Btn_Grey.
  engine::Button* Btn(engine::Node* parent, const std::string& name, float y, const std::string& label = "") {
    engine::Node* n = Box(parent, name, 0, y, 200, 80);
    n->AddComponent<engine::Image>();
    auto* b = n->AddComponent<engine::Button>();
    if (!label.empty()) Label(n, "Text", label);
    return b;
  }

  std::FILE* out = nullptr;
  char* buf = nullptr;
  std::size_t len = 0;
  std::unique_ptr<frontend::Session> session;
};

// Puts one element of each kind in a window, checks the exact listing, then uses its numbers. The
// numbers come from the latest `show`, so the order in which the elements are created here matters
// to the taps below.
TEST_F(FrontEnd, ShowDrawsTextsAsShownAndNumbersWhatCanBeTapped) {
  engine::Node* canvas = Canvas("Canvas", 0);
  engine::Node* win = Box(canvas, "_Win", 0, 0, 700, 1200);
  Label(win, "Coins", "<color=red>1.5K</color> coins\nper second");
  engine::Button* buy = Btn(win, "_Btn_Buy", 400, "<b>Buy</b>");
  int clicks = 0;
  buy->AddClickListener([&] { ++clicks; });
  Btn(win, "_Btn_Grey", 300)->SetInteractable(false);
  engine::Node* tn = Box(win, "_Toggle_Music", 0, 200, 200, 80);
  tn->AddComponent<engine::Image>();
  tn->AddComponent<engine::Toggle>()->SetIsOn(true);
  Label(tn, "Label", "Music");
  engine::Node* in = Box(win, "_Input_Name", 0, 100, 300, 80);
  in->AddComponent<engine::Image>();
  in->AddComponent<engine::InputField>()->placeholder = "your name";
  auto* bar = Box(win, "_Img_Bar", 0, -100, 300, 20)->AddComponent<engine::Image>();
  bar->kind = engine::Image::Kind::Filled;
  bar->SetFillAmount(0.25f);
  Box(win, "_Img_RedDot", 100, 400, 20, 20)->AddComponent<engine::Image>();
  Label(win, "Blank", "<b></b>");

  // Tags are stripped and a line break becomes " / ". A disabled button still gets a number, while
  // the bar and the red dot are told without one. Blank has nothing left once its tags are gone,
  // so it gets no line.
  EXPECT_EQ(Run("show"),
            "canvas Canvas (order 0)\n"
            "  1.5K coins / per second\n"
            "  [1] Buy\n"
            "  [2] _Btn_Grey (disabled)\n"
            "  [3] (on) Music\n"
            "  [4] input _Input_Name: (empty, \"your name\")\n"
            "  _Img_Bar fill 25%\n"
            "  (red dot) _Img_RedDot\n");
  EXPECT_EQ(Run("tap 1"), "tap 1: reached Canvas/_Win/_Btn_Buy\n");
  EXPECT_EQ(clicks, 1);
  // A path may leave out its leading nodes: _Win/_Btn_Buy finds the same button as number 1.
  EXPECT_EQ(Run("tap _Win/_Btn_Buy"), "tap _Win/_Btn_Buy: reached Canvas/_Win/_Btn_Buy\n");
  EXPECT_EQ(clicks, 2);
  EXPECT_NE(Run("tap 2").find("not interactable"), std::string::npos);
  Run("tap 3");
  EXPECT_FALSE(tn->GetComponent<engine::Toggle>()->isOn());
  Run("type 4 Ada Lovelace");
  EXPECT_EQ(in->GetComponent<engine::InputField>()->text(), "Ada Lovelace");
  EXPECT_NE(Run("show").find("[4] input _Input_Name: \"Ada Lovelace\""), std::string::npos);
  EXPECT_EQ(Run("type 1 x", false), "ashgrove: line 1: type 1: _Win/_Btn_Buy takes no text\n");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Run("tap 9", false), "ashgrove: line 1: tap 9: no element 9 (the last show numbered 1 to 4)\n");

  // A dark cover drawn above takes the tap, and the player is told what it is.
  engine::Node* top = Canvas("Top", 10);
  // The cover fills the 750 by 1334 screen on a canvas of order 10, above order 0. No new `show`
  // is needed before the tap: number 1 still names the button, and the cover is met when the tap
  // is tried.
  Box(top, "_Cover", 0, 0, 750, 1334)->AddComponent<engine::Image>();
  EXPECT_NE(Run("tap 1").find("blocked by Top/_Cover"), std::string::npos);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Run("show").rfind("canvas Top (order 10)\ncanvas Canvas (order 0)\n", 0), 0u);

  // A number names what the last show numbered: once destroyed, it is gone.
  top->SetActive(false);
  Run("show");
  eng().Destroy(buy->node());
  eng().Frame(1.0f / 60);
  EXPECT_EQ(Run("tap 1", false), "ashgrove: line 1: tap 1: element 1 is gone since the last show\n");
}

TEST_F(FrontEnd, WhileARewardedVideoPlaysTapsAreRefusedWithTheReason) {
  engine::Node* canvas = Canvas("Canvas", 0);
  int clicks = 0;
  Btn(canvas, "_Btn", 0, "Go")->AddClickListener([&] { ++clicks; });
  // Dereferencing the unique_ptr gives a modifiable string for the second argument, which lives
  // until the end of this statement. With this script the video is still in flight when the checks
  // below run.
  PlatformFacts::inst().library.ApplyScript("video=startonly", *std::make_unique<std::string>());
  QPUtils::PlayGetFreeRewardVideo("SpeedUp", true);
  ASSERT_TRUE(QPUtils::IsRewardVideoInFlight());
  const std::string shown = Run("show");
  EXPECT_NE(shown.find("(a rewarded video is playing: taps are refused)"), std::string::npos) << shown;
  EXPECT_EQ(Run("tap 1"), "tap 1: refused: a rewarded video is playing\n");
  EXPECT_EQ(clicks, 0);
}

TEST_F(FrontEnd, WorldShowsWhatIsVisibleAndItsTapsMeetTheUiFirst) {
  // One screen, as the program has it: world taps are cast from the points the UI is hit at.
  eng().input().screenSize = eng().ui().screenSize();
  engine::Node* camNode = eng().CreateNode("Camera");
  // The camera stands 10 units in front of the origin, which appears at the screen's centre (375,
  // 667). At that depth one unit is about 133.4 pixels, so the floor at (1, -2) lands at 375 + 133
  // = 508 and 667 - 267 = 400, with y counted from the bottom.
  camNode->localPosition = {0, 0, -10};
  camNode->AddComponent<engine::Camera>();
  engine::Node* floor = eng().CreateNode("Floor");
  floor->localPosition = {1, -2, 0};
  floor->AddComponent<engine::BoxCollider>()->size = {2, 2, 1};
  auto* handler = floor->AddComponent<Clicked>();
  eng().CreateNode("Sign")->AddComponent<engine::WorldText>()->text = "<b>Queue 3/8</b>";
  auto* fx = eng().CreateNode("Fx_Coins")->AddComponent<engine::ParticleSystem>();
  fx->loop = true;
  fx->Play();
  engine::Node* machine = eng().CreateNode("Vending");
  machine->localPosition = {-1, 1, 0};
  // The callback supplies both the line of text and the target. Vending has no collider, yet it
  // gets a number and a point from its position, and it comes before Floor, which is found through
  // its handler.
  foundation::WorldSights::inst().Register("vending", [machine](foundation::WorldSight& s) {
    s.lines.push_back("vending machine: ready");
    s.targets.emplace_back("vending machine", machine->ref());
  });
  eng().Frame(1.0f / 60);

  EXPECT_EQ(Run("world"),
            "no chapter open\n"
            "vending machine: ready\n"
            "texts:\n"
            "  Sign: Queue 3/8\n"
            "effects playing:\n"
            "  Fx_Coins\n"
            "targets:\n"
            "  [1] vending machine at (242, 800)\n"
            "  [2] Floor at (508, 400)\n");
  EXPECT_EQ(Run("tapworld 2"), "tapworld 2: a tap at (508, 400), at the next frame\n");
  EXPECT_EQ(handler->clicks, 0);  // it lands at the next frame
  Run("wait 0.1");
  EXPECT_EQ(handler->clicks, 1);

  // A window over the floor's centre: the tap goes to the first point of the floor it leaves free.
  engine::Node* canvas = Canvas("Canvas", 0);
  // UI positions count from the canvas centre, so subtracting (375, 667) puts the window's middle
  // on the floor's screen point. It covers x 458 to 558 and y 350 to 450, while the floor spans
  // about 375 to 642 and 267 to 534, leaving a free border.
  engine::Node* part = Box(canvas, "_Part", 508 - 375, 400 - 667, 100, 100);
  part->AddComponent<engine::Image>();
  // The top left of its area: grid rows run from the top of the screen down, each from the left.
  EXPECT_NE(Run("world").find("  [2] Floor at (383, 525)\n"), std::string::npos);
  EXPECT_EQ(Run("tapworld 2"), "tapworld 2: a tap at (383, 525), at the next frame\n");
  Run("wait 0.1");
  EXPECT_EQ(handler->clicks, 2);

  // A window over all of it: nothing is tapped, and the command says so.
  engine::Node* cover = Box(canvas, "_Cover", 0, 0, 750, 1334);
  cover->AddComponent<engine::Image>();
  const std::string world = Run("world");
  EXPECT_NE(world.find("  [2] Floor (under the UI)\n"), std::string::npos) << world;
  EXPECT_EQ(Run("tapworld 2"), "tapworld 2: nothing tapped: the UI covers all of world target 2\n");
  Run("wait 0.1");
  EXPECT_EQ(handler->clicks, 2);
  // An unknown number is a failed command, unlike a known target that cannot be reached, which
  // keeps its number and is only reported.
  EXPECT_EQ(Run("tapworld 3", false),
            "ashgrove: line 1: tapworld 3: no world target 3 (the last world numbered 1 to 2)\n");
}

TEST_F(FrontEnd, TapworldAimsPastWhatStandsBetweenTheCameraAndTheTarget) {
  eng().input().screenSize = eng().ui().screenSize();
  engine::Node* camNode = eng().CreateNode("Camera");
  camNode->localPosition = {0, 0, -10};
  camNode->AddComponent<engine::Camera>();
  engine::Node* floor = eng().CreateNode("Floor");
  floor->AddComponent<engine::BoxCollider>()->size = {2, 2, 1};
  auto* handler = floor->AddComponent<Clicked>();
  // Nothing to tap, but it is what a ray through the floor's centre meets first.
  engine::Node* crate = eng().CreateNode("Crate");
  // It spans z -3.25 to -2.75, between the camera at -10 and the floor's front face at -0.5, and
  // hides only the middle of the 2 by 2 floor.
  crate->localPosition = {0, 0, -3};
  crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  eng().Frame(1.0f / 60);

  const std::string world = Run("world");
  EXPECT_EQ(world.find("Crate"), std::string::npos) << world;
  EXPECT_EQ(world.find("  [1] Floor at (375, 667)"), std::string::npos) << world;
  EXPECT_NE(world.find("  [1] Floor at ("), std::string::npos) << world;
  Run("tapworld 1");
  Run("wait 0.1");
  EXPECT_EQ(handler->clicks, 1);

  // Grown to hide all of the floor: nothing is tapped, and the command says why.
  crate->GetComponent<engine::BoxCollider>()->size = {20, 20, 0.5f};
  EXPECT_NE(Run("world").find("  [1] Floor (hidden behind other things)\n"), std::string::npos);
  EXPECT_EQ(Run("tapworld 1"),
            "tapworld 1: nothing tapped: other things in the world stand before all of world target 1\n");
  Run("wait 0.1");
  EXPECT_EQ(handler->clicks, 1);
}

TEST_F(FrontEnd, AwayLosesTheFocusMovesTheClockAtItsDeliveryAndComesBack) {
  const runtime::DateTime before = eng().Clock().Now();
  Run("away 3600");
  EXPECT_EQ(eng().Clock().Now().Ticks(), before.Ticks());  // nothing moves before a frame delivers the focus loss
  Run("wait 0.05");
  auto since = [&] {
    return static_cast<double>(eng().Clock().Now().Ticks() - before.Ticks()) / runtime::DateTime::kTicksPerSecond;
  };
  // The 3600 seconds away plus the 0.05 waited, which is three frames at 60 a second. The
  // tolerance of 0.01 is less than one frame, so a frame too many or too few would show.
  EXPECT_NEAR(since(), 3600.05, 0.01);
  // Unlike `away`, this moves the clock at once, with no frame in between: 3600.05 - 60 = 3540.05.
  Run("clock -60");
  EXPECT_NEAR(since(), 3540.05, 0.01);
  EXPECT_EQ(Run("away -5", false).rfind("ashgrove: line 1: away: needs a number of seconds from 0", 0), 0u);
  EXPECT_FALSE(Run("wait 1e3", false).empty());
}

TEST_F(FrontEnd, TheStoreListingDeciphersEscapesAndSortsByTheClearKey) {
  DataManager::inst().SaveData("zeta", "last");
  DataManager::inst().SaveData("alpha", "tab\there\nand a line");
  eng().Prefs().SetInt("FirstIn_Count", 3);
  eng().Prefs().SetString("Plain", "not a cipher text");
  // Capitals sort before small letters, so the order is by byte value. Tabs and line breaks inside
  // a value are escaped, which keeps each entry on one line with a single real tab between key and
  // value. Plain is shown as stored, and trying to decipher it must not log an error.
  EXPECT_EQ(frontend::ListStore(eng().Prefs()),
            "FirstIn_Count\t3\n"
            "Plain\tnot a cipher text\n"
            "alpha\ttab\\there\\nand a line\n"
            "zeta\tlast\n");
  EXPECT_FALSE(engine::Log::Has(engine::LogLevel::Error, "Decrypt error"));
}

TEST_F(FrontEnd, ThePromptRunsEachTypedLineAndTheEndOfInputQuitsThroughTheGame) {
  const std::string typed = "echo one\nnonsense\nwait 0.5\necho two";  // the last line has no line break
  // The const_cast is sound because mode "r" only reads the buffer. The string has to outlive the
  // stream, which reads from it directly.
  std::FILE* in = fmemopen(const_cast<char*>(typed.data()), typed.size(), "r");
  frontend::RunTerminal(*session, in, out, nullptr);
  std::fclose(in);
  std::fflush(out);
  const std::string shown(buf, len);
  EXPECT_EQ(shown.rfind(frontend::Session::Help() + "> ", 0), 0u);
  // A bad line is reported with its own number, 2, and the prompt goes on. `wait` prints nothing,
  // so two prompts stand side by side before "two", and the last prompt is the one that meets the
  // end of input.
  EXPECT_NE(shown.find("> one\n> ashgrove: line 2: nonsense: no such command (help lists them)\n> > two\n"
                       "> ashgrove: quit requested\n"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(eng().QuitRequested());
  // The half second waited is 30 frames at 60 a second, so at least one more must have run.
  EXPECT_GE(eng().frameCount(), 31u);
}

}  // namespace
