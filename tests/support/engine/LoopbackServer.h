#pragma once
// A tracking service on 127.0.0.1 at a free port: records every request,
// recomputes its "sign" header and answers with scripted statuses.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Crypto.h"

namespace testing_support {

struct RecordedRequest {
  std::string method;
  std::string target;  // path with its query, as sent
  std::string body;
  std::string contentType;
  std::string sign;
  bool signOk = false;  // the sign header matches the one recomputed here
  int answered = 0;     // the status the server gave
};

class LoopbackServer {
 public:
  // Status to answer for a request (200 unless scripted).
  using Script = std::function<int(const RecordedRequest&)>;

  explicit LoopbackServer(std::string appKey) : appKey_(std::move(appKey)) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      RecordedRequest r;
      r.method = req.method;
      r.target = req.target;
      r.body = req.body;
      r.contentType = req.get_header_value("Content-Type");
      r.sign = req.get_header_value("sign");
      const std::string signedText = (req.method == "GET" ? req.target : req.body) + appKey_;
      r.signOk = r.sign == runtime::Md5Hex(signedText, false);
      if (const int ms = delayMs_.load(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      std::lock_guard<std::mutex> lock(mutex_);
      r.answered = script_ ? script_(r) : 200;
      res.status = r.answered;
      res.set_content(r.answered < 300 ? "ok" : "refused", "text/plain");
      requests_.push_back(std::move(r));
    };
    server_.Post(".*", handler);
    server_.Get(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  bool running() const { return port_ > 0 && server_.is_running(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void SetScript(Script script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
  }
  // A slow service: every answer waits this long.
  void SetDelay(std::chrono::milliseconds delay) { delayMs_ = static_cast<int>(delay.count()); }
  std::vector<RecordedRequest> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  std::size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }

 private:
  std::string appKey_;
  httplib::Server server_;
  int port_ = -1;
  std::atomic<int> delayMs_{0};
  std::thread thread_;
  mutable std::mutex mutex_;
  Script script_;
  std::vector<RecordedRequest> requests_;
};

// Steps until the condition holds or the real-time budget runs out.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds budget,
                      const std::function<void()>& step = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (step) step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testing_support
