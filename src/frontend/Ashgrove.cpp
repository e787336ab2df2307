/*
 * Runs the game from the command line, from checking the arguments to the exit status. RunAshgrove
 * checks options, script and settings first, then locks the save folder, opens the store and
 * builds the engine. Frames come from a Session, fed by a script or a prompt, or from a plain
 * timed loop, and an Observer prints what changed after them. A signal only sets a shared flag,
 * which these loops poll. The engine goes down before the flush report is read, because closing
 * the store can still fail to write.
 */
#include "frontend/Ashgrove.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "device/NativeLibrary.h"
#include "engine/Engine.h"
#include "engine/HttpLibTransport.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/GameManager.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "frontend/ProgressLine.h"
#include "frontend/SaveFolderLock.h"
#include "frontend/ScriptReader.h"
#include "frontend/Session.h"
#include "frontend/Terminal.h"
#include "platform/QPUtils.h"
#include "runtime/Utf8.h"

namespace frontend {
namespace {

// Set by the signal handler and polled between frames and script lines, so printing and quitting
// happen outside the handler.
std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as not set.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ashgrove";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "ashgrove";
  return std::filesystem::current_path() / "ashgrove-data";
}

runtime::DateTime LocalNow(int& utcOffsetMinutes) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes. The tm fields below count
  // years from 1900 and months from 0.
  utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return runtime::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec);
}

// Prints what a person can check as the game runs.
class Observer {
 public:
  explicit Observer(std::FILE* out, ProgressLine* progress = nullptr) : out_(out), progress_(progress) {}

  // Meant to be called after each frame: it compares the game with what the last call saw and
  // prints only differences. The remembered values start at Default, so a state and mode still at
  // Default print nothing.
  void Look(engine::Engine& eng) {
    GameManager* gm = GameManager::inst();
    const GameState state = gm->curGameState();
    const GameType mode = gm->GetCurrentGameType();
    if (state != state_ || mode != mode_) {
      Clear();
      std::fprintf(out_, "[frame %llu] state %s, mode %s\n", static_cast<unsigned long long>(eng.frameCount()),
                   EnumName(state).c_str(), EnumName(mode).c_str());
      state_ = state;
      mode_ = mode;
    }
    const std::string& scene = eng.activeScene().name;
    if (scene != scene_) {
      Clear();
      std::fprintf(out_, "[frame %llu] scene \"%s\" loaded and active\n",
                   static_cast<unsigned long long>(eng.frameCount()), scene.c_str());
      scene_ = scene;
    }
    // A playFrame_ of 0 means Play has not been seen yet. If Play is first seen at frame 40, that
    // number is stored, and frame 41 prints the line if the state is still Play; playable_ then
    // keeps it from printing again.
    if (!playable_ && state == GameState::Play && eng.frameCount() > playFrame_) {
      if (playFrame_ == 0) {
        playFrame_ = eng.frameCount();  // the play sequence ran in this frame; the next is playable
      } else {
        playable_ = true;
        Clear();
        std::fprintf(out_, "[frame %llu] first playable frame (engine time %.3f s)\n",
                     static_cast<unsigned long long>(eng.frameCount()), eng.Time());
      }
    }
    // Flushed on each call so that the lines appear as the game runs, even when the output is a
    // pipe or a file.
    std::fflush(out_);
  }

 private:
  void Clear() {
    // Takes the progress line away before text is printed, so the two do not mix on a terminal.
    // The pointer is null when no such line is shown.
    if (progress_) progress_->Clear();
  }

  std::FILE* out_;
  ProgressLine* progress_;
  GameState state_ = GameState::Default;
  GameType mode_ = GameType::Default;
  std::string scene_;
  bool playable_ = false;
  std::uint64_t playFrame_ = 0;
};

// What became of the store's flushes in this run.
struct FlushReport {
  std::size_t failures = 0;
  // Tells a loss that still stands from one that a later successful flush made good.
  bool lastFailed = false;
  std::string firstError;
  std::string lastError;
};

// Passes everything to the store and tells the person at the terminal, once,
// when a flush fails: without it the loss would show only in the log.
class ReportingStore final : public engine::ForwardingPreferenceStore {
 public:
  ReportingStore(std::unique_ptr<engine::PreferenceStore> inner, std::shared_ptr<FlushReport> report,
                 std::string path, std::FILE* err)
      : ForwardingPreferenceStore(std::move(inner)), report_(std::move(report)), path_(std::move(path)), err_(err) {}
  // Flushes while the inner store still exists, so a failure of this last write still enters the
  // report.
  ~ReportingStore() override { Flush(); }

  bool Flush() override {
    if (inner().Flush()) {
      // A success clears only this flag; the count and the first error stay, and the closing
      // message uses them.
      report_->lastFailed = false;
      return true;
    }
    std::string why = inner().LastFlushError();
    if (why.empty()) why = "the store refused the write";
    // The old count is tested, so the message appears for the first failure only, while later ones
    // are just counted.
    if (report_->failures++ == 0) {
      report_->firstError = why;
      std::fprintf(err_, "ashgrove: cannot write the save store %s (%s); progress is not being saved\n",
                   path_.c_str(), why.c_str());
      std::fflush(err_);
    }
    report_->lastFailed = true;
    report_->lastError = why;
    return false;
  }

 private:
  std::shared_ptr<FlushReport> report_;
  std::string path_;
  std::FILE* err_;
};

// Returns an empty text for a valid value and the complaint otherwise, as a CLI11 validator
// expects; CheckSeed does the same.
std::string CheckSeconds(const std::string& text) {
  const std::string range = "must be a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                            " (one year)";
  // strtod sets errno on a range error but does not clear it, so an old value would refuse good
  // input.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end pointer must reach the end of the text, which refuses "5s". strtod also reads "inf"
  // and "nan", so the finite test is needed.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) || v < 0 ||
      v > kMaxSeconds)
    return range + ", not \"" + text + "\"";
  return {};
}

std::string CheckSeed(const std::string& text) {
  const std::string range = "must be a whole number from 0 to 18446744073709551615";
  bool digits = !text.empty();
  // The digits are tested before strtoull because that function accepts a sign, and "-1" would
  // wrap round to the largest seed. With digits alone, only a number above the range is left to
  // refuse, through ERANGE.
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  errno = 0;
  if (digits) std::strtoull(text.c_str(), nullptr, 10);
  if (!digits || errno == ERANGE) return range + ", not \"" + text + "\"";
  return {};
}

// Moves the store file and its journal files aside under one dated name.
bool MoveDamagedStore(const std::string& path, const runtime::DateTime& now, std::string& movedTo,
                      std::string& error) {
  movedTo = DamagedStoreName(path, now);
  std::error_code ec;
  // The store file goes first, so if it cannot be moved, the journal files stay beside it and the
  // set is unchanged.
  std::filesystem::rename(path, movedTo, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // A journal left beside a fresh store would be read into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
      std::filesystem::rename(side, movedTo + suffix, ec);
  }
  return true;
}

// The month must be 1 to 12, as it indexes the table; ParseClock tests it before calling. Under
// the leap rule 1900 has 28 days in February and 2000 has 29.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Each line runs as soon as it is read.
void RunScript(Session& session, ScriptReader& script, const std::function<bool()>& interrupted) {
  std::string line, error;
  // A command can end the session and a signal can arrive between lines, so both are tested before
  // the next read.
  while (!session.ended() && !interrupted()) {
    const ScriptReader::Read read = script.Next(line, error, interrupted);
    if (read == ScriptReader::Read::End) return;
    // A failed read ends the script, while a line that is too long is only skipped; both go to
    // Refuse with their line number.
    if (read == ScriptReader::Read::Failed) {
      session.Refuse(script.lineNumber(), "cannot read the script further: " + error);
      return;
    }
    if (read == ScriptReader::Read::TooLong) {
      session.Refuse(script.lineNumber(), "longer than " + std::to_string(ScriptReader::kMaxLine) +
                                              " bytes; skipped");
      continue;
    }
    session.Execute(line, script.lineNumber());
  }
}

}  // namespace

// Reads fixed-width fields from left to right, with i as the cursor that both lambdas move. The
// returned time is the local one as written, not shifted to UTC, and the second value is the
// offset in minutes.
std::optional<std::pair<runtime::DateTime, int>> ParseClock(std::string_view text) {
  std::size_t i = 0;
  auto number = [&](int digits, int& out) {
    out = 0;
    for (int d = 0; d < digits; ++d, ++i) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  // Accepts one character out of the given set, so the date and the time may be parted by a space
  // or a T.
  auto expect = [&](std::string_view chars) {
    if (i >= text.size() || chars.find(text[i]) == std::string_view::npos) return false;
    ++i;
    return true;
  };
  int year, month, day, hour, minute, second;
  // The chain stops at the first field that fails, so a field is read only when the ones before it
  // were complete.
  if (!number(4, year) || !expect("-") || !number(2, month) || !expect("-") || !number(2, day) || !expect(" T") ||
      !number(2, hour) || !expect(":") || !number(2, minute) || !expect(":") || !number(2, second))
    return std::nullopt;
  int offset = 0;
  if (i < text.size() && text[i] == 'Z') {
    ++i;
  } else {
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return std::nullopt;
    const int sign = text[i++] == '-' ? -1 : 1;
    int oh, om;
    // Offsets reach 14 hours at most: "+14:00" is 840 minutes and passes, "+14:01" does not.
    if (!number(2, oh) || !expect(":") || !number(2, om) || om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
    // The sign covers hours and minutes together, so "-03:30" is -210.
    offset = sign * (oh * 60 + om);
  }
  // A cursor short of the end means trailing text, which is refused. The month range is tested
  // before the day because DaysInMonth needs a valid month.
  if (i != text.size() || year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return std::make_pair(runtime::DateTime::FromParts(year, month, day, hour, minute, second), offset);
}

std::string DamagedStoreName(const std::string& path, const runtime::DateTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  const std::string base = path + stamp;
  std::string name = base;
  std::error_code ec;
  // Looks at the name itself without following links, so even a dangling link counts as taken.
  // This matters because a rename would replace an existing file. A second move within the same
  // second gets "-2" at the end.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// Returns 0 after a good run, 1 when the save folder or store fails, 2 for bad arguments, script
// path or settings, and 3 when script lines could not run. A failed store write gives 1 even if
// script lines failed too.
int RunAshgrove(int argc, const char* const* argv, RunIo io) {
  // Every run starts from fresh process-wide state, as a new process would.
  foundation::SingletonRegistry::Reset();
  // An interrupt left from an earlier call would stop this run at once.
  g_interrupted = false;
  std::FILE* out = io.out;
  std::FILE* err = io.err;

  CLI::App app{"Ashgrove Club: runs the idle club game headless from its first scene."};
  // Seconds and seed stay texts so that the validators see exactly what was typed; they are
  // converted later, when they are known to be valid. Empty seconds mean no time limit was given.
  std::string secondsText;
  std::string dataDir;
  bool showLog = false;
  std::string lang = "en";
  std::string seedText = "1";
  std::string settingsFile;
  std::string network = "off";
  std::string nativeScript;
  std::string clockText;
  std::string scriptPath;
  bool resetDamaged = false;
  auto* secondsOption =
      app.add_option("--seconds", secondsText,
                     "simulated seconds at 60 frames per second, 0 to 31536000 (default: run until quit, in real "
                     "time)")
          ->check(CLI::Validator([](std::string& s) { return CheckSeconds(s); }, "SECONDS"));
  app.add_option("--script", scriptPath,
                 "runs the commands of FILE (- : standard input) in simulated time, then quits; see the command "
                 "help")
      ->excludes(secondsOption);
  app.add_option("--data", dataDir, "the save folder (default: $XDG_DATA_HOME/ashgrove)");
  app.add_flag("--log", showLog, "show the engine log");
  app.add_option("--lang", lang, "the device language")->check(CLI::IsMember({"zh", "en"}));
  app.add_option("--seed", seedText, "seed of the random generator, 0 to 18446744073709551615")
      ->check(CLI::Validator([](std::string& s) { return CheckSeed(s); }, "SEED"));
  app.add_option("--settings", settingsFile, "a JSON file whose keys are laid over content/settings.json");
  app.add_option("--network", network, "the reachability the engine reports (off: no request leaves the process)")
      ->check(CLI::IsMember({"off", "carrier", "lan"}));
  app.add_option("--native", nativeScript,
                 "how the phone's native library answers, as key=value,... (video=reward|cancel|duplicate|"
                 "startonly|silent, videoSeconds=S with S from 0 to 3600, interstitial=show|fail|silent, "
                 "videoReady=0|1, ...)");
  app.add_option("--clock", clockText,
                 "the device clock's start and UTC offset, as \"YYYY-MM-DD HH:MM:SS+HH:MM\", for runs that replay "
                 "exactly (default: the system's local date-time)")
      ->check(CLI::Validator(
          [](std::string& s) {
            return ParseClock(s) ? std::string()
                                 : "must read \"YYYY-MM-DD HH:MM:SS+HH:MM\" (or end in Z), not \"" + s + "\"";
          },
          "CLOCK"));
  app.add_flag("--reset-damaged-store", resetDamaged,
               "when the save store cannot be read, move it aside under a dated name and start a fresh one");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream o, e2;
    // CLI11 treats the help request as a parse error with status 0. Its output is collected in
    // streams here so that it goes to the files in io.
    const int status = app.exit(e, o, e2);
    std::fputs(o.str().c_str(), out);
    std::fputs(e2.str().c_str(), err);
    return status == 0 ? 0 : 2;  // a usage error, as a bad setting is
  }

  // Everything the command line and the settings say is checked before the disk is touched.
  std::string error;
  ScriptReader script;
  // Opened this early so that a wrong path ends the run before a save folder is made.
  if (!scriptPath.empty() && !script.Open(scriptPath, io.in, error)) {
    std::fprintf(err, "ashgrove: cannot read the script %s: %s\n", runtime::EscapeControlBytes(scriptPath).c_str(),
                 error.c_str());
    return 2;
  }
  Settings& settings = Settings::inst();
  // The order matters: the content file is applied first, so keys in the user's file are laid over
  // it.
  if (!settings.ApplyFile(std::string(ASHGROVE_CONTENT_DIR) + "/settings.json", error) ||
      (!settingsFile.empty() && !settings.ApplyFile(settingsFile, error))) {
    std::fprintf(err, "ashgrove: %s\n", error.c_str());
    return 2;
  }
  // Saved values would go in unenciphered, and a run with the right key could not read them.
  if (!settings.CipherKeyValid()) {
    std::fprintf(err, "ashgrove: setting saveCipherKey must be exactly 8 ASCII characters\n");
    return 2;
  }
  if (!settings.CipherIv()) {
    std::fprintf(err, "ashgrove: setting saveCipherIv must be 16 hexadecimal digits\n");
    return 2;
  }
  if (!nativeScript.empty()) {
    // The script is tried on a throwaway library, so a mistake is reported before the disk is
    // touched; the real library gets it once the engine exists.
    device::NativeLibrary trial;
    if (!trial.ApplyScript(nativeScript, error)) {
      std::fprintf(err, "ashgrove: --native: %s\n", error.c_str());
      return 2;
    }
  }

  const std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  // The folder's lock comes before the store is opened or moved aside.
  bool busy = false;
  long holder = 0;
  // Held in a local until the function returns, and so past the last flush, which happens as the
  // engine goes down.
  const std::unique_ptr<SaveFolderLock> folderLock = SaveFolderLock::Take(data, busy, holder, error);
  if (!folderLock) {
    if (busy) {
      std::fprintf(err, "ashgrove: the save folder %s is in use by another ashgrove%s\n", data.string().c_str(),
                   holder > 0 ? (" (process " + std::to_string(holder) + ")").c_str() : "");
    } else {
      std::fprintf(err, "ashgrove: cannot lock the save folder %s: %s\n", data.string().c_str(), error.c_str());
    }
    return 1;
  }
  const std::string storePath = (data / "prefs.sqlite3").string();
  // A caller can supply its own way to open the store; otherwise SQLite is used.
  auto open = io.openStore ? io.openStore : [](const std::string& path, std::string& why,
                                                engine::StoreOpenFailure& failure) {
    return engine::OpenSqlitePreferenceStore(path, why, &failure);
  };
  engine::StoreOpenFailure failure = engine::StoreOpenFailure::None;
  auto prefs = open(storePath, error, failure);
  // Only a store reported as damaged is moved, and only when asked; after other failures the file
  // stays where it is.
  if (!prefs && failure == engine::StoreOpenFailure::Damaged && resetDamaged) {
    int ignored = 0;
    // Uses the real time and not the one from --clock, so the name tells when the file was moved.
    const runtime::DateTime now = io.realNow ? io.realNow() : LocalNow(ignored);
    std::string movedTo, moveError;
    if (!MoveDamagedStore(storePath, now, movedTo, moveError)) {
      std::fprintf(err, "ashgrove: cannot move the damaged save store %s aside: %s\n", storePath.c_str(),
                   moveError.c_str());
      return 1;
    }
    std::fprintf(out, "ashgrove: the damaged save store was moved to %s; starting with a fresh store\n",
                 movedTo.c_str());
    prefs = open(storePath, error, failure);
  }
  if (!prefs) {
    if (failure == engine::StoreOpenFailure::Damaged) {
      std::fprintf(err,
                   "ashgrove: the save store %s cannot be read (%s) and is left as it is; to start over, run "
                   "again with --reset-damaged-store, which moves it aside under a dated name and makes a fresh "
                   "store\n",
                   storePath.c_str(), error.c_str());
    } else {
      std::fprintf(err, "ashgrove: cannot open the save store %s: %s\n", storePath.c_str(), error.c_str());
    }
    return 1;
  }
  auto report = std::make_shared<FlushReport>();
  // Wrapped before the engine takes the store, so the flushes made through the engine pass through
  // the report.
  prefs = std::make_unique<ReportingStore>(std::move(prefs), report, storePath, err);

  // A long timed run tells its progress on a terminal; other output first takes the line away.
  std::unique_ptr<ProgressLine> progress;
  if (scriptPath.empty() && !secondsText.empty())
    progress = std::make_unique<ProgressLine>(err, std::strtod(secondsText.c_str(), nullptr));
  // Null unless a progress line is really shown, so the code below tests just this pointer.
  ProgressLine* const line = progress && progress->shown() ? progress.get() : nullptr;
  engine::Log::SetSink([out, line](const engine::LogLine& l) {
    if (line) line->Clear();
    std::fprintf(out, "  log %s: %s\n", engine::LevelName(l.level), l.text.c_str());
  });
  // Turns the log display on or off during a run; a Session gets it as a hook. The tap prints in
  // the same form as the sink and stays quiet while the log is enabled, so a line does not show
  // twice.
  auto setLog = [out, line](bool on) {
    if (!on) {
      engine::Log::SetTap(nullptr);
      return;
    }
    engine::Log::SetTap([out, line](const engine::LogLine& l) {
      if (engine::Log::Enabled()) return;
      if (line) line->Clear();
      std::fprintf(out, "  log %s: %s\n", engine::LevelName(l.level), l.text.c_str());
    });
  };
  setLog(showLog);
  engine::Log::SetCaptureLimit(10000);

  BootOptions boot;
  boot.prefs = std::move(prefs);
  boot.seed = std::strtoull(seedText.c_str(), nullptr, 10);
  boot.language = lang == "zh" ? engine::SystemLanguage::ChineseSimplified : engine::SystemLanguage::English;
  // The text already passed the validator, so ParseClock gives a value here unless the option is
  // missing. In the other branch LocalNow returns the time and writes the offset through its
  // argument.
  if (auto clock = clockText.empty() ? std::nullopt : ParseClock(clockText)) {
    boot.clockStart = clock->first;
    boot.utcOffsetMinutes = clock->second;
  } else {
    boot.clockStart = LocalNow(boot.utcOffsetMinutes);
  }
  boot.reachability = network == "lan"       ? engine::Reachability::ViaLocalAreaNetwork
                      : network == "carrier" ? engine::Reachability::ViaCarrierDataNetwork
                                             : engine::Reachability::NotReachable;
  // The store moves into the engine with the options, so from here on it is reached through
  // eng->Prefs().
  auto eng = CreateGameEngine(std::move(boot));
  // One screen: world taps are cast from the same points the UI is hit at.
  eng->input().screenSize = eng->ui().screenSize();
  // With the network off no transport is installed: the engine fails every request at once.
  if (network != "off") engine::InstallRealHttpTransport(*eng);

  if (io.handleSignals) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
  }
  std::fprintf(out, "ashgrove: save folder %s\n", data.string().c_str());
  // The path and the native answers are set before StartGame, so the game's start already sees
  // them.
  PlatformFacts::inst().facts.persistentDataPath = data.string();
  if (!nativeScript.empty()) PlatformFacts::inst().library.ApplyScript(nativeScript, error);
  Observer observer(out, line);
  // Read before StartGame because a first start wipes the store. A store without this key counts
  // as a first run through the default, and the entry count is taken here for the same reason.
  const bool firstRun = eng->Prefs().GetString("FirstIn_Destroy", "True") == "True";
  const std::size_t entriesBefore = eng->Prefs().Count();
  StartGame(*eng);
  if (firstRun) {
    std::fprintf(out, "ashgrove: first run of this install: the store was wiped (%zu entries before)\n",
                 entriesBefore);
  } else {
    std::fprintf(out, "ashgrove: the store from an earlier run was kept (%zu entries)\n", entriesBefore);
  }
  observer.Look(*eng);

  // Each frame advances the game by the same step, whatever the real time between frames.
  const float dt = 1.0f / 60.0f;
  // The prompt needs a terminal on both sides and neither a script nor a time limit. io.in is
  // tested before fileno, which must not get a null pointer.
  const bool prompt = scriptPath.empty() && secondsText.empty() && io.allowPrompt && io.in &&
                      isatty(fileno(io.in)) && isatty(fileno(out));
  int scriptErrors = 0, firstErrorLine = 0;
  if (!scriptPath.empty() || prompt) {
    auto next = std::chrono::steady_clock::now();
    SessionHooks hooks;
    hooks.frame = [&] {
      eng->Frame(dt);
      observer.Look(*eng);
      // Only the prompt is held to real time; a script runs its frames as fast as they can be
      // computed.
      if (prompt) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    };
    hooks.showLog = setLog;
    hooks.interrupted = [] { return g_interrupted.load(); };
    Session session(*eng, out, hooks);
    if (prompt) {
      RunTerminal(session, io.in, out, hooks.interrupted);
    } else {
      RunScript(session, script, hooks.interrupted);
      // The end of a script is the player leaving: through the game's own path.
      session.Quit();
    }
    // A mistyped command at the prompt was answered there; only a script's make the run fail.
    if (!prompt) {
      scriptErrors = session.errorCount();
      firstErrorLine = session.firstErrorLine();
    }
  } else {
    const bool realTime = secondsText.empty();
    // The added half rounds to the nearest frame: 0.01 s is 0.6 frames and runs one, 2.5 s runs
    // 150, and 0 s runs none. Without a limit the count is so large that only a quit or a signal
    // ends the loop.
    const auto frames =
        realTime ? UINT64_MAX : static_cast<std::uint64_t>(std::strtod(secondsText.c_str(), nullptr) * 60.0 + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < frames && !eng->QuitRequested(); ++i) {
      if (g_interrupted) {
        // A quit request goes through the game's own path: focus is lost, then the loop ends.
        if (line) line->Clear();
        std::fprintf(out, "ashgrove: quit requested\n");
        // The focus change is only queued, so one more frame has to run before Quit for the game
        // to receive it.
        eng->QueueFocus(false);
        eng->Frame(dt);
        eng->Quit();
        break;
      }
      eng->Frame(dt);
      observer.Look(*eng);
      if (line) line->Update(static_cast<double>(i + 1) / 60.0);
      if (realTime) {
        // The deadline moves on by a fixed step instead of sleeping a fixed time, so the time a
        // frame takes does not add up as drift. 16667 microseconds is about a sixtieth of a
        // second.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    }
  }
  if (line) line->Clear();
  // Posts still in flight get a short wait; what does not finish stays in the unsent-event store.
  engine::FinishHttpRequests(*eng, 2.0);
  // Copied now because the engine is gone when the closing message is printed.
  const auto frameCount = static_cast<unsigned long long>(eng->frameCount());
  eng->Prefs().Flush();
  // The objects save as they go down, and the store flushes once more as it closes.
  eng.reset();
  // The singletons go after the engine, whose objects may still use them as they go down.
  foundation::SingletonRegistry::Reset();
  // The log hooks come off only after the teardown, so its lines still print. They must not stay,
  // because they hold a pointer to the progress line, which ends with this call.
  engine::Log::SetTap(nullptr);
  engine::Log::SetSink(nullptr);
  std::fflush(out);
  if (scriptErrors > 0) {
    std::fprintf(err, "ashgrove: %d line%s of the script could not run (the first: line %d)\n", scriptErrors,
                 scriptErrors == 1 ? "" : "s", firstErrorLine);
    std::fflush(err);
  }
  // Read only after the engine is gone, so a failure of the closing flush is counted as well.
  if (report->failures == 0) {
    std::fprintf(out, "ashgrove: stopped after %llu frames; the save lives in %s\n", frameCount, storePath.c_str());
    std::fflush(out);
    return scriptErrors > 0 ? 3 : 0;
  }
  // With two failed flushes and then a good one, the other message is printed; the status is 1 in
  // both cases.
  if (report->lastFailed) {
    std::fprintf(err, "ashgrove: stopped after %llu frames; this run's progress is NOT saved in %s: %zu writes failed, "
                 "the last with: %s\n", frameCount, storePath.c_str(), report->failures, report->lastError.c_str());
  } else {
    std::fprintf(err, "ashgrove: stopped after %llu frames; %zu writes of the save store %s failed during the run "
                 "(the first with: %s); the last one succeeded\n", frameCount, report->failures, storePath.c_str(),
                 report->firstError.c_str());
  }
  std::fflush(err);
  return 1;
}

}  // namespace frontend
