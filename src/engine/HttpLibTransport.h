#pragma once
// The real HTTP transport: cpp-httplib on one worker thread. Requests run in
// the order sent; each completion is handed to the engine's HTTP client,
// which brings it back to the main thread at the start of a frame. An https
// address is checked against the system's certificate store.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Http.h"

namespace httplib {
class Client;
}

namespace engine {

class Engine;

class HttpLibTransport : public HttpTransport {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    std::string caCertPath;  // empty: the system's store
  };

  HttpLibTransport();
  explicit HttpLibTransport(Options options);
  ~HttpLibTransport() override;
  HttpLibTransport(const HttpLibTransport&) = delete;
  HttpLibTransport& operator=(const HttpLibTransport&) = delete;

  void Send(HttpRequest request, std::function<void(HttpResult)> done) override;

  // Requests queued or running.
  std::size_t Pending() const;
  // Waits, in real time, until no request is queued or running; false when the time ran out.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // From now on no completion is reported and new requests are refused; the
  // running request is cut short. Safe to call more than once.
  void Close();

  // "scheme://host[:port]" and the path with its query, or false for an address this transport cannot reach.
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& pathAndQuery);

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpResult)> done;
  };
  void Work();
  HttpResult Perform(const HttpRequest& request);
  httplib::Client& ClientFor(const std::string& origin);

  Options options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool running_ = false;  // a job is being performed
  bool closed_ = false;
  // Held while a completion is reported, so Close never returns in the middle of one.
  std::mutex reportMutex_;
  std::mutex clientsMutex_;
  std::map<std::string, std::unique_ptr<httplib::Client>> clients_;  // by origin; the worker's own
  std::thread worker_;
};

// Installs a cpp-httplib transport as the engine's HTTP transport. It is
// closed when the engine's objects are torn down, so no completion reaches an
// engine that is going away.
std::shared_ptr<HttpLibTransport> InstallRealHttpTransport(Engine& engine,
                                                           HttpLibTransport::Options options = {});

// For quitting: waits up to maxSeconds of real time for the requests in
// flight, then runs one frame of zero length so that their completions are
// handled. True when every request had finished. Nothing to do (true) when the
// engine's transport is not a cpp-httplib one.
bool FinishHttpRequests(Engine& engine, double maxSeconds = 2.0);

}  // namespace engine
