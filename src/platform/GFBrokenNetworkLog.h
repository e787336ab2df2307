#pragma once
// The store of tracking documents not yet delivered. Documents kept while
// there is no network, and those whose post has not been confirmed, live in
// the plain preference "GFJsonName" (each followed by "+++"), so a restart
// loses nothing that was saved; once a network is there they go out five a
// frame. A post that fails for a passing reason (no answer, 5xx, 408, 429) is
// posted again after a growing pause, at most 10 times a run, then kept for
// the next run; one the service refuses (any other 4xx) is dropped.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

class GFBrokenNetworkLog : public engine::Component {
 public:
  using Headers = std::map<std::string, std::string>;
  // Posts one stored document (the tracking client's document re-send entry).
  using ResendFn = std::function<void(const std::string& json)>;
  // Posts a failed request again, unchanged, under the same post id.
  using ResendFailedFn = std::function<void(const std::string& body, const Headers& headers, std::uint64_t postId)>;

  static constexpr float SaveTimeGap = 1.0f;
  static constexpr const char* GFKeyName = "GFJsonName";
  static constexpr std::size_t SaveMaxNum = 2000;
  static constexpr std::size_t SendNumPer = 5;
  static constexpr const char* kSeparator = "+++";
  static constexpr const char* kBadRequest = "400 Bad Request";
  // Posts of one document in one run, the first included; then it waits for the next run.
  static constexpr int kMaxAttemptsPerRun = 10;
  // The pause before a failed post goes out again (engine seconds), doubling
  // with every failure of that document up to the maximum.
  static constexpr double kFirstRetrySeconds = 1.0;
  static constexpr double kMaxRetrySeconds = 60.0;
  // After a failure, sending from the queue pauses this long (engine
  // seconds), doubling up to the maximum while failures go on.
  static constexpr double kFirstHoldSeconds = 2.0;
  static constexpr double kMaxHoldSeconds = 60.0;

  enum class Failure { Transient, Permanent };
  // The HTTP status an error text names ("404 Not Found", "HTTP/1.1 500"); 0 for none.
  static int StatusOf(std::string_view error);
  // No answer, 5xx, 408 and 429 may pass; any other 4xx will not.
  static Failure Classify(std::string_view error);

  // Starts the store once per run, on a new object below parent; reads what
  // an earlier run saved.
  static void Init(engine::Node* parent, ResendFn resend, ResendFailedFn resendFailed);
  // Keeps one undelivered document (the oldest goes when 2000 are kept).
  static void AddNewLog(const std::string& json);
  // One failed post: dropped when the service refused it; else posted again
  // after a pause, or kept for the next run once it had its attempts.
  // postId 0: the post is found by its body.
  static void AddNewLog(const std::string& error, const std::string& body, const Headers& headers,
                        std::uint64_t postId = 0);
  static void Save();

  // A post of this document starts: it counts as undelivered (and is saved as
  // such) until PostSucceeded or a refusal, also while it waits to be posted
  // again; once it had its attempts it is kept for the next run. saveNow
  // writes the store at once.
  static std::uint64_t BeginPost(const std::string& json, bool saveNow);
  static void PostSucceeded(std::uint64_t postId);

  // The stored form's documents: split at every "+++", empty parts and parts
  // that are not a JSON object dropped (each such part logged).
  static std::vector<std::string> ParseStored(std::string_view stored);
  static std::string BuildStored(const std::vector<std::string>& documents);

  // Per-run state, for the tracking client and tests.
  static bool IsInit();
  static bool NeedToSave();
  static float UpdateTime();
  static const std::deque<std::string>& jsonList();
  static std::size_t InFlightCount();
  static double HoldUntil();
  // Documents that used their attempts: saved, not sent again in this run.
  static const std::vector<std::string>& keptForNextRun();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;
};
