/*
 * Checks QPUtils against the native library object held by the PlatformFacts singleton. The tests
 * put answers into lib().facts, call a static QPUtils function, and read back what reached the
 * library: pending notifications, opened addresses, or the recorded calls that CallsOf picks by
 * number. Reminder delays depend on the local time, so the tests of exact times rebuild the engine
 * with a chosen clock first. That rebuild also resets the singletons, so facts have to be set
 * after it, not before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "device/NativeLibrary.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

class Notifications : public EngineTest {
 protected:
  // Restarts everything at a given local time. The old engine goes before the singletons are
  // reset, and the settings are applied before the new engine is built. The timetable test calls
  // this once per case and expects exactly seven notifications each time, so it relies on starting
  // with an empty list.
  void StartAt(int hour, int minute, double extraSeconds = 0) {
    BootOptions o;
    o.clockStart = runtime::DateTime::FromParts(2026, 3, 14, hour, minute, 0);
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    ApplyTestSettings();
    MakeEngine(std::move(o));
    // Moves the clock by a fraction of a second, which FromParts cannot express here.
    if (extraSeconds) eng().Clock().Advance(extraSeconds);
  }
  // Looked up on each call instead of being kept, because StartAt resets the singletons between
  // uses.
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  std::vector<long long> Delays() {
    std::vector<long long> out;
    for (const auto& n : lib().notifications()) out.push_back(n.delaySeconds);
    return out;
  }
};

TEST_F(Notifications, SevenRemindersAtTheirLocalTimes) {
  struct Case {
    int hour, minute;
    std::vector<long long> delays;  // next day, noon x3, evening x3
  };
  // Delays count seconds from the start time, with today as day 0; noon is 12:00 and evening is
  // 18:00. From 14:30, noon on day 2 is 21.5 h + 24 h = 163800 s, and 18:00 on day 3 is 75.5 h =
  // 271800 s. Reminders of one kind lie two days (172800 s) apart.
  const std::vector<Case> cases = {
      // 14:30: a day from now; noon on days 2, 4, 6; evening on days 3, 5, 7.
      {14, 30, {86400, 163800, 336600, 509400, 271800, 444600, 617400}},
      // 03:00: 22:00 today; noon on days 1, 3, 5; evening on days 2, 4, 6.
      {3, 0, {68400, 118800, 291600, 464400, 226800, 399600, 572400}},
      // 23:30: 22:00 tomorrow.
      {23, 30, {81000, 131400, 304200, 477000, 239400, 412200, 585000}},
      // The edges of the day-time band.
      {6, 0, {86400, 194400, 367200, 540000, 302400, 475200, 648000}},
      {22, 59, {86400, 133260, 306060, 478860, 241260, 414060, 586860}},
  };
  for (const Case& c : cases) {
    StartAt(c.hour, c.minute);
    QPUtils::AddCommonLocalNotifications("next", "noon", "evening");
    EXPECT_EQ(Delays(), c.delays) << c.hour << ":" << c.minute;
    ASSERT_EQ(lib().notifications().size(), 7u);
    // The order of scheduling is fixed too: the next-day text, then the three noons, then the
    // three evenings, matching the order of the delays.
    const std::vector<std::string> texts = {"next", "noon", "noon", "noon", "evening", "evening", "evening"};
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(lib().notifications()[i].text, texts[i]);
      EXPECT_EQ(lib().notifications()[i].sound, "notifi.mp3");
      EXPECT_FALSE(lib().notifications()[i].clearFirst);
    }
  }
}

// At 14:30:00.75 the first noon is 163799.25 s away and is cut to 163799. The next-day reminder is
// a full day from now whatever the fraction, so it stays at 86400.
TEST_F(Notifications, DelaysAreCutToWholeSecondsTowardZero) {
  StartAt(14, 30, 0.75);
  QPUtils::AddCommonLocalNotifications("a", "b", "c");
  EXPECT_EQ(Delays()[0], 86400);
  EXPECT_EQ(Delays()[1], 163799);
  // The call parameter is text, delay, clear flag and sound, joined by bars.
  EXPECT_EQ(lib().CallsOf(50)[1].parameter, "b|163799|0|notifi.mp3");
}

TEST_F(Notifications, ClearingRemovesEveryPendingReminder) {
  QPUtils::AddCommonLocalNotifications("a", "b", "c");
  QPUtils::ClearAllLocalNotifications();
  EXPECT_TRUE(lib().notifications().empty());
  // Forgets the calls made so far, so that index 0 below is the first single reminder.
  lib().ClearCalls();
  QPUtils::AddLocalNotification("first|with a bar", 1.9f, false, "x.mp3");
  QPUtils::AddLocalNotification("second", 5, true, "y.mp3");  // clears the earlier one first
  ASSERT_EQ(lib().notifications().size(), 1u);
  // 1.9 s is cut to 1. A bar inside the text is sent as it is, without escaping, and the
  // description below still shows such a text whole.
  EXPECT_EQ(lib().CallsOf(50)[0].parameter, "first|with a bar|1|0|x.mp3");
  EXPECT_EQ(lib().CallsOf(50)[1].parameter, "second|5|1|y.mp3");
  QPUtils::AddLocalNotification("third|with a bar", 90061, false, "z.mp3");
  // 90061 s is 86400 + 3600 + 60 + 1, hence 1d 01:01:01.
  EXPECT_EQ(lib().DescribeNotifications(),
            (std::vector<std::string>{"in 5 s (0d 00:00:05): second [sound y.mp3]",
                                      "in 90061 s (1d 01:01:01): third|with a bar [sound z.mp3]"}));
}

TEST_F(Notifications, EachReminderDrawsOneAlternativeAnew) {
  std::map<std::string, int> counts;
  // Three bars separate the alternatives. With 4000 even draws the standard deviation is about 32,
  // so a tolerance of 200 leaves more than six deviations before chance alone could fail the test.
  for (int i = 0; i < 4000; ++i) counts[QPUtils::getRandomString("left|||right")]++;
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts["left"], 2000, 200);
  EXPECT_NEAR(counts["right"], 2000, 200);
  counts.clear();
  for (int i = 0; i < 300; ++i) counts[QPUtils::getRandomString("a||||||b")]++;  // the empty part is kept
  // The size is checked before counts[""] is read, because operator[] would insert the missing key
  // itself.
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_GT(counts[""], 0);
  // A single bar is no separator, so the text comes back whole.
  EXPECT_EQ(QPUtils::getRandomString("only|one"), "only|one");

  QPUtils::AddCommonLocalNotifications("x|||y", "n", "e");
  QPUtils::AddCommonLocalNotifications("x|||y", "n", "e");
  std::set<std::string> morrow;
  // Drops the noon and evening calls and keeps the next-day ones. Both rounds may draw the same
  // text, so the set holds one or two entries and only membership is checked. The 86400 needs the
  // fixture's default clock to lie in the day-time band.
  for (const auto& call : lib().CallsOf(50))
    if (call.parameter.rfind("n|", 0) != 0 && call.parameter.rfind("e|", 0) != 0) morrow.insert(call.parameter);
  for (const std::string& m : morrow) EXPECT_TRUE(m == "x|86400|0|notifi.mp3" || m == "y|86400|0|notifi.mp3") << m;
}

TEST_F(Notifications, DeviceQueriesReadTheLibrarysAnswers) {
  // An empty device id makes GetDeviceUID fall back to the Android id; a filled one wins over it.
  lib().facts.deviceUid = "";
  lib().facts.androidId = "vendor-7";
  EXPECT_EQ(QPUtils::GetDeviceUID(), "vendor-7");
  lib().facts.deviceUid = "ad-1";
  EXPECT_EQ(QPUtils::GetDeviceUID(), "ad-1");
  EXPECT_EQ(QPUtils::GetDeviceOSFullname(), lib().facts.osText);
  EXPECT_EQ(QPUtils::GetTrellisBIStyleDeviceType(), lib().facts.deviceType);
  EXPECT_FALSE(QPUtils::IsIPhone());

  // The channel is asked once per run, an empty answer included.
  lib().facts.channelName = "";
  // The optional tells "not asked yet" from "asked, and the answer was empty". That is why the
  // later PK_TAPTAP is not picked up and call 126 is recorded once.
  EXPECT_FALSE(QPUtils::sChannelName().has_value());
  EXPECT_EQ(QPUtils::GetChannelName(), "");
  lib().facts.channelName = "PK_TAPTAP";
  EXPECT_EQ(QPUtils::GetChannelName(), "");
  EXPECT_EQ(lib().CallsOf(126).size(), 1u);
}

TEST_F(Notifications, TheNativeVersionFlagIsSetOnlyOnYes) {
  struct Case {
    int libraryVersion, asked;
    bool flagged;
  };
  for (const Case& c : {Case{2, 2, true}, Case{3, 2, true}, Case{1, 2, false}}) {
    // A new engine per case: the last one expects 0 right after two that expect 1. The flag is set
    // when the library's version is at least the one asked for.
    MakeEngine();
    lib().facts.nativeVersion = c.libraryVersion;
    QPUtils::SetVarnikNativeAndroidVersion(c.asked);
    EXPECT_EQ(eng().Prefs().GetInt("IsNewVarnikAndroidNativeVersion", 0), c.flagged ? 1 : 0);
    EXPECT_EQ(lib().calls().back().parameter, std::to_string(c.asked));
  }
}

TEST_F(Notifications, AddressesOpenInsideTheAppOnRequest) {
  QPUtils::OpenURL("https://example.invalid/a", true);
  QPUtils::OpenURL("https://example.invalid/b", false);
  // Opening inside the app is requested by a "|||1" suffix on the address; without the request the
  // address goes out bare.
  EXPECT_EQ(lib().openedUrls(), (std::vector<std::string>{"https://example.invalid/a|||1", "https://example.invalid/b"}));
}

TEST_F(Notifications, FilesInTheAppFolders) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder, and the
  // removal below clears leftovers under the same name.
  const fs::path root = fs::temp_directory_path() / ("ashgrove-h6-files-" + std::to_string(::getpid()));
  fs::remove_all(root);
  lib().facts.persistentDataPath = (root / "persistent").string();
  lib().facts.streamingAssetsPath = (root / "assets").string();

  // Asking for the path also creates the folder, along with the persistent folder above it.
  const std::string caches = QPUtils::GetCachesFolderPath("store");
  EXPECT_EQ(caches, (root / "persistent").string() + "/store");
  EXPECT_TRUE(fs::is_directory(caches));

  fs::create_directories(root / "assets" / "store");
  // The file starts with a UTF-8 byte order mark, which the reader has to strip while keeping the
  // multi-byte sign. The temporary stream closes at the end of the statement, so the text is on
  // disk before it is read.
  std::ofstream(root / "assets" / "store" / "a.txt", std::ios::binary) << "\xEF\xBB\xBFtext ￥";
  EXPECT_EQ(QPUtils::ReadStreamingAssetsFileAllText("store/a.txt"), "text ￥");
  EXPECT_EQ(QPUtils::ReadStreamingAssetsFileAllText("store/missing.txt"), "");
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Error, "missing.txt"));

  // Packed assets come through the engine's web loader.
  lib().facts.streamingAssetsPath = "jar:file:///data/app/base.apk!/assets";
  // Answers one exact address and gives 404 for others, so the test also pins how the folder and
  // the relative name are joined. A failed load reads as an empty text, like a missing file.
  auto transport = std::make_shared<engine::FakeHttpTransport>([](const engine::HttpRequest& r) {
    return r.url == "jar:file:///data/app/base.apk!/assets/store/a.txt" ? engine::HttpResult{200, "packed", ""}
                                                                        : engine::HttpResult{404, "", ""};
  });
  eng().SetHttpTransport(transport);
  EXPECT_EQ(QPUtils::ReadStreamingAssetsFileAllText("store/a.txt"), "packed");
  EXPECT_EQ(QPUtils::ReadStreamingAssetsFileAllText("store/b.txt"), "");
  fs::remove_all(root);
}

}  // namespace
