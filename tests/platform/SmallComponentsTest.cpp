/*
 * Covers the small platform pieces: ad revenue messages, event tracking, the log console holder,
 * button haptics, sharing and the registration of component types. Messages from the native
 * library are checked after a frame has run. Tracked events pass through the
 * AttributionEventHelper observer, which the fixture turns into lines of text in events. Other
 * effects are read from the log or from the library's recorded calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "device/NativeLibrary.h"
#include "engine/Log.h"
#include "platform/ActiveReporterCompent.h"
#include "platform/AttributionEventHelper.h"
#include "platform/EventTrackingHelper.h"
#include "platform/PelkoAdTracker.h"
#include "platform/QPUtils.h"
#include "platform/SmallComponents.h"
#include "support/GameFixture.h"
#include "engine/ui/Button.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

class SmallComponents : public EngineTest {
 protected:
  // Installs the observer once the base fixture is up. Each event becomes its name followed by "
  // key=value" pairs in the order Params yields them; item_id comes before description in the
  // expected lines, so that order is not alphabetical.
  void SetUp() override {
    EngineTest::SetUp();
    AttributionEventHelper::SetObserver([this](const std::string& name, const AttributionEventHelper::Params& p) {
      std::string line = name;
      for (const auto& [k, v] : p) line += " " + k + "=" + v;
      events.push_back(line);
    });
  }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  std::vector<std::string> events;
};

TEST_F(SmallComponents, AdRevenueMessagesReachTheAttributionWrapper) {
  PelkoAdTracker::Init();
  // The second Init must change nothing: the start message is counted once below.
  PelkoAdTracker::Init();
  RunFrames(1);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Pelko Ad Tracker Start."), 1u);
  ASSERT_NE(eng().FindRoot("__PELKO_AD_TRACKER__"), nullptr);
  EXPECT_TRUE(eng().FindRoot("__PELKO_AD_TRACKER__")->persistent());

  // An ad revenue message needs at least five fields. Five give an event, four give an error with
  // the count, and a sixth is ignored. The IPU message needs two, so a lone name is refused in the
  // same way.
  lib().ReportAdRevenue({"e", "t", "1.5", "n", "u"});
  lib().ReportAdRevenue({"e", "t", "1.5", "n"});
  lib().ReportAdRevenue({"f", "", "", "", "", "extra"});  // empty fields are kept
  lib().ReportAdRevenueIpu({"ipu", "lbl"});
  lib().ReportAdRevenueIpu({"ipu"});
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "e item_id=1 description=Default type=t ecpm=1.5 sdk_name=n pid=u",
                        "f item_id=1 description=Default type= ecpm= sdk_name= pid=", "ipu label=lbl"}));
  // The log shows the fields joined by "###", not the key and value form the observer receives.
  EXPECT_TRUE(LogHas(LogLevel::Info, "Pelko Ad Track Event : e###t###1.5###n###u"));
  EXPECT_TRUE(LogHas(LogLevel::Error, "Wrong Parameter for Pelko Ad Tracker. Num of Params : 4"));
  EXPECT_TRUE(LogHas(LogLevel::Info, "Pelko Ad Track IPU Event : ipu"));
  EXPECT_TRUE(LogHas(LogLevel::Error, "Wrong Parameter for Pelko Ad Tracker IPU Event. Num of Params : 1"));
}

TEST_F(SmallComponents, AttributionEventsAreOnlyLogged) {
  AttributionEventHelper::TrackEvent("video_view");
  EventTrackingHelper::TrackEvent("guide_end");
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "video_view"));
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "guide_end"));
  EXPECT_EQ(events, (std::vector<std::string>{"video_view", "guide_end"}));
  // Both helpers reach the log and the observer, but nothing is sent to the native library.
  EXPECT_TRUE(lib().calls().empty());
}

TEST_F(SmallComponents, TheLogConsoleHolderIsMadeOnce) {
  // The first inst() creates a persistent node carrying the component, and later calls return the
  // same one.
  ActiveReporterCompent* holder = ActiveReporterCompent::inst();
  EXPECT_EQ(ActiveReporterCompent::inst(), holder);
  EXPECT_EQ(holder->node()->name(), "ActiveReporterCompent");
  EXPECT_TRUE(holder->node()->persistent());
  holder->Active(true);
  // Activating without a template must leave the object null and log an error naming the template,
  // not crash.
  EXPECT_EQ(holder->GetReporterObj(), nullptr);  // the content carries no console template
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Error, "compent_Reporter"));
}

TEST_F(SmallComponents, TheHapticButtonListensToItsButton) {
  engine::Node* node = eng().CreateNode("Haptic");
  auto* button = node->AddComponent<engine::Button>();
  auto* haptic = node->AddComponent<ButtonHaptic>();
  // The component finds the button on its own node and adds its click listener once a frame has
  // run, so the checks come after it.
  RunFrames(1);
  EXPECT_EQ(haptic->Btn, button);
  EXPECT_EQ(button->ClickListenerCount(), 1u);
  button->Click();
  // Without a button on the node, Btn stays null and the frame must still run through.
  auto* lone = eng().CreateNode("NoButton")->AddComponent<ButtonHaptic>();
  RunFrames(1);
  EXPECT_EQ(lone->Btn, nullptr);
}

TEST_F(SmallComponents, SharingSendsThePictureAndTheText) {
  auto* share = eng().CreateNode("Share")->AddComponent<NCUtils>();
  share->ShareMore("look", "https://example.invalid", "/tmp/p.png");
  ASSERT_EQ(lib().CallsOf(8).size(), 1u);
  // The parameter holds an empty first field, the picture path and the text; the address passed as
  // the second argument does not appear in it.
  EXPECT_EQ(lib().CallsOf(8)[0].parameter, "|/tmp/p.png|look");
}

TEST_F(SmallComponents, ContentCanNameThePlatformComponents) {
  // Registration has to come before BuildTemplate, which finds component types by the names used
  // in the content.
  RegisterPlatformComponents(eng());
  for (const char* type : {"PBase", "ButtonHaptic", "NCUtils"}) EXPECT_TRUE(eng().HasComponentType(type)) << type;
  auto built = eng().BuildTemplate(nlohmann::json::parse(
      R"({"name":"B","components":[{"type":"PBase","fields":{"mAdPos":"Top"}},{"type":"ButtonHaptic","fields":{"hapticType":2}}]})"));
  ASSERT_NE(built, nullptr);
  // A value under "fields" lands in the member of the same name.
  EXPECT_EQ(built->GetComponent<ButtonHaptic>()->hapticType, 2);
}

}  // namespace
