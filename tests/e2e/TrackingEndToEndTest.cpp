// The game's tracking traffic end to end, against a loopback tracking service:
// the start-up reports, documents kept while offline, and a service failing a
// third of the posts while the game is killed outright between frames.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/engine/LoopbackServer.h"
#include "engine/Engine.h"
#include "engine/HttpLibTransport.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/ZuHelper.h"
#include "platform/GFBrokenNetworkLog.h"
#include "support/GameFixture.h"

// POSIX leaves this declaration to the program. Spawn walks it up to its null end to pass the
// parent's environment on.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::RecordedRequest;
using testing_support::WaitUntil;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "00112233445566ff";  // the test settings' key

// Member order as the service reads it; empty when the document is in order.
std::string LayoutProblem(const std::string& body) {
  // Parsing runs with exceptions off, so a broken body gives a discarded value to test for instead
  // of a throw. The ordered JSON type keeps members as they stand in the text; the default one
  // would sort them and hide a wrong order.
  const Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
  std::vector<std::string> keys;
  for (const auto& [k, v] : doc.items()) keys.push_back(k);
  // Comparing whole lists rejects a missing, extra or repeated name as well as a swapped one. It
  // also comes before the lookups below, which on a const document need the member to exist.
  if (keys != std::vector<std::string>{"app", "client", "uid", "ver", "confVersion", "fbid", "events"})
    return "document members out of order";
  if (!doc["confVersion"].is_number_integer() || !doc["fbid"].is_null()) return "confVersion or fbid";
  // The size check has to pass before element 0 is read.
  if (!doc["events"].is_array() || doc["events"].size() != 1) return "events must hold one object";
  std::vector<std::string> eventKeys;
  for (const auto& [k, v] : doc["events"][0].items()) eventKeys.push_back(k);
  if (eventKeys.size() < 3 || eventKeys[0] != "action" || eventKeys[1] != "level" || eventKeys[2] != "time")
    return "event members out of order";
  // Values are numbered from 1 after the three fixed members: index 3 must be v1, index 4 must be
  // v2. No values at all is also in order.
  for (std::size_t i = 3; i < eventKeys.size(); ++i)
    if (eventKeys[i] != "v" + std::to_string(i - 2)) return "value members out of order";
  if (body.find('+') != std::string::npos) return "a raw '+'";
  return "";
}

// Gives an empty string for a body that isn't JSON. A body that does parse must hold a non-empty
// events array, because these lookups don't check for one.
std::string Action(const std::string& body) {
  const Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded()) return "";
  return doc["events"][0].value("action", "");
}

// Holds one entry per POST in the order the server lists them, whatever the answer was and with
// repeats kept, so its size is also the number of posts.
std::vector<std::string> PostedActions(const LoopbackServer& server) {
  std::vector<std::string> actions;
  for (const auto& r : server.Requests())
    if (r.method == "POST") actions.push_back(Action(r.body));
  return actions;
}

// Signatures are checked on the GETs too, the layout just on posts. The checks are EXPECTs, so one
// bad request doesn't hide the next.
void ExpectSignedAndInOrder(const std::vector<RecordedRequest>& requests) {
  for (const auto& r : requests) {
    EXPECT_TRUE(r.signOk) << r.method << " " << r.target;
    if (r.method == "POST") {
      EXPECT_EQ(LayoutProblem(r.body), "") << r.body;
    }
  }
}

class TrackingEndToEnd : public testing_support::GameTest {
 protected:
  // The hosts are replaced after the base set-up and before a test boots the game, so the start-up
  // reports already go to the loopback server.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(server.running());
    Settings::inst().trackingHost = server.url();
    Settings::inst().installHost = server.url();
  }
  // Reachability and transport are in place before Boot, because the game starts reporting in its
  // first frames.
  void StartOnline(bool online) {
    eng().SetReachability(online ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable);
    engine::InstallRealHttpTransport(eng());
    Boot();  // the engine reports focus gained in the first frame
  }
  // Game time moves by a sixtieth of a second per call, however long the call really takes.
  void Step() { eng().Frame(1.0f / 60); }
  bool Has(const std::vector<std::string>& actions, const std::string& action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
  }
  // Signatures are checked with the same key the game signs with. The fixture is built anew for
  // each test, so requests don't carry over.
  LoopbackServer server{kKey};
};

TEST_F(TrackingEndToEnd, TheGameStartsAndReportsItsInstall) {
  StartOnline(true);
  ASSERT_TRUE(WaitUntil(
      [&] {
        // The wait needs one request more than there are posts: with three posts the count must
        // reach four, the fourth being the install GET checked below.
        const auto actions = PostedActions(server);
        return Has(actions, "install") && Has(actions, "deviceinfo") && Has(actions, "login") &&
               server.Count() >= actions.size() + 1;
      },
      10s, [&] { Step(); }));
  const auto requests = server.Requests();
  ExpectSignedAndInOrder(requests);
  const auto gets = std::count_if(requests.begin(), requests.end(), [](const RecordedRequest& r) {
    // Only the start of the target is compared, since rfind from position 0 can match nowhere
    // else. The network value and what follows it are left open.
    return r.method == "GET" && r.target.rfind("/installs.do/glimmer/1112?id=5c2e9a7f1b3d4608&network=", 0) == 0;
  });
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(PostedActions(server).front(), "install");
  // The server sees a post before the game has handled the answer, so frames must go on running
  // until the in-flight count falls to zero.
  EXPECT_TRUE(WaitUntil([&] { return GFBrokenNetworkLog::InFlightCount() == 0; }, 5s, [&] { Step(); }));
}

TEST_F(TrackingEndToEnd, OfflineDocumentsAreKeptAndArriveInOrderOnceTheNetworkReturns) {
  StartOnline(false);
  for (int i = 1; i <= 12; ++i) {
    // Twelve events with five frames each make 60 frames, one second of game time, before the
    // longer wait below.
    ZuHelper::GfTack("e2eOffline", {runtime::Box(i)});
    for (int f = 0; f < 5; ++f) Step();
  }
  for (int f = 0; f < 70; ++f) Step();  // over a second of frames: the store has been saved
  EXPECT_TRUE(PostedActions(server).empty());  // (the install request is sent whatever the network says)
  // This is a copy, because the live list shrinks as documents are delivered and the later
  // comparison needs them as they were.
  const std::vector<std::string> kept(GFBrokenNetworkLog::jsonList().begin(), GFBrokenNetworkLog::jsonList().end());
  ASSERT_GE(kept.size(), 15u);  // install, deviceinfo, login and the twelve game events at least
  // What was written to the store must read back as the same documents in the same order as the
  // list in memory.
  EXPECT_EQ(GFBrokenNetworkLog::ParseStored(eng().Prefs().GetString("GFJsonName")), kept);

  eng().SetReachability(engine::Reachability::ViaCarrierDataNetwork);
  ASSERT_TRUE(WaitUntil([&] { return PostedActions(server).size() >= kept.size(); }, 10s, [&] { Step(); }));
  std::vector<std::string> bodies;
  for (const auto& r : server.Requests())
    if (r.method == "POST") bodies.push_back(r.body);
  // The wait above accepts more posts than were kept, but this equality doesn't: a repeat, a
  // changed byte or a swapped pair fails here.
  EXPECT_EQ(bodies, kept);
  ExpectSignedAndInOrder(server.Requests());
  // The stored list is emptied by the game as it handles the answers, so this again needs frames
  // to run.
  EXPECT_TRUE(WaitUntil([&] { return eng().Prefs().GetString("GFJsonName") == ""; }, 5s, [&] { Step(); }));
}

// ---- the game in a child process over an SQLite store ----

struct Child {
  // Stays at -1 when no process was started; callers check for a positive value before they wait
  // or kill, since kill and waitpid give negative ids another meaning.
  pid_t pid = -1;
};

Child Spawn(const std::string& dir, const std::string& url, int emit, int firstSeq) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("ASHGROVE_E2E_DIR=" + dir);
  env.push_back("ASHGROVE_E2E_URL=" + url);
  env.push_back("ASHGROVE_E2E_EMIT=" + std::to_string(emit));
  env.push_back("ASHGROVE_E2E_SEQ=" + std::to_string(firstSeq));
  // The pointers are taken only once env has its final size. Growing it later could move the
  // strings and leave these pointing at freed memory.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On Linux this path leads to the running test binary, so the child is the same program,
  // narrowed by the filter to the one test that plays the game.
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=TrackingChild.Run";
  std::vector<char*> argv = {exe.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = dir + "/child.log";
  // Opened for appending, because the killed run and the one after it share a folder and so a log.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the open above, since it copies whatever standard output is at that moment.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  Child child;
  // posix_spawn returns its error code directly, and the pid can't be relied on after a failure,
  // so it is set back to -1.
  if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The exit status, or -1 when the child had to be killed for running too long.
int WaitForExit(const Child& child, std::chrono::seconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running, which lets the loop watch
  // the deadline.
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      // A killed child still has to be collected, or it would stay behind as a zombie.
      waitpid(child.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(5ms);
  }
  // Death by a signal also gives -1, so a crash can't pass for exit status 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts only ticks the server answered with 200. A document may be sent more than once after a
// failure, and the set folds those repeats together.
std::set<int> TickSeqs(const std::vector<RecordedRequest>& requests) {
  std::set<int> seqs;
  for (const auto& r : requests) {
    if (r.method != "POST" || r.answered != 200) continue;
    const Json doc = Json::parse(r.body, nullptr, false);
    if (doc.is_discarded() || doc["events"][0].value("action", "") != "e2eTick") continue;
    seqs.insert(std::stoi(doc["events"][0].value("v1", "0")));
  }
  return seqs;
}

// A missing file gives an empty set, the same as a run that accepted nothing.
std::set<int> AcceptedSeqs(const std::string& dir) {
  std::set<int> seqs;
  std::ifstream in(dir + "/accepted.txt");
  for (int seq; in >> seq;) seqs.insert(seq);
  return seqs;
}

// Keeps the last 4000 characters, where a failing run's final output stands.
std::string ChildLog(const std::string& dir) {
  std::ifstream in(dir + "/child.log");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

TEST(TrackingEndToEndProcess, AFlakyServiceAndAKilledGameLoseNothingThatWasSaved) {
  LoopbackServer server{kKey};
  ASSERT_TRUE(server.running());
  std::mutex rngMutex;
  std::mt19937 rng(20260314);
  server.SetScript([&](const RecordedRequest& r) {
    if (r.method != "POST") return 200;
    // The lock keeps the generator intact if the server calls the script from several threads.
    // GETs return earlier and use up no draw.
    std::lock_guard<std::mutex> lock(rngMutex);
    return rng() % 3 == 0 ? 500 : 200;
  });
  // The process id keeps runs going on side by side apart, and the removal clears anything left
  // under the same id.
  const std::string root = ::testing::TempDir() + "ashgrove-e2e-" + std::to_string(getpid());
  std::filesystem::remove_all(root);
  const std::string calm = root + "/calm", killed = root + "/killed";
  std::filesystem::create_directories(calm);
  std::filesystem::create_directories(killed);

  // A run that ends by itself: every accepted document arrives at least once.
  Child a = Spawn(calm, server.url(), 40, 1);
  ASSERT_GT(a.pid, 0);
  // The budget is longer than the child's own 45 second loop, so a stuck child normally ends by
  // itself and reports why.
  ASSERT_EQ(WaitForExit(a, 60s), 0) << ChildLog(calm);
  std::set<int> arrived = TickSeqs(server.Requests());
  for (int seq = 1; seq <= 40; ++seq) EXPECT_TRUE(arrived.count(seq)) << "tick " << seq;
  EXPECT_EQ(AcceptedSeqs(calm).size(), 40u);

  // A run killed outright between frames while a slow service leaves posts
  // failing and in flight.
  server.SetDelay(15ms);
  // So many ticks never run out before the kill. Numbering from 1001 keeps them apart from the
  // first run's 1 to 40.
  Child b = Spawn(killed, server.url(), 1000000, 1001);
  ASSERT_GT(b.pid, 0);
  // The server still holds the first run's requests, so 40 of these ticks are old and at least 30
  // come from this child.
  const bool busy = WaitUntil([&] { return TickSeqs(server.Requests()).size() >= 40 + 30; }, 30s);
  kill(b.pid, SIGKILL);
  int status = 0;
  // Collecting the child first makes sure it is gone before its files are read.
  waitpid(b.pid, &status, 0);
  // Checked only after the kill, so that a failed wait doesn't leave the child running.
  ASSERT_TRUE(busy) << ChildLog(killed);
  const std::set<int> accepted = AcceptedSeqs(killed);
  std::vector<std::string> saved;
  {
    // The block closes the store again before the next child opens the same file.
    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(killed + "/prefs.sqlite3", error);
    ASSERT_TRUE(store) << error;
    saved = GFBrokenNetworkLog::ParseStored(store->GetString("GFJsonName", ""));
  }

  EXPECT_GT(saved.size(), 0u) << "the kill should have found documents not yet delivered";

  // The next run, with a calm service, sends what the killed one saved.
  server.SetScript(nullptr);
  server.SetDelay(0ms);
  // With nothing to emit, this child only sends what it finds in the store and its own start-up
  // reports, then stops once both are drained.
  Child c = Spawn(killed, server.url(), 0, 0);
  ASSERT_GT(c.pid, 0);
  ASSERT_EQ(WaitForExit(c, 60s), 0) << ChildLog(killed);
  const auto requests = server.Requests();
  ExpectSignedAndInOrder(requests);
  arrived = TickSeqs(requests);
  // A tick may have arrived in the killed run or in this one; the server's list covers both.
  for (int seq : accepted) EXPECT_TRUE(arrived.count(seq)) << "accepted tick " << seq << " never arrived";
  std::set<std::string> delivered;
  for (const auto& r : requests)
    if (r.method == "POST" && r.answered == 200) delivered.insert(r.body);
  // Whole bodies are compared, so a saved document must go out again unchanged, not merely with
  // the same tick number.
  for (const auto& doc : saved) EXPECT_TRUE(delivered.count(doc)) << "saved but never delivered: " << doc;
  std::printf("killed run: %zu ticks accepted, %zu documents saved at the kill\n", accepted.size(), saved.size());
  // Reached even when an EXPECT failed; a failed ASSERT returns earlier and leaves the folder and
  // its logs in place.
  std::filesystem::remove_all(root);
}

// The game as the child of the test above; skipped in every other run.
TEST(TrackingChild, Run) {
  const char* dir = std::getenv("ASHGROVE_E2E_DIR");
  const char* url = std::getenv("ASHGROVE_E2E_URL");
  if (!dir || !url) GTEST_SKIP() << "runs only as the child of the end-to-end process test";
  const int emit = std::atoi(std::getenv("ASHGROVE_E2E_EMIT") ? std::getenv("ASHGROVE_E2E_EMIT") : "0");
  int seq = std::atoi(std::getenv("ASHGROVE_E2E_SEQ") ? std::getenv("ASHGROVE_E2E_SEQ") : "0");

  foundation::SingletonRegistry::Reset();
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(2000);
  // Comes before the two hosts are set, so that the parent's address has the last word.
  testing_support::ApplyTestSettings();
  Settings::inst().trackingHost = url;
  Settings::inst().installHost = url;
  std::string error;
  BootOptions options;
  // The store lives in the folder the parent chose, which is how one run picks up the documents of
  // the run before it.
  options.prefs = engine::OpenSqlitePreferenceStore(std::string(dir) + "/prefs.sqlite3", error);
  ASSERT_TRUE(options.prefs) << error;
  options.reachability = engine::Reachability::ViaLocalAreaNetwork;
  options.clockStart = runtime::DateTime::FromParts(2026, 3, 14, 10, 0, 0);
  auto eng = CreateGameEngine(std::move(options));
  engine::HttpLibTransport::Options http;
  http.connectTimeout = 2000ms;
  http.readTimeout = 2000ms;
  // Installed between creating the engine and starting the game, so the start-up reports already
  // use it.
  engine::InstallRealHttpTransport(*eng, http);
  StartGame(*eng);

  // Append mode lets a later run in the same folder add to the list instead of emptying it.
  FILE* accepted = std::fopen((std::string(dir) + "/accepted.txt").c_str(), "a");
  ASSERT_NE(accepted, nullptr);
  int emitted = 0;
  const auto deadline = std::chrono::steady_clock::now() + 45s;
  for (std::uint64_t frame = 1; std::chrono::steady_clock::now() < deadline; ++frame) {
    // A tick falls on every fifth frame until the quota is met: 40 ticks take frames 5 to 200.
    const bool tick = emitted < emit && frame % 5 == 0;
    if (tick) ZuHelper::GfTack("e2eTick", {runtime::Box(seq)});
    eng->Frame(1.0f / 60);
    if (tick) {
      // Accepted once the frame that tracked it has committed: by now the
      // document is in the saved store or delivered.
      std::fprintf(accepted, "%d\n", seq);
      // Flushed per line because text left in the stdio buffer would die with the process. A kill
      // between the commit and this line merely leaves a saved tick out of the list, so the list
      // never claims too much.
      std::fflush(accepted);
      ++seq;
      ++emitted;
    }
    std::this_thread::sleep_for(1ms);
    const bool drained = GFBrokenNetworkLog::jsonList().empty() && GFBrokenNetworkLog::InFlightCount() == 0;
    // The first 30 frames are always run, since the list can be empty before the start-up reports
    // have been made.
    if (emitted >= emit && frame > 30 && drained) break;
  }
  std::fclose(accepted);
  // If the loop ended at its deadline with documents left, these checks fail and the parent sees
  // it in the exit status.
  EXPECT_TRUE(GFBrokenNetworkLog::jsonList().empty());
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
  engine::FinishHttpRequests(*eng, 2.0);
  eng.reset();
  foundation::SingletonRegistry::Reset();
}

}  // namespace
