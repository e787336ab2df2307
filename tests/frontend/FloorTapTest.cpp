// Floor taps from the terminal as a finger makes them: with the task bar open
// over part of the club, quick taps through `tapworld` still reach the floor
// and speed the club up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScriptSession.h"

namespace {

using support::Between;
using support::CountOf;

class FloorTap : public support::SessionTest {};

TEST_F(FloorTap, TenQuickTapsThroughTapworldBoostTheClubWithTheTaskBarOpen) {
  std::string script = support::TutorialWalkthrough() +
                       // past the tutorial's own speed-up, during which floor taps do nothing
                       "wait 400\n"
                       "echo SHOW\nshow\necho /SHOW\n"
                       "echo BEFORE\nworld\necho /BEFORE\n";
  for (int i = 0; i < 10; ++i) script += "tapworld 1\nwait 0.1\n";
  script += "echo AFTER\nworld\necho /AFTER\n";
  const support::ScriptResult r = support::RunScriptSession(script, Data());
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  const std::vector<std::string> show = Between(r.out, "SHOW", "/SHOW");
  ASSERT_NE(std::find(show.begin(), show.end(), "window UITask"), show.end()) << r.out;
  auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  const std::vector<std::string> before = Between(r.out, "BEFORE", "/BEFORE");
  const auto floor = std::find_if(before.begin(), before.end(),
                                  [](const std::string& l) { return l.rfind("  [1] floor at (", 0) == 0; });
  ASSERT_NE(floor, before.end()) << r.out;
  EXPECT_FALSE(has(before, "  effect_TouchSpeedUp")) << r.out;

  // Every tap goes where `world` said it would.
  const std::string point = floor->substr(std::string("  [1] floor at ").size());
  EXPECT_EQ(CountOf(r.out, "tapworld 1: a tap at " + point + ", at the next frame"), 10u) << r.out;
  const std::vector<std::string> after = Between(r.out, "AFTER", "/AFTER");
  EXPECT_TRUE(has(after, "  effect_TouchSpeedUp")) << r.out;
}

}  // namespace
