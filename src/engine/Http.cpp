/*
 * Turns a request into a WebRequest handle that is returned at once and filled in later. The
 * answer travels from the transport's callback through Engine::Post, so the handle's fields and
 * onDone are touched when the engine runs its posts. The fake transport answers inside Send, or at
 * Release when deferred.
 */
#include "engine/Http.h"

#include "engine/Engine.h"

namespace engine {

HttpClient::HttpClient(Engine& engine, std::shared_ptr<HttpTransport> transport)
    : engine_(engine), transport_(std::move(transport)) {}

std::shared_ptr<WebRequest> HttpClient::Send(HttpRequest request, std::function<void(const WebRequest&)> onDone) {
  auto web = std::make_shared<WebRequest>();
  web->request_ = request;
  if (!transport_) {
    web->done_ = true;
    web->error_ = "Cannot connect to destination host";
    if (onDone) engine_.Post([web, onDone] { onDone(*web); });
    return web;
  }
  Engine* eng = &engine_;
  // Expires with the client, so an answer arriving after that is dropped before eng is used.
  std::weak_ptr<bool> alive = alive_;
  transport_->Send(std::move(request), [eng, alive, web, onDone](HttpResult result) {
    if (alive.expired()) return;
    eng->Post([web, onDone, result = std::move(result)] {
      web->done_ = true;
      web->status_ = result.status;
      web->text_ = result.body;
      // A transport error wins over the status. A plain 404 gives "HTTP/1.1 404" and keeps its
      // body in text_.
      if (!result.error.empty()) {
        web->error_ = result.error;
      } else if (result.status >= 400) {
        web->error_ = "HTTP/1.1 " + std::to_string(result.status);
      }
      if (onDone) onDone(*web);
    });
  });
  return web;
}

void FakeHttpTransport::Send(HttpRequest request, std::function<void(HttpResult)> done) {
  requests_.push_back(request);
  if (deferred_) {
    held_.emplace_back(std::move(request), std::move(done));
    return;
  }
  done(script_ ? script_(request) : HttpResult{0, "", "Cannot connect to destination host"});
}

void FakeHttpTransport::Release() {
  // Moved out first, so a completion that sends again while deferred joins the next Release.
  auto held = std::move(held_);
  held_.clear();
  for (auto& [req, done] : held) done(script_ ? script_(req) : HttpResult{0, "", "Cannot connect to destination host"});
}

}  // namespace engine
