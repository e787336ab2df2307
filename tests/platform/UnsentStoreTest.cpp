// The store of undelivered tracking documents: capacity, saving, draining,
// restart and failed posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/GFBrokenNetworkLog.h"
#include "support/GameFixture.h"

namespace {

using engine::LogLevel;
using Headers = GFBrokenNetworkLog::Headers;

// A small JSON object that is different for each n and free of the "+++" separator, so documents
// can be told apart and survive storing.
std::string Doc(int n) { return "{\"n\":" + std::to_string(n) + "}"; }

// Drives the store directly, without the tracking helper. The two callbacks only record what the
// store hands out, so nothing is posted or confirmed by itself: a test plays the network by
// calling BeginPost, PostSucceeded or the failing form of AddNewLog.
class UnsentStore : public testing_support::EngineTest {
 protected:
  // Begins one run of the store. Stored text for a restart must be in the preferences before the
  // first frame, and the network state is set before Init. Offline is the default, so queued
  // documents stay put.
  void Start(bool online = false) {
    eng().SetReachability(online ? engine::Reachability::ViaLocalAreaNetwork : engine::Reachability::NotReachable);
    parent = eng().CreateNode("__Glimmerfold__Helper__");
    // The first callback gets documents taken from the queue. The second gets a failed post that
    // is due again, with the id from BeginPost. The store hangs on parent, and destroying that
    // node ends the run.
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

// At the limit the oldest document makes room for the new one: number 2001 pushes out number 1,
// and the order of the rest stays.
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
  // The time since the document arrived is 0.9 s, still under the one second needed for a write.
  // The next frame adds 0.1 s, after which the document is written and the gathered time starts
  // again at zero.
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
  // The saved text shrinks in the same frame in which documents are handed out: 12 - 5 = 7, then
  // 2, then none. The callback here doesn't call BeginPost, so nothing handed out is kept as in
  // flight.
  const std::vector<std::size_t> storedAfter = {7, 2, 0};
  for (std::size_t frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    EXPECT_EQ(resent.size(), sentAfter[frame]);
    EXPECT_EQ(StoredDocs().size(), storedAfter[frame]) << "frame " << frame;
  }
  EXPECT_EQ(Stored(), "");
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(resent[static_cast<std::size_t>(i - 1)], Doc(i));
  // Further frames must not hand out a document a second time.
  RunFrames(3);
  EXPECT_EQ(resent.size(), 12u);
}

TEST_F(UnsentStore, ARestartQueuesTheStoredDocumentsInOrderBehindNewOnes) {
  // Between the good documents stand an empty piece, text that is not JSON and an array. The array
  // is valid JSON but still dropped, because only objects count as documents.
  eng().Prefs().SetString(GFBrokenNetworkLog::GFKeyName,
                          Doc(1) + "+++" + "+++" + "not json+++" + Doc(2) + "+++[1,2]+++" + Doc(3) + "+++");
  Start();
  GFBrokenNetworkLog::AddNewLog(Doc(9));  // between Init and the store's first frame
  // The stored text has not been taken into the queue at this point. Writing only the queue would
  // erase documents 1 to 3, so an early save has to merge them in behind the new one.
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
  // Splitting goes from the left and looks only for "+++", without regard to JSON quotes. The last
  // piece needs no separator behind it, but a cut-off one is dropped. Spaces around a document are
  // kept. The NUL case passes its length of 17, because the string would otherwise end at that
  // byte.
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
  // Each document is followed by the separator, the last one included, so more text can be joined
  // on without a check.
  EXPECT_EQ(GFBrokenNetworkLog::BuildStored({"{}", "{\"b\":2}"}), "{}+++{\"b\":2}+++");
}

TEST_F(UnsentStore, FailedPostsArePostedAgainOnlyWhenTheFailureMayPass) {
  using Failure = GFBrokenNetworkLog::Failure;
  struct Case {
    const char* error;
    int status;
    Failure kind;
  };
  // A 4xx status is permanent except 408 and 429, and everything else may pass. The status is also
  // found behind an HTTP version, while "4000 Odd" gives 0 because its number doesn't have three
  // digits.
  const Case cases[] = {
      {"400 Bad Request", 400, Failure::Permanent},
      {"401 Unauthorized", 401, Failure::Permanent},
      {"404 Not Found", 404, Failure::Permanent},
      {"413 Payload Too Large", 413, Failure::Permanent},
      {"499 Unknown Status", 499, Failure::Permanent},
      {"HTTP/1.1 403", 403, Failure::Permanent},
      {"408 Request Timeout", 408, Failure::Transient},
      {"429 Too Many Requests", 429, Failure::Transient},
      {"500 Internal Server Error", 500, Failure::Transient},
      {"503 Service Unavailable", 503, Failure::Transient},
      {"599 Unknown Status", 599, Failure::Transient},
      {"HTTP/1.1 500", 500, Failure::Transient},
      {"302 Found", 302, Failure::Transient},
      {"Cannot connect to destination host", 0, Failure::Transient},
      {"Request timeout", 0, Failure::Transient},
      {"Unknown Error", 0, Failure::Transient},
      {"4000 Odd", 0, Failure::Transient},
  };
  Start(true);
  RunFrames(1);
  const Headers headers = {{"sign", "x"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(GFBrokenNetworkLog::StatusOf(c.error), c.status);
    EXPECT_EQ(GFBrokenNetworkLog::Classify(c.error), c.kind);

    engine::Log::ClearCapture();
    reposted.clear();
    const std::string doc = Doc(++n);
    // BeginPost puts the document in flight and gives it an id. The longer AddNewLog reports the
    // failure under that id, whereas the form with one argument queues a new document.
    const std::uint64_t id = GFBrokenNetworkLog::BeginPost(doc, true);
    GFBrokenNetworkLog::AddNewLog(c.error, doc, headers, id);
    RunFrames(1, 1.0f);  // past the first pause
    const std::vector<std::string> stored = StoredDocs();
    const bool kept = std::find(stored.begin(), stored.end(), doc) != stored.end();
    if (c.kind == Failure::Permanent) {
      EXPECT_TRUE(reposted.empty());
      EXPECT_FALSE(kept);
      EXPECT_TRUE(engine::Log::Has(LogLevel::Warning, std::string("GFJsonName: the service refused a document (") +
                                                          c.error + "); dropped"));
    } else {
      EXPECT_EQ(reposted, (std::vector<std::pair<std::string, std::uint64_t>>{{doc, id}}));
      EXPECT_TRUE(kept);  // a passing fault loses nothing that was accepted
      // Confirms the post, so that this document is neither posted again nor saved during the next
      // case.
      GFBrokenNetworkLog::PostSucceeded(id);
    }
    // A failure holds back later posts as well. The long frame lets that time run out, so the
    // cases don't affect each other.
    RunFrames(1, 100.0f);  // past every hold
  }
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
}

TEST_F(UnsentStore, AFailingDocumentIsPostedTenTimesWithGrowingPausesThenKeptForTheNextRun) {
  Start(true);
  RunFrames(1);
  const Headers headers = {{"sign", "x"}};
  const std::uint64_t id = GFBrokenNetworkLog::BeginPost(Doc(1), true);
  std::vector<double> postedAt = {eng().TimeDouble()};
  // The service answers 500 to every post, for far longer than the attempts last.
  GFBrokenNetworkLog::AddNewLog("500 Internal Server Error", Doc(1), headers, id);
  // 5000 frames of 0.1 s are 500 s, while the nine pauses add up to 243 s. An eleventh post would
  // have ample time to show.
  for (int frame = 0; frame < 5000; ++frame) {
    RunFrames(1, 0.1f);
    // postedAt starts with the first post and is therefore one longer than reposted when both are
    // level. Each new post is answered with another failure at once, which starts the next pause.
    while (reposted.size() + 1 > postedAt.size()) {
      EXPECT_EQ(reposted.back(), std::make_pair(Doc(1), id));
      postedAt.push_back(eng().TimeDouble());
      GFBrokenNetworkLog::AddNewLog("500 Internal Server Error", Doc(1), headers, id);
    }
  }
  ASSERT_EQ(postedAt.size(), 10u);  // the post and nine more: ten in this run
  std::vector<double> pauses;
  // Posts can only happen on a frame, so the measured pauses are off by up to a step and are
  // rounded.
  for (std::size_t i = 1; i < postedAt.size(); ++i) pauses.push_back(std::round(postedAt[i] - postedAt[i - 1]));
  // The pause doubles from 1 s and stops at 60 s, where doubling would have given 64.
  EXPECT_EQ(pauses, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
  EXPECT_EQ(GFBrokenNetworkLog::InFlightCount(), 0u);
  // After the last attempt the document is neither in flight nor queued, which keeps it from being
  // posted again in this run. It moves to a list of its own that is still saved.
  EXPECT_EQ(GFBrokenNetworkLog::keptForNextRun(), (std::vector<std::string>{Doc(1)}));
  EXPECT_TRUE(GFBrokenNetworkLog::jsonList().empty());
  EXPECT_TRUE(resent.empty());
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1)}));

  // The next run sends it again.
  eng().Destroy(parent);
  // The node is taken down during a frame, and the save made then must still contain the document.
  RunFrames(1);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1)}));
  Start(true);
  RunFrames(1);
  // In the new run the document comes through the queue's callback like any other stored one, not
  // as a repeated post.
  EXPECT_EQ(resent, (std::vector<std::string>{Doc(1)}));
}

TEST_F(UnsentStore, AfterAFailureTheQueueRestsBeforeSendingMore) {
  Start(true);
  RunFrames(1);
  const std::uint64_t id = GFBrokenNetworkLog::BeginPost(Doc(1), false);
  GFBrokenNetworkLog::AddNewLog("Cannot connect to destination host", Doc(1), {}, id);
  GFBrokenNetworkLog::AddNewLog(Doc(2));
  // HoldUntil is a point in engine time, so the current time is taken off to get the length of the
  // rest.
  const double hold = GFBrokenNetworkLog::HoldUntil() - eng().TimeDouble();
  EXPECT_DOUBLE_EQ(hold, GFBrokenNetworkLog::kFirstHoldSeconds);
  // After one second the queue still rests, and the document in flight is saved ahead of the
  // queued one. The second frame brings the total to 2 s, which ends the rest and sends Doc(2).
  RunFrames(1, 1.0f);
  EXPECT_TRUE(resent.empty());
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1), Doc(2)}));
  RunFrames(1, 1.0f);
  EXPECT_EQ(resent, (std::vector<std::string>{Doc(2)}));
}

TEST_F(UnsentStore, PostsInFlightAreSavedUntilConfirmed) {
  Start(true);
  RunFrames(1);
  const std::uint64_t a = GFBrokenNetworkLog::BeginPost(Doc(1), true);
  GFBrokenNetworkLog::BeginPost(Doc(2), false);
  // With true BeginPost saves at once, and with false the document waits for the save of the next
  // frame. That is why only Doc(1) is stored here.
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1)}));
  RunFrames(1);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1), Doc(2)}));
  GFBrokenNetworkLog::PostSucceeded(a);
  // The confirmed document leaves the saved text with the next frame. Until then a restart would
  // still find it.
  RunFrames(1);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(2)}));
}

TEST_F(UnsentStore, SavedOnFocusLossAndOnDestructionWhichEndsTheRun) {
  Start();
  RunFrames(1);
  GFBrokenNetworkLog::AddNewLog(Doc(1));
  eng().QueueFocus(false);
  // A frame of 0.01 s is far below the one second of the timed save, so the write must come from
  // the loss of focus.
  RunFrames(1, 0.01f);
  EXPECT_EQ(Stored(), Doc(1) + "+++");
  GFBrokenNetworkLog::AddNewLog(Doc(2));
  eng().Destroy(parent);
  // Destruction takes effect in this frame: the store saves first and then clears its queue. In
  // the other order Doc(2) would be lost.
  RunFrames(1, 0.01f);
  EXPECT_EQ(StoredDocs(), (std::vector<std::string>{Doc(1), Doc(2)}));
  EXPECT_FALSE(GFBrokenNetworkLog::IsInit());
  EXPECT_TRUE(GFBrokenNetworkLog::jsonList().empty());
}

}  // namespace
