// Native reports are outside input: any text handed to the bridge must be
// dispatched or turned away, never crash, and a play never closes twice.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "platform/QPApplication.h"
#include "platform/QPUtils.h"

namespace {

engine::Engine* g_engine = nullptr;
int g_rewards = 0;
int g_closes = 0;

class Receiver : public engine::Component {
 public:
  bool OnMessage(std::string_view, const std::string&) override { return true; }
};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(64);
  g_engine = new engine::Engine(engine::Engine::Options{});
  g_engine->CreateNode("Application")->AddComponent<QPApplication>();
  QPUtils::AddBroadcastReceiver("Refresh", g_engine->CreateNode("Receiver")->AddComponent<Receiver>());
  QPUtils::OnGetFreeRewardVideoCallback().Add(g_engine, [](const std::string&, int) { ++g_rewards; });
  QPUtils::OnGetFreeRewardVideoClose().Add(g_engine, [](const std::string&, int) { ++g_closes; });
  QPUtils::OnGetFreeRewardVideoStart().Add(g_engine, [](const std::string& key, int) { Check(key == "LevelUp"); });
  PlatformFacts::inst().library.videoScript = device::VideoScript::Silent;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte may start a play, so that video reports meet one in flight.
  if (size > 0 && (data[0] & 1)) {
    g_rewards = g_closes = 0;
    QPUtils::PlayGetFreeRewardVideo("LevelUp", true);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Several reports in one input, one a line, as they may arrive between frames.
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t nl = text.find('\n', from);
    QPUtils::Native_Callback(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
    Check(g_closes <= 1);
    if (g_closes == 1) Check(!QPUtils::IsRewardVideoInFlight() && !QPUtils::IsGetFreeUnlocked("LevelUp"));
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  PlatformFacts::inst().library.ClearCalls();
  CallRecord::inst().calls.clear();
  engine::Log::ClearCapture();
  return 0;
}
