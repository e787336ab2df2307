// The unsent-event store's loader on any stored text. Properties: every kept
// document is a JSON object without the separator; the store loads exactly
// those documents, in order, and saves them back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "platform/GFBrokenNetworkLog.h"

namespace {

engine::Engine& TheEngine() {
  static std::unique_ptr<engine::Engine> eng = [] {
    engine::Log::SetEnabled(false);
    engine::Log::SetCaptureLimit(64);
    return std::make_unique<engine::Engine>(engine::Engine::Options{});
  }();
  return *eng;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> docs = GFBrokenNetworkLog::ParseStored(text);
  for (const auto& d : docs)
    if (d.find(GFBrokenNetworkLog::kSeparator) != std::string::npos || !nlohmann::json::parse(d).is_object()) std::abort();
  if (GFBrokenNetworkLog::ParseStored(GFBrokenNetworkLog::BuildStored(docs)) != docs) std::abort();

  engine::Engine& eng = TheEngine();
  eng.Prefs().SetString(GFBrokenNetworkLog::GFKeyName, text);
  GFBrokenNetworkLog::Init(nullptr, nullptr, nullptr);
  eng.Frame(0.01f);  // the store's first frame queues what was stored
  const auto& queue = GFBrokenNetworkLog::jsonList();
  if (!std::equal(queue.begin(), queue.end(), docs.begin(), docs.end())) std::abort();
  engine::Node* node = eng.FindRoot("New Game Object");
  if (!node) std::abort();
  eng.Destroy(node);
  eng.Frame(0.01f);  // destroyed: saved, and the run's store ends
  if (eng.Prefs().GetString(GFBrokenNetworkLog::GFKeyName) != GFBrokenNetworkLog::BuildStored(docs)) std::abort();
  if (GFBrokenNetworkLog::IsInit()) std::abort();
  return 0;
}
