// The real HTTP transport against a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/engine/LoopbackServer.h"
#include "engine/Engine.h"
#include "engine/HttpLibTransport.h"
#include "support/engine/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::WaitUntil;

// Couples the test engine to the real transport and a loopback server, so a request crosses an
// actual socket. The tests run the engine's frames themselves, which is where a finished request
// is handed back.
class HttpLib : public testing_support::PlainEngineTest {
 protected:
  // The base SetUp has to come first, because installing the transport needs the engine behind
  // eng(). The server is a member and already exists here, so a failed start ends the test before
  // a request is sent.
  void SetUp() override {
    PlainEngineTest::SetUp();
    ASSERT_TRUE(server.running());
    engine::HttpLibTransport::Options options;
    options.connectTimeout = 2000ms;
    options.readTimeout = 2000ms;
    transport = engine::InstallRealHttpTransport(eng(), options);
  }
  // Steps frames until the request is done, within a real-time budget.
  bool Finish(const std::shared_ptr<engine::WebRequest>& web) {
    // The 5000 ms are real time and exceed the connect and read timeouts together (2000 + 2000),
    // so a timeout can still show up as a finished request with an error. The frame step of 1/60
    // is engine time.
    return WaitUntil([&] { return web->isDone(); }, 5000ms, [&] { eng().Frame(1.0f / 60); });
  }
  LoopbackServer server{"k"};
  std::shared_ptr<engine::HttpLibTransport> transport;
};

TEST_F(HttpLib, PostsReachTheServerAndCompleteOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id completedOn;
  // The sign header is the MD5 of the body followed by the server's key: "{}" and "k" give "{}k".
  // Changing the body means changing the hashed text too, or signOk turns false.
  engine::HttpRequest request{"POST", server.url() + "/track.do?x=1",
                              {{"Content-Type", "application/json"}, {"sign", runtime::Md5Hex("{}k", false)}}, "{}"};
  // A default thread id stands for no thread, so the later comparison also fails if the callback
  // did not run.
  auto web = eng().Http().Send(request, [&](const engine::WebRequest&) { completedOn = std::this_thread::get_id(); });
  ASSERT_TRUE(Finish(web));
  EXPECT_EQ(completedOn, mainThread);
  EXPECT_EQ(web->responseCode(), 200);
  EXPECT_EQ(web->error(), "");
  EXPECT_EQ(web->text(), "ok");
  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/track.do?x=1");
  EXPECT_EQ(seen[0].body, "{}");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_TRUE(seen[0].signOk);
}

TEST_F(HttpLib, ErrorStatusesAndUnreachableHostsAreFailures) {
  server.SetScript([](const testing_support::RecordedRequest&) { return 503; });
  auto refused = eng().Http().Send({"POST", server.url() + "/track.do", {}, "{}"});
  ASSERT_TRUE(Finish(refused));
  EXPECT_EQ(refused->responseCode(), 503);
  EXPECT_EQ(refused->error(), "HTTP/1.1 503");

  // A port nobody listens on: the server is stopped at the end of this scope.
  std::string deadUrl;
  {
    LoopbackServer gone{"k"};
    deadUrl = gone.url();
  }
  auto unreachable = eng().Http().Get(deadUrl + "/x");
  ASSERT_TRUE(Finish(unreachable));
  // Code 0 means no HTTP answer arrived, unlike the 503 above, where the server did reply and its
  // code is kept.
  EXPECT_EQ(unreachable->responseCode(), 0);
  EXPECT_EQ(unreachable->error(), "Cannot connect to destination host");

  // https is spoken with certificate checks: a plain server cannot pass.
  auto tls = eng().Http().Get("https://127.0.0.1:" + std::to_string(server.port()) + "/x");
  ASSERT_TRUE(Finish(tls));
  EXPECT_EQ(tls->responseCode(), 0);
  EXPECT_FALSE(tls->error().empty());

  auto bad = eng().Http().Get("ftp://127.0.0.1/x");
  ASSERT_TRUE(Finish(bad));
  EXPECT_EQ(bad->error(), "Cannot resolve destination host");
}

TEST_F(HttpLib, AddressesAreSplitIntoOriginAndTarget) {
  struct Case {
    std::string url, origin, target;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080/track.do", "http://127.0.0.1:8080", "/track.do", true},
      {"https://h.example/installs.do/glimmer/1?id=a%20b", "https://h.example", "/installs.do/glimmer/1?id=a%20b", true},
      {"http://h", "http://h", "/", true},
      {"http://h?q=1#frag", "http://h", "/?q=1", true},
      {"http://", "", "", false},
      {"ftp://h/x", "", "", false},
      {"http://h/a b", "", "", false},
      {"http://h/a\r\nX: y", "", "", false},
  };
  for (const auto& c : cases) {
    // Fresh strings for each case, so a refused address must leave both empty and cannot pass on
    // an earlier result.
    std::string origin, target;
    EXPECT_EQ(engine::HttpLibTransport::SplitUrl(c.url, origin, target), c.ok) << c.url;
    EXPECT_EQ(origin, c.origin) << c.url;
    EXPECT_EQ(target, c.target) << c.url;
  }
}

TEST_F(HttpLib, QuittingWaitsBrieflyForRequestsInFlight) {
  std::vector<std::string> done;
  // The index is captured by value because the callback runs after the loop variable has moved on.
  for (int i = 0; i < 3; ++i)
    eng().Http().Send({"POST", server.url() + "/track.do", {}, std::to_string(i)},
                      [&, i](const engine::WebRequest& w) { done.push_back(std::to_string(i) + ":" + w.error()); });
  EXPECT_TRUE(engine::FinishHttpRequests(eng(), 5.0));
  EXPECT_EQ(done, (std::vector<std::string>{"0:", "1:", "2:"}));
  EXPECT_EQ(transport->Pending(), 0u);

  // After Close nothing is reported and new requests are refused at once.
  transport->Close();
  auto late = eng().Http().Get(server.url() + "/x");
  RunFrames(2);
  EXPECT_TRUE(late->isDone());
  EXPECT_EQ(late->error(), "Request aborted");
  // Still the three earlier posts: the late request did not reach the server.
  EXPECT_EQ(server.Count(), 3u);
}

}  // namespace
