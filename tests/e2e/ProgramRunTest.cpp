// Whole runs of the ashgrove program, in process: what a person at the
// terminal sees and what lies in the save folder afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/Ashgrove.h"
#include "support/engine/LoopbackServer.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, so a result that was not filled in can't pass for a clean exit of 0.
struct RunResult {
  int status = -1;
  std::string out, err;
};

// A file that can't be opened reads as an empty string rather than an error. The wait for the lock
// file relies on this, as that file may not exist yet.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The folder must exist already, and a failed write is not reported.
// The stream closes on return, so a run started next sees the whole content.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The bytes of a database file made with the given statements.
std::string SqliteFile(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Closing the last connection copies a write-ahead log back into the main file. Read before
  // this, a database in WAL mode could lack its newest rows.
  sqlite3_close_v2(db);
  return ReadFile(path);
}

// The search goes on after the end of each match, so overlapping matches are not counted: "aa" is
// in "aaaa" twice. The part must not be empty, or the search would stay in one place.
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A store whose every flush fails, as a read-only or full disk makes it.
class FailingStore final : public engine::ForwardingPreferenceStore {
 public:
  // Reads and writes go through to a store in memory, so the game plays as usual and just the
  // flush goes wrong.
  FailingStore() : ForwardingPreferenceStore(engine::MakeMemoryPreferenceStore()) {}
  bool Flush() override { return false; }
  // This text has to come back in brackets in the report that the test of the unwritable save
  // looks for.
  std::string LastFlushError() const override { return "commit: attempt to write a readonly database"; }
};

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runs share the test process, so singletons left by an earlier test would otherwise be
    // carried into this one.
    foundation::SingletonRegistry::Reset();
    engine::Log::ClearCapture();
    char pattern[] = "/tmp/ashgrove-run-XXXXXX";
    // mkdtemp writes the folder's final name over the X's, which is why the pattern is a writable
    // array and not a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    foundation::SingletonRegistry::Reset();
    // With an error code given, a folder that can't be removed does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs the program's entry point in this process, with the arguments but without the program's
  // name. The io is a copy: its two output streams are replaced here, while a store opener or
  // clock set by the caller stays in force.
  RunResult Run(std::vector<std::string> args, frontend::RunIo io = {}) {
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    std::size_t outLen = 0, errLen = 0;
    io.out = open_memstream(&outBuf, &outLen);
    io.err = open_memstream(&errBuf, &errLen);
    // Without a clock from the caller the run starts at 2026-05-06 07:08:09. The tests that move a
    // store aside expect this moment in the new name, as 20260506-070809.
    if (!io.realNow) io.realNow = [] { return runtime::DateTime::FromParts(2026, 5, 6, 7, 8, 9); };
    std::vector<const char*> argv = {"ashgrove"};
    // These pointers lead into the strings of args, which must stay unchanged until the run
    // returns.
    for (const auto& a : args) argv.push_back(a.c_str());
    RunResult r;
    r.status = frontend::RunAshgrove(static_cast<int>(argv.size()), argv.data(), io);
    // The buffers and lengths of open_memstream are good to read after a flush or close, so both
    // streams are closed before the text is taken.
    std::fclose(io.out);
    std::fclose(io.err);
    // Copying by length keeps zero bytes in the output. The buffers themselves were allocated for
    // the caller, who has to free them.
    r.out.assign(outBuf, outLen);
    r.err.assign(errBuf, errLen);
    std::free(outBuf);
    std::free(errBuf);
    return r;
  }
  // Writes the settings to a new numbered file and returns its path. A table of cases can
  // therefore call this several times in one expression: settings-1.json is not overwritten by
  // settings-2.json.
  std::string Settings(const std::string& json) {
    const fs::path path = root / ("settings-" + std::to_string(++settingsFiles) + ".json");
    WriteFile(path, json);
    return path.string();
  }

  fs::path root;
  int settingsFiles = 0;
};

TEST_F(ProgramRun, BadOptionsAndSettingsAreRefusedBeforeTheDiskIsTouched) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::string seconds = "--seconds: must be a number of seconds from 0 to 31536000 (one year), not ";
  const std::string seed = "--seed: must be a whole number from 0 to 18446744073709551615, not ";
  // Several values sit just past an edge: 18446744073709551616 is 2^64, one more than the largest
  // seed, 31536000.5 is half a second over the year, and 2026 has no 29 February.
  const std::vector<Case> cases = {
      {{"--seconds", "nan"}, seconds + "\"nan\""},
      {{"--seconds", "inf"}, seconds + "\"inf\""},
      {{"--seconds", "1e18"}, seconds + "\"1e18\""},
      {{"--seconds", "31536000.5"}, seconds + "\"31536000.5\""},
      {{"--seconds", "-1"}, seconds + "\"-1\""},
      {{"--seconds", "5s"}, seconds + "\"5s\""},
      {{"--seed", "-1"}, seed + "\"-1\""},
      {{"--seed", "18446744073709551616"}, seed + "\"18446744073709551616\""},
      {{"--seed", "1.5"}, seed + "\"1.5\""},
      {{"--seed", "0x10"}, seed + "\"0x10\""},
      {{"--clock", "2026-01-01 12:00:00"}, "--clock: must read"},
      {{"--clock", "2026-02-29 12:00:00+08:00"}, "--clock: must read"},
      {{"--clock", "2026-01-01 24:00:00+08:00"}, "--clock: must read"},
      {{"--clock", "2026-01-01 12:00:00+15:00"}, "--clock: must read"},
      {{"--lang", "fr"}, "--lang"},
      {{"--native", "video=bogus"}, "ashgrove: --native: "},
      {{"--native", "nonsense"}, "ashgrove: --native: "},
      // An ad that never ends would refuse every later tap.
      {{"--native", "videoSeconds=inf"}, "--native: bad value for native script key videoSeconds: inf (seconds from 0 "
                                         "to 3600)"},
      {{"--native", "videoSeconds=1e308"}, "key videoSeconds: 1e308 ("},
      {{"--native", "videoSeconds=1e20"}, "key videoSeconds: 1e20 ("},
      {{"--native", "videoSeconds=nan"}, "key videoSeconds: nan ("},
      {{"--native", "videoSeconds=3600.5"}, "key videoSeconds: 3600.5 ("},
      {{"--native", "interstitialSeconds=-1"}, "key interstitialSeconds: -1 ("},
      {{"--native", "video=reward,interstitialSeconds=1e400"}, "key interstitialSeconds: 1e400 ("},
      {{"--settings", Settings(R"({"saveCipherKey": "short"})")},
       "ashgrove: setting saveCipherKey must be exactly 8 ASCII characters"},
      {{"--settings", Settings(R"({"saveCipherKey": "tab\tkey!"})")},
       "ashgrove: setting saveCipherKey must be exactly 8 ASCII characters"},
      {{"--settings", Settings(R"({"saveCipherIv": "0102030405060g08"})")},
       "ashgrove: setting saveCipherIv must be 16 hexadecimal digits"},
      {{"--settings", Settings(R"({"saveCipherIv": "01020304"})")},
       "ashgrove: setting saveCipherIv must be 16 hexadecimal digits"},
  };
  // All cases share this folder name, since none of them may create it.
  const fs::path data = root / "data";
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data", data.string(), "--seconds", "0.1"});
    // A case about --seconds must not be followed by a second, valid --seconds. The six arguments
    // --seconds nan --data DIR --seconds 0.1 are cut back to the first four.
    if (c.args[0] == "--seconds") args.resize(args.size() - 2);
    SCOPED_TRACE(args[0] + " " + args[1]);
    const RunResult r = Run(args);
    // Status 2 stands for refused options or settings; a store or save folder that can't be used
    // gives 1 in the tests further down.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(data));
  }
}

TEST_F(ProgramRun, TheEdgesOfTheOptionRangesAreAccepted) {
  // Each value is the last one allowed: 18446744073709551615 is 2^64 - 1, and the clock is the
  // final second of a leap day with the offset -14:00. Zero seconds must mean no frame at all, not
  // one.
  const RunResult r = Run({"--data", (root / "d").string(), "--seconds", "0", "--seed", "18446744073709551615",
                           "--clock", "2028-02-29T23:59:59-14:00", "--native",
                           "videoSeconds=3600,interstitialSeconds=0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("stopped after 0 frames"), std::string::npos) << r.out;
}

TEST_F(ProgramRun, AnUnknownSettingIsRefusedNamingTheNearestKey) {
  struct Case {
    std::string json, says;
  };
  const std::vector<Case> cases = {
      {R"({"Debug": true})", "unknown setting \"Debug\"; did you mean \"debug\"?"},
      {R"({"trackinghost": "https://example.invalid"})",
       "unknown setting \"trackinghost\"; did you mean \"trackingHost\"?"},
      {R"({"saveCipherkee": "Hx4bT9qZ"})", "unknown setting \"saveCipherkee\"; did you mean \"saveCipherKey\"?"},
      {R"({"appid": "1", "zzz": 1})", "unknown setting \"appid\"; did you mean \"appId\"?"},
      // Nothing near: no guess.
      {R"({"volume": 3})", "unknown setting \"volume\""},
      {R"({"debug": false, "x\u001b": 1})", "unknown setting \"x\\x1b\""},
  };
  const fs::path data = root / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const RunResult r = Run({"--settings", Settings(c.json), "--data", data.string(), "--seconds", "0.1"});
    EXPECT_EQ(r.status, 2);
    // The whole error text is compared, so the cases with nothing near also prove that no
    // suggestion follows the key. The last case wants the escape character spelled out as \x1b
    // instead of sent raw to the terminal.
    EXPECT_EQ(r.err, "ashgrove: " + c.says + "\n");
    EXPECT_FALSE(fs::exists(data));
  }
}

// The parsed pair is the time as written, not shifted to UTC, and the offset in minutes: +08:00
// gives 8 * 60 = 480, and -05:30 gives -(5 * 60 + 30) = -330.
TEST(ProgramClock, ReadsStartAndOffset) {
  struct Case {
    const char* text;
    bool ok;
    runtime::DateTime start;
    int offset;
  };
  const auto at = [](int y, int mo, int d, int h, int mi, int s) { return runtime::DateTime::FromParts(y, mo, d, h, mi, s); };
  // The refused texts each break one thing: a month of one digit, no seconds, an offset without
  // its colon, second 60, 31 April, offset minute 60, a trailing blank, and nothing at all. Their
  // start and offset are placeholders that are not compared.
  const Case cases[] = {
      {"2026-01-01 12:00:00+08:00", true, at(2026, 1, 1, 12, 0, 0), 480},
      {"2026-01-01T12:00:00Z", true, at(2026, 1, 1, 12, 0, 0), 0},
      {"1999-12-31 23:59:59-05:30", true, at(1999, 12, 31, 23, 59, 59), -330},
      {"2024-02-29 00:00:00+14:00", true, at(2024, 2, 29, 0, 0, 0), 840},
      {"2026-1-01 12:00:00+08:00", false, {}, 0},
      {"2026-01-01 12:00+08:00", false, {}, 0},
      {"2026-01-01 12:00:00+0800", false, {}, 0},
      {"2026-01-01 12:00:60Z", false, {}, 0},
      {"2026-04-31 12:00:00Z", false, {}, 0},
      {"2026-01-01 12:00:00+08:60", false, {}, 0},
      {"2026-01-01 12:00:00Z ", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = frontend::ParseClock(c.text);
    // This has to stop the test rather than just note the failure, because the lines below read
    // the parsed value.
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(parsed->first.ToString(), c.start.ToString());
    EXPECT_EQ(parsed->second, c.offset);
  }
}

TEST_F(ProgramRun, ASaveThatCannotBeWrittenIsReportedOnceAndFailsTheRun) {
  frontend::RunIo io;
  io.openStore = [](const std::string&, std::string&, engine::StoreOpenFailure& failure) {
    // Opening counts as a success here, so the run gets past its start and meets the trouble
    // later, at its flushes.
    failure = engine::StoreOpenFailure::None;
    return std::unique_ptr<engine::PreferenceStore>(std::make_unique<FailingStore>());
  };
  const std::string store = (root / "d" / "prefs.sqlite3").string();
  const RunResult r = Run({"--data", (root / "d").string(), "--seconds", "3"}, io);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out.find("the save lives"), std::string::npos) << r.out;
  // Three seconds are 180 frames, with a store that refuses each flush, yet the warning may stand
  // in the output once.
  EXPECT_EQ(CountOf(r.err, "cannot write the save store " + store +
                               " (commit: attempt to write a readonly database); progress is not being saved\n"),
            1u)
      << r.err;
  EXPECT_NE(r.err.find("this run's progress is NOT saved in " + store), std::string::npos) << r.err;
  EXPECT_EQ(CountOf(r.err, "\n"), 2u) << r.err;  // the first failure and the close, not one a frame
  // The close is the last thing the run says.
  EXPECT_EQ(r.err.substr(r.err.find('\n') + 1).rfind("ashgrove: stopped after 180 frames; ", 0), 0u) << r.err;
}

TEST_F(ProgramRun, ADamagedStoreIsKeptUntilThePersonAsksToStartOver) {
  // A real store, cut to its first page.
  const fs::path good = root / "good";
  ASSERT_EQ(Run({"--data", good.string(), "--seconds", "1"}).status, 0);
  std::string truncated = ReadFile(good / "prefs.sqlite3");
  // The store must be larger than one page, or the cut below would take nothing away.
  ASSERT_GT(truncated.size(), 4096u);
  // The first page keeps a valid header, so this is recognised as a database with pages missing.
  // That gives another reason than the noise, which has no such header.
  truncated.resize(4096);
  struct Case {
    const char* name;
    std::string bytes;  // empty: a folder
    std::string reason;
  };
  std::string noise;
  // A formula instead of random bytes makes the same noise in each run. The first byte is 13,
  // which is not how an SQLite file begins.
  for (int i = 0; i < 3000; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) % 251));
  // Another program's database, and a store of ours whose first page has a broken free-space list.
  const std::string contacts = SqliteFile(root / "contacts.db", "PRAGMA journal_mode=WAL; CREATE TABLE contacts "
                                                                "(name TEXT, phone TEXT); INSERT INTO contacts "
                                                                "VALUES ('Ada', '555');");
  std::string damaged = ReadFile(good / "prefs.sqlite3");
  // On page 1 the b-tree header follows the 100-byte file header. Bytes 101 and 102 hold the
  // offset of the first free block, high byte first, so the list now starts at 0x0F00.
  damaged[101] = 0x0F;
  damaged[102] = 0x00;
  // The free block placed there has no successor and claims 0xFFFF = 65535 bytes, more than a
  // 4096-byte page can hold. The length 4 is spelled out because the text begins with zero bytes.
  damaged.replace(0xF00, 4, std::string("\0\0\xFF\xFF", 4));
  const std::vector<Case> cases = {
      {"noise", noise, "file is not a database"},
      {"truncated", truncated, "database disk image is malformed"},
      {"folder", "", "a folder lies where the store file belongs"},
      {"foreign", contacts, "it is not a preference store: it holds table contacts"},
      {"broken page", damaged,
       "the integrity check found damage: *** in database main ***\nPage 1: free space corruption"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = root / c.name;
    const fs::path store = data / "prefs.sqlite3";
    fs::create_directories(data);
    if (c.bytes.empty()) {
      // The folder gets something inside it, so that the checks can tell whether it was left alone
      // and later moved with its content.
      fs::create_directories(store / "inside");
    } else {
      WriteFile(store, c.bytes);
    }
    // The second attempt must meet the same refusal, which shows that the first one neither
    // repaired nor replaced anything.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const RunResult r = Run({"--data", data.string(), "--seconds", "0.5"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "ashgrove: the save store " + store.string() + " cannot be read (" + c.reason +
                           ") and is left as it is; to start over, run again with --reset-damaged-store, which moves "
                           "it aside under a dated name and makes a fresh store\n");
      if (c.bytes.empty()) {
        EXPECT_TRUE(fs::is_directory(store / "inside"));
      } else {
        EXPECT_EQ(ReadFile(store), c.bytes);
        // SQLite can create these two files just by opening a database in WAL mode, as the foreign
        // one is. A refused store must not gain them.
        EXPECT_FALSE(fs::exists(store.string() + "-wal"));
        EXPECT_FALSE(fs::exists(store.string() + "-shm"));
      }
    }
    // Starting over moves it aside, whole, and makes a fresh store.
    const fs::path aside = data / "prefs.sqlite3.damaged-20260506-070809";
    // The name it is moved to carries the time of the default clock in Run.
    const RunResult reset = Run({"--data", data.string(), "--seconds", "0.5", "--reset-damaged-store"});
    EXPECT_EQ(reset.status, 0) << reset.err;
    EXPECT_NE(reset.out.find("the damaged save store was moved to " + aside.string() + "; starting with a fresh store"),
              std::string::npos)
        << reset.out;
    EXPECT_NE(reset.out.find("first run of this install"), std::string::npos);
    if (c.bytes.empty()) {
      EXPECT_TRUE(fs::is_directory(aside / "inside"));
    } else {
      EXPECT_EQ(ReadFile(aside), c.bytes);
    }
    // Later runs keep the fresh store; the option does nothing to a sound one.
    const RunResult again = Run({"--data", data.string(), "--seconds", "0.5", "--reset-damaged-store"});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("the store from an earlier run was kept"), std::string::npos) << again.out;
    // The output may show the save path, which contains the case's name, so no case can have this
    // word in its name.
    EXPECT_EQ(again.out.find("damaged"), std::string::npos);
  }
}

TEST_F(ProgramRun, ASecondStartOverTheSameSecondTakesAFreeName) {
  const fs::path data = root / "d";
  fs::create_directories(data);
  // Takes the name this run would choose first, so the store has to go to the one ending in -2 and
  // the earlier file must survive.
  WriteFile(data / "prefs.sqlite3.damaged-20260506-070809", "earlier");
  WriteFile(data / "prefs.sqlite3", "not a store, not at all, not even close to one.");
  // Zero seconds are enough, as the store is moved aside on opening and not during play.
  const RunResult r = Run({"--data", data.string(), "--seconds", "0", "--reset-damaged-store"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(data / "prefs.sqlite3.damaged-20260506-070809"), "earlier");
  EXPECT_EQ(ReadFile(data / "prefs.sqlite3.damaged-20260506-070809-2"),
            "not a store, not at all, not even close to one.");
}

TEST_F(ProgramRun, AnEmptyStoreFileIsAFreshInstall) {
  const fs::path data = root / "d";
  fs::create_directories(data);
  // SQLite takes a file of zero bytes for an empty database, so this must start without the reset
  // option and without a complaint.
  WriteFile(data / "prefs.sqlite3", "");
  const RunResult r = Run({"--data", data.string(), "--seconds", "0.5"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("first run of this install"), std::string::npos);
}

TEST_F(ProgramRun, WithTheNetworkOffNoRequestLeavesTheProcess) {
  testing_support::LoopbackServer server{"5e0f3a9c7d21b846"};
  ASSERT_TRUE(server.running());
  const std::string settings =
      Settings(R"({"trackingHost": ")" + server.url() + R"(", "installHost": ")" + server.url() + R"("})");
  // No --network is given, so this also checks that the network is off unless asked for. Both
  // hosts point at the local server, where a stray request would be counted.
  const RunResult off = Run({"--data", (root / "off").string(), "--seconds", "3", "--settings", settings});
  EXPECT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(server.Count(), 0u);
  // The same run with a network reaches the service, so the silence above is the network switch's.
  const RunResult lan =
      Run({"--data", (root / "lan").string(), "--seconds", "3", "--settings", settings, "--network", "lan"});
  EXPECT_EQ(lan.status, 0) << lan.err;
  // One request is proof enough; the exact number is not what this test is about.
  EXPECT_GE(server.Count(), 1u);
}

TEST_F(ProgramRun, AFixedClockReplaysARunByteForByte) {
  auto runIn = [&](const std::string& name) {
    const fs::path data = root / name;
    std::string out;
    // Both runs use one folder, so the comparison covers loading a kept store as well as creating
    // one.
    for (const char* seconds : {"20", "5"}) {  // a first run, then one on the kept store
      RunResult r = Run({"--data", data.string(), "--seconds", seconds, "--seed", "42", "--clock",
                         "2026-01-01 12:00:00+08:00", "--log"});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // The two folders differ in name, so the path is masked before the outputs are compared. The
      // loop ends because the replacement does not contain the path.
      for (std::size_t at; (at = r.out.find(data.string())) != std::string::npos;)
        r.out.replace(at, data.string().size(), "DATA");
      out += r.out;
    }
    return std::make_pair(out, ReadFile(data / "prefs.sqlite3"));
  };
  const auto a = runIn("a");
  const auto b = runIn("b");
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
  EXPECT_GT(a.second.size(), 0u);
  // The fixed clock is the one the game saw: the install time is stored as its start.
  EXPECT_NE(a.first.find("01/01/2026 12:00:"), std::string::npos) << a.first;
}

}  // namespace

namespace {

// The program itself, run in the background on a folder until it is killed.
pid_t StartProgram(const std::vector<std::string>& args) {
  // Returns the child's process id, or -1 when the fork failed, which the caller has to check. The
  // caller must also kill the child and wait for it.
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv = {const_cast<char*>(ASHGROVE_PROGRAM)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ASHGROVE_PROGRAM, argv.data());
    // Reached when the program could not be started. _exit leaves without running the exit
    // handlers or flushing the buffers that the child copied from the test process.
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST_F(ProgramRun, ASecondGameOnTheSameSaveFolderIsRefusedAndTheFirstPlaysOn) {
  const fs::path data = root / "d";
  ASSERT_EQ(Run({"--data", data.string(), "--seconds", "1"}).status, 0);
  // The first game plays a year of simulated time: long enough to be caught running.
  const pid_t first = StartProgram({"--data", data.string(), "--seconds", "31536000"});
  ASSERT_GT(first, 0);
  struct Reaper {  // a failed check must not leave it running
    pid_t pid;
    ~Reaper() {
      // Once the test has waited for the child itself, kill finds no such process and the second
      // wait is skipped.
      if (kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
  } reaper{first};
  const std::string pid = std::to_string(first) + "\n";
  // Waits up to 2000 * 10 ms = 20 seconds for the first game to write its process id into the lock
  // file. The check after the loop tells success from running out of time.
  for (int i = 0; i < 2000 && ReadFile(data / "ashgrove.lock") != pid; ++i) usleep(10000);
  ASSERT_EQ(ReadFile(data / "ashgrove.lock"), pid);

  // The reset option is given on purpose: the lock has to be respected before any store is
  // examined or moved.
  const RunResult second = Run({"--data", data.string(), "--seconds", "1", "--reset-damaged-store"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "ashgrove: the save folder " + data.string() + " is in use by another ashgrove (process " +
                            std::to_string(first) + ")\n");
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(ReadFile(data / "ashgrove.lock"), pid);
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is alive, and its process id if it has ended.
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0);  // still running

  // Killed, the first game's lock goes with it; its store opens again.
  kill(first, SIGKILL);
  // The wait must come before the next run: it returns when the process is really gone, and its
  // lock with it.
  ASSERT_EQ(waitpid(first, &status, 0), first);
  const RunResult after = Run({"--data", data.string(), "--seconds", "1"});
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_NE(after.out.find("the store from an earlier run was kept"), std::string::npos) << after.out;
  // And a run in this process let its lock go as it ended.
  EXPECT_EQ(Run({"--data", data.string(), "--seconds", "0"}).status, 0);
}
