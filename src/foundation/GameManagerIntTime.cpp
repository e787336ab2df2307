/*
 * Supplies a date-time to a handler, either at once from the engine clock or later from a web
 * service. The network path is a routine that sends the request in its first step and reads the
 * answer in its second. The rest fills small records for scenes and ads and builds coloured log
 * text.
 */
#include "foundation/GameManagerIntTime.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Settings.h"

GameManager::IntTime::IntTime() : timeURL(Settings::inst().timeHost + "/cgi-bin/gts/time5a.pr?a=1") {}

void GameManager::IntTime::GetDateTime(const runtime::Handler& callBack) {
  if (!callBack) return;
  callBack(runtime::Box::Of(std::make_shared<runtime::DateTime>(engine().Clock().Now())));
}

// Skips the first two characters and reads the rest as milliseconds since the Unix epoch, shifted
// by the local offset. For "0=1000" and an offset of 60 minutes the result is 1970-01-01 01:00:01.
std::optional<runtime::DateTime> GameManager::IntTime::ParseAnswer(const std::string& text, int utcOffsetMinutes) {
  if (text.size() < 2) return std::nullopt;
  const std::string rest = text.substr(2);
  double ms = 0;
  const char* begin = rest.data();
  const char* end = rest.data() + rest.size();
  auto [ptr, ec] = std::from_chars(begin, end, ms);
  // The number must fill the whole text, so a trailing newline is refused. from_chars also accepts
  // infinity and nan, hence the finite check.
  if (ec != std::errc() || ptr != end || !std::isfinite(ms)) return std::nullopt;
  return runtime::DateTime::UnixEpoch().AddSeconds(utcOffsetMinutes * 60.0).AddSeconds(ms / 1000.0);
}

namespace {

class NetworkTimeRoutine : public engine::Routine {
 public:
  NetworkTimeRoutine(std::string url, runtime::Handler callBack) : url_(std::move(url)), callBack_(std::move(callBack)) {}

  bool MoveNext() override {
    auto& eng = engine::Engine::Current();
    if (!request_) {
      request_ = eng.Http().Get(url_);
      return true;
    }
    // A step taken while the request is still open ends the routine as a failure, so the caller
    // must respect Waiting().
    if (!request_->isDone() || !request_->error().empty()) {
      engine::Log::Error("<" + request_->error() + ">");
      return false;
    }
    auto time = GameManager::IntTime::ParseAnswer(request_->text(), eng.Clock().utcOffsetMinutes);
    if (!time) {
      engine::Log::Error("<network time answer is not a number: " + request_->text() + ">");
      return false;
    }
    if (callBack_) callBack_(runtime::Box::Of(std::make_shared<runtime::DateTime>(*time)));
    return false;
  }
  // False before the first step, since that step is the one that sends the request.
  bool Waiting() const override { return request_ && !request_->isDone(); }

 private:
  std::string url_;
  runtime::Handler callBack_;
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace

std::shared_ptr<engine::Routine> GameManager::IntTime::GetDateTime_IEnumerator(const runtime::Handler& callBack) {
  return std::make_shared<NetworkTimeRoutine>(timeURL, callBack);
}

std::vector<GameSceneInfo>& GameInfoManager::GetSceneInfos() {
  Init();
  return *sceneInfos;
}

void GameInfoManager::Init() {
  // Existing entries survive repeated calls, which lets GetSceneInfos call this each time.
  if (!sceneInfos) sceneInfos = std::make_unique<std::vector<GameSceneInfo>>();
}

void GameAdsInfo::Init(ZuAdsManager::AdsType type, ZuAdsManager::AdsState state, runtime::DateTime start,
                       const runtime::Handler& callback, float show, int childType) {
  AdsType = type;
  stateType = state;
  startDateTime = start;
  // An empty callback leaves the one from an earlier Init in place.
  if (callback) callBack = callback;
  adsChildType = childType;
  showTime = show;
}

std::string DebugHelper::DebugLog_Yellow(const std::string& text) {
  std::string format = DebugColor_Yellow;
  // Works on a copy of the pattern, which must contain {0}; without it find returns npos and
  // replace throws.
  return format.replace(format.find("{0}"), 3, text);
}
