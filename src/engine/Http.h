#pragma once
// The HTTP client: requests go out through a transport (a real one, or a fake
// in tests); completions come back on the main thread at the start of a frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

struct HttpResult {
  long status = 0;       // 0 when no answer came
  std::string body;
  std::string error;     // transport failure; empty when an answer came
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // done may run on any thread, exactly once.
  virtual void Send(HttpRequest request, std::function<void(HttpResult)> done) = 0;
};

// One request's state, read on the main thread.
class WebRequest {
 public:
  bool isDone() const { return done_; }
  // Empty on success; the transport's failure, or "HTTP/1.1 <status>" for an error status.
  const std::string& error() const { return error_; }
  long responseCode() const { return status_; }
  const std::string& text() const { return text_; }
  const HttpRequest& request() const { return request_; }

 private:
  friend class HttpClient;
  HttpRequest request_;
  bool done_ = false;
  long status_ = 0;
  std::string error_;
  std::string text_;
};

class HttpClient {
 public:
  HttpClient(Engine& engine, std::shared_ptr<HttpTransport> transport);
  std::shared_ptr<WebRequest> Send(HttpRequest request, std::function<void(const WebRequest&)> onDone = nullptr);
  std::shared_ptr<WebRequest> Get(const std::string& url) { return Send({"GET", url, {}, {}}); }
  void SetTransport(std::shared_ptr<HttpTransport> transport) { transport_ = std::move(transport); }
  HttpTransport* transport() const { return transport_.get(); }

 private:
  Engine& engine_;
  std::shared_ptr<HttpTransport> transport_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Answers from a script; records every request. For tests and offline runs.
class FakeHttpTransport : public HttpTransport {
 public:
  using Script = std::function<HttpResult(const HttpRequest&)>;
  explicit FakeHttpTransport(Script script = nullptr) : script_(std::move(script)) {}
  void Send(HttpRequest request, std::function<void(HttpResult)> done) override;
  void SetScript(Script script) { script_ = std::move(script); }
  // Answers are held until Release when deferred, so a test can look in between.
  void SetDeferred(bool deferred) { deferred_ = deferred; }
  void Release();
  const std::vector<HttpRequest>& requests() const { return requests_; }

 private:
  Script script_;
  bool deferred_ = false;
  std::vector<HttpRequest> requests_;
  std::vector<std::pair<HttpRequest, std::function<void(HttpResult)>>> held_;
};

// A routine that the engine steps once per frame until it ends; it may wait
// on a request.
class Routine {
 public:
  virtual ~Routine() = default;
  // False when the routine has ended.
  virtual bool MoveNext() = 0;
  // True while the routine waits (the engine does not step it then).
  virtual bool Waiting() const { return false; }
};

}  // namespace engine
