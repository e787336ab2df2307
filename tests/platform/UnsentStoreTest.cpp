// The store of undelivered tracking documents: capacity, saving, draining,
// restart and failed posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/GFBrokenNetworkLog.h"
#include "support/GameFixture.h"

namespace {

using engine::LogLevel;
using Headers = GFBrokenNetworkLog::Headers;

std::string Doc(int n) { return "{\"n\":" + std::to_string(n) + "}"; }

class UnsentStore : public testing_support::EngineTest {
 protected:
  void Start(bool online = false) {
    eng().SetReachability(online ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable);
    parent = eng().CreateNode("__Glimmerfold__Helper__");
    GFBrokenNetworkLog::Init(
        parent, [this](const std::string& json) { resent.push_back(json); },
        [this](const std::string& body, const Headers&, std::uint64_t id) { reposted.emplace_back(body, id); });
  }
  std::string Stored() { return eng().Prefs().GetString(GFBrokenNetworkLog::GFKeyName, "<none>"); }
  std::vector<std::string> StoredDocs() { return GFBrokenNetworkLog::ParseStored(Stored()); }

  engine::Node* parent = nullptr;
  std::vector<std::string> resent;
  std::vector<std::pair<std::string, std::uint64_t>> reposted;
};

TEST_F(UnsentStore, TwoThousandAndOneDocumentsKeepTheNewestTwoThousand) {
  Start();
  for (int i = 1; i <= 2001; ++i) GFBrokenNetworkLog::AddNewLog(Doc(i));
  const auto& queue = GFBrokenNetworkLog::jsonList();
  ASSERT_EQ(queue.size(), 2000u);
  EXPECT_EQ(queue.front(), Doc(2));
  EXPECT_EQ(queue.back(), Doc(2001));
}

TEST_F(UnsentStore, OfflineADocumentIsWrittenOnceASecondOfFramesHasPassed) {
  Start();
  RunFrames(1, 0.1f);  // the store's first frame
  GFBrokenNetworkLog::AddNewLog(Doc(1));
  RunFrames(3, 0.3f);  // 0.9 s gathered
  EXPECT_EQ(Stored(), "<none>");
  RunFrames(1, 0.1f);
  EXPECT_EQ(Stored(), Doc(1) + "+++");
  EXPECT_FALSE(GFBrokenNetworkLog::NeedToSave());
  EXPECT_EQ(GFBrokenNetworkLog::UpdateTime(), 0.0f);
  EXPECT_TRUE(resent.empty());
}

TEST_F(UnsentStore, BackOnlineTwelveDocumentsGoOutFiveFiveTwo) {
  Start();
  for (int i = 1; i <= 12; ++i) GFBrokenNetworkLog::AddNewLog(Doc(i));
  eng().SetReachability(engine::Reachability::ViaCarrierDataNetwork);
  const std::vector<std::size_t> sentAfter = {5, 10, 12};
  const std::vector<std::size_t> storedAfter = {7, 2, 0};
  for (std::size_t frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    EXPECT_EQ(resent.size(), sentAfter[frame]);
    EXPECT_EQ(StoredDocs().size(), storedAfter[frame]) << "frame " << frame;
  }
  EXPECT_EQ(Stored(), "");
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(resent[static_cast<std::size_t>(i - 1)], Doc(i));
  RunFrames(3);
  EXPECT_EQ(resent.size(), 12u);
}

TEST_F(UnsentStore, ARestartQueuesTheStoredDocumentsInOrderBehindNewOnes) {
  eng().Prefs().SetString(GFBrokenNetworkLog::GFKeyName,
                          Doc(1) + "+++" + "+++" + "not json+++" + Doc(2) + "+++[1,2]+++" + Doc(3) + "+++");
  Start();
  GFBrokenNetworkLog::AddNewLog(Doc(9));  // between Init and the store's first frame
  GFBrokenNetworkLog::Save();             // a save before the first frame keeps what is stored
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(9), Doc(1), Doc(2), Doc(3)}));
  RunFrames(1);
  EXPECT_EQ(std::vector<std::string>(GFBrokenNetworkLog::jsonList().begin(), GFBrokenNetworkLog::jsonList().end()),
            (std::vector<std::string>{Doc(9), Doc(1), Doc(2), Doc(3)}));
  EXPECT_EQ(engine::Log::Count(LogLevel::Warning,
                               "GFJsonName: dropped a stored piece of 8 bytes that is not a JSON document"),
            1u);
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Warning, "piece of 5 bytes"));
}

TEST_F(UnsentStore, StoredFormSplitting) {
  struct Case {
    std::string stored;
    std::vector<std::string> docs;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"+++", {}},
      {"+++++++++", {}},
      {"{}", {"{}"}},
      {"{}+++{\"a\":\"x\"}+++", {"{}", "{\"a\":\"x\"}"}},
      {"{\"a\":\"+\"}+++", {"{\"a\":\"+\"}"}},
      {"{\"a\":\"+++\"}+++", {}},  // a separator inside a document cuts it: both halves are dropped
      {"{}++++{}", {"{}"}},      // "+{}" is no document
      {"{\"a\":1}+++{\"a\"", {"{\"a\":1}"}},
      {std::string("{}\0junk+++ {} +++", 17), {" {} "}},  // nothing may hide behind a NUL byte
  };
  for (const auto& c : cases) EXPECT_EQ(GFBrokenNetworkLog::ParseStored(c.stored), c.docs) << c.stored;
  EXPECT_EQ(GFBrokenNetworkLog::BuildStored({"{}", "{\"b\":2}"}), "{}+++{\"b\":2}+++");
}

TEST_F(UnsentStore, FailedPostsAreRepostedThreeTimesThenKeptAndA400IsDropped) {
  Start(true);
  RunFrames(1);
  const Headers headers = {{"sign", "x"}};
  const std::uint64_t refused = GFBrokenNetworkLog::BeginPost(Doc(1), false);
  GFBrokenNetworkLog::AddNewLog("400 Bad Request", Doc(1), headers, refused);
  EXPECT_TRUE(reposted.empty());
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);

  const std::uint64_t failing = GFBrokenNetworkLog::BeginPost(Doc(2), false);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    GFBrokenNetworkLog::AddNewLog("HTTP/1.1 500", Doc(2), headers, failing);
    ASSERT_EQ(reposted.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(reposted.back(), std::make_pair(Doc(2), failing));
  }
  GFBrokenNetworkLog::AddNewLog("HTTP/1.1 500", Doc(2), headers, failing);  // the fourth failure
  EXPECT_EQ(reposted.size(), 3u);
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
  ASSERT_EQ(GFBrokenNetworkLog::jsonList().size(), 1u);
  EXPECT_EQ(GFBrokenNetworkLog::jsonList().front(), Doc(2));
  // Sending rests for a while before the kept document goes out again.
  const double hold = GFBrokenNetworkLog::HoldUntil() - eng().TimeDouble();
  EXPECT_DOUBLE_EQ(hold, GFBrokenNetworkLog::kFirstHoldSeconds);
  RunFrames(1);
  EXPECT_TRUE(resent.empty());
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(2)}));
  RunFrames(1, 2.0f);
  EXPECT_EQ(resent, (std::vector<std::string>{Doc(2)}));
}

TEST_F(UnsentStore, PostsInFlightAreSavedUntilConfirmed) {
  Start(true);
  RunFrames(1);
  const std::uint64_t a = GFBrokenNetworkLog::BeginPost(Doc(1), true);
  GFBrokenNetworkLog::BeginPost(Doc(2), false);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1)}));
  RunFrames(1);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1), Doc(2)}));
  GFBrokenNetworkLog::PostSucceeded(a);
  RunFrames(1);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(2)}));
}

TEST_F(UnsentStore, SavedOnFocusLossAndOnDestructionWhichEndsTheRun) {
  Start();
  RunFrames(1);
  GFBrokenNetworkLog::AddNewLog(Doc(1));
  eng().QueueFocus(false);
  RunFrames(1, 0.01f);
  EXPECT_EQ(Stored(), Doc(1) + "+++");
  GFBrokenNetworkLog::AddNewLog(Doc(2));
  eng().Destroy(parent);
  RunFrames(1, 0.01f);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1), Doc(2)}));
  EXPECT_FALSE(GFBrokenNetworkLog::IsInit());
  EXPECT_TRUE(GFBrokenNetworkLog::jsonList().empty());
}

}  // namespace
