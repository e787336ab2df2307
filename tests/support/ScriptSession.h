#pragma once
// Whole runs of the program in process, fed a script through standard input:
// what a player's scripted session prints and leaves in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

struct ScriptResult {
  int status = -1;
  std::string out, err;
};

// Runs `ashgrove --script - --data DATA --clock CLOCK --seed SEED MORE...`.
ScriptResult RunScriptSession(const std::string& script, const std::string& data,
                              const std::vector<std::string>& more = {},
                              const std::string& clock = "2026-04-01 09:00:00+02:00", int seed = 7);

std::vector<std::string> Lines(const std::string& text);
// The lines strictly between the first line `begin` and the next line `end`.
std::vector<std::string> Between(const std::string& out, const std::string& begin, const std::string& end);
std::size_t CountOf(const std::string& text, const std::string& part);

// The store as `store` prints it (KEY<TAB>VALUE), from the lines after the line `begin` up to the
// line `end` (or to the end of the output when `end` is empty).
std::map<std::string, std::string> StoreBetween(const std::string& out, const std::string& begin,
                                                const std::string& end = "");

// Each test in a folder of its own (removed after it), with fresh singletons and log capture.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The save folder of the test's sessions.
  std::string Data() const { return (root / "data").string(); }
  std::filesystem::path root;
};

// Script lines that take a fresh store through the whole new-player tutorial, from the start screen
// to the free speed-up it ends with; the game is then on its main screen with no overlay.
std::string TutorialWalkthrough();

}  // namespace support
