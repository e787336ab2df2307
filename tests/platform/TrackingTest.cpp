// The tracking client: documents, signing, the install report, sessions,
// midnight, retention markers and failed posts (through a fake transport).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/GameManager.h"
#include "platform/AttributionEventHelper.h"
#include "platform/GFBrokenNetworkLog.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "runtime/Crypto.h"
#include "support/GameFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "00112233445566ff";  // the test settings' key

// Each test runs the real helper and unsent store on a headless engine. Only the HTTP layer is
// faked: it records each request and takes its answer from script. Tests drive time through
// RunFrames or the clock, then read back the recorded requests, the preferences and the captured
// log.
class Tracking : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Wire();
  }
  // A new run; the settings stay the test ones.
  void Fresh(BootOptions options) {
    // The old engine goes before the singletons are reset, and the settings are applied again
    // before the next engine is made. Wire comes last because the new engine knows neither the
    // fake transport nor the reachability. Prefs and recorded requests start anew unless the
    // options bring a store.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
    MakeEngine(std::move(options));
    Wire();
  }
  void Wire() {
    // The lambda looks at script when a request arrives, so a test may set or replace script after
    // Wire. Without a script every request gets 200.
    transport = std::make_shared<engine::FakeHttpTransport>([this](const engine::HttpRequest& r) {
      return script ? script(r) : engine::HttpResult{200, "ok", ""};
    });
    eng().SetHttpTransport(transport);
    eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  }
  GlimmerfoldHelper* Init(bool firstLaunch = false) {
    // The flag marks the install as already reported, so Init sends nothing and the first recorded
    // request belongs to the test itself. With firstLaunch true the flag is left alone, and Init
    // adds two posts and a GET when no earlier run has stored it.
    if (!firstLaunch) eng().Prefs().SetInt("_GF_INSTALL", 1);
    GlimmerfoldHelper* h = GlimmerfoldHelper::inst();
    h->Init("1112", kKey);
    return h;
  }
  // The GET of the install report is left out here: it has no document as body, and Event would
  // throw while parsing it.
  std::vector<engine::HttpRequest> Posts() const {
    std::vector<engine::HttpRequest> posts;
    for (const auto& r : transport->requests())
      if (r.method == "POST") posts.push_back(r);
    return posts;
  }
  // Looks at the first event only, and throws on a body that is not JSON.
  static Json Event(const std::string& body) { return Json::parse(body)["events"][0]; }
  // "action(v1,v2,...)" of every posted document.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& p : Posts()) {
      const Json e = Event(p.body);
      std::string line = e["action"].get<std::string>() + "(";
      // Counts up from v1 and stops at the first missing number, so a value behind a gap would not
      // show. The get call throws unless the value is a JSON string, so this also checks that
      // numbers and booleans travel as text.
      for (int i = 1; e.contains("v" + std::to_string(i)); ++i)
        line += (i > 1 ? "," : "") + e["v" + std::to_string(i)].get<std::string>();
      out.push_back(line + ")");
    }
    return out;
  }
  // Names are compared with case. The fallback text can't equal a signature, so a missing header
  // fails the comparison.
  static std::string Header(const engine::HttpRequest& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
      if (k == name) return v;
    return "<none>";
  }
  // -1 means that no session has been stored yet.
  int SessionIndex() { return eng().Prefs().GetInt("SessionIndex", -1); }

  std::shared_ptr<engine::FakeHttpTransport> transport;
  std::function<engine::HttpResult(const engine::HttpRequest&)> script;
};

TEST_F(Tracking, OneDocumentInOrderSignedWithTheKeyWhichIsNeverLogged) {
  Init();  // a later launch outside the A/B test: group C
  const std::string level = GameManager::inst()->GetLevelJison();
  ASSERT_FALSE(level.empty());
  GlimmerfoldHelper::inst()->Track("shop", {runtime::Box(1), runtime::Box(2.5), runtime::Box("a\"b+c"),
                                            runtime::Box(true)});
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  const engine::HttpRequest& post = posts[0];
  EXPECT_EQ(post.url, "http://127.0.0.1:9/track.do");
  const std::string expected =
      "{\"app\":\"1112\",\"client\":\"Android\",\"uid\":\"5c2e9a7f1b3d4608\",\"ver\":\"1.1.9\","
      "\"confVersion\":1192,\"fbid\":null,\"events\":[{\"action\":\"shop\",\"level\":" + level +
      ",\"time\":\"1773480600\",\"v1\":\"1\",\"v2\":\"2.5\",\"v3\":\"a\\\"b\\u002bc\",\"v4\":\"True\"}]}";
  EXPECT_EQ(post.body, expected);
  EXPECT_EQ(Header(post, "Content-Type"), "application/json");
  // The signature is the MD5 of the body with the key directly behind it. The key itself is not
  // part of the body.
  EXPECT_EQ(Header(post, "sign"), runtime::Md5Hex(expected + kKey, false));
  EXPECT_TRUE(Log::Has(LogLevel::Info,
                       "<color=#00FF00>TRACK-GF-EVENT:</color> <color=#F020F0>shop</color>\n" + expected));
  // The post is recorded during Track, but its answer is handled in a later frame. Only then does
  // the document stop counting as in flight.
  RunFrames(2);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "GF request successed"));
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
  // Goes through every captured line, so a key logged at any level or by any other part fails here
  // too.
  for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
}

TEST_F(Tracking, ConfirmationVersionAndTextureFormatTexts) {
  // The three cases fit one rule: join the parts without dots, then fill up with zeros on the
  // right to four digits. 119 becomes 1190, 12 becomes 1200, and 10012 is long enough already.
  EXPECT_EQ(GlimmerfoldHelper::VersionNumber("1.1.9"), "1190");
  EXPECT_EQ(GlimmerfoldHelper::VersionNumber("1.2"), "1200");
  EXPECT_EQ(GlimmerfoldHelper::VersionNumber("10.0.12"), "10012");
  // Numbers are written in hex, and a run as its start, a dash and its length, not its end: 16 and
  // 17 give "10-2", while 31 stands alone as "1F". The input {3, 1, 2, 2} shows that order and
  // duplicates don't matter.
  const std::vector<std::pair<std::vector<int>, std::string>> formats = {
      {{1, 2, 3, 10}, "1-3|A"}, {{}, ""}, {{5}, "5"}, {{16, 17, 31}, "10-2|1F"}, {{3, 1, 2, 2}, "1-3"},
      {{1, 2, 3, 4, 5, 7, 10, 12}, "1-5|7|A|C"}};
  for (const auto& [supported, text] : formats) EXPECT_EQ(GlimmerfoldHelper::TextureFormatText(supported), text);
  // Encoding works on UTF-8 bytes, so é turns into two escapes. A space becomes %20 and not a
  // plus, and the tilde stays.
  EXPECT_EQ(GlimmerfoldHelper::PercentEncode("a b+/é~"), "a%20b%2B%2F%C3%A9~");
  // The offset is in minutes: 480 is 8 hours, and -150 is 2 hours 30 minutes with the sign put in
  // front.
  EXPECT_EQ(GlimmerfoldHelper::TimeZoneName(480), "UTC+08:00");
  EXPECT_EQ(GlimmerfoldHelper::TimeZoneName(-150), "UTC-02:30");
}

TEST_F(Tracking, TheInstallIsReportedOncePerInstall) {
  // The process id keeps test processes running side by side from sharing a file. A leftover file
  // must go first, or launch 1 would find the install already reported.
  const std::string store = ::testing::TempDir() + "tracking-install-" + std::to_string(::getpid()) + ".sqlite3";
  std::filesystem::remove(store);
  // Both launches open the same file, so the second engine sees what the first one stored.
  // Everything else is built anew by Fresh.
  for (int launch = 1; launch <= 2; ++launch) {
    std::string error;
    BootOptions options;
    options.prefs = engine::OpenSqlitePreferenceStore(store, error);
    ASSERT_TRUE(options.prefs) << error;
    Fresh(std::move(options));
    // Set after Fresh, which resets the singletons, and before Init, which reads it for the
    // report. The space, plus and slash show that the GET escapes the name while the posted
    // document carries it as it is.
    PlatformFacts::inst().facts.deviceType = "Pixel 7+ Pro/5G";
    Init(true);
    if (launch == 2) {
      // Init(true) doesn't set the flag, so the silence of launch 2 comes from the value launch 1
      // left in the file.
      EXPECT_TRUE(transport->requests().empty());
      break;
    }
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "install(Pixel 7+ Pro/5G,Android OS 11 / API-30,0,UTC)",
                          "deviceinfo(Headless,Android OS 11 / API-30,4096,Headless Renderer,1024,Null,1-5|7|A|C,"
                          "4096|45|ARM64 FP ASIMD AES)"}));
    const auto& requests = transport->requests();
    // The two posts come first, which puts the GET at index 2.
    ASSERT_EQ(requests.size(), 3u);
    const engine::HttpRequest& get = requests[2];
    // The GET signs this text, path and query without scheme and host, in its escaped form.
    // Signing the unescaped text or the full address would give another hash.
    const std::string pathAndQuery =
        "/installs.do/glimmer/1112?id=5c2e9a7f1b3d4608&network=PK_HEADLESS&country=CN"
        "&deviceName=Pixel%207%2B%20Pro%2F5G&osName=android&osVersion=OS%2011%20%2F%20API-30";
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "http://127.0.0.1:9" + pathAndQuery);
    // The full header list is compared, so the signature must be the only header.
    EXPECT_EQ(get.headers, (std::vector<std::pair<std::string, std::string>>{
                               {"sign", runtime::Md5Hex(pathAndQuery + kKey, false)}}));
    EXPECT_TRUE(Log::Has(LogLevel::Info, "Domestic Install Request URL : http://127.0.0.1:9" + pathAndQuery));
    EXPECT_EQ(eng().Prefs().GetInt("_GF_INSTALL"), 1);
    EXPECT_EQ(eng().Prefs().GetString("installTime"), "03/14/2026 09:30:00");
    EXPECT_EQ(AbTest::GetTestType(), ABTestType::A);
    RunFrames(2);
    EXPECT_TRUE(Log::Has(LogLevel::Info, "GF Get Method succeeds."));
  }
  // The engine took over the preference store, so it has to let go of it before the file is
  // deleted.
  engine_.reset();
  std::filesystem::remove(store);
}

TEST_F(Tracking, AFailedInstallRequestIsOnlyLogged) {
  // Only the GET fails. The posts succeed, so a retry of the GET would be the only source of a
  // fourth request.
  script = [](const engine::HttpRequest& r) {
    return r.method == "GET" ? engine::HttpResult{503, "", ""} : engine::HttpResult{200, "", ""};
  };
  Init(true);
  RunFrames(3);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "GF Get Method Error is 503 Service Unavailable"));
  EXPECT_EQ(transport->requests().size(), 3u);
}

TEST_F(Tracking, BreaksOfUpToSixtySecondsContinueTheSession) {
  GlimmerfoldHelper* h = Init();
  h->GF_OnApplicationPause(false);  // the first resume of an install starts session 1
  EXPECT_EQ(SessionIndex(), 1);
  struct Case {
    double away;
    int added;
  };
  // The away time is inclusive at the limit: 60 s continues the session and 61 s starts a new one.
  // A clock that went backwards, here by 10 s, also starts one. Over the four cases the index goes
  // 1, 2, 2, 3.
  for (const Case c : {Case{30, 0}, Case{61, 1}, Case{60, 0}, Case{-10, 1}}) {
    RunFrames(1, 2.0f);
    h->GF_OnApplicationPause(true);
    eng().Clock().Advance(c.away);
    // Read after the pause, so the difference shows what the resume alone does.
    const int before = SessionIndex();
    h->GF_OnApplicationPause(false);
    EXPECT_EQ(SessionIndex(), before + c.added) << "away " << c.away;
  }
}

TEST_F(Tracking, PauseAndResumeSendTheirEvents) {
  GlimmerfoldHelper* h = Init();
  h->GF_OnApplicationPause(false);
  RunFrames(1, 0.5f);
  h->GF_OnApplicationPause(true);  // a session under a second: no record
  // The end is stored in whole seconds: the pause comes half a second after 1773480600, and the
  // fraction is dropped.
  EXPECT_EQ(eng().Prefs().GetString("SessionOver"), "1773480600");
  h->GF_OnApplicationPause(false);
  RunFrames(1, 5.5f);
  h->GF_OnApplicationPause(true);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], "login()");
  EXPECT_EQ(sent[2], "login()");
  // The duration runs from the latest resume and is cut to whole seconds: 5.5 gives 5, although 6
  // s have passed since the first login. The 1 fits the session index, which the break of no
  // length left unchanged.
  EXPECT_EQ(sent[4], "sessionRecord(5,1)");
  // Compared with a tolerance because the fractional seconds went through float frame times and
  // text.
  const auto seconds = [&](std::size_t i) { return std::stod(Event(Posts()[i].body)["v1"].get<std::string>()); };
  EXPECT_NEAR(seconds(1), 0.5, 1e-4);  // background
  EXPECT_NEAR(seconds(3), 5.5, 1e-4);
}

TEST_F(Tracking, MidnightClosesTheDayOnceHoweverTheTicksFall) {
  // Midnight is 3 s after the start. Steps of 0.5 and 1 s land on it, 0.4 steps over it from 2.8
  // to 3.2 s, and 5 s gives a single frame that ends at 00:00:02. The day must close exactly once
  // each time, so code that waits for one particular second would fail.
  for (const float dt : {0.5f, 0.4f, 5.0f, 1.0f}) {
    BootOptions options;
    options.clockStart = runtime::DateTime::FromParts(2026, 3, 14, 23, 59, 57);
    Fresh(std::move(options));
    GlimmerfoldHelper* h = Init();
    h->GF_OnApplicationPause(false);
    RunFrames(static_cast<int>(8.0f / dt), dt);  // to about 00:00:05
    const auto sent = Sent();
    // One login from the resume, then three events at midnight: background, sessionRecord and the
    // login of the new day. The durations vary with dt, so only the action names and the trailing
    // value are compared.
    ASSERT_EQ(sent.size(), 4u) << "dt " << dt;
    EXPECT_EQ(sent[0], "login()");
    EXPECT_EQ(sent[1].rfind("background(", 0), 0u);
    EXPECT_EQ(sent[2].rfind("sessionRecord(", 0), 0u);
    EXPECT_EQ(sent[2].substr(sent[2].size() - 3), ",1)");
    EXPECT_EQ(sent[3], "login()");
    // The closed day was recorded with 1 and the new session has index 2, so the record must be
    // sent before the index goes up.
    EXPECT_EQ(SessionIndex(), 2) << "dt " << dt;
    EXPECT_EQ(h->sessionStartTime.Day(), 15);
  }
}

TEST_F(Tracking, NoMidnightWhileInTheBackground) {
  BootOptions options;
  options.clockStart = runtime::DateTime::FromParts(2026, 3, 14, 23, 59, 57);
  Fresh(std::move(options));
  GlimmerfoldHelper* h = Init();
  h->GF_OnApplicationPause(false);
  h->GF_OnApplicationPause(true);
  // Ten seconds from 23:59:57 pass midnight while paused. The three frames after the resume would
  // bring out a day closing that was merely delayed.
  RunFrames(10, 1.0f);
  h->GF_OnApplicationPause(false);
  RunFrames(3, 1.0f);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login()", "background(0)", "login()"}));
  EXPECT_EQ(SessionIndex(), 1);  // 10 s away continue the session
}

TEST_F(Tracking, MoreThanEightValuesAreDropped) {
  Init();
  // One value over the limit drops the whole event instead of cutting it to eight. The network is
  // up, so an accepted event would be among the requests at once.
  std::vector<runtime::Box> nine(9, runtime::Box(1));
  GlimmerfoldHelper::inst()->Track("task", nine);
  EXPECT_TRUE(transport->requests().empty());
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "Glimmerfold 统计参数不能超过8个!此次操作将不做统计!"));
}

TEST_F(Tracking, RetentionMarksOnlyOnTheNamedChannels) {
  struct Case {
    const char* channel;
    bool marks;
  };
  for (const Case c : {Case{"PK_TAPTAP", true}, Case{"PK_TOUTIAO", true}, Case{"PK_TOUTIAO_EXT", true},
                       Case{"PK_HEADLESS", false}}) {
    // A new run for every channel, because the markers live in the preferences and would otherwise
    // carry over to the next case.
    Fresh({});
    std::vector<std::string> attributed;
    AttributionEventHelper::SetObserver(
        [&](const std::string& name, const AttributionEventHelper::Params&) { attributed.push_back(name); });
    PlatformFacts::inst().facts.channelName = c.channel;
    // At 7 h only the day marker may appear. Another 18 h make 25 h, which passes the 24 h mark on
    // the next resume.
    eng().Prefs().SetString("installTime", "03/14/2026 02:30:00");  // 7 h ago
    GlimmerfoldHelper* h = Init();
    h->GF_OnApplicationPause(false);
    EXPECT_EQ(eng().Prefs().HasKey("IsRecordDay1"), c.marks) << c.channel;
    EXPECT_FALSE(eng().Prefs().HasKey("IsRecordHour24"));
    h->GF_OnApplicationPause(true);
    eng().Clock().Advance(18 * 3600);
    h->GF_OnApplicationPause(false);
    // One more pause and resume with both markers set: neither event may be sent twice.
    h->GF_OnApplicationPause(true);
    h->GF_OnApplicationPause(false);
    EXPECT_EQ(eng().Prefs().GetInt("IsRecordHour24"), c.marks ? 1 : 0);
    const std::vector<std::string> once =
        c.marks ? std::vector<std::string>{"day1_retention", "day1_retention_24h"} : std::vector<std::string>{};
    EXPECT_EQ(attributed, once) << c.channel;
  }
}

TEST_F(Tracking, OfflineDocumentsGoToTheStoreAndOutInOrderLater) {
  eng().SetReachability(engine::Reachability::NotReachable);
  Init();
  // Offline, Track puts each document into the store's queue instead of posting it.
  for (int i = 1; i <= 7; ++i) GlimmerfoldHelper::inst()->Track("e", {runtime::Box(i)});
  EXPECT_TRUE(transport->requests().empty());
  EXPECT_EQ(GFBrokenNetworkLog::jsonList().size(), 7u);
  EXPECT_TRUE(Log::HasContaining(LogLevel::Info, "<color=#F020F0>网络异常不打GF</color>\n{\"app\":\"1112\""));
  RunFrames(1);
  eng().SetReachability(engine::Reachability::ViaCarrierDataNetwork);
  RunFrames(1);
  // One frame sends at most five queued documents, so two of the seven wait for the next frames.
  EXPECT_EQ(Posts().size(), 5u);
  EXPECT_TRUE(Log::HasContaining(LogLevel::Info, "<color=#00FF00>RESEND-TRACK-GF-EVENT:</color>\n{"));
  RunFrames(3);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"e(1)", "e(2)", "e(3)", "e(4)", "e(5)", "e(6)", "e(7)"}));
  // The signature is made from the stored body when it is sent again, so the body has to come back
  // from the store unchanged.
  for (const auto& p : Posts()) EXPECT_EQ(Header(p, "sign"), runtime::Md5Hex(p.body + kKey, false));
  EXPECT_EQ(eng().Prefs().GetString("GFJsonName"), "");
}

TEST_F(Tracking, FailedPostsAreRetriedThenKeptAndRefusedOnesDropped) {
  std::map<std::string, int> attempts;
  // The count goes up before the answer is chosen, so flaky gets four 500s and succeeds on its
  // fifth attempt, and busy succeeds on its third. Status 0 with an error text stands for a
  // connection that gave no answer.
  script = [&](const engine::HttpRequest& r) {
    const std::string action = Event(r.body)["action"];
    ++attempts[action];
    if (action == "refused") return engine::HttpResult{400, "", ""};
    if (action == "gone") return engine::HttpResult{404, "", ""};
    if (action == "flaky" && attempts[action] <= 4) return engine::HttpResult{500, "", ""};
    if (action == "busy" && attempts[action] <= 2) return engine::HttpResult{429, "", ""};
    if (action == "down") return engine::HttpResult{0, "", "Cannot connect to destination host"};
    return engine::HttpResult{200, "", ""};
  };
  Init();
  auto* h = GlimmerfoldHelper::inst();
  for (const char* action : {"refused", "gone", "flaky", "busy"}) h->Track(action, {});
  // Six short frames, enough to handle the first answers but less than the first pause of 1 s. The
  // store then holds flaky and busy, while the two refused documents are gone.
  RunFrames(6);
  EXPECT_EQ(attempts["refused"], 1);
  EXPECT_EQ(attempts["gone"], 1);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "GF error is :400 Bad Request"));
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "GFJsonName: the service refused a document (404 Not Found); dropped"));
  EXPECT_EQ(attempts["flaky"], 1);  // no re-post before the pause is over
  EXPECT_EQ(GFBrokenNetworkLog::ParseStored(eng().Prefs().GetString("GFJsonName")).size(), 2u);
  // Four failures cost flaky 1 + 2 + 4 + 8 = 15 s of pauses, so 40 s leave plenty of room.
  RunFrames(40, 1.0f);  // pauses of 1, 2, 4 and 8 s
  EXPECT_TRUE(Log::Has(LogLevel::Info, "<color=#00FF00>RESENDFAILED-TRACK-GF-EVENT:</color>"));
  EXPECT_EQ(attempts["flaky"], 5);
  EXPECT_EQ(attempts["busy"], 3);
  EXPECT_EQ(attempts["refused"], 1);
  EXPECT_EQ(attempts["gone"], 1);
  EXPECT_TRUE(GFBrokenNetworkLog::jsonList().empty());
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
  EXPECT_EQ(eng().Prefs().GetString("GFJsonName"), "");

  h->Track("down", {});
  // Long enough to use up the attempts of this run, after which posting stops. The document stays
  // in the preferences for the next run.
  RunFrames(600, 1.0f);  // ten minutes of a network that never answers
  EXPECT_EQ(attempts["down"], GFBrokenNetworkLog::kMaxAttemptsPerRun);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "GF error is :Cannot connect to destination host"));
  const auto stored = GFBrokenNetworkLog::ParseStored(eng().Prefs().GetString("GFJsonName"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Event(stored[0])["action"], "down");
}

TEST_F(Tracking, AnswersOtherThanSuccessDoNotDeliver) {
  engine::WebRequest done;
  EXPECT_EQ(GlimmerfoldHelper::ErrorText(done), "Unknown Error");  // no answer at all
  // A redirect counts as an error as well, and a code without a known phrase still gets a text
  // that starts with its number.
  std::vector<std::pair<long, std::string>> statuses = {{302, "302 Found"}, {400, "400 Bad Request"},
                                                        {429, "429 Too Many Requests"}, {599, "599 Unknown Status"}};
  for (const auto& [status, text] : statuses) {
    // The status is copied under its own name because C++17 lambdas can't capture a structured
    // binding directly.
    script = [status = status](const engine::HttpRequest&) { return engine::HttpResult{status, "", ""}; };
    // A start value that no answer produces, so a callback that never ran fails the comparison.
    std::string error = "<none>";
    eng().Http().Send({"POST", "http://x/track.do", {}, "{}"},
                      [&](const engine::WebRequest& w) { error = GlimmerfoldHelper::ErrorText(w); });
    RunFrames(1);
    EXPECT_EQ(error, text);
  }
}

TEST_F(Tracking, AdEventsCarryActionOriginReasonAndNetwork) {
  Init();
  auto* h = GlimmerfoldHelper::inst();
  // The third argument is translated before it is sent: 8 goes out as 4, and 12 below as 1. None
  // becomes an empty value, which leaves two commas in a row. The network text is taken at the
  // time of the call, so the two events differ.
  h->TrackADS("rewardedVideo", 3, 8, GlimmerfoldHelper::ADS_FAILED::NotReady);  // placement LevelUp
  eng().SetReachability(engine::Reachability::ViaCarrierDataNetwork);
  h->TrackADS("interstitial", 1, 12, GlimmerfoldHelper::ADS_FAILED::None);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"rewardedVideo(3,4,NotReady,ReachableViaLocalAreaNetwork)",
                                              "interstitial(1,1,,ReachableViaCarrierDataNetwork)"}));
}

}  // namespace
