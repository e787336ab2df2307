// The running club as `world` tells it, and a finger on the vending machine
// through `tapworld`: what the player reads and what the tap pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "club/Item3.h"
#include "foundation/DataManager.h"
#include "frontend/Session.h"
#include "support/GameFixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ClubWorld : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A player past the tutorial, whose overlay would take the taps on the world.
    eng().Prefs().SetString("FirstIn_Destroy", "False");
    DataManager::inst().SaveData("IsCompleteAllGuide", "True");
    Boot();
    out = open_memstream(&buf, &len);
    session = std::make_unique<frontend::Session>(eng(), out, frontend::SessionHooks{});
  }
  void TearDown() override {
    session.reset();
    std::fclose(out);
    std::free(buf);
    GameTest::TearDown();
  }
  std::string Run(const std::string& line) {
    std::fflush(out);
    const std::size_t from = len;
    EXPECT_TRUE(session->Execute(line, 1)) << line;
    std::fflush(out);
    return std::string(buf + from, len - from);
  }
  ChapterControl* c1() {
    auto& dic = ChapterManager::inst()->GetChapterControlDic();
    auto it = dic.find("chapter:1");
    return it == dic.end() ? nullptr : it->second.get();
  }
  // The line of a listing that starts with head, or empty.
  static std::string Starting(const std::string& text, const std::string& head) {
    for (const std::string& l : Lines(text))
      if (l.rfind(head, 0) == 0) return l;
    return {};
  }
  // The number `world` gave the target of that name (whether a finger can reach it or not), or 0.
  static int TargetNumber(const std::string& world, const std::string& name) {
    for (const std::string& l : Lines(world)) {
      const auto close = l.find("] ");
      if (l.rfind("  [", 0) != 0 || close == std::string::npos) continue;
      const std::string rest = l.substr(close + 2);
      if (rest == name || rest.rfind(name + " ", 0) == 0) return std::atoi(l.c_str() + 3);
    }
    return 0;
  }

  std::FILE* out = nullptr;
  char* buf = nullptr;
  std::size_t len = 0;
  std::unique_ptr<frontend::Session> session;
};

TEST_F(ClubWorld, TheVendingMachineFillsShowsItsAmountAndATapOnItPays) {
  Run("wait 1");
  ASSERT_NE(c1(), nullptr);
  auto* machine = c1()->GetAttributeInfoDic().Get<Chapter::Item3>("3");
  ASSERT_NE(machine, nullptr);
  // A fresh club has no machine yet: it is told, and there is nothing of it to tap.
  std::string world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: not built") << world;
  EXPECT_EQ(TargetNumber(world, "vending machine"), 0) << world;
  EXPECT_GT(TargetNumber(world, "floor"), 0) << world;

  c1()->AddCoin(std::string("100000"));
  machine->Unlock();
  machine->Upgrade();
  world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: filling") << world;
  EXPECT_GT(TargetNumber(world, "vending machine"), 0) << world;

  Run("wait " + std::to_string(static_cast<int>(c1()->GetVendingOtherValueTime_ShowTime()) + 1));
  world = Run("world");
  const std::string full = Starting(world, "vending machine: full, ");
  ASSERT_FALSE(full.empty()) << world;
  EXPECT_NE(full.find(" coins"), std::string::npos) << full;
  const int n = TargetNumber(world, "vending machine");
  ASSERT_GT(n, 0) << world;

  const std::string before = Starting(Run("store"), "ChapterCurCoinValuechapter:1\t");
  ASSERT_FALSE(before.empty());
  Run("tapworld " + std::to_string(n));
  Run("wait 1");
  const std::string after = Starting(Run("store"), "ChapterCurCoinValuechapter:1\t");
  EXPECT_NE(after, before) << "the tap paid nothing";
  // It fills again, and what it paid pops up over it.
  world = Run("world");
  EXPECT_EQ(Starting(world, "vending machine: "), "vending machine: filling") << world;
  EXPECT_EQ(Starting(world, "effect coin: "), "effect coin: " + full.substr(23, full.size() - 23 - 6)) << world;
}

}  // namespace
