#include "platform/GlimmerfoldHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/CallRecord.h"
#include "foundation/GameManager.h"
#include "foundation/Singleton.h"

namespace {
struct Slot : foundation::SingletonTemplate<Slot> {
  engine::Ref<GlimmerfoldHelper> instance;
};
}  // namespace

GlimmerfoldHelper* GlimmerfoldHelper::inst() {
  auto& slot = Slot::inst();
  if (auto* h = slot.instance.get()) return h;
  engine::Node* node = engine::Engine::Current().CreateNode(kObjectName);
  node->DontDestroyOnLoad();
  auto* h = node->AddComponent<GlimmerfoldHelper>();
  slot.instance = h->ref<GlimmerfoldHelper>();
  return h;
}

void GlimmerfoldHelper::Init(const std::string& appId, const std::string& appKey) {
  appId_ = appId;
  appKey_ = appKey;
  CallRecord::Add("GlimmerfoldHelper.Init(" + appId + ")");
  auto& prefs = engine::Engine::Current().Prefs();
  if (prefs.GetInt("_GF_INSTALL", 0) == 0) {
    prefs.SetString("installTime", GameManager::inst()->GetCurDateTime().ToString());
    AbTest::InstallInit();
    prefs.SetInt("_GF_INSTALL", 1);
    prefs.Flush();
  } else {
    AbTest::LoginInit();
  }
}

void GlimmerfoldHelper::GF_OnApplicationPause(bool pause) {
  CallRecord::Add(std::string("GlimmerfoldHelper.GF_OnApplicationPause(") + (pause ? "True" : "False") + ")");
}

void GlimmerfoldHelper::Track(const std::string& eventName, const std::vector<runtime::Box>& values) {
  if (values.size() > 8) {
    engine::Log::Warning("Glimmerfold 统计参数不能超过8个!此次操作将不做统计!");
    return;
  }
  std::string line = eventName + "(";
  for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + values[i].ToString();
  tracked_.push_back(line + ")");
}

std::string GlimmerfoldHelper::GetLevel() { return GameManager::inst()->GetLevelJison(); }
