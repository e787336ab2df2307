/*
 * Runs HTTP requests one at a time on a single worker thread, taking jobs from a queue and
 * reporting each result through its done callback. One mutex guards the queue and the closed and
 * running flags, a second the per-origin clients, and a third is held while a result is reported.
 * Closing is final: it stops the worker loop and later sends are refused. The two functions at the
 * end install the transport in an engine and drain it before quitting.
 */
#include "engine/HttpLibTransport.h"

#include <httplib.h>

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::string ErrorText(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection: return "Cannot connect to destination host";
    case httplib::Error::ConnectionTimeout: return "Request timeout";
    case httplib::Error::Read: return "Failed to receive data";
    case httplib::Error::Write: return "Failed to send data";
    case httplib::Error::Canceled: return "Request aborted";
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification: return "Unable to complete SSL connection";
    default: return "Unknown Error";
  }
}

// Closes the transport when the engine tears its objects down, before the
// engine's inbox goes away.
class TransportCloser : public Component {
 public:
  // Weak, so the component does not keep the transport alive; a transport already gone needs no
  // closing.
  std::weak_ptr<HttpLibTransport> transport;
  void OnDestroy() override {
    if (auto t = transport.lock()) t->Close();
  }
};

}  // namespace

HttpLibTransport::HttpLibTransport() : HttpLibTransport(Options{}) {}

HttpLibTransport::HttpLibTransport(Options options) : options_(std::move(options)) {
  worker_ = std::thread([this] { Work(); });
}

HttpLibTransport::~HttpLibTransport() {
  // Close must come before the join, since Work returns only once closed_ is set.
  Close();
  if (worker_.joinable()) worker_.join();
}

bool HttpLibTransport::SplitUrl(const std::string& url, std::string& origin, std::string& pathAndQuery) {
  origin.clear();
  pathAndQuery.clear();
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // nothing may reach the request line unencoded
  std::size_t schemeEnd;
  if (url.rfind("http://", 0) == 0) {
    schemeEnd = 7;
  } else if (url.rfind("https://", 0) == 0) {
    schemeEnd = 8;
  } else {
    return false;
  }
  const std::size_t slash = url.find_first_of("/?#", schemeEnd);
  if ((slash == std::string::npos ? url.size() : slash) == schemeEnd) return false;
  origin = url.substr(0, slash);
  pathAndQuery = slash == std::string::npos ? "/" : url.substr(slash);
  if (pathAndQuery.front() != '/') pathAndQuery.insert(pathAndQuery.begin(), '/');
  if (const std::size_t hash = pathAndQuery.find('#'); hash != std::string::npos) pathAndQuery.resize(hash);
  return true;
}

void HttpLibTransport::Send(HttpRequest request, std::function<void(HttpResult)> done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) {
      queue_.push_back({std::move(request), std::move(done)});
      wake_.notify_one();
      return;
    }
  }
  // Refused after Close: reported at once, as a transport failure.
  if (done) done(HttpResult{0, "", "Request aborted"});
}

std::size_t HttpLibTransport::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + (running_ ? 1 : 0);
}

bool HttpLibTransport::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // closed_ ends the wait early, so the queue and running_ are tested again for the answer:
  // closing during a request yields false.
  return idle_.wait_for(lock, timeout, [this] { return closed_ || (queue_.empty() && !running_); }) &&
         queue_.empty() && !running_;
}

// May be called repeatedly. closed_ is set before the clients are stopped, so the worker takes no
// further job once its current one is broken off. Must not be called from a done callback, because
// the worker already holds reportMutex_ there.
void HttpLibTransport::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    queue_.clear();
    wake_.notify_all();
    idle_.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(clientsMutex_);
    for (auto& [origin, client] : clients_) client->stop();
  }
  // A completion being reported now finishes before Close returns.
  std::lock_guard<std::mutex> report(reportMutex_);
}

httplib::Client& HttpLibTransport::ClientFor(const std::string& origin) {
  std::lock_guard<std::mutex> lock(clientsMutex_);
  // One client per origin, reused by later requests. The reference outlives the lock, so entries
  // must not be erased while the worker runs.
  auto& slot = clients_[origin];
  if (!slot) {
    slot = std::make_unique<httplib::Client>(origin);
    slot->set_connection_timeout(options_.connectTimeout);
    slot->set_read_timeout(options_.readTimeout);
    slot->set_write_timeout(options_.writeTimeout);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    slot->enable_server_certificate_verification(true);
    if (!options_.caCertPath.empty()) slot->set_ca_cert_path(options_.caCertPath);
#endif
  }
  return *slot;
}

HttpResult HttpLibTransport::Perform(const HttpRequest& request) {
  std::string origin, pathAndQuery;
  if (!SplitUrl(request.url, origin, pathAndQuery)) return HttpResult{0, "", "Cannot resolve destination host"};
  httplib::Client& client = ClientFor(origin);
  if (!client.is_valid()) return HttpResult{0, "", "Cannot resolve destination host"};
  httplib::Request req;
  req.method = request.method;
  req.path = pathAndQuery;
  for (const auto& [name, value] : request.headers) req.headers.emplace(name, value);
  req.body = request.body;
  {
    // Catches a Close that came after the job left the queue.
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return HttpResult{0, "", "Request aborted"};
  }
  auto res = client.send(req);
  if (!res) return HttpResult{0, "", ErrorText(res.error())};
  // A 404 or 500 is an answer here, with an empty error; HttpClient makes the error text from the
  // status.
  return HttpResult{res->status, res->body, ""};
}

void HttpLibTransport::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
      if (closed_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop, so WaitIdle cannot see an empty queue and no running
      // job while one is in hand.
      running_ = true;
    }
    HttpResult result;
    try {
      result = Perform(job.request);
    } catch (const std::exception& e) {
      result = HttpResult{0, "", std::string("Unknown Error: ") + e.what()};
    }
    {
      // Held across both the closed check and the callback. Close sets closed_ and then takes this
      // mutex, so a result is either reported before Close returns or skipped. mutex_ is free
      // again by then, which lets done call Send.
      std::lock_guard<std::mutex> report(reportMutex_);
      bool closed;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        closed = closed_;
      }
      if (!closed && job.done) {
        try {
          job.done(std::move(result));
        } catch (...) {
          // A completion must not take the worker down.
        }
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Cleared only after done has returned, so idle means the completion has already been
      // posted.
      running_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }
}

std::shared_ptr<HttpLibTransport> InstallRealHttpTransport(Engine& engine, HttpLibTransport::Options options) {
  auto transport = std::make_shared<HttpLibTransport>(std::move(options));
  engine.SetHttpTransport(transport);
  Node* node = engine.CreateNode("__HttpTransport__");
  // The node must survive scene changes, as its destruction closes the transport for good.
  node->DontDestroyOnLoad();
  node->AddComponent<TransportCloser>()->transport = transport;
  return transport;
}

bool FinishHttpRequests(Engine& engine, double maxSeconds) {
  auto* transport = dynamic_cast<HttpLibTransport*>(engine.Http().transport());
  if (!transport) return true;
  // 1.5 seconds becomes 1500 ms; a negative limit becomes 0, which only checks the present state.
  const auto budget = std::chrono::milliseconds(static_cast<long long>(std::max(0.0, maxSeconds) * 1000.0));
  const bool idle = transport->WaitIdle(budget);
  // The worker's completions are only posted, so one frame of zero length delivers them. It runs
  // after a timeout too, for those that did finish.
  engine.Frame(0.0f);
  if (!idle) Log::Warning("HTTP: requests still in flight at quit were left unfinished");
  return idle;
}

}  // namespace engine
