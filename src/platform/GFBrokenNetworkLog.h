#pragma once
// The store of tracking documents not yet delivered. Documents kept while
// there is no network, and those whose post has not been confirmed, live in
// the plain preference "GFJsonName" (each followed by "+++"), so a restart
// loses nothing that was saved; once a network is there they go out five a
// frame. Failed posts come back here and are posted again a few times, then
// kept.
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
  // Immediate re-posts of one failed request before it goes back into the store.
  static constexpr int kMaxImmediateReposts = 3;
  // After a document went back into the store, sending pauses this long
  // (engine seconds), doubling up to the maximum while failures go on.
  static constexpr double kFirstHoldSeconds = 2.0;
  static constexpr double kMaxHoldSeconds = 60.0;

  // Starts the store once per run, on a new object below parent; reads what
  // an earlier run saved.
  static void Init(engine::Node* parent, ResendFn resend, ResendFailedFn resendFailed);
  // Keeps one undelivered document (the oldest goes when 2000 are kept).
  static void AddNewLog(const std::string& json);
  // One failed post: dropped for "400 Bad Request", else posted again at once
  // up to 3 times, then kept. postId 0: the post is found by its body.
  static void AddNewLog(const std::string& error, const std::string& body, const Headers& headers,
                        std::uint64_t postId = 0);
  static void Save();

  // A post of this document starts: it counts as undelivered (and is saved as
  // such) until PostSucceeded, a 400 or its return to the queue. saveNow writes
  // the store at once.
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

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;
};
