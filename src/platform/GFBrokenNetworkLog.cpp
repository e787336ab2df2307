/*
 * Moves tracking documents through four lists in one shared singleton: notYetLoaded holds the
 * saved text until Start queues it, jsonList waits to be sent, inFlight holds posts without a
 * final answer, and kept holds those put off to the next run. Update sends from the queue through
 * Resend, whose target calls BeginPost; the answer comes back through PostSucceeded or the failure
 * form of AddNewLog. Save rewrites the whole preference from all four lists, so Init has to read
 * the earlier text before the first Save.
 */
#include "platform/GFBrokenNetworkLog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"

namespace {

struct StoreState : foundation::SingletonTemplate<StoreState> {
  bool IsInit = false;
  bool NeedToSave = false;
  float UpdateTime = 0;
  std::deque<std::string> jsonList;
  GFBrokenNetworkLog::ResendFn Resend;
  GFBrokenNetworkLog::ResendFailedFn ResendFailed;

  // Posts not yet confirmed, oldest first; saved ahead of the queue.
  struct Post {
    std::uint64_t id = 0;
    std::string body;
    int attempts = 1;
    GFBrokenNetworkLog::Headers headers;
    double retryAt = -1;  // waiting to go out again from then on; -1 while a post runs
  };
  std::vector<Post> inFlight;
  // Ids start at 1 because 0 tells FindPost to search by body. OnDestroy leaves the counter alone,
  // so a late answer cannot hit a newer post.
  std::uint64_t nextPostId = 1;
  bool inFlightChanged = false;
  // What an earlier run saved, until the component's first frame queues it.
  std::vector<std::string> notYetLoaded;
  double holdUntil = 0;
  double holdSeconds = GFBrokenNetworkLog::kFirstHoldSeconds;
  std::vector<std::string> kept;
};

StoreState& State() { return StoreState::inst(); }

double EngineNow() { return engine::Engine::HasCurrent() ? engine::Engine::Current().TimeDouble() : 0.0; }

// The pointer goes stale when inFlight grows or shrinks, so it must not be held across BeginPost,
// RemovePost or a callback.
StoreState::Post* FindPost(std::uint64_t id, const std::string& body) {
  auto& posts = State().inFlight;
  auto it = std::find_if(posts.begin(), posts.end(), [&](const StoreState::Post& p) {
    return id != 0 ? p.id == id : p.body == body;
  });
  return it == posts.end() ? nullptr : &*it;
}

void RemovePost(std::uint64_t id) {
  auto& s = State();
  const auto before = s.inFlight.size();
  std::erase_if(s.inFlight, [id](const StoreState::Post& p) { return p.id == id; });
  if (s.inFlight.size() != before) s.inFlightChanged = true;
}

}  // namespace

void GFBrokenNetworkLog::Init(engine::Node* parent, ResendFn resend, ResendFailedFn resendFailed) {
  auto& s = State();
  // A second call is ignored together with its callbacks; without an engine IsInit stays false, so
  // a later call can still succeed.
  if (s.IsInit || !engine::Engine::HasCurrent()) return;
  s.IsInit = true;
  s.Resend = std::move(resend);
  s.ResendFailed = std::move(resendFailed);
  auto& eng = engine::Engine::Current();
  s.notYetLoaded = ParseStored(eng.Prefs().GetString(GFKeyName, ""));
  engine::Node* node = eng.CreateNode("New Game Object");
  if (parent) node->SetParent(parent, true);
  node->AddComponent<GFBrokenNetworkLog>();
}

void GFBrokenNetworkLog::Start() {
  auto& s = State();
  // Saved documents go behind anything queued since Init; until then Save writes them from
  // notYetLoaded, so an early save does not lose them.
  for (auto& doc : s.notYetLoaded) s.jsonList.push_back(std::move(doc));
  s.notYetLoaded.clear();
}

void GFBrokenNetworkLog::AddNewLog(const std::string& json) {
  auto& s = State();
  if (s.jsonList.size() >= SaveMaxNum) s.jsonList.pop_front();
  s.jsonList.push_back(json);
  s.NeedToSave = true;
}

void GFBrokenNetworkLog::AddNewLog(const std::string& error, const std::string& body, const Headers& headers,
                                   std::uint64_t postId) {
  auto& s = State();
  StoreState::Post* post = FindPost(postId, body);
  if (Classify(error) == Failure::Permanent) {
    // The service refused the document: sending it again cannot help.
    engine::Log::Warning(std::string(GFKeyName) + ": the service refused a document (" + error + "); dropped");
    if (post) RemovePost(post->id);
    return;
  }
  // A failure whose post is unknown enters the list as a first attempt; the pointer is taken after
  // BeginPost because push_back may move the elements.
  if (!post) {
    BeginPost(body, false);
    post = &s.inFlight.back();
  }
  const double now = EngineNow();
  // Failures during a running hold do not lengthen it, so a failed batch of five counts once: the
  // first sets a hold of 2 s and raises the next to 4 s, then 8, up to 60.
  if (now >= s.holdUntil) {
    // Give the service a rest before more of the queue goes out.
    s.holdUntil = now + s.holdSeconds;
    s.holdSeconds = std::min(s.holdSeconds * 2, kMaxHoldSeconds);
  }
  // The count includes the post that just failed, so the tenth failure ends this run's tries;
  // without ResendFailed nothing could post it again, so the first one does.
  if (post->attempts >= kMaxAttemptsPerRun || !s.ResendFailed) {
    engine::Log::Info(std::string(GFKeyName) + ": a document still failing (" + error + ") after " +
                      std::to_string(post->attempts) + " posts is kept for the next run");
    if (s.kept.size() >= SaveMaxNum) s.kept.erase(s.kept.begin());
    s.kept.push_back(body);
    RemovePost(post->id);
    return;
  }
  post->headers = headers;
  // The pause is 1 s after the first attempt, 2 s after the second, 32 s after the sixth and 60 s
  // from the seventh on, where 64 would pass the maximum.
  post->retryAt = now + std::min(kFirstRetrySeconds * static_cast<double>(1u << std::min(post->attempts - 1, 16)),
                                 kMaxRetrySeconds);
  s.inFlightChanged = true;
}

int GFBrokenNetworkLog::StatusOf(std::string_view error) {
  if (error.rfind("HTTP/", 0) == 0) {
    const std::size_t space = error.find(' ');
    if (space == std::string_view::npos) return 0;
    error.remove_prefix(space + 1);
  }
  // The digits have to stand alone or be followed by a space: "404 Not Found" gives 404, "4040"
  // gives 0.
  if (error.size() < 3 || (error.size() > 3 && error[3] != ' ')) return 0;
  int status = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (error[i] < '0' || error[i] > '9') return 0;
    status = status * 10 + (error[i] - '0');
  }
  return status >= 100 && status <= 599 ? status : 0;
}

// A text without a status gives 0 and counts as passing, as do 3xx answers such as "302 Found".
GFBrokenNetworkLog::Failure GFBrokenNetworkLog::Classify(std::string_view error) {
  const int status = StatusOf(error);
  return status >= 400 && status < 500 && status != 408 && status != 429 ? Failure::Permanent : Failure::Transient;
}

std::uint64_t GFBrokenNetworkLog::BeginPost(const std::string& json, bool saveNow) {
  auto& s = State();
  const std::uint64_t id = s.nextPostId++;
  // A retryAt of -1 keeps Update from repeating the post while its answer is pending.
  s.inFlight.push_back({id, json, 1, {}, -1});
  s.inFlightChanged = true;
  if (saveNow) Save();
  return id;
}

void GFBrokenNetworkLog::PostSucceeded(std::uint64_t postId) {
  RemovePost(postId);
  State().holdSeconds = kFirstHoldSeconds;
}

void GFBrokenNetworkLog::Save() {
  auto& s = State();
  s.NeedToSave = false;
  s.inFlightChanged = false;
  if (!engine::Engine::HasCurrent()) return;
  std::string text;
  // Unconfirmed posts are written like queued documents, without headers or attempts, so the next
  // run counts them afresh.
  for (const auto& p : s.inFlight) text.append(p.body).append(kSeparator);
  for (const auto& doc : s.kept) text.append(doc).append(kSeparator);
  for (const auto& doc : s.jsonList) text.append(doc).append(kSeparator);
  for (const auto& doc : s.notYetLoaded) text.append(doc).append(kSeparator);
  auto& prefs = engine::Engine::Current().Prefs();
  prefs.SetString(GFKeyName, text);
}

void GFBrokenNetworkLog::Update() {
  auto& s = State();
  const bool online = engine().Reachability() != engine::Reachability::NotReachable;
  std::size_t budget = SendNumPer;
  if (online && s.ResendFailed) {
    // Failed posts whose pause is over go out again, oldest first, within the frame's share.
    std::vector<std::uint64_t> due;
    // Ids are gathered first, and body and headers copied below, because the callback may lead to
    // a change of inFlight that would invalidate iterators and references into it.
    for (const auto& p : s.inFlight)
      if (p.retryAt >= 0 && engine().TimeDouble() >= p.retryAt && due.size() < budget) due.push_back(p.id);
    for (std::uint64_t id : due) {
      StoreState::Post* p = FindPost(id, {});
      if (!p) continue;
      p->retryAt = -1;
      ++p->attempts;
      const std::string body = p->body;
      const Headers headers = p->headers;
      --budget;
      s.ResendFailed(body, headers, id);
    }
  }
  if (!s.jsonList.empty()) {
    if (!online) {
      if (s.NeedToSave) {
        // Offline, unsaved documents are written about once per second of frame time rather than
        // at every addition.
        s.UpdateTime += engine().DeltaTime();
        if (s.UpdateTime >= SaveTimeGap) {
          s.UpdateTime = 0;
          Save();
        }
      }
    } else if (s.Resend && engine().TimeDouble() >= s.holdUntil) {
      // Retries have taken their part of the five first: after three of them at most two documents
      // leave the queue.
      const std::size_t n = std::min(budget, s.jsonList.size());
      for (std::size_t i = 0; i < n && !s.jsonList.empty(); ++i) {
        std::string doc = std::move(s.jsonList.front());
        s.jsonList.pop_front();
        if (!doc.empty()) s.Resend(doc);
      }
      // One write after the loop covers the whole batch, which is why BeginPost is not asked to
      // save for queued documents.
      Save();
      return;
    } else if (s.NeedToSave) {
      Save();  // sending is held back: keep what came back meanwhile
      return;
    }
  }
  if (s.inFlightChanged) Save();
}

void GFBrokenNetworkLog::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Save();
}

void GFBrokenNetworkLog::OnDestroy() {
  // Saving comes before clearing; the other way round would write an empty store over the
  // undelivered documents.
  Save();
  auto& s = State();
  s.IsInit = false;
  s.UpdateTime = 0;
  s.jsonList.clear();
  s.inFlight.clear();
  s.notYetLoaded.clear();
  s.kept.clear();
  s.Resend = nullptr;
  s.ResendFailed = nullptr;
}

std::vector<std::string> GFBrokenNetworkLog::ParseStored(std::string_view stored) {
  std::vector<std::string> documents;
  const std::string_view sep = kSeparator;
  std::size_t start = 0;
  // A text ending in the separator brings start to exactly the size, which substr accepts and
  // which yields an empty part: "{}+++" gives one document.
  while (start <= stored.size()) {
    const std::size_t at = stored.find(sep, start);
    const std::string_view part =
        stored.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!part.empty()) {
      // The parser stops at a NUL byte; what follows one would be kept unread.
      const bool whole = part.find('\0') == std::string_view::npos;
      // The false argument turns a parse error into a discarded value instead of an exception, so
      // one damaged piece does not cost the others.
      const auto parsed = whole ? nlohmann::json::parse(part.begin(), part.end(), nullptr, false) : nlohmann::json();
      if (whole && !parsed.is_discarded() && parsed.is_object()) {
        documents.emplace_back(part);
      } else {
        engine::Log::Warning(std::string(GFKeyName) + ": dropped a stored piece of " + std::to_string(part.size()) +
                             " bytes that is not a JSON document");
      }
    }
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return documents;
}

std::string GFBrokenNetworkLog::BuildStored(const std::vector<std::string>& documents) {
  std::string text;
  for (const auto& doc : documents) text.append(doc).append(kSeparator);
  return text;
}

bool GFBrokenNetworkLog::IsInit() { return State().IsInit; }
bool GFBrokenNetworkLog::NeedToSave() { return State().NeedToSave; }
float GFBrokenNetworkLog::UpdateTime() { return State().UpdateTime; }
const std::deque<std::string>& GFBrokenNetworkLog::jsonList() { return State().jsonList; }
std::size_t GFBrokenNetworkLog::InFlightCount() { return State().inFlight.size(); }
double GFBrokenNetworkLog::HoldUntil() { return State().holdUntil; }
const std::vector<std::string>& GFBrokenNetworkLog::keptForNextRun() { return State().kept; }
