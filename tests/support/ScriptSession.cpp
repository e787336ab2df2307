/*
 * Runs the program inside the test process with memory streams in place of its standard ones, and
 * cuts the captured text into lines, sections and key-value maps. A test passes a script to
 * RunScriptSession, then hands the output to the slicing helpers. SessionTest supplies the
 * temporary folder that holds the store.
 */
#include "support/ScriptSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "frontend/Ashgrove.h"

namespace support {

ScriptResult RunScriptSession(const std::string& script, const std::string& data,
                              const std::vector<std::string>& more, const std::string& clock, int seed) {
  // fmemopen takes a writable buffer and reads it in place, so this copy has to live until the
  // stream is closed.
  std::string input = script;
  frontend::RunIo io;
  io.in = fmemopen(input.data(), input.size(), "r");
  char* outBuf = nullptr;
  char* errBuf = nullptr;
  std::size_t outLen = 0, errLen = 0;
  io.out = open_memstream(&outBuf, &outLen);
  io.err = open_memstream(&errBuf, &errLen);
  std::vector<std::string> args = {"ashgrove", "--script", "-", "--data", data, "--clock", clock,
                                   "--seed", std::to_string(seed)};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so args must be complete before this loop: a later
  // insertion could move them.
  for (const auto& a : args) argv.push_back(a.c_str());
  ScriptResult r;
  r.status = frontend::RunAshgrove(static_cast<int>(argv.size()), argv.data(), io);
  std::fclose(io.in);
  // Closing an open_memstream stream flushes it and settles its pointer and length, so the results
  // are copied only afterwards. The buffers then belong to the caller and are freed here.
  std::fclose(io.out);
  std::fclose(io.err);
  r.out.assign(outBuf, outLen);
  r.err.assign(errBuf, errLen);
  std::free(outBuf);
  std::free(errBuf);
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Between(const std::string& out, const std::string& begin, const std::string& end) {
  const std::vector<std::string> all = Lines(out);
  auto b = std::find(all.begin(), all.end(), begin);
  auto e = std::find(b, all.end(), end);
  // A missing marker gives an empty list, the same result as two markers on neighbouring lines.
  if (b == all.end() || e == all.end()) return {};
  return {b + 1, e};
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  // An empty part is found at every position without moving the search on, so the loop below would
  // not end.
  if (part.empty()) return 0;
  std::size_t n = 0;
  // The search resumes after the whole match, so overlaps are not counted: "aa" occurs once in
  // "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::map<std::string, std::string> StoreBetween(const std::string& out, const std::string& begin,
                                                const std::string& end) {
  std::map<std::string, std::string> kv;
  bool in = false;
  for (const std::string& line : Lines(out)) {
    if (!in) {
      in = line == begin;
      continue;
    }
    if (!end.empty() && line == end) break;
    const auto tab = line.find('\t');
    // Only the first tab splits, so a value may hold tabs itself. Lines without a tab are skipped,
    // and a repeated key keeps its last value.
    if (tab != std::string::npos) kv[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return kv;
}

void SessionTest::SetUp() {
  foundation::SingletonRegistry::Reset();
  engine::Log::ClearCapture();
  // mkdtemp writes the chosen name over the X's, which takes a writable array.
  char pattern[] = "/tmp/ashgrove-session-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
}

void SessionTest::TearDown() {
  foundation::SingletonRegistry::Reset();
  // With an error code the removal reports failure without throwing out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

std::string TutorialWalkthrough() {
  const auto tap = [](const std::string& path) { return "tap " + path + "\nwait 0.5\n"; };
  return "wait 3\n" + tap("Guide/_UIGuide/_Btn_OnClick") +                      // greeting
         tap("Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn") +        // the equipment
         tap("Guide/_UIGuide/_Btn_OnClick") +                                   // the floor
         "wait 90\n" +                                                          // the experience fills
         tap("Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp") +
         tap("Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin") +
         tap("Down/_UIGame/_Tsfm_Top/_Tsfm_TopRightADs/AdsItem_SpeedUp") +
         tap("Centre/_UIAdsTips/_Tsfm_Window/_Btn_BtnWatch");
}

}  // namespace support
